/*
 * Puts a side panel with a bold title and a recent-project list to the left of the welcome
 * browser. setRecent refills the list, keeping each project key in Qt::UserRole, and activating an
 * item emits recentChosen with that key. Each setter ends in updateRecentPanel, which shows the
 * panel only while m_recentShown is true and the list has items.
 */
#include "shell/ui/StartPage.h"

#include "shell/ui/WelcomeBrowser.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

StartPage::StartPage(QWidget *parent)
    : QWidget(parent), m_browser(new WelcomeBrowser), m_recentPanel(new QWidget), m_recentList(new QListWidget)
{
    setObjectName(QStringLiteral("TelaInicial"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *panel = new QVBoxLayout(m_recentPanel);
    panel->setContentsMargins(4, 4, 4, 4);
    auto *title = new QLabel(QStringLiteral("Projetos recentes"));
    title->setBuddy(m_recentList);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    m_recentList->setObjectName(QStringLiteral("ProjetosRecentes"));
    m_recentList->setToolTip(QStringLiteral("Duplo clique abre o projeto"));
    m_recentList->setWordWrap(true);
    m_recentList->setTextElideMode(Qt::ElideNone);
    panel->addWidget(title);
    panel->addWidget(m_recentList, 1);
    // Wide enough for a project's name in the font in use, never most of the window.
    m_recentPanel->setMinimumWidth(title->sizeHint().width() + 16);
    // At most 40 average characters wide: 7-pixel characters cap it at 280 pixels.
    m_recentPanel->setMaximumWidth(fontMetrics().averageCharWidth() * 40);
    layout->addWidget(m_recentPanel);
    layout->addWidget(m_browser, 1);
    connect(m_recentList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { emit recentChosen(item->data(Qt::UserRole).toLongLong()); });
    updateRecentPanel();
}

void StartPage::setRecent(const QList<RecentProjects::Entry> &entries)
{
    // Cleared first, so each call replaces the list instead of adding to it.
    m_recentList->clear();
    for (const RecentProjects::Entry &entry : entries) {
        auto *item = new QListWidgetItem(entry.name, m_recentList);
        item->setData(Qt::UserRole, entry.key);
        item->setToolTip(QStringLiteral("%1 (projeto %2)").arg(entry.name).arg(entry.key));
    }
    updateRecentPanel();
}

void StartPage::setRecentShown(bool shown)
{
    m_recentShown = shown;
    updateRecentPanel();
}

void StartPage::updateRecentPanel()
{
    m_recentPanel->setVisible(m_recentShown && m_recentList->count() > 0);
}
