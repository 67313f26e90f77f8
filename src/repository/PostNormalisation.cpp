#include "repository/PostNormalisation.h"

#include "platform/PasswordHash.h"
#include "repository/RowSet.h"
#include "repository/RowSetVerdict.h"
#include "repository/RuleContext.h"

const QString PostNormalisation::detailLinkFilled = QStringLiteral(
    "ATENCAO! Campo ligação da tabela detalhe deve ser preenchido,\rserá peenchido com ID por padrão");
const QString PostNormalisation::newUserWithoutPassword =
    QStringLiteral("Informe a senha do novo usuário: sem senha ele não pode entrar no sistema.");

namespace {

QString textOf(const RowSet &row, const char *column)
{
    return row.value(QString::fromLatin1(column)).toString();
}

bool isBlank(const RowSet &row, const char *column)
{
    return textOf(row, column).trimmed().isEmpty();
}

void set(RowSet &row, const char *column, const QString &value)
{
    row.setValue(QString::fromLatin1(column), value);
}

RowSetHooks::Check casing(const char *column, bool upper)
{
    return [column, upper](RowSet &row) {
        const QString value = textOf(row, column);
        if (!value.isEmpty())
            set(row, column, upper ? value.toUpper() : value.toLower());
        return RowSetVerdict::allow();
    };
}

} // namespace

void PostNormalisation::install()
{
    m_context.rowSet(QStringLiteral("Campos")).hooks().beforePost = campos;
    m_context.rowSet(QStringLiteral("Tabelas")).hooks().beforePost = tabelas;
    m_context.rowSet(QStringLiteral("Botao")).hooks().beforePost = casing("LINK", false);
    m_context.rowSet(QStringLiteral("MenuVert")).hooks().beforePost = casing("HTTP", false);
    m_context.rowSet(QStringLiteral("UserEditorUsers")).hooks().beforePost = password;
}

RowSetVerdict PostNormalisation::campos(RowSet &row)
{
    // "foto" typed by hand is stored as "FOTO" below, and is a picture here too.
    const QString kind = textOf(row, "TIPO").trimmed().toUpper();
    if (kind == u"FOTO" || kind == u"IMAGE") {
        if (isBlank(row, "MOSTRARCAMPO"))
            set(row, "MOSTRARCAMPO", QStringLiteral("ID"));
    } else if (!isBlank(row, "TABELAORIGEM")) {
        if (isBlank(row, "MOSTRARCAMPO"))
            set(row, "MOSTRARCAMPO", QStringLiteral("NOME"));
        if (isBlank(row, "CAMPOCHAVE"))
            set(row, "CAMPOCHAVE", QStringLiteral("ID"));
    }
    return casing("TIPO", true)(row);
}

RowSetVerdict PostNormalisation::tabelas(RowSet &row)
{
    RowSetVerdict verdict = RowSetVerdict::allow();
    if (textOf(row, "TIPO") == u"D" && isBlank(row, "CAMPOLIGACAO")) {
        set(row, "CAMPOLIGACAO", QStringLiteral("ID"));
        verdict = RowSetVerdict::notice(detailLinkFilled);
    }
    casing("ATIVO", true)(row);
    casing("CABECALHO", true)(row);
    return verdict;
}

// A value already in hashed form is what an earlier attempt of this post
// made of the typed password (the database refused the row, the user fixed
// another column): hashing it again would lock the user out.
//
// A new user is never saved without a password: a blank one would open the
// designer to anybody who types the user's code.
RowSetVerdict PostNormalisation::password(RowSet &row)
{
    const QString typed = textOf(row, "SENHA");
    if (row.state() == RowSet::State::Insert && typed.isEmpty())
        return RowSetVerdict::refuse(newUserWithoutPassword);
    const bool changed =
        row.state() == RowSet::State::Insert || typed != row.oldValue(QStringLiteral("SENHA")).toString();
    if (changed && !typed.isEmpty() && !PasswordHash::isHashed(typed))
        set(row, "SENHA", PasswordHash::hash(typed));
    return RowSetVerdict::allow();
}
