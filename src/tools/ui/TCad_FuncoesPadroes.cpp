/*
 * Builds the standard function library dialog over the FuncoesPadroes row set: a grid, memos bound
 * to FUNCAO, LIB and DESCRICAO, and a search box. The row set's select lines are saved at
 * construction, and the destructor reopens the row set with them when they differ. followLock runs
 * on row moves, row changes and after each search. It sets the FUNCAO memo's read-only state from
 * StandardFunctions::isLocked.
 */
#include "tools/ui/TCad_FuncoesPadroes.h"

#include "platform/FirebirdError.h"
#include "platform/UserInteraction.h"
#include "repository/RowSet.h"
#include "repository/TDados.h"
#include "shell/ui/GridColumnsModel.h"
#include "shell/ui/RowSetGrid.h"
#include "shell/ui/RowSetTextBinding.h"
#include "tools/StandardFunctions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QList<GridColumn> libraryColumns()
{
    // INDICE alone passes a fourth GridColumn value, false; the other columns take its default.
    return {{QStringLiteral("TRAVADO"), QStringLiteral("TRAVADO"), QStringLiteral("Travado")},
            {QStringLiteral("INDICE"), QStringLiteral("INDICE"), QStringLiteral("INDICE"), false},
            {QStringLiteral("NOME"), QStringLiteral("NOME"), QStringLiteral("NOME")},
            {QStringLiteral("CHAMADA"), QStringLiteral("CHAMADA"), QStringLiteral("CHAMADA")},
            {QStringLiteral("ARQUIVO"), QStringLiteral("ARQUIVO"), QStringLiteral("ARQUIVO")},
            {QStringLiteral("ARQUIVOCOMPLEMENTO"), QStringLiteral("ARQUIVOCOMPLEMENTO"),
             QStringLiteral("ARQUIVOCOMPLEMENTO")}};
}

} // namespace

TCad_FuncoesPadroes::TCad_FuncoesPadroes(TDados &dados, UserInteraction &interaction, QWidget *parent)
    : QDialog(parent), m_dados(dados), m_interaction(interaction)
{
    setObjectName(QStringLiteral("Cad_FuncoesPadroes"));
    setWindowTitle(QStringLiteral("Cadastro de Funções"));
    resize(1000, 620);
    RowSet &library = dados.rowSet(QStringLiteral("FuncoesPadroes"));
    // Saved before opening, so the destructor compares against the lines the row set had when the
    // dialog was built.
    m_originalLines = library.selectLines();
    if (!library.isOpen())
        library.open();
    m_grid = new RowSetGrid(library, libraryColumns(), interaction);
    m_grid->setObjectName(QStringLiteral("GridFuncoesPadroes"));
    // A cell is read-only only when its column is INDICE, NOME, CHAMADA or ARQUIVO and that row's
    // TRAVADO is "S"; TRAVADO and ARQUIVOCOMPLEMENTO stay editable, and so does every column of a
    // row whose TRAVADO is "N" or empty.
    m_grid->columnsModel()->setReadOnlyCell([&library](int row, const QString &column) {
        static const QStringList lockedColumns{QStringLiteral("INDICE"), QStringLiteral("NOME"),
                                               QStringLiteral("CHAMADA"), QStringLiteral("ARQUIVO")};
        return lockedColumns.contains(column) &&
               library.valueAt(row, QStringLiteral("TRAVADO")).toString() == QLatin1String("S");
    });
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("Pesquisa"));
    m_search->setPlaceholderText(QStringLiteral("Pesquisa"));
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) { pesquisa(text); });

    auto *memos = new QTabWidget;
    for (const auto &[column, caption] : {std::pair{"FUNCAO", "Funções"}, std::pair{"LIB", "Lib (Biblioteca)"},
                                          std::pair{"DESCRICAO", "Descrição"}}) {
        auto *memo = new QPlainTextEdit;
        memo->setObjectName(QString::fromLatin1(column));
        // No pointer to these bindings is kept; only the FUNCAO memo is kept, as m_code, for
        // followLock.
        new RowSetTextBinding(library, QString::fromLatin1(column), memo, interaction);
        memos->addTab(memo, QString::fromUtf8(caption));
        if (QLatin1String(column) == QLatin1String("FUNCAO"))
            m_code = memo;
    }
    auto *split = new QSplitter(Qt::Vertical);
    split->addWidget(m_grid);
    split->addWidget(memos);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Pesquisa")));
    top->addWidget(m_search, 1);
    layout->addLayout(top);
    layout->addWidget(split, 1);
    connect(&library, &RowSet::currentRowChanged, this, [this] { followLock(); });
    connect(&library, &RowSet::rowChanged, this, [this] { followLock(); });
    // m_code is set by the loop above, which must run before this first followLock, so the memo
    // matches the row current at opening.
    followLock();
}

TCad_FuncoesPadroes::~TCad_FuncoesPadroes()
{
    RowSet &library = m_dados.rowSet(QStringLiteral("FuncoesPadroes"));
    // Equal lines mean no search altered the list, so the row set is left open as it is.
    if (library.selectLines() == m_originalLines)
        return;
    try {
        // The lines are restored while the row set is closed, then it is opened again with them.
        library.close();
        library.setSelectLines(m_originalLines);
        library.open();
    } catch (const FirebirdError &) {
        // The list is opened again by whoever needs it next.
        library.close();
    }
}

void TCad_FuncoesPadroes::pesquisa(const QString &text)
{
    try {
        // Errors are shown, and followLock still runs afterwards.
        StandardFunctions::search(m_dados.rowSet(QStringLiteral("FuncoesPadroes")), text);
    } catch (const FirebirdError &error) {
        m_interaction.showMessage(error.message(), UserInteraction::MessageKind::Error);
    }
    followLock();
}

void TCad_FuncoesPadroes::followLock()
{
    m_code->setReadOnly(StandardFunctions::isLocked(m_dados.rowSet(QStringLiteral("FuncoesPadroes"))));
}
