/*
 * Builds the always-on-top splash panel: a white, fixed-size window that stacks the product
 * picture, the version label and a status label, centred on the primary screen. showMessage puts
 * text in the status label, then forces a repaint and pumps events, so the panel stays current
 * even before the main event loop runs.
 */
#include "shell/ui/TSplashForm.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/VersionInfo.h"
#include "shell/ui/ShellArtwork.h"

TSplashForm::TSplashForm(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_status(new QLabel(this))
{
    setObjectName(QStringLiteral("SplashForm"));
    setFixedSize(420, 260);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);

    auto *picture = new QLabel(this);
    picture->setPixmap(ShellArtwork::productPicture(QSize(404, 180)));
    picture->setAlignment(Qt::AlignCenter);

    // The one version number the program shows everywhere (about box, --version, sites).
    auto *version = new QLabel(QString::fromUtf8("Versão: ") + VersionInfo::buildVersion(), this);
    version->setObjectName(QStringLiteral("versao"));
    m_status->setObjectName(QStringLiteral("status"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(picture);
    layout->addWidget(version);
    layout->addWidget(m_status);

    // Moves the top-left corner so the window's centre lands on the centre of the available area;
    // with no primary screen the window stays where Qt placed it.
    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TSplashForm::showMessage(const QString &text)
{
    m_status->setText(text);
    show();
    raise();
    repaint();
    // User input is left queued, so clicks and keys cannot act while the program is still opening
    // its files.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString TSplashForm::message() const
{
    return m_status->text();
}
