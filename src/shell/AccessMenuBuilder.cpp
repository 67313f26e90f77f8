/*
 * Gives every page of the page list a MENU row for the system when it has none, reading the
 * system's existing ITEM values from MenuOrigem first and appending only the missing ones.
 */
#include "shell/AccessMenuBuilder.h"

#include "repository/TDados.h"
#include "shell/RowSetWrite.h"

#include <QSet>

int AccessMenuBuilder::build(const QVariant &system)
{
    RowSet &paginas = m_dados.Paginas();
    // Without an open page list or a system there is nothing to compare, and 0 is returned.
    if (!paginas.isOpen() || system.isNull())
        return 0;
    RowSet &access = m_dados.rowSet(QStringLiteral("MenuOrigem"));
    // Refreshed when already open, so the rows counted as present are the table's current ones.
    if (access.isOpen())
        access.refresh();
    else
        access.open();
    access.fetchAll();
    // SISTEMA is compared as text: a system 3 matches a stored 3.
    const QString systemText = system.toString();
    QSet<QString> present;
    for (int row = 0; row < access.rowCount(); ++row) {
        if (access.valueAt(row, QStringLiteral("SISTEMA")).toString() == systemText)
            present.insert(access.valueAt(row, QStringLiteral("ITEM")).toString());
    }
    paginas.fetchAll();
    int added = 0;
    for (int row = 0; row < paginas.rowCount(); ++row) {
        const QString item = paginas.valueAt(row, QStringLiteral("NOMEARQUIVO")).toString();
        if (present.contains(item))
            continue;
        // A refused append ends the loop; the rows added before it stay and are counted.
        if (!RowSetWrite::append(access, {{QStringLiteral("SISTEMA"), system},
                                          {QStringLiteral("ITEM"), item},
                                          {QStringLiteral("DESCRICAO"), paginas.valueAt(row, QStringLiteral("TITULO"))},
                                          {QStringLiteral("ATIVO"), QStringLiteral("S")}}))
            break;
        // Recorded at once, so a NOMEARQUIVO repeated in the page list adds one row only.
        present.insert(item);
        ++added;
    }
    return added;
}
