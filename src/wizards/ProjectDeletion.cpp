/*
 * Deletes the project on the current row of Projeto after the user confirms. Any page with TRAVADO
 * 'S' or 'T' refuses the whole deletion. Otherwise the fixed DELETE list runs in one transaction
 * and is committed. The project list is then reopened without the deleted project.
 */
#include "wizards/ProjectDeletion.h"

#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"
#include "platform/UserInteraction.h"
#include "repository/PageLock.h"
#include "repository/TDados.h"
#include "shell/ProjectOpening.h"

const QString ProjectDeletion::question = QStringLiteral("Deseja Realmente Excluir Todo o Projeto?");

namespace {

// Children of the project's pages first, then the pages, then what hangs on
// the project itself, and the project last. A row goes when it names the
// project or one of its pages (rows copied in from another project keep
// that project's key in PROJETO but hang on a page of this one).
const char *const statements[] = {
    "DELETE FROM CAMPOS WHERE PROJETO = :PROJETO",
    "DELETE FROM CAMPOS WHERE PAGINA IN (SELECT INDICE FROM PAGINAS WHERE PROJETO = :PROJETO)",
    "DELETE FROM TABELAS WHERE PROJETO = :PROJETO",
    "DELETE FROM TABELAS WHERE PAGINA IN (SELECT INDICE FROM PAGINAS WHERE PROJETO = :PROJETO)",
    "DELETE FROM BOTAO WHERE PAGINA IN (SELECT INDICE FROM PAGINAS WHERE PROJETO = :PROJETO)",
    "DELETE FROM JAVASCRIPT WHERE PAGINA IN (SELECT INDICE FROM PAGINAS WHERE PROJETO = :PROJETO)",
    "DELETE FROM FUNCOES WHERE PROJETO = :PROJETO",
    "DELETE FROM FUNCOES WHERE PAGINA IN (SELECT INDICE FROM PAGINAS WHERE PROJETO = :PROJETO)",
    "DELETE FROM MENUVERTICAL WHERE PROJETO = :PROJETO",
    "DELETE FROM MENUVERTICAL WHERE PAGINA IN (SELECT INDICE FROM PAGINAS WHERE PROJETO = :PROJETO)",
    "DELETE FROM PAGINAS WHERE PROJETO = :PROJETO",
    "DELETE FROM MENU WHERE PROJETO = :PROJETO",
    "DELETE FROM MENULATERAL WHERE PROJETO = :PROJETO",
    "DELETE FROM SISTEMA WHERE PROJETO = :PROJETO",
    "DELETE FROM FONTES WHERE PROJETO = :PROJETO",
    "DELETE FROM PROJETO_USUARIO WHERE PROJETO = :PROJETO",
    "DELETE FROM PROJETO WHERE PROJETO = :PROJETO",
};

} // namespace

bool ProjectDeletion::run()
{
    RowSet &projeto = m_dados.Projeto();
    // Without an open list or a current row, nothing is asked and false comes back.
    if (!projeto.isOpen() || projeto.currentRow() < 0)
        return false;
    // The key is read before the dialog, so the project deleted is the one current when asked.
    const QVariant key = projeto.value(QStringLiteral("PROJETO"));
    if (!m_dados.interaction().askYesNo(question, UserInteraction::Answer::No, QStringLiteral("Confirmação")))
        return false;

    FirebirdTransaction transaction(m_dados.BancoProjeto());
    // FIRST 1 stops at the first locked page; one row is enough to refuse.
    FirebirdStatement locked(transaction,
                             QStringLiteral("SELECT FIRST 1 1 FROM PAGINAS WHERE PROJETO = :PROJETO "
                                            "AND TRAVADO IN ('S', 'T')"));
    locked.setParameter(QStringLiteral("PROJETO"), key);
    locked.execute();
    if (locked.next()) {
        locked.close();
        m_dados.interaction().showMessage(PageLock::deleteRefused, UserInteraction::MessageKind::Warning);
        return false;
    }
    // The order of the array matters. Rows found through the PAGINAS subquery must go before
    // PAGINAS itself, or the subquery finds no pages and those children stay. PROJETO goes last,
    // after everything that names it.
    for (const char *sql : statements) {
        FirebirdStatement statement(transaction, QString::fromLatin1(sql));
        statement.setParameter(QStringLiteral("PROJETO"), key);
        statement.execute();
    }
    // The commit is reached only after every statement has run; a throwing statement skips it.
    transaction.commit();

    // Closing first makes openList read the list again, now without the deleted project.
    projeto.close();
    ProjectOpening(m_dados).openList();
    return true;
}
