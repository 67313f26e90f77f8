/*
 * Builds the events panel over the Campos row set. Each event column gets a memo bound to it
 * through RowSetTextBinding, and there is also a bound back-end code memo, a read-only preview and
 * a grid over the FuncoesPadroes row set. shade() colours the memos whose stored text is not blank
 * and refreshes the preview. It runs at construction and whenever Campos changes its current row,
 * changes a row or is reset. Entering a memo calls eventEntered(), which shows the event's
 * explanation and code and moves the library to the row whose CHAMADA equals that code.
 */
#include "shell/ui/FieldEventsPanel.h"

#include "repository/TDados.h"
#include "shell/FieldEvents.h"
#include "shell/ui/RowSetGrid.h"
#include "shell/ui/RowSetTextBinding.h"
#include "tools/ui/TEditorMemoEventos.h"
#include "shell/ui/WorkspaceContext.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Base colour given to a memo whose stored text is not blank.
const QColor kShade(0xFF, 0xF8, 0xC6);

} // namespace

// The library grid shows NOME and CHAMADA with captions, and neither column is editable. Its row
// set is not opened here but later, by openLibrary() or by the first eventEntered() that has code
// to look up.
FieldEventsPanel::FieldEventsPanel(WorkspaceContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_explanation(new QLabel), m_preview(new QPlainTextEdit),
      m_library(new RowSetGrid(context.dados.rowSet(QStringLiteral("FuncoesPadroes")),
                               {{QStringLiteral("NOME"), QStringLiteral("NOME"), QStringLiteral("Descrição da Função"),
                                 false},
                                {QStringLiteral("CHAMADA"), QStringLiteral("CHAMADA"),
                                 QStringLiteral("Chamada da Função"), false}},
                               context.interaction))
{
    setObjectName(QStringLiteral("Eventos"));
    RowSet &campos = context.dados.Campos();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    m_explanation->setObjectName(QStringLiteral("ExplicacaoEvento"));
    m_explanation->setWordWrap(true);
    layout->addWidget(m_explanation);

    auto *events = new QWidget;
    auto *grid = new QGridLayout(events);
    int row = 0;
    const QStringList shown = FieldEvents::shownColumns();
    // Hidden event columns get a label, memo, button and binding just like shown ones; only their
    // visibility differs. Grid rows follow this order, shown columns first.
    for (const QString &column : shown + FieldEvents::hiddenColumns()) {
        auto *label = new QLabel(FieldEvents::eventName(column));
        auto *memo = new QPlainTextEdit;
        memo->setObjectName(column);
        memo->setMaximumHeight(48);
        memo->setToolTip(FieldEvents::explanation(column));
        auto *editorButton = new QToolButton;
        editorButton->setText(QStringLiteral("..."));
        editorButton->setToolTip(QStringLiteral("Editor de Eventos: ") + FieldEvents::eventName(column));
        editorButton->setObjectName(QStringLiteral("Editor") + column);
        // column is captured by value, so each button keeps its own column after the loop moves
        // on.
        connect(editorButton, &QToolButton::clicked, this, [this, column] { editorDeEventos(column); });
        grid->addWidget(label, row, 0);
        grid->addWidget(memo, row, 1);
        grid->addWidget(editorButton, row, 2);
        const bool visible = shown.contains(column);
        label->setVisible(visible);
        memo->setVisible(visible);
        editorButton->setVisible(visible);
        // The binding ties the memo to its column in the current Campos row, and its entered
        // signal passes that column to eventEntered().
        auto *binding = new RowSetTextBinding(campos, column, memo, context.interaction);
        connect(binding, &RowSetTextBinding::entered, this, [this, column] { eventEntered(column); });
        m_boxes.insert(column, memo);
        m_bindings.append(binding);
        ++row;
    }
    auto *backend = new QPlainTextEdit;
    backend->setObjectName(QStringLiteral("CODIGO_BACKEND"));
    auto *backendBox = new QGroupBox(QStringLiteral("Codigo BackEnd do Campo"));
    auto *backendLayout = new QVBoxLayout(backendBox);
    backendLayout->addWidget(backend);
    // The back-end memo is bound like the event memos, so it is shaded, but it has no entered
    // handler and no m_boxes entry. It therefore never reaches the preview, and box() returns null
    // for it.
    m_bindings.append(new RowSetTextBinding(campos, QStringLiteral("CODIGO_BACKEND"), backend, context.interaction));

    m_preview->setObjectName(QStringLiteral("PreviewEvento"));
    m_preview->setReadOnly(true);
    auto *split = new QSplitter(Qt::Vertical);
    split->setObjectName(QStringLiteral("SplitterEventos"));
    split->addWidget(events);
    split->addWidget(backendBox);
    split->addWidget(m_preview);
    split->addWidget(m_library);
    layout->addWidget(split, 1);

    // All three Campos signals lead to shade(), so the colouring follows a move to another row,
    // edits to a row and reloads. The direct call after them sets the first state.
    auto shadeLater = [this] { shade(); };
    connect(&campos, &RowSet::currentRowChanged, this, shadeLater);
    connect(&campos, &RowSet::rowChanged, this, shadeLater);
    connect(&campos, &RowSet::resetDone, this, shadeLater);
    shade();
}

void FieldEventsPanel::shade()
{
    // Bindings whose editor is not a QPlainTextEdit are skipped. The colour is decided by the
    // binding's stored text, not by the memo's current text.
    for (RowSetTextBinding *binding : std::as_const(m_bindings)) {
        auto *memo = qobject_cast<QPlainTextEdit *>(binding->editor());
        if (!memo)
            continue;
        QPalette palette = memo->palette();
        // Blank means empty after trimming, so a value of only spaces or newlines keeps the
        // application's normal Base colour.
        palette.setColor(QPalette::Base, binding->storedText().trimmed().isEmpty()
                                             ? QApplication::palette().color(QPalette::Base)
                                             : kShade);
        memo->setPalette(palette);
    }
    // The preview is refreshed only once some event has been entered, and a column with no box
    // gives an empty preview.
    if (!m_previewColumn.isEmpty())
        m_preview->setPlainText(box(m_previewColumn) ? box(m_previewColumn)->toPlainText() : QString());
}

void FieldEventsPanel::openLibrary()
{
    // The library row set is opened only on the first call; later calls find it open and do
    // nothing.
    m_context.run([this] {
        RowSet &library = m_library->rowSet();
        if (!library.isOpen())
            library.open();
    });
}

void FieldEventsPanel::eventEntered(const QString &column)
{
    m_explanation->setText(FieldEvents::explanation(column));
    m_previewColumn = column;
    // The trimmed code is both shown and searched for, so surrounding whitespace does not prevent
    // a match. When the code is empty the method stops before the library is opened or moved.
    const QString code = box(column) ? box(column)->toPlainText().trimmed() : QString();
    m_preview->setPlainText(code);
    if (code.isEmpty())
        return;
    // Opens the library if needed, then moves its current row to the row whose CHAMADA equals the
    // code.
    m_context.run([this, &code] {
        RowSet &library = m_library->rowSet();
        if (!library.isOpen())
            library.open();
        library.locate(QStringLiteral("CHAMADA"), code);
    });
}

void FieldEventsPanel::editorDeEventos(const QString &column)
{
    // The event editor is a dialog on the stack, run with exec() inside m_context.run, and it is
    // destroyed when exec returns. setColumn selects the event column it edits.
    m_context.run([this, &column] {
        TEditorMemoEventos editor(m_context.dados, m_context.interaction, this);
        editor.setColumn(column);
        editor.exec();
    });
}
