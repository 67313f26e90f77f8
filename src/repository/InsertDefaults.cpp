/*
 * Installs onNewRecord hooks that fill a new repository row before anything is typed into it.
 * install builds a table that maps row set names to filler functions. It then walks every row set
 * definition and joins that filler with the definition's key placeholder, and a row set with
 * neither gets no hook. Parent keys are read from the current row of another row set at the moment
 * of insertion, so the parent must already be positioned. Most fillers end with an Insertion-group
 * stamp, using either the logged-in user or user 1.
 */
#include "repository/InsertDefaults.h"

#include "repository/AuditStamp.h"
#include "repository/RowSet.h"
#include "repository/RowSetDefinitions.h"
#include "repository/RuleContext.h"

#include <QHash>

#include <functional>

namespace {

using Group = AuditStamp::Group;

// The user written into the insertion stamp of buttons, side-menu items and the user editor's
// rows.
const QVariant administrator = 1;

void set(RowSet &row, const char *column, const QVariant &value)
{
    row.setValue(QString::fromLatin1(column), value);
}

QString text(const char *value)
{
    return QString::fromUtf8(value);
}

} // namespace

void InsertDefaults::install()
{
    RuleContext &c = m_context;
    // These helpers hold the context by reference and read the current row each time a hook runs,
    // not once at install.
    const auto currentProject = [&c] {
        return c.current(QStringLiteral("Projeto"), QStringLiteral("PROJETO"));
    };
    const auto currentPage = [&c] { return c.current(QStringLiteral("Paginas"), QStringLiteral("INDICE")); };
    const auto stamp = [&c](RowSet &row, const QVariant &user) {
        AuditStamp::apply(row, Group::Insertion, user, c.session());
    };

    // A row set missing from this table gets only its placeholder, and only if its definition has
    // one.
    const QHash<QString, std::function<void(RowSet &)>> defaults{
        {QStringLiteral("Projeto"), [this](RowSet &row) { projeto(row); }},
        {QStringLiteral("Sistema"), [=](RowSet &row) { set(row, "PROJETO", currentProject()); }},
        {QStringLiteral("Paginas"), [this](RowSet &row) { paginas(row); }},
        {QStringLiteral("Tabelas"), [this](RowSet &row) { tabelas(row); }},
        {QStringLiteral("Campos"), [this](RowSet &row) { campos(row); }},
        {QStringLiteral("Menu"), [this](RowSet &row) { menu(row); }},
        {QStringLiteral("MenuLateral"), [this](RowSet &row) { menuLateral(row); }},
        {QStringLiteral("MenuVert"), [this](RowSet &row) { menuVert(row); }},
        {QStringLiteral("Botao"),
         [=](RowSet &row) {
             set(row, "PAGINA", currentPage());
             // Buttons are stamped with user 1, not the logged-in user.
             stamp(row, administrator);
         }},
        {QStringLiteral("Funcoes"),
         [=, &c](RowSet &row) {
             set(row, "PROJETO", c.current(QStringLiteral("Paginas"), QStringLiteral("PROJETO")));
             set(row, "PAGINA", currentPage());
         }},
        {QStringLiteral("JavaScript"), [=](RowSet &row) { set(row, "PAGINA", currentPage()); }},
        {QStringLiteral("FuncoesPadroes"), [&c](RowSet &row) { set(row, "USER1", c.currentUser()); }},
        {QStringLiteral("Fontes"), [=](RowSet &row) { set(row, "PROJETO", currentProject()); }},
        {QStringLiteral("DefLinguagem"),
         [&c](RowSet &row) {
             set(row, "LINGUAGEMO", c.current(QStringLiteral("Linguagem"), QStringLiteral("INDICE")));
         }},
        {QStringLiteral("Dominio"), [](RowSet &row) { set(row, "TAMANHO", 12); }},
        {QStringLiteral("MenuOrigem"), [=, &c](RowSet &row) { stamp(row, c.currentUser()); }},
        {QStringLiteral("UserEditorUsers"),
         [=](RowSet &row) {
             set(row, "ATIVO", text("S"));
             stamp(row, administrator);
         }},
        {QStringLiteral("UserEditorProjectLinks"), [this](RowSet &row) { userEditorProjectLinks(row); }},
    };

    for (const RowSetDefinition &definition : RowSetDefinitions::all()) {
        // QHash::value returns an empty std::function for a name that is not in the table, and
        // that function tests false below.
        const std::function<void(RowSet &)> own = defaults.value(definition.name);
        const int placeholder = definition.newKeyPlaceholder;
        const QString key = definition.keyColumn;
        // A row set skipped here keeps whatever onNewRecord it already had, because nothing is
        // assigned to it.
        if (!own && placeholder == 0)
            continue;
        // The filler, placeholder and key column are captured by value, so the hook stays valid
        // after install returns. The placeholder is written before the filler runs.
        c.rowSet(definition.name).hooks().onNewRecord = [own, placeholder, key](RowSet &row) {
            // The editors show this key until the database gives the real one.
            if (placeholder != 0)
                row.setValue(key, placeholder);
            if (own)
                own(row);
        };
    }
}

// Sets the creating user and fixed starting values for the project's settings; unlike pages and
// blocks, a new project gets no insertion stamp.
void InsertDefaults::projeto(RowSet &row)
{
    set(row, "USER1", m_context.currentUser());
    set(row, "MODELOIA", text("phi3:mini"));
    set(row, "ENDPOINTIA", text("http://localhost:11434/api/generate"));
    set(row, "TEMPERATURA", 0.7);
    set(row, "THREAD", 1);
    set(row, "CORMENUDESTAQUE", text("#87CEEB"));
}

// A page starts with the current project's background and TIPO copied into its own columns. Later
// changes to the project do not reach pages that already exist.
void InsertDefaults::paginas(RowSet &row)
{
    set(row, "PROJETO", m_context.current(QStringLiteral("Projeto"), QStringLiteral("PROJETO")));
    set(row, "LARGURATAB", 780);
    set(row, "ZEBRA", text("N"));
    set(row, "COLUNAS", 1);
    set(row, "PANODEFUNDO", m_context.current(QStringLiteral("Projeto"), QStringLiteral("PANODEFUNDO")));
    set(row, "LINGUAGEM", m_context.current(QStringLiteral("Projeto"), QStringLiteral("TIPO")));
    set(row, "CONEXAOASP", text("openrs"));
    AuditStamp::apply(row, Group::Insertion, m_context.currentUser(), m_context.session());
}

void InsertDefaults::tabelas(RowSet &row)
{
    set(row, "PROJETO", m_context.current(QStringLiteral("Projeto"), QStringLiteral("PROJETO")));
    set(row, "PAGINA", m_context.current(QStringLiteral("Paginas"), QStringLiteral("INDICE")));
    // A new block starts editable, with all four edit buttons shown.
    for (const char *flag : {"EDITAVEL", "BOTAOEDICAO", "BOTAOINSERT", "BOTAOGRAVAR", "BOTAOEXCLUSAO"})
        set(row, flag, text("S"));
    set(row, "LINHAPAGINA", 10);
    set(row, "MULTIEMPRESA", text("N"));
    set(row, "ATIVO", text("S"));
    set(row, "CABECALHO", text("S"));
    AuditStamp::apply(row, Group::Insertion, m_context.currentUser(), m_context.session());
}

void InsertDefaults::campos(RowSet &row)
{
    set(row, "PROJETO", m_context.current(QStringLiteral("Projeto"), QStringLiteral("PROJETO")));
    set(row, "PAGINA", m_context.current(QStringLiteral("Paginas"), QStringLiteral("INDICE")));
    set(row, "TABELA", m_context.current(QStringLiteral("Tabelas"), QStringLiteral("INDICE")));
    set(row, "CAMPO", text("VIRTUAL"));
    set(row, "TAMANHO", 1);
    // Each of these flags starts as "S".
    for (const char *flag : {"MARCADO", "INCLUIR", "MARCADO1"})
        set(row, flag, text("S"));
    set(row, "LEITURASOMENTE", text("N"));
    set(row, "VISIVEL", text("S"));
    set(row, "VISIVEL1", text("S"));
    set(row, "DROPDOWNCOUNT", 1);
    set(row, "FONTSIZE", 8);
    set(row, "FONT", text("Verdana"));
    set(row, "FONTCOLOR", text("0"));
    set(row, "MASCARAS", QVariant());
    set(row, "OBRIGATORIO", text("N"));
    set(row, "NIVELGRUPO", 0);
    set(row, "ALINHAMENTO", text("E"));
    set(row, "ALINHAMENTO1", text("E"));
    set(row, "TOTALIZA", text("N"));
    set(row, "LINHA", 0);
    set(row, "COMPRIMENTOFILTRO", 12);
    set(row, "SEXO", text("A"));
    // Field rows get both the Insertion and the Viewing stamp from the same user and session.
    AuditStamp::apply(row, Group::Insertion, m_context.currentUser(), m_context.session());
    AuditStamp::apply(row, Group::Viewing, m_context.currentUser(), m_context.session());
}

// The menu item is attached to the current Sistema row and starts with a fixed label, active and
// not a submenu.
void InsertDefaults::menu(RowSet &row)
{
    set(row, "PROJETO", m_context.current(QStringLiteral("Projeto"), QStringLiteral("PROJETO")));
    set(row, "ITEM", text("Definido pelo usuário"));
    set(row, "ATIVO", text("S"));
    set(row, "SISTEMA", m_context.current(QStringLiteral("Sistema"), QStringLiteral("INDICE")));
    set(row, "SUBMENU", text("N"));
    AuditStamp::apply(row, Group::Insertion, m_context.currentUser(), m_context.session());
}

void InsertDefaults::menuLateral(RowSet &row)
{
    set(row, "PROJETO", m_context.current(QStringLiteral("Projeto"), QStringLiteral("PROJETO")));
    set(row, "SISTEMA", m_context.current(QStringLiteral("Sistema"), QStringLiteral("INDICE")));
    set(row, "ATIVO", text("S"));
    // Side-menu rows are stamped with user 1, as their edit stamp is.
    AuditStamp::apply(row, Group::Insertion, administrator, m_context.session());
}

// rowCount already includes the new row. With two items listed, rowCount is 3 and ITEM becomes the
// text "2".
void InsertDefaults::menuVert(RowSet &row)
{
    set(row, "PROJETO", m_context.current(QStringLiteral("Projeto"), QStringLiteral("PROJETO")));
    set(row, "PAGINA", m_context.current(QStringLiteral("Paginas"), QStringLiteral("INDICE")));
    // The rows listed before this new one.
    set(row, "ITEM", QString::number(row.rowCount() - 1));
    set(row, "ATIVO", text("S"));
}

// The link belongs to the user selected in the user editor, through that row's ID.
void InsertDefaults::userEditorProjectLinks(RowSet &row)
{
    set(row, "USUARIO", m_context.current(QStringLiteral("UserEditorUsers"), QStringLiteral("ID")));
    AuditStamp::apply(row, Group::Insertion, administrator, m_context.session());
}
