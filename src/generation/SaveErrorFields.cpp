/*
 * Maps database refusals of a save to the form field they concern, and writes that mapping into
 * the catch code of generated PHP and ASP save endpoints. read opens the application database when
 * a database name is configured. In one transaction it passes each user trigger's source through
 * fromTriggerSource, then each check constraint's source through checkedColumn against the table's
 * column list. addOnce keeps the first rule found for each name. phpLines and aspLines turn the
 * rules into script lines that look for each name as a whole word in the error text and, when a
 * suffix is given, append it to the chosen field.
 */
#include "generation/SaveErrorFields.h"

#include "generation/AspPageText.h"
#include "generation/ScriptLiteral.h"
#include "platform/FirebirdConnection.h"
#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"
#include "repository/TDados.h"

#include <QRegularExpression>

namespace {

// Replaces each block comment and each double-dash line comment with one space, so EXCEPTION, IF
// or NEW inside a comment is never matched. The lazy match, with dot matching newlines, ends a
// block comment at its first closing marker even across lines.
QString withoutComments(const QString &source)
{
    static const QRegularExpression comments(QStringLiteral(R"re(/\*.*?\*/|--[^\n]*)re"),
                                             QRegularExpression::DotMatchesEverythingOption);
    // QString::replace works in place, so the const source is copied first.
    QString text = source;
    return text.replace(comments, QStringLiteral(" "));
}

// A rule whose name is already in the list is dropped, so the first rule found for a name wins
// over any later one.
void addOnce(QList<SaveErrorFields::Rule> &rules, const SaveErrorFields::Rule &rule)
{
    for (const SaveErrorFields::Rule &known : rules)
        if (known.name == rule.name)
            return;
    rules << rule;
}

} // namespace

// For each EXCEPTION statement, the rule is the exception name paired with the first NEW column
// after the last IF( that precedes the statement, both upper-cased. For example, "IF (NEW.PRECO <
// 0) THEN EXCEPTION E_PRECO;" gives {E_PRECO, PRECO}.
QList<SaveErrorFields::Rule> SaveErrorFields::fromTriggerSource(const QString &source)
{
    static const QRegularExpression raise(QStringLiteral(R"re(\bEXCEPTION\s+"?([A-Za-z0-9_$]+)"?)re"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression condition(QStringLiteral(R"re(\bIF\s*\()re"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression newColumn(QStringLiteral(R"re(\bNEW\s*\.\s*"?([A-Za-z0-9_$]+)"?)re"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QString text = withoutComments(source);
    QList<Rule> rules;
    auto raises = raise.globalMatch(text);
    while (raises.hasNext()) {
        const QRegularExpressionMatch statement = raises.next();
        // Only the text before the EXCEPTION keyword is searched, so a condition written after the
        // raise is never used.
        const QString before = text.left(statement.capturedStart());
        // The last IF( match is the nearest one before the raise by position, whatever block it
        // sits in.
        qsizetype lastIf = -1;
        auto ifs = condition.globalMatch(before);
        while (ifs.hasNext())
            lastIf = ifs.next().capturedStart();
        // An EXCEPTION with no IF( anywhere before it yields no rule.
        if (lastIf < 0)
            continue;
        // The search runs from that IF to the raise, so the first NEW column anywhere in between
        // is taken, even if it appears after the condition's closing parenthesis.
        const QRegularExpressionMatch column = newColumn.match(before.mid(lastIf));
        if (column.hasMatch())
            addOnce(rules, {statement.captured(1).toUpper(), column.captured(1).toUpper()});
    }
    return rules;
}

// Walks every identifier-shaped token in source order, upper-cased, and returns the first one
// found in columns. For example, "CHECK (QTD > 0 AND VALOR >= 0)" with columns QTD and VALOR
// yields tokens CHECK then QTD, and returns QTD. columns must be upper-case for a match, as read
// builds them.
QString SaveErrorFields::checkedColumn(const QString &source, const QStringList &columns)
{
    static const QRegularExpression word(QStringLiteral(R"re("?([A-Za-z_][A-Za-z0-9_$]*)"?)re"));
    auto words = word.globalMatch(withoutComments(source));
    while (words.hasNext()) {
        const QString name = words.next().captured(1).toUpper();
        if (columns.contains(name))
            return name;
    }
    return QString();
}

// A closed BancoOrigem with a blank database name returns no rules without opening anything.
// Otherwise the three catalogue queries share one transaction that is committed at the end.
QList<SaveErrorFields::Rule> SaveErrorFields::read(TDados &dados, const QString &table)
{
    FirebirdConnection &origem = dados.BancoOrigem();
    if (!origem.isOpen()) {
        if (origem.parameters().databaseName().trimmed().isEmpty())
            return {};
        origem.open();
    }
    FirebirdTransaction transaction(origem);
    QList<Rule> rules;
    // Only user triggers of the table are read, ordered by firing sequence then name, so an
    // exception raised in several triggers keeps the rule of the first one.
    FirebirdStatement triggers(transaction, QStringLiteral("SELECT RDB$TRIGGER_SOURCE AS FONTE FROM RDB$TRIGGERS "
                                                           "WHERE RDB$RELATION_NAME = :TABELA "
                                                           "AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                                           "ORDER BY RDB$TRIGGER_SEQUENCE, RDB$TRIGGER_NAME"));
    // The catalogue stores unquoted names in upper case, so the table name is upper-cased before
    // it is matched.
    triggers.setParameter(QStringLiteral("TABELA"), table.toUpper());
    triggers.execute();
    while (triggers.next())
        for (const Rule &rule : fromTriggerSource(triggers.value(QStringLiteral("FONTE")).toString()))
            addOnce(rules, rule);
    triggers.close();

    QStringList columns;
    // Catalogue names are fixed-width, so they are trimmed both in SQL and again here, and
    // upper-cased to match checkedColumn's tokens.
    FirebirdStatement fields(transaction, QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) AS NOME FROM RDB$RELATION_FIELDS "
                                                         "WHERE RDB$RELATION_NAME = :TABELA"));
    fields.setParameter(QStringLiteral("TABELA"), table.toUpper());
    fields.execute();
    while (fields.next())
        columns << fields.value(QStringLiteral("NOME")).toString().trimmed().toUpper();
    fields.close();

    // Each check constraint is joined to the trigger that enforces it, whose source holds the
    // condition. These rules come after the trigger rules, so a constraint named like an exception
    // already found is dropped by addOnce.
    FirebirdStatement checks(
        transaction,
        QStringLiteral("SELECT TRIM(RC.RDB$CONSTRAINT_NAME) AS NOME, TRG.RDB$TRIGGER_SOURCE AS FONTE "
                       "FROM RDB$RELATION_CONSTRAINTS RC "
                       "JOIN RDB$CHECK_CONSTRAINTS CC ON (CC.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME) "
                       "JOIN RDB$TRIGGERS TRG ON (TRG.RDB$TRIGGER_NAME = CC.RDB$TRIGGER_NAME) "
                       "WHERE RC.RDB$RELATION_NAME = :TABELA AND RC.RDB$CONSTRAINT_TYPE = 'CHECK' "
                       "ORDER BY RC.RDB$CONSTRAINT_NAME"));
    checks.setParameter(QStringLiteral("TABELA"), table.toUpper());
    checks.execute();
    while (checks.next()) {
        const QString column = checkedColumn(checks.value(QStringLiteral("FONTE")).toString(), columns);
        if (!column.isEmpty())
            addOnce(rules, {checks.value(QStringLiteral("NOME")).toString().trimmed(), column});
    }
    checks.close();
    transaction.commit();
    return rules;
}

// The generated PHP starts from kit_campo_do_erro($erro) and, when there are rules, takes the
// column of the first rule whose name occurs in $erro as a whole word, escaped for the pattern by
// preg_quote. For example, rule E_PRECO→PRECO with suffix "2" yields ["E_PRECO" => "PRECO"] in the
// foreach, then PRECO2.
QStringList SaveErrorFields::phpLines(const QList<Rule> &rules, const QString &suffix)
{
    QStringList pairs;
    for (const Rule &rule : rules)
        pairs << ScriptLiteral::php(rule.name) + QStringLiteral(" => ") + ScriptLiteral::php(rule.column);
    QStringList lines{
        QStringLiteral("    // O campo de que a recusa fala; sem campo, o aviso vai ao topo do formulário."),
        QStringLiteral("    $campoErro = kit_campo_do_erro($erro);"),
    };
    if (!pairs.isEmpty())
        lines << QStringLiteral("    foreach ([%1] as $nomeErro => $campoDoErro) {").arg(pairs.join(QStringLiteral(", ")))
              << QStringLiteral("        if (preg_match('/\\b' . preg_quote($nomeErro, '/') . '\\b/', $erro)) {")
              << QStringLiteral("            $campoErro = $campoDoErro;") << QStringLiteral("            break;")
              << QStringLiteral("        }") << QStringLiteral("    }");
    // A null field stays null, so the message still goes to the top of the form.
    if (!suffix.isEmpty())
        lines << QStringLiteral("    $campoErro = ($campoErro === null) ? null : $campoErro . %1;")
                     .arg(ScriptLiteral::php(suffix));
    return lines;
}

// Each rule sets the pattern of busca and tests erro. achouCampo stops any later match from
// overriding the first, because these flat statements have no loop to break out of.
QStringList SaveErrorFields::aspLines(const QList<Rule> &rules, const QString &suffix)
{
    QStringList lines{
        QStringLiteral("    ' O campo de que a recusa fala; sem campo, o aviso vai ao topo do formulário."),
        QStringLiteral("    campoErro = KitCampoDoErro(erro)"),
        QStringLiteral("    achouCampo = False"),
    };
    for (const Rule &rule : rules)
        lines << QStringLiteral("    busca.Pattern = %1").arg(AspPageText::literal(QStringLiteral("\\b") + rule.name + QStringLiteral("\\b")))
              << QStringLiteral("    If Not achouCampo And busca.Test(erro) Then campoErro = %1 : achouCampo = True")
                     .arg(AspPageText::literal(rule.column));
    if (!suffix.isEmpty())
        lines << QStringLiteral("    If Not IsNull(campoErro) Then campoErro = campoErro & %1").arg(AspPageText::literal(suffix));
    return lines;
}
