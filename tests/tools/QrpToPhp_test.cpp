/*
 * Tests turning a report layout text into a PHP page. It covers reading band names and the report
 * title from layout lines, and building a page with one style class and one div per band, in file
 * order. The page opens a PHP block for the include, closes it, and then writes the markup.
 */
#include "support/QtPrinting.h"
#include "tools/QrpToPhp.h"

#include <gtest/gtest.h>

namespace {

struct BandCase
{
    const char *line;
    const char *name;
};

TEST(QrpToPhp, BandNameIsTheWordBeforeTheFirstColonOfAnObjectLine)
{
    // The keyword is matched regardless of case and leading spaces, but only "object " counts. A
    // line without a colon gives an empty name.
    const BandCase cases[] = {
        {"object ColumnHeaderBand1: TQRBand", "ColumnHeaderBand1"},
        {"  OBJECT TitleBand1: TQRBand", "TitleBand1"},
        {"  inherited DetailBand1: TQRBand", ""}, // no "object "
        {"object SemDoisPontos TQRBand", ""},
    };
    for (const BandCase &c : cases)
        EXPECT_EQ(QrpToPhp::bandName(QString::fromLatin1(c.line)), QString::fromLatin1(c.name)) << c.line;
}

TEST(QrpToPhp, TitleRunsFromTheKeyToTheEndOfItsFirstLine)
{
    // Only the first line holding the key is used, matched regardless of case. The text runs from
    // the key to the end of that line, quotes kept. A layout without the key gives an empty
    // string.
    EXPECT_EQ(QrpToPhp::reportTitle({QStringLiteral("object QuickRep1: TQuickRep"),
                                     QStringLiteral("  reporttitle = 'Convênios'"),
                                     QStringLiteral("  ReportTitle = 'Outro'")}),
              QStringLiteral("reporttitle = 'Convênios'"));
    EXPECT_EQ(QrpToPhp::reportTitle({QStringLiteral("object QuickRep1: TQuickRep")}), QString());
}

TEST(QrpToPhp, EveryBandGetsAStyleClassAndADivInFileOrder)
{
    const QStringList layout{
        QStringLiteral("object Relatorio: TForm"),
        QStringLiteral("  object QuickRep1: TQuickRep"),
        QStringLiteral("    ReportTitle = 'Listagem'"),
        QStringLiteral("    object TitleBand1: TQRBand"),
        QStringLiteral("      Height = 40"),
        QStringLiteral("    end"),
        QStringLiteral("    object DetailBand1: TQRBand"),
        QStringLiteral("    end"),
    };
    // The charset is passed with spaces around it, and the meta tag shows it trimmed.
    const QString page = QrpToPhp::page(layout, QStringLiteral(" ISO-8859-1 ")).join(u'\n');
    EXPECT_TRUE(page.contains(QStringLiteral("<meta charset=\"ISO-8859-1\">")));
    // The title element holds the raw layout line, key and quotes included.
    EXPECT_TRUE(page.contains(QStringLiteral("    <title>ReportTitle = 'Listagem'</title>")));
    const QString styles = QStringLiteral("    .TitleBand1 {\n    }\n    .DetailBand1 {\n    }\n    </style>");
    EXPECT_TRUE(page.contains(styles)) << page.toStdString();
    const QString divs = QStringLiteral("    <div class=\"TitleBand1\">\n    </div>\n"
                                        "    <div class=\"DetailBand1\">\n    </div>\n</body>");
    EXPECT_TRUE(page.contains(divs)) << page.toStdString();
    // The PHP block is closed before the markup.
    EXPECT_TRUE(page.contains(QStringLiteral("include \"../../conexao.php\";\n?>\n")));
}

TEST(QrpToPhp, ALayoutWithoutBandsGivesNoStyleAndNoDiv)
{
    const QString page = QrpToPhp::page({QStringLiteral("object QuickRep1: TQuickRep")}, QStringLiteral("UTF-8"))
                             .join(u'\n');
    // With no band there are no divs, yet the style block is still written and closed.
    EXPECT_FALSE(page.contains(QStringLiteral("<div")));
    EXPECT_TRUE(page.contains(QStringLiteral("    }\n    </style>")));
}

} // namespace
