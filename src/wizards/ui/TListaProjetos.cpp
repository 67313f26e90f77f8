/*
 * Dialog over the workspace's `Projeto` row set. A RowSetGrid shows its rows, and a hidden detail
 * tab holds one QLineEdit per project column. The row set's signals drive the dialog: a row change
 * or reset calls showRow(), which refills the detail boxes and then calls followState(), which
 * enables the buttons from the row set's state. Typing edits the current row through typed(). The
 * edit stays pending until "&Gravar Alterações" posts it, and done() cancels it when the dialog
 * closes.
 */
#include "wizards/ui/TListaProjetos.h"

#include "repository/TDados.h"
#include "shell/ProjectOpening.h"
#include "shell/ui/RowSetGrid.h"
#include "shell/ui/WorkspaceContext.h"
#include "wizards/ProjectDeletion.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// Five widths for grid columns 2 to 6 (TITULO, CAMINHO, TIPO, USUARIO, LARGURA). The size of this
// list also sets how many columns, counted from firstAdvancedColumn, are hidden and shown.
const QList<int> TListaProjetos::advancedWidths{251, 195, 74, 78, 88};
const QColor TListaProjetos::oddRowColour(196, 224, 255);

namespace {

// Columns 0 and 1 (PROJETO, NOME) always show. Every column from this one on appears only with
// "Avançado".
constexpr int firstAdvancedColumn = 2;

QList<GridColumn> columns()
{
    // The field name is passed as both of the first two GridColumn fields, and the last flag is
    // false for all seven columns.
    const auto column = [](const char *name, const char *caption) {
        return GridColumn{QString::fromLatin1(name), QString::fromLatin1(name), QString::fromUtf8(caption),
                          false};
    };
    return {column("PROJETO", "Projeto"),       column("NOME", "Nome"),      column("TITULO", "Título"),
            column("CAMINHO", "Caminho(path)"), column("TIPO", "Linguagem"), column("USUARIO", "Usuário"),
            column("LARGURA", "Largura")};
}

// The project's columns edited on the detail page, with their captions.
const QList<QPair<const char *, const char *>> detailColumns{{"NOME", "Nome do Projeto"},
                                                             {"TITULO", "Titulo do Projeto"},
                                                             {"CAMINHO", "Caminho de Gravação"},
                                                             {"BANCO", "Banco de Dados"},
                                                             {"BANCOEXT", "Banco Externo"},
                                                             {"USUARIO", "Usuário"},
                                                             {"SENHA", "Senha"},
                                                             {"SITE", "Site"},
                                                             {"IMAGEM", "Logomarca do Projeto"},
                                                             {"PANODEFUNDO", "Img Pano de Fundo"},
                                                             {"FTP", "FTP"},
                                                             {"PORTAFTP", "Porta FTP"},
                                                             {"USUARIOFTP", "Usuário FTP"},
                                                             {"SENHAFTP", "Senha FTP"},
                                                             {"PASTADESTINO", "Pasta de Destino"},
                                                             {"TIPOCHARSET", "Charset"},
                                                             {"MODELOIA", "Modelo IA"},
                                                             {"ENDPOINTIA", "Endpoint IA"}};

} // namespace

TListaProjetos::TListaProjetos(WorkspaceContext &context, QWidget *parent)
    : QDialog(parent), m_context(context),
      m_grid(new RowSetGrid(context.dados.Projeto(), columns(), context.interaction)),
      m_detalhes(new QTabWidget), m_abrir(new QPushButton(QStringLiteral("&Abrir Projeto"))),
      m_gravar(new QPushButton(QStringLiteral("&Gravar Alterações"))),
      m_avancado(new QPushButton(QStringLiteral("Avançado"))),
      m_deletar(new QPushButton(QStringLiteral("Deletar um Projeto")))
{
    setObjectName(QStringLiteral("ListaProjetos"));
    setWindowTitle(QStringLiteral("Projetos"));
    resize(900, 480);
    // The grid cannot be edited. Rows change only through the detail boxes, and so only through
    // typed().
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    QPalette colours = m_grid->palette();
    // The light blue goes into the palette's AlternateBase role, the colour Qt uses for
    // alternating rows.
    colours.setColor(QPalette::AlternateBase, oddRowColour);
    m_grid->setPalette(colours);
    m_detalhes->addTab(buildDetails(), QStringLiteral("Projeto"));
    // The dialog starts in the narrow view: details hidden and columns 2 to 6 hidden. This matches
    // m_advanced being false, and avancadoClick() flips both together.
    m_detalhes->setVisible(false);
    for (int column = firstAdvancedColumn; column < firstAdvancedColumn + advancedWidths.size(); ++column)
        m_grid->setColumnHidden(column, true);

    m_abrir->setObjectName(QStringLiteral("BotaoAbrir"));
    // As the default button, Enter opens the chosen project.
    m_abrir->setDefault(true);
    m_gravar->setObjectName(QStringLiteral("BotaoGravar"));
    m_avancado->setObjectName(QStringLiteral("BotaoAvancado"));
    m_deletar->setObjectName(QStringLiteral("BotaoDeletar"));
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {m_abrir, m_gravar, m_avancado, m_deletar})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(cancelar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_detalhes);
    layout->addLayout(buttons);

    connect(m_abrir, &QPushButton::clicked, this, &TListaProjetos::abrirProjetoClick);
    connect(m_gravar, &QPushButton::clicked, this, &TListaProjetos::gravarAlteracoesClick);
    connect(m_avancado, &QPushButton::clicked, this, &TListaProjetos::avancadoClick);
    connect(m_deletar, &QPushButton::clicked, this, &TListaProjetos::deletarProjetoClick);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    // A double click goes through the same checks as the button. So it does nothing while the row
    // is being edited, because followState() has disabled the button then.
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &TListaProjetos::abrirProjetoClick);
    RowSet &projeto = context.dados.Projeto();
    // These connections keep the boxes and buttons in step with the row set, whatever changes it,
    // including the grid and the deletion.
    connect(&projeto, &RowSet::stateChanged, this, &TListaProjetos::followState);
    connect(&projeto, &RowSet::currentRowChanged, this, &TListaProjetos::showRow);
    connect(&projeto, &RowSet::resetDone, this, &TListaProjetos::showRow);
    // The list is opened here so the buttons have a state before the dialog shows. showEvent()
    // opens it again on each showing.
    openList();
}

bool TListaProjetos::run(WorkspaceContext &context, QWidget *parent)
{
    // The dialog lives on the stack and is gone when run() returns. On Accepted the chosen project
    // is still the current `Projeto` row.
    TListaProjetos list(context, parent);
    return list.exec() == QDialog::Accepted;
}

QWidget *TListaProjetos::buildDetails()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    // Each box is named "w_" plus its column and is keyed by column in m_edits, which showRow()
    // walks and detailEdit() reads. The lambda captures the column so typed() knows which field
    // changed.
    for (const auto &[name, caption] : detailColumns) {
        const QString column = QString::fromLatin1(name);
        auto *edit = new QLineEdit;
        edit->setObjectName(QStringLiteral("w_") + column);
        form->addRow(QString::fromUtf8(caption), edit);
        m_edits.insert(column, edit);
        connect(edit, &QLineEdit::textEdited, this,
                [this, column](const QString &text) { typed(column, text); });
    }
    return page;
}

// The user's projects, on the one last opened.
void TListaProjetos::openList()
{
    // showRow() and followState() run whether or not the opening succeeded. The boxes and buttons
    // then match whatever state the row set was left in.
    m_context.run([this] { ProjectOpening(m_context.dados).openList(); });
    showRow();
    followState();
}

void TListaProjetos::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    openList();
}

void TListaProjetos::followState()
{
    const RowSet &projeto = m_context.dados.Projeto();
    // Edit and Insert both count as unsaved typing. While either holds, only Gravar is enabled, so
    // a project cannot be opened or deleted with pending changes. Opening and deleting also need
    // an open row set with a current row.
    const bool editing = projeto.state() == RowSet::State::Edit || projeto.state() == RowSet::State::Insert;
    m_gravar->setEnabled(editing);
    m_abrir->setEnabled(!editing && projeto.isOpen() && projeto.currentRow() >= 0);
    m_deletar->setEnabled(!editing && projeto.isOpen() && projeto.currentRow() >= 0);
}

void TListaProjetos::showRow()
{
    const RowSet &projeto = m_context.dados.Projeto();
    // While m_showing is set, typed() returns at once. Filling the boxes therefore never edits the
    // row.
    m_showing = true;
    for (auto it = m_edits.begin(); it != m_edits.end(); ++it)
        it.value()->setText(projeto.isOpen() && projeto.currentRow() >= 0 ? projeto.value(it.key()).toString()
                                                                          : QString());
    m_showing = false;
    followState();
}

// Typing in a detail box edits the row; "&Gravar Alterações" posts it.
void TListaProjetos::typed(const QString &column, const QString &text)
{
    if (m_showing)
        return;
    RowSet &projeto = m_context.dados.Projeto();
    m_context.run([&] {
        // The conditions are checked in order: no current row, edit() refused, or setValue()
        // refused. Any of these calls showRow(), which puts the stored values back, so a box never
        // keeps text the row does not hold. An emptied box stores NULL, not an empty string.
        if (projeto.currentRow() < 0 || projeto.edit() != RowSet::Outcome::Done ||
            projeto.setValue(column, text.isEmpty() ? QVariant() : QVariant(text)) != RowSet::Outcome::Done)
            showRow();
    });
}

void TListaProjetos::abrirProjetoClick()
{
    const RowSet &projeto = m_context.dados.Projeto();
    // The enabled check applies followState()'s rule to the double-click path, which has no button
    // of its own to disable.
    if (!m_abrir->isEnabled() || !projeto.isOpen() || projeto.currentRow() < 0)
        return;
    // Accepting leaves the current `Projeto` row as the chosen project for run()'s caller.
    accept();
}

void TListaProjetos::gravarAlteracoesClick()
{
    RowSet &projeto = m_context.dados.Projeto();
    // The outcome of post() is not inspected. showRow() runs only when m_context.run() returns
    // true, and it also refreshes the buttons through followState().
    if (!m_context.run([&projeto] { (void)projeto.post(); }))
        return;
    showRow();
}

void TListaProjetos::avancadoClick()
{
    m_advanced = !m_advanced;
    const bool show = m_advanced;
    m_detalhes->setVisible(show);
    for (int i = 0; i < advancedWidths.size(); ++i) {
        m_grid->setColumnHidden(firstAdvancedColumn + i, !show);
        if (show)
            m_grid->setColumnWidth(firstAdvancedColumn + i, advancedWidths.at(i));
    }
}

void TListaProjetos::done(int result)
{
    RowSet &projeto = m_context.dados.Projeto();
    // Only the Edit state is cancelled here. OK and Cancel both pass through done(), so unposted
    // typing is dropped either way.
    if (projeto.state() == RowSet::State::Edit)
        projeto.cancel();
    QDialog::done(result);
}

void TListaProjetos::deletarProjetoClick()
{
    // The result of ProjectDeletion::run() is discarded. showRow() follows in every case so the
    // boxes and buttons match the `Projeto` rows that were read again.
    m_context.run([this] { ProjectDeletion(m_context.dados).run(); });
    showRow();
}
