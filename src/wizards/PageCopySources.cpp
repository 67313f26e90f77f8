/*
 * Fills the two combos of the copy tab with a key and display text per row, read on
 * TransBancoProjeto. projects lists every project, and pages takes one of those keys and lists
 * that project's pages.
 */
#include "wizards/PageCopySources.h"

#include "platform/FirebirdStatement.h"
#include "repository/TDados.h"

namespace PageCopySources {

QList<Choice> projects(TDados &dados)
{
    FirebirdStatement query(
        dados.TransBancoProjeto(),
        QStringLiteral("SELECT PROJETO, NOME, TITULO\nFROM PROJETO\nORDER BY TITULO\nASC"));
    query.execute();
    QList<Choice> choices;
    while (query.next()) {
        const QString titulo = query.value(QStringLiteral("TITULO")).toString();
        // A null or empty TITULO converts to an empty string, so the project shows by NOME.
        choices.append({query.value(QStringLiteral("PROJETO")),
                        titulo.isEmpty() ? query.value(QStringLiteral("NOME")).toString() : titulo});
    }
    return choices;
}

QList<Choice> pages(TDados &dados, const QVariant &project)
{
    FirebirdStatement query(dados.TransBancoProjeto(),
                            QStringLiteral("SELECT INDICE, TITULO FROM PAGINAS WHERE PROJETO = :PROJETO "
                                           "ORDER BY TITULO"));
    // Bound by name to :PROJETO, so the key is never placed in the statement text.
    query.setParameter(QStringLiteral("PROJETO"), project);
    query.execute();
    QList<Choice> choices;
    while (query.next())
        choices.append(
            {query.value(QStringLiteral("INDICE")), query.value(QStringLiteral("TITULO")).toString()});
    return choices;
}

} // namespace PageCopySources
