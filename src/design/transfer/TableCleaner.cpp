/*
 * Empties a table after the user confirms, then tries to set its generator gen_<table> back to 0.
 * question builds the two-line prompt, whose text differs by side only in the accent of "Além".
 * limpar asks nothing for a blank name, and raises only the delete's errors.
 */
#include "design/transfer/TableCleaner.h"

#include "platform/FirebirdConnection.h"
#include "platform/FirebirdError.h"
#include "platform/UserInteraction.h"

namespace TableCleaner {

QString question(const QString &table, Side side)
{
    // The "\r" puts the warning about the generator on a second line of the prompt.
    return QStringLiteral("Deseja Realmente Limpar Conteudo da Tabela ") + table + QStringLiteral("?\r") +
           (side == Side::Source ? QStringLiteral("Alem") : QStringLiteral("Além")) +
           QStringLiteral(" de limpar o conteudo da tabela o sistema tenta zerar o generator");
}

bool limpar(FirebirdConnection &connection, const QString &table, Side side, UserInteraction &interaction)
{
    const QString name = table.trimmed();
    if (name.isEmpty())
        return false;
    // No is the default answer, so an accidental Enter leaves the table untouched.
    if (!interaction.askYesNo(question(name, side), UserInteraction::Answer::No, QStringLiteral("Confirmação")))
        return false;
    connection.executeImmediate(QStringLiteral("DELETE FROM ") + name);
    try {
        // The delete has already run when this is tried, so a failure here never undoes it.
        connection.executeImmediate(QStringLiteral("set generator gen_") + name + QStringLiteral(" to 0"));
    } catch (const FirebirdError &) {
        // A table without a generator of that name: nothing to set back.
    }
    return true;
}

} // namespace TableCleaner
