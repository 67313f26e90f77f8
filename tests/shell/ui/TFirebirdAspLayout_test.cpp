/*
 * Checks that the main window fits a small scaled screen. Its least size must fit within
 * kScaledLaptop, and after resizing to that size the source tab must show a long table name whole.
 * Every visible captioned label in the property panel must also get at least its minimum width,
 * plus enough height when it wraps.
 */
#include "TFirebirdAspFixture.h"

#include "shell/ui/FieldPropertyPanel.h"
#include "shell/ui/PageTab.h"
#include "shell/ui/SourceTab.h"
#include "shell/ui/TableListWidget.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTabWidget>

namespace {

// 1366x768 at 150%: 910x512 logical pixels, less the desktop's panel.
const QSize kScaledLaptop(910, 480);

// Three rounds of posting and processing events let layouts that post further events settle before
// any size is read.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

TEST_F(TFirebirdAspTest, TheWindowAndItsTextFitALaptopScreenAtOneAndAHalfScale)
{
    // The long name is created in the application database before the project opens, so the table
    // list loads it.
    const QString longName = QStringLiteral("AGENDAMENTOS_CONFIRMADOS_DO_MES");
    application.connection().executeImmediate(QStringLiteral("CREATE TABLE ") + longName +
                                              QStringLiteral(" (ID INTEGER NOT NULL PRIMARY KEY)"));
    openStandardProject();
    // The least size is the larger of the layout's hint and any explicit minimum, in each
    // dimension.
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    EXPECT_LE(least.width(), kScaledLaptop.width());
    EXPECT_LE(least.height(), kScaledLaptop.height());
    window->resize(kScaledLaptop);

    // "Origem": the table names whole.
    window->mainTabs()->setCurrentWidget(window->sourceTab());
    settle();
    TableListWidget *tables = window->sourceTab()->tables();
    ASSERT_TRUE(tables->names().contains(longName));
    // Column 0 must be at least as wide as the name drawn in the list's own font.
    EXPECT_GE(tables->columnWidth(0), tables->fontMetrics().horizontalAdvance(longName));

    // The property panel: every caption whole, on one line or over two.
    ASSERT_TRUE(window->rows().moveToPage(clientes));
    window->mainTabs()->setCurrentWidget(window->criarPagina());
    window->pageTabs()->setCurrentWidget(window->pageTab());
    settle();
    int captions = 0;
    for (QLabel *label : window->pageTab()->propertyPanel()->findChildren<QLabel *>()) {
        // Only visible, non-empty labels with a buddy count as field captions.
        if (!label->isVisibleTo(window.get()) || label->text().isEmpty() || label->buddy() == nullptr)
            continue;
        ++captions;
        EXPECT_GE(label->width(), label->minimumSizeHint().width()) << label->text().toStdString();
        if (label->wordWrap()) {
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
        }
    }
    // Proves the loop checked at least one caption rather than passing on none.
    EXPECT_GT(captions, 0);
    saveScreenshot(QStringLiteral("TFirebirdAsp-910x480.png"));
}

} // namespace
