/*
 * Implements the column checks on Campos, Tabelas, Paginas, Projeto and UserEditorProjectLinks.
 * install binds each column to a check that receives the row, the column name and the incoming
 * value by reference. Each check returns a verdict that allows, refuses, refuses and cancels, or
 * gives a notice, and it may rewrite the value or another column. typing() is false while any
 * ProgrammaticWrite scope is alive, and the flag and text checks then allow at once. The lambdas
 * capture this, so the object must outlive the row sets.
 */
#include "repository/ColumnChecks.h"

#include "repository/RowSet.h"
#include "repository/RowSetVerdict.h"
#include "repository/RuleContext.h"
#include "shell/Session.h"

#include <QStringList>

const QString ColumnChecks::onlySOrN = QStringLiteral("Atenção! Só é permitido valores S ou N");
const QString ColumnChecks::requiredNeedsForms =
    QStringLiteral("Atenção! Este campo não pode ser obrigatório,\rpois o mesmo não se encontra selecionado "
                   "para\rtela de manipulação");
const QString ColumnChecks::setRequiredToN =
    QStringLiteral("Atenção! Favor colocar como Obrigatório = \"N\"");
const QString ColumnChecks::noBlanksInTab = QStringLiteral(
    "Não permitido utilização de espaços em branco. Somente para páginas do tipo \"Ficha Forms\"");
const QString ColumnChecks::mdtiNeedsSheetPage =
    QStringLiteral("Atenção! Você deve trocar o Tipo da Pagina\rpara poder utilizar este recurso. Favor "
                   "Modificar\rtipo de pagina para \"Ficha (Banco de Dado\" )");
const QString ColumnChecks::fileNameNeedsAdministrator =
    QStringLiteral("Não tem acesso a alterar o nome do arquivo. Solicitar ao administrador");
const QString ColumnChecks::projectNotFound = QStringLiteral("Projeto não encontrado");

namespace {

// Field rows named like these audit columns may be required without being
// on the forms: the save endpoints fill them.
bool isAuditField(const QVariant &campo)
{
    // Names are matched after trimming and upper-casing, so " user1 " counts.
    static const QStringList names{QStringLiteral("USER1"),     QStringLiteral("USER2"),
                                   QStringLiteral("DATAUSER1"), QStringLiteral("DATAUSER2"),
                                   QStringLiteral("VERSAO1"),   QStringLiteral("VERSAO2"),
                                   QStringLiteral("IP1"),       QStringLiteral("IP2")};
    return names.contains(campo.toString().trimmed().toUpper());
}

bool isFlag(const QString &value)
{
    // The match is exact and case-sensitive: "s" or " S" is not a flag.
    return value == u"S" || value == u"N";
}

// Codes chosen from a list of descriptions are stored as their first character.
RowSetVerdict firstCharacter(RowSet &, const QString &, QVariant &value)
{
    // Null stays null and empty text stays empty; "Master" becomes "M".
    if (!value.isNull())
        value = value.toString().left(1);
    return RowSetVerdict::allow();
}

RowSetHooks::ColumnCheck range(int lowest, int highest)
{
    return [lowest, highest](RowSet &, const QString &column, QVariant &value) {
        // Null passes, and values are compared through toInt(). COMPRIMENTO 13 is refused: the
        // first arg fills the value and the column, and the next two fill the bounds 1 and 12.
        if (value.isNull() || (value.toInt() >= lowest && value.toInt() <= highest))
            return RowSetVerdict::allow();
        return RowSetVerdict::refuse(
            QStringLiteral("%1 não é um valor válido para o campo %2. O intervalo permitido é de %3 a %4")
                .arg(value.toString(), column)
                .arg(lowest)
                .arg(highest));
    };
}

} // namespace

void ColumnChecks::install()
{
    RowSet &campos = m_context.rowSet(QStringLiteral("Campos"));
    campos.setColumnCheck(
        QStringLiteral("OBRIGATORIO"),
        [this](RowSet &row, const QString &, QVariant &value) { return required(row, value); });
    // MARCADO1 and INCLUIR share onForm, which uses the column name to find the other form flag.
    for (const char *column : {"MARCADO1", "INCLUIR"})
        campos.setColumnCheck(
            QString::fromLatin1(column),
            [this](RowSet &row, const QString &name, QVariant &value) { return onForm(row, name, value); });
    for (const char *column : {"MICROFONE", "PERGUNTAIA", "RESPOSTAIA"})
        campos.setColumnCheck(QString::fromLatin1(column),
                              [this](RowSet &, const QString &, QVariant &value) {
                                  const QString flag = value.toString();
                                  // Text made only of blanks passes here after trimming.
                                  // OBRIGATORIO, MARCADO1 and INCLUIR allow only truly empty text.
                                  if (!typing() || flag.trimmed().isEmpty() || isFlag(flag))
                                      return RowSetVerdict::allow();
                                  return RowSetVerdict::refuse(onlySOrN);
                              });
    campos.setColumnCheck(QStringLiteral("TABULACAO"),
                          [this](RowSet &row, const QString &, QVariant &value) { return tab(row, value); });
    campos.setColumnCheck(QStringLiteral("PESQUISA"), firstCharacter);
    campos.setColumnCheck(QStringLiteral("COMPRIMENTO"), range(1, 12));

    RowSet &tabelas = m_context.rowSet(QStringLiteral("Tabelas"));
    tabelas.setColumnCheck(QStringLiteral("MDTI"), [this](RowSet &row, const QString &, QVariant &value) {
        return mdti(row, value);
    });
    tabelas.setColumnCheck(QStringLiteral("TIPO"), firstCharacter);

    RowSet &paginas = m_context.rowSet(QStringLiteral("Paginas"));
    paginas.setColumnCheck(
        QStringLiteral("NOMEARQUIVO"),
        [this](RowSet &row, const QString &, QVariant &value) { return fileName(row, value); });
    paginas.setColumnCheck(QStringLiteral("COLUNAS"), range(0, 10));

    m_context.rowSet(QStringLiteral("Projeto")).setColumnCheck(QStringLiteral("TIPOMENU"), firstCharacter);

    m_context.rowSet(QStringLiteral("UserEditorProjectLinks"))
        .setColumnCheck(QStringLiteral("PROJETO"), [this](RowSet &row, const QString &, QVariant &value) {
            return projectLink(row, value);
        });
}

RowSetVerdict ColumnChecks::required(RowSet &row, QVariant &value)
{
    const QString flag = value.toString();
    // Empty text and programmatic writes pass before the flag test.
    if (!typing() || flag.isEmpty())
        return RowSetVerdict::allow();
    if (!isFlag(flag))
        return RowSetVerdict::refuse(onlySOrN);
    const bool onBothForms = row.value(QStringLiteral("MARCADO1")).toString() == u"S" &&
                             row.value(QStringLiteral("INCLUIR")).toString() == u"S";
    // A required field must have both MARCADO1 and INCLUIR equal to "S". Otherwise, unless it is
    // an audit field, the incoming value is cleared to null, not set to "N", and a notice is
    // shown.
    if (flag == u"S" && !onBothForms && !isAuditField(row.value(QStringLiteral("CAMPO")))) {
        value = QVariant();
        return RowSetVerdict::notice(requiredNeedsForms);
    }
    return RowSetVerdict::allow();
}

RowSetVerdict ColumnChecks::onForm(RowSet &row, const QString &column, QVariant &value)
{
    const QString flag = value.toString();
    if (!typing() || flag.isEmpty())
        return RowSetVerdict::allow();
    if (!isFlag(flag))
        return RowSetVerdict::refuse(onlySOrN);
    // Column names compare case-insensitively; any column other than MARCADO1 is taken as INCLUIR.
    const QString other = column.compare(u"MARCADO1", Qt::CaseInsensitive) == 0 ? QStringLiteral("INCLUIR")
                                                                                : QStringLiteral("MARCADO1");
    // The field is off a form when the new value is "N" or the other flag already is; an empty
    // other flag does not count as off.
    const bool offAForm = flag == u"N" || row.value(other).toString() == u"N";
    // The correction applies only when the field's block has BOTAOINSERT "S"; with any other
    // value, a required field may stay off a form.
    if (offAForm && row.value(QStringLiteral("OBRIGATORIO")).toString() == u"S" &&
        !isAuditField(row.value(QStringLiteral("CAMPO"))) &&
        m_context.blockValue(row.value(QStringLiteral("TABELA")), QStringLiteral("BOTAOINSERT")).toString() ==
            u"S") {
        // Writes "N", which required accepts because it only tests "S" further; the incoming value
        // itself is kept.
        row.setValue(QStringLiteral("OBRIGATORIO"), QStringLiteral("N"));
        return RowSetVerdict::notice(setRequiredToN);
    }
    return RowSetVerdict::allow();
}

RowSetVerdict ColumnChecks::tab(RowSet &row, QVariant &value)
{
    const QString name = value.toString().trimmed();
    // The text is trimmed first, so leading or trailing blanks alone pass; only an inner space is
    // checked against the page type.
    if (!typing() || name.isEmpty() || !name.contains(u' '))
        return RowSetVerdict::allow();
    if (m_context.pageValue(row.value(QStringLiteral("PAGINA")), QStringLiteral("TIPO")).toString() ==
        u"Ficha Forms")
        return RowSetVerdict::allow();
    return RowSetVerdict::refuse(noBlanksInTab);
}

RowSetVerdict ColumnChecks::mdti(RowSet &row, QVariant &value)
{
    // Only an exact "S" is checked, and any page TIPO other than "Banco de Dados" allows it.
    if (!typing() || value.toString() != u"S")
        return RowSetVerdict::allow();
    if (m_context.pageValue(row.value(QStringLiteral("PAGINA")), QStringLiteral("TIPO")).toString() ==
        u"Banco de Dados")
        return RowSetVerdict::refuse(mdtiNeedsSheetPage);
    return RowSetVerdict::allow();
}

// New pages may be given any name; renaming one that exists is the
// administrator's. Assigning the name a page already has renames nothing.
RowSetVerdict ColumnChecks::fileName(RowSet &row, QVariant &value)
{
    // Passes when the row is not in edit state, as for a new page, when the trimmed session user
    // is "1", or when the new text equals the current NOMEARQUIVO. Any other user renaming an
    // existing page gets the whole edit cancelled.
    if (row.state() != RowSet::State::Edit || m_context.session().codusuario.trimmed() == u"1" ||
        value.toString() == row.value(QStringLiteral("NOMEARQUIVO")).toString())
        return RowSetVerdict::allow();
    return RowSetVerdict::refuseAndCancel(fileNameNeedsAdministrator);
}

RowSetVerdict ColumnChecks::projectLink(RowSet &row, QVariant &value)
{
    QVariant name;
    // A null project clears NOME. If the query yields null, either because no project matches or
    // because its NOME is null, the value is refused and NOME keeps its old value; otherwise NOME
    // gets the name.
    if (!value.isNull()) {
        name = m_context.queryValue(QStringLiteral("SELECT NOME FROM PROJETO WHERE PROJETO = :PROJETO"),
                                    {{QStringLiteral("PROJETO"), value}});
        if (name.isNull())
            return RowSetVerdict::refuse(projectNotFound);
    }
    row.setValue(QStringLiteral("NOME"), name);
    return RowSetVerdict::allow();
}
