/*
 * The project field list window: two search boxes and a grid over a row set built from the
 * ProjectFieldList definition on the project transaction. A search or a title click closes the row
 * set, rewrites one or two select lines of its statement, and then calls reload. Reload sets the
 * PROJETO parameter from the current project row and reopens the row set. Text typed into the
 * field box is turned into upper case before the search runs.
 */
#include "tools/ui/TListaCampoProjeto.h"

#include "platform/FirebirdError.h"
#include "platform/UserInteraction.h"
#include "repository/RowSet.h"
#include "repository/TDados.h"
#include "shell/ui/RowSetGrid.h"
#include "tools/ProjectFieldList.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The column name fills the first two fields of each GridColumn. A column is editable unless
// readOnlyColumns lists it.
QList<GridColumn> listColumns()
{
    const QStringList readOnly = ProjectFieldList::readOnlyColumns();
    QList<GridColumn> columns;
    for (const auto &[column, caption] : ProjectFieldList::gridColumns())
        columns.append({column, column, caption, !readOnly.contains(column)});
    return columns;
}

} // namespace

TListaCampoProjeto::TListaCampoProjeto(TDados &dados, UserInteraction &interaction, QWidget *parent)
    : QWidget(parent, Qt::Window), m_dados(dados), m_interaction(interaction),
      m_rows(std::make_unique<RowSet>(ProjectFieldList::definition(), dados.TransBancoProjeto(), interaction)),
      m_campo(new QLineEdit), m_tabela(new QLineEdit)
{
    setObjectName(QStringLiteral("ListaCampoProjeto"));
    setWindowTitle(QStringLiteral("Lista de Campos do Projeto"));
    const QString hint = QStringLiteral("Pode ser utilizado % para busca parcial");
    m_campo->setObjectName(QStringLiteral("BuscarPeloCampo"));
    m_campo->setToolTip(hint);
    m_tabela->setObjectName(QStringLiteral("BuscarPelaTabelaOrigem"));
    m_tabela->setToolTip(hint);
    // setText moves the cursor to the end, so the old position is put back. For example, typing
    // "ab" with the cursor at 2 gives "AB" with the cursor still at 2. setText does not emit
    // textEdited, so the handler does not run again.
    connect(m_campo, &QLineEdit::textEdited, this, [this](const QString &text) {
        // Field names are upper case: so is what is typed.
        const QString upper = text.toUpper();
        if (upper != text) {
            const int cursor = m_campo->cursorPosition();
            m_campo->setText(upper);
            m_campo->setCursorPosition(cursor);
        }
        buscarPeloCampo(upper);
    });
    // The origin table search uses the text exactly as typed, with no change of case.
    connect(m_tabela, &QLineEdit::textEdited, this, [this](const QString &text) { buscarPelaTabelaOrigem(text); });
    m_grid = new RowSetGrid(*m_rows, listColumns(), interaction);
    m_grid->setObjectName(QStringLiteral("GridListaCampos"));
    connect(m_grid, &RowSetGrid::titleClicked, this, [this](const QString &column) { ordenarPor(column); });
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Buscar pelo Campo")));
    top->addWidget(m_campo, 1);
    top->addWidget(new QLabel(QStringLiteral("Buscar pela tabela Origem")));
    top->addWidget(m_tabela, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    reload();
}

TListaCampoProjeto::~TListaCampoProjeto()
{
    // The grid goes before the row set it shows.
    delete m_grid;
}

// The row set is closed first so that the parameter can be set. When no project is open or it has
// no current row, PROJETO becomes 0. A Firebird error is shown as a message and is not thrown.
void TListaCampoProjeto::reload()
{
    try {
        m_rows->close();
        RowSet &projeto = m_dados.Projeto();
        m_rows->setParameter(QStringLiteral("PROJETO"), projeto.isOpen() && projeto.currentRow() >= 0
                                                            ? projeto.value(QStringLiteral("PROJETO"))
                                                            : QVariant(0));
        m_rows->open();
    } catch (const FirebirdError &error) {
        m_interaction.showMessage(error.message(), UserInteraction::MessageKind::Error);
    }
}

// The select line is changed only while the row set is closed. Reload then reopens it for the
// current project.
void TListaCampoProjeto::reopenWith(int line, const QString &text)
{
    m_rows->close();
    m_rows->setSelectLine(line, text);
    reload();
}

// Both searches write the same filterLine, so a search in one box replaces the filter set by the
// other box.
void TListaCampoProjeto::buscarPeloCampo(const QString &text)
{
    reopenWith(ProjectFieldList::filterLine,
               ProjectFieldList::searchLine(ProjectFieldList::SearchBy::Campo, text));
}

void TListaCampoProjeto::buscarPelaTabelaOrigem(const QString &text)
{
    reopenWith(ProjectFieldList::filterLine,
               ProjectFieldList::searchLine(ProjectFieldList::SearchBy::TabelaOrigem, text));
}

// The lines are read before closing so that the direction can be flipped from its current text.
// Every title click flips the direction, even when the column differs from the last one clicked.
void TListaCampoProjeto::ordenarPor(const QString &column)
{
    const QStringList lines = m_rows->selectLines();
    m_rows->close();
    m_rows->setSelectLine(ProjectFieldList::directionLine,
                          ProjectFieldList::flippedDirection(lines.value(ProjectFieldList::directionLine)));
    m_rows->setSelectLine(ProjectFieldList::orderLine, ProjectFieldList::orderLineFor(column));
    reload();
}
