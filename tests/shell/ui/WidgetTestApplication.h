#pragma once

#include <QApplication>
#include "SourcePaths.h"
#include <QDir>
#include <QString>

// The QApplication the widget tests of this program share: made on first
// use (the core tests of the same program need none) and kept until the
// program ends. CTest runs the program with QT_QPA_PLATFORM=offscreen.
inline QApplication &widgetTestApplication()
{
    static int argc = 1;
    static char name[] = "test_shell";
    static char *argv[] = {name, nullptr};
    static QApplication *application = [] {
        auto *created = new QApplication(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Tremalin"));
        return created;
    }();
    return *application;
}

// Where the widget tests leave pictures of the windows for people to look at.
inline QString testArtifactPath(const QString &fileName)
{
    const QString folder = QStringLiteral(PALOMIR_TEST_BINARY_DIR "/test-artifacts");
    QDir().mkpath(folder);
    return folder + u'/' + fileName;
}
