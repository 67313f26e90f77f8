/*
 * Builds and runs the user editor dialog. Two row sets from the data module feed table models.
 * Column-selection proxies choose the columns the grids show, and a QDataWidgetMapper with a
 * RowFieldDelegate binds the form editors to the current user row. Typed values reach the model
 * only through flushEditors, which the user navigator, a choice in the grid, a link insert and
 * closing all call. The row set's currentRowChanged drives showUser, which keeps the mapper and
 * the grid on the same row. done lets the dialog close only once settlePendingEdits succeeds.
 */
#include "shell/ui/Tcad_usuarios.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDataWidgetMapper>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/FirebirdError.h"
#include "platform/UserInteraction.h"
#include "repository/RowSet.h"
#include "repository/RowSetTableModel.h"
#include "repository/TDados.h"
#include "shell/ui/ColumnSelectionProxyModel.h"
#include "shell/ui/PasswordMaskStyle.h"
#include "shell/ui/RecordNavigator.h"

// Asked by settlePendingEdits when a modified user row is still pending as the dialog closes.
const QString Tcad_usuarios::saveQuestion = QString::fromUtf8("Gravar as alterações do usuário?");

namespace {

using Kind = RowFieldDelegate::Kind;
using Column = ColumnSelectionProxyModel::Column;

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Builds a grid with single whole-row selection: each row is the font height plus 8 px tall, and
// the last column stretches to fill the width.
QTableView *grid(QAbstractItemModel *model, QWidget *parent)
{
    auto *view = new QTableView(parent);
    view->setModel(model);
    view->setAlternatingRowColors(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 8);
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}

// A maxLength of 0 or less keeps QLineEdit's default limit; the password and date boxes rely on
// this.
QLineEdit *lineEdit(int maxLength, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

// Display-only fields take focus only by click, so Tab skips them.
QLineEdit *readOnly(QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::ClickFocus);
    return edit;
}

} // namespace

// Both row sets are references obtained from the data module, while the models, proxies, delegate
// and mapper are children of the dialog; in the link columns only PROJETO carries the third entry,
// true.
Tcad_usuarios::Tcad_usuarios(TDados &dados, UserInteraction &interaction, QWidget *parent)
    : QDialog(parent), m_dados(dados), m_interaction(interaction),
      m_users(dados.rowSet(QStringLiteral("UserEditorUsers"))),
      m_links(dados.rowSet(QStringLiteral("UserEditorProjectLinks"))),
      m_userModel(new RowSetTableModel(m_users, this)), m_linkModel(new RowSetTableModel(m_links, this)),
      m_userColumns(
          new ColumnSelectionProxyModel({{QStringLiteral("ID"), text("Código")},
                                         {QStringLiteral("NOME"), QStringLiteral("Nome")},
                                         {QStringLiteral("CPF"), QStringLiteral("C.P.F.(M.F.)")},
                                         {QStringLiteral("NASCIMENTO"), QStringLiteral("Nascimento")},
                                         {QStringLiteral("CELULAR"), QStringLiteral("Celular")},
                                         {QStringLiteral("ATIVO"), QStringLiteral("Estado")}},
                                        this)),
      m_linkColumns(
          new ColumnSelectionProxyModel({{QStringLiteral("ID"), text("Código")},
                                         {QStringLiteral("PROJETO"), QStringLiteral("Projeto"), true},
                                         {QStringLiteral("NOME"), QStringLiteral("Nome do Projeto")},
                                         {QStringLiteral("USER1"), text("Usuário Inclusão")},
                                         {QStringLiteral("DATAUSER1"), text("Data Inclusão")},
                                         {QStringLiteral("IP1"), text("IP Inclusão")},
                                         {QStringLiteral("VERSAO1"), text("Versão Inclusão")},
                                         {QStringLiteral("USER2"), text("Usuário Alteração")},
                                         {QStringLiteral("DATAUSER2"), text("Data Alteração")},
                                         {QStringLiteral("IP2"), text("IP Alteração")},
                                         {QStringLiteral("VERSAO2"), text("Versão Alteração")}},
                                        this)),
      m_delegate(new RowFieldDelegate(this)), m_mapper(new QDataWidgetMapper(this))
{
    setObjectName(QStringLiteral("cad_usuarios"));
    setWindowTitle(text("Cadastro de Usuários"));
    setModal(true);
    resize(900, 680);

    // Typed values stay in the editors until they are flushed as a whole;
    // the grid's cells, on the other hand, are posted one by one.
    m_userModel->setEditStrategy(RowSetTableModel::EditStrategy::OnManualSubmit);
    m_userColumns->setSourceModel(m_userModel);
    m_linkColumns->setSourceModel(m_linkModel);
    // The mapper works on the source model and not on a proxy, so its sections are the row set's
    // own column indexes, which mapEditors and flushEditors rely on.
    m_mapper->setModel(m_userModel);
    m_mapper->setItemDelegate(m_delegate);
    // With ManualSubmit the mapper never writes on focus loss; flushEditors writes through the
    // delegate instead.
    m_mapper->setSubmitPolicy(QDataWidgetMapper::ManualSubmit);

    m_userNavigator = new RecordNavigator(m_users, this);
    // The navigator gets flushEditors' result, which is false when the row set refused a value;
    // its revert hook reloads every editor from the model and drops what was typed.
    m_userNavigator->setFlush([this] { return flushEditors(); });
    m_userNavigator->setRevert([this] { m_mapper->revert(); });

    m_tabs = new QTabWidget(this);
    m_tabs->addTab(buildListing(), QStringLiteral("Listagem"));
    m_tabs->addTab(buildForm(), QStringLiteral("Cadastro"));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Fechar"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_userNavigator);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(buttons);

    // After an insert, the Cadastro tab opens with focus on the name editor.
    connect(m_userNavigator, &RecordNavigator::inserted, this, [this] {
        m_tabs->setCurrentIndex(1);
        if (QWidget *name = editor(QStringLiteral("NOME")))
            name->setFocus();
    });
    // Any change of the current user row, whatever causes it, moves the mapper and the grid
    // together.
    connect(&m_users, &RowSet::currentRowChanged, this, &Tcad_usuarios::showUser);
    // This must follow the tab building, because buildListing creates m_userGrid; the grid's proxy
    // row is mapped back to the source row before the move.
    connect(
        m_userGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex &current) { userChosenInGrid(m_userColumns->mapToSource(current).row()); });

    // Runs last, once every widget and binding exists, because it maps the editors and shows the
    // current row.
    openRowSets();
}

Tcad_usuarios::~Tcad_usuarios()
{
    // The row sets outlive the editor; what it showed is read afresh next time.
    m_links.close();
    m_users.close();
}

QWidget *Tcad_usuarios::buildListing()
{
    auto *page = new QWidget(this);
    m_userGrid = grid(m_userColumns, page);
    m_userGrid->setObjectName(QStringLiteral("gridUsuarios"));
    // The listing never edits; a double-click only switches to the Cadastro tab.
    m_userGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(m_userGrid, &QTableView::doubleClicked, this, [this] { m_tabs->setCurrentIndex(1); });
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_userGrid);
    return page;
}

// The column name becomes the widget's objectName; m_bindings keeps the order in which editors
// were added, for mapping and flushing, and m_editors serves lookups by column, which editor()
// upper-cases, so columns here are given in upper case.
void Tcad_usuarios::addEditor(const QString &column, QWidget *editor, Kind kind)
{
    editor->setObjectName(column);
    m_bindings.append({column, editor});
    m_editors.insert(column, editor);
    m_delegate->setKind(editor, kind);
}

QWidget *Tcad_usuarios::buildForm()
{
    auto *page = new QWidget(this);

    auto *cpf = lineEdit(14, page);
    // Allows up to 14 digits, dots, slashes, spaces and hyphens; e.g. 123.456.789-01 is exactly 14
    // characters and passes.
    cpf->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9./ -]{0,14}")), cpf));
    // The visible text differs from the stored code held as item data: Ativo is S, Bloqueado is B,
    // Cancelado is N.
    auto *estado = new QComboBox(page);
    estado->addItem(QStringLiteral("Ativo"), QStringLiteral("S"));
    estado->addItem(QStringLiteral("Bloqueado"), QStringLiteral("B"));
    estado->addItem(QStringLiteral("Cancelado"), QStringLiteral("N"));
    auto *senha = lineEdit(0, page);
    senha->setEchoMode(QLineEdit::Password);
    // The style is parented to the box so it is deleted with it, since setStyle does not take
    // ownership of the style.
    auto *mask = new PasswordMaskStyle();
    mask->setParent(senha);
    senha->setStyle(mask);
    senha->setPlaceholderText(text("(sem alteração)"));
    auto *nascimento = lineEdit(0, page);
    // Two, two and four digits with underscores for blanks, e.g. 25/12/1990.
    nascimento->setInputMask(QStringLiteral("99/99/9999;_"));

    addEditor(QStringLiteral("ID"), readOnly(page), Kind::Text);
    addEditor(QStringLiteral("CPF"), cpf, Kind::Digits);
    addEditor(QStringLiteral("NOME"), lineEdit(100, page), Kind::Text);
    addEditor(QStringLiteral("CELULAR"), lineEdit(11, page), Kind::Text);
    addEditor(QStringLiteral("EMAIL"), lineEdit(70, page), Kind::Text);
    addEditor(QStringLiteral("ATIVO"), estado, Kind::Code);
    addEditor(QStringLiteral("SENHA"), senha, Kind::Password);
    addEditor(QStringLiteral("NASCIMENTO"), nascimento, Kind::Date);
    addEditor(QStringLiteral("SOLICITASENHA"), new QCheckBox(QStringLiteral("Solicitar Alterar Senha"), page),
              Kind::Flag);
    addEditor(QStringLiteral("CIDADE"), lineEdit(40, page), Kind::Text);
    addEditor(QStringLiteral("BAIRRO"), lineEdit(40, page), Kind::Text);
    // Each permission column becomes a check box; the same array places them in the Permissões
    // group further down.
    const struct
    {
        const char *column;
        const char *caption;
    } permissions[] = {
        {"CRIARPAGINA", "Pode Criar Pagina Nova"},
        {"LINGUAGENS", "Conversor de Linguagens"},
        {"MENUJAVASCRIPT", "Cadastro de Funções Padrão"},
        {"CONFIGURACAO", "Configuração do Sistema"},
        {"DOMINIO", "Cadastro de Dominios"},
        {"USUARIOS", "Cadastro de Usuários"},
    };
    for (const auto &permission : permissions)
        addEditor(QString::fromLatin1(permission.column), new QCheckBox(text(permission.caption), page),
                  Kind::Flag);
    addEditor(QStringLiteral("ULTIMOPROJETO"), readOnly(page), Kind::Text);
    addEditor(QStringLiteral("ULTIMOSISTEMA"), readOnly(page), Kind::Text);
    addEditor(QStringLiteral("ULTIMAPAGINA"), readOnly(page), Kind::Text);
    auto *observacao = new QPlainTextEdit(page);
    observacao->setTabChangesFocus(true);
    observacao->setMaximumHeight(90);
    addEditor(QStringLiteral("OBSERVACAO"), observacao, Kind::Text);

    // Looks editors up by column; every column placed below was registered above, so none comes
    // back null.
    const auto field = [this](const char *column) { return editor(QString::fromLatin1(column)); };
    auto *fields = new QGridLayout;
    // Puts the label in grid column col and the widget in col + 1 across span columns; Nome spans
    // 3 to cover both halves of the grid.
    const auto place = [&](int row, int col, const QString &label, QWidget *widget, int span = 1) {
        fields->addWidget(new QLabel(label, page), row, col);
        fields->addWidget(widget, row, col + 1, 1, span);
    };
    place(0, 0, text("Código"), field("ID"));
    place(0, 2, QStringLiteral("C.P.F.(M.F.)"), field("CPF"));
    place(1, 0, QStringLiteral("Nome"), field("NOME"), 3);
    place(2, 0, QStringLiteral("Celular"), field("CELULAR"));
    place(2, 2, QStringLiteral("E-mail"), field("EMAIL"));
    place(3, 0, QStringLiteral("Estado"), field("ATIVO"));
    place(3, 2, QStringLiteral("Senha"), field("SENHA"));
    place(4, 0, QStringLiteral("Nascimento"), field("NASCIMENTO"));
    // The check box carries its own caption, so it takes both the label column and the field
    // column.
    fields->addWidget(field("SOLICITASENHA"), 4, 2, 1, 2);
    place(5, 0, QStringLiteral("Cidade"), field("CIDADE"));
    place(5, 2, QStringLiteral("Bairro"), field("BAIRRO"));
    // Only the two field columns stretch; the label columns keep their natural width.
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);

    auto *access = new QGroupBox(text("Permissões"), page);
    auto *accessLayout = new QGridLayout(access);
    // Three per row: index i goes to row i / 3 and column i % 3, so the six permissions fill two
    // rows; e.g. index 4 lands at row 1, column 1.
    for (int i = 0; i < int(std::size(permissions)); ++i)
        accessLayout->addWidget(field(permissions[i].column), i / 3, i % 3);

    auto *last = new QHBoxLayout;
    for (const auto &[caption, column] :
         {std::pair{"Ultimo Projeto", "ULTIMOPROJETO"}, std::pair{"Ultimo Sistema", "ULTIMOSISTEMA"},
          std::pair{"Ultimo Página", "ULTIMAPAGINA"}}) {
        last->addWidget(new QLabel(text(caption), page));
        last->addWidget(field(column));
    }

    auto *layout = new QVBoxLayout(page);
    layout->addLayout(fields);
    layout->addWidget(access);
    layout->addLayout(last);
    // The links group takes all the spare height of the page.
    layout->addWidget(buildLinks(), 1);
    layout->addWidget(new QLabel(text("Observação"), page));
    layout->addWidget(observacao);

    // The long form sits in a scroll area, so it still fits when the dialog is small.
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(page);
    return scroll;
}

QWidget *Tcad_usuarios::buildLinks()
{
    auto *box = new QGroupBox(text("Projetos que o usuário tem Acesso"), this);
    m_linkNavigator = new RecordNavigator(m_links, box);
    // A link row may start only after postUserBeforeLink has flushed and posted the user.
    m_linkNavigator->setBeforeInsert([this] { return postUserBeforeLink(); });
    // Once the link row is inserted, the cursor goes straight into its PROJETO cell.
    connect(m_linkNavigator, &RecordNavigator::inserted, this, &Tcad_usuarios::startLink);
    m_linkGrid = grid(m_linkColumns, box);
    m_linkGrid->setObjectName(QStringLiteral("gridProjetos"));
    m_linkGrid->setMinimumHeight(140);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(m_linkNavigator);
    layout->addWidget(m_linkGrid);
    return box;
}

// Errors while opening are shown as messages; the method goes on regardless, and mapEditors then
// skips mapping if the user row set stayed closed.
void Tcad_usuarios::openRowSets()
{
    try {
        m_dados.ensureRepositoryOpen();
        // Closing first makes the user list be read again even if the row set was left open.
        m_users.close();
        m_users.open();
        m_links.open();
    } catch (const FirebirdError &error) {
        m_interaction.showMessage(error.message(), UserInteraction::MessageKind::Error);
    }
    mapEditors();
    // Link columns are sized to their contents once, right after opening.
    for (int column = 0; column < m_linkColumns->columnCount(); ++column)
        m_linkGrid->resizeColumnToContents(column);
    showUser(m_users.currentRow());
}

void Tcad_usuarios::mapEditors()
{
    // Mapping needs column indexes, which only an open row set provides.
    if (!m_users.isOpen())
        return;
    for (const Binding &binding : std::as_const(m_bindings)) {
        const int section = m_users.columnIndex(binding.column);
        // A column missing from the row set is skipped and its editor stays unmapped; flushEditors
        // then ignores it because mappedSection returns -1.
        if (section >= 0)
            m_mapper->addMapping(binding.editor, section);
    }
}

void Tcad_usuarios::showUser(int row)
{
    // The model was read again (after a post): the mapper's index went with it.
    m_mapper->setCurrentIndex(row);
    // The source row is mapped through the proxy to the grid's row; the guard sets the grid's
    // current index only when it differs, which avoids an extra currentRowChanged from the grid.
    const QModelIndex shown = m_userColumns->mapFromSource(m_userModel->index(row, 0));
    if (m_userGrid->currentIndex().row() != shown.row())
        m_userGrid->setCurrentIndex(shown);
}

void Tcad_usuarios::userChosenInGrid(int row)
{
    // A negative row comes from an invalid index, and the row already current needs no move.
    if (row < 0 || row == m_users.currentRow())
        return;
    try {
        // The row being left is flushed first; only if that succeeds is the move attempted.
        if (flushEditors() && m_users.moveTo(row))
            return;
    } catch (const FirebirdError &error) {
        m_interaction.showMessage(error.message(), UserInteraction::MessageKind::Error);
    }
    showUser(m_users.currentRow()); // the row being left could not be posted
}

bool Tcad_usuarios::flushEditors()
{
    // With the row set closed or no current row there is nothing to flush, and that counts as
    // success.
    const int row = m_users.currentRow();
    if (!m_users.isOpen() || row < 0)
        return true;
    // All values are gathered before any is written, and only editors for which changedValue
    // yields a value get written.
    QList<std::pair<QModelIndex, QVariant>> changes;
    for (const Binding &binding : std::as_const(m_bindings)) {
        const int section = m_mapper->mappedSection(binding.editor);
        if (section < 0)
            continue;
        const QModelIndex index = m_userModel->index(row, section);
        if (const std::optional<QVariant> value = m_delegate->changedValue(binding.editor, index))
            changes.append({index, *value});
    }
    // Clears any refusal left from earlier, so the check below reflects only these writes.
    m_delegate->takeRefusal();
    for (const auto &[index, value] : std::as_const(changes))
        m_delegate->write(m_userModel, index, value);
    return !m_delegate->takeRefusal();
}

// A project link names its user by key: a user not posted yet has none.
bool Tcad_usuarios::postUserBeforeLink()
{
    // The user's editors are flushed, then the row is posted if it is inserting or editing; false
    // when either step fails.
    if (!flushEditors())
        return false;
    if (m_users.state() != RowSet::State::Browse && m_users.post() != RowSet::Outcome::Done)
        return false;
    // With no current user row there is nothing to link to.
    return m_users.currentRow() >= 0;
}

void Tcad_usuarios::startLink()
{
    // The source PROJETO cell is mapped through the link proxy to the grid's cell, which is then
    // opened for editing.
    const QModelIndex cell = m_linkColumns->mapFromSource(
        m_linkModel->index(m_links.currentRow(), m_links.columnIndex(QStringLiteral("PROJETO"))));
    m_linkGrid->setCurrentIndex(cell);
    m_linkGrid->edit(cell);
}

// Closing the editor: what was typed is saved when the person says so,
// never dropped without asking.
bool Tcad_usuarios::settlePendingEdits()
{
    // Order: the link row set is brought back to browse, then the user editors are flushed, then
    // the user row is posted or cancelled; any false keeps the dialog open.
    try {
        if (m_links.isOpen() && m_links.checkBrowseMode() != RowSet::Outcome::Done)
            return false;
        if (!flushEditors())
            return false;
        if (m_users.state() == RowSet::State::Browse)
            return true;
        // A row in editing with nothing changed is cancelled silently, without asking.
        if (!m_users.isModified()) {
            m_users.cancel();
            return true;
        }
        // Yes is the default answer; No cancels the row's changes and still lets the dialog close.
        if (m_interaction.askYesNo(saveQuestion, UserInteraction::Answer::Yes))
            return m_users.post() == RowSet::Outcome::Done;
        m_users.cancel();
        return true;
    } catch (const FirebirdError &error) {
        m_interaction.showMessage(error.message(), UserInteraction::MessageKind::Error);
        return false;
    }
}

// Accept and reject both end here (Esc and Fechar go through reject), so pending edits are always
// settled first; a false result keeps the dialog open.
void Tcad_usuarios::done(int result)
{
    if (settlePendingEdits())
        QDialog::done(result);
}
