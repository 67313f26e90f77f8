#include <QApplication>
#include <QMainWindow>

#include "platform/VersionInfo.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tremalin"));
    QApplication::setApplicationVersion(VersionInfo::versionText());

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tremalin"));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
