/*
 * Checks the splash window: it is hidden when built, and its first showMessage shows it and makes
 * the text readable at once. It is also frameless and carries a label named versao whose text is
 * the build's version macro behind a fixed prefix.
 */
#include "WidgetTestApplication.h"

#include "shell/ui/TSplashForm.h"
#include "support/QtPrinting.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

TEST(TSplashForm, ShowsTheVersionAndTheStatusLineAtOnce)
{
    widgetTestApplication();
    TSplashForm splash;
    EXPECT_FALSE(splash.isVisible());
    splash.showMessage(QString::fromUtf8("Abrindo Arquivos... Aguarde"));
    EXPECT_TRUE(splash.isVisible());
    EXPECT_EQ(splash.message(), QString::fromUtf8("Abrindo Arquivos... Aguarde"));
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    const QLabel *version = splash.findChild<QLabel *>(QStringLiteral("versao"));
    ASSERT_NE(version, nullptr);
    // The same version the about box and --version show.
    EXPECT_EQ(version->text(), QString::fromUtf8("Versão: ") + QStringLiteral(PALOMIR_VERSION));
}

} // namespace
