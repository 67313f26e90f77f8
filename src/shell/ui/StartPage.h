#pragma once

#include "shell/RecentProjects.h"

#include <QWidget>

class QLabel;
class QListWidget;
class WelcomeBrowser;

// The workspace's start page: the embedded browser, and beside it the
// projects the user opened last ("Projetos recentes"); a double click (or
// Enter) on one asks for it to be opened. The list stays out of sight
// while it is empty or while the browser shows a preview.
class StartPage : public QWidget
{
    Q_OBJECT

  public:
    explicit StartPage(QWidget *parent = nullptr);

    WelcomeBrowser *browser() const { return m_browser; }
    QListWidget *recentList() const { return m_recentList; }

    void setRecent(const QList<RecentProjects::Entry> &entries);
    void setRecentShown(bool shown);

  signals:
    void recentChosen(qint64 key);

  private:
    void updateRecentPanel();

    WelcomeBrowser *m_browser;
    QWidget *m_recentPanel;
    QListWidget *m_recentList;
    bool m_recentShown = true;
};
