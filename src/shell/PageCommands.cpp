/*
 * Deletes the current page after a yes/no question whose default answer is No. It reports success
 * only when the row set returns Done.
 */
#include "shell/PageCommands.h"

#include "platform/UserInteraction.h"
#include "repository/TDados.h"

const QString PageCommands::deleteQuestion = QStringLiteral("Deseja Realmente Excluir a Página?\r");
const QString PageCommands::confirmationTitle = QStringLiteral("Confirmação");

bool PageCommands::excluirPagina()
{
    RowSet &paginas = m_dados.Paginas();
    if (!paginas.isOpen() || paginas.currentRow() < 0)
        return false;
    // The page title is appended after the question's trailing carriage return.
    const QString question = deleteQuestion + paginas.value(QStringLiteral("TITULO")).toString();
    if (!m_dados.interaction().askYesNo(question, UserInteraction::Answer::No, confirmationTitle))
        return false;
    return paginas.deleteRow() == RowSet::Outcome::Done;
}
