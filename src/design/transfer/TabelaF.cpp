/*
 * Holds the rows of the chosen destination table in a RowSet on IBTransaction1. abrir closes any
 * earlier set, opens "SELECT * FROM" the catalogue name, then reads the table's columns and, keyed
 * on the first of them, reopens the set with refresh and delete statements by that key. columns
 * prepares a statement only to learn the shape, without fetching rows.
 */
#include "design/transfer/TabelaF.h"

#include "design/CatalogueName.h"
#include "platform/FirebirdError.h"
#include "platform/FirebirdStatement.h"
#include "repository/RowSet.h"
#include "repository/TDados.h"

TabelaF::TabelaF(TDados &dados) : m_dados(dados) {}

TabelaF::~TabelaF() = default;

void TabelaF::close()
{
    if (m_rows)
        m_rows->close();
    m_rows.reset();
    m_key.clear();
}

void TabelaF::abrir(const QString &table)
{
    // Closing first releases the previous RowSet and clears the key before the new table is read.
    close();
    FirebirdTransaction &transaction = m_dados.IBTransaction1();
    const QString name = CatalogueName::table(transaction, table.trimmed());
    m_table = table.trimmed();
    m_rows = std::make_unique<RowSet>(transaction, m_dados.interaction());
    m_rows->setName(QStringLiteral("TabelaF"));
    m_rows->setSelectLines({QStringLiteral("SELECT * FROM ") + name});
    m_rows->open();
    const QList<ColumnInfo> shape = columns();
    if (shape.isEmpty())
        return;
    // The first column becomes the key whatever its type; a table with no columns keeps an empty
    // key and no refresh or delete statements.
    m_key = shape.first().name.trimmed();
    const QString key = CatalogueName::listed(m_key, m_dados.BancoFirebird().dialect());
    // The parameter takes the key's own name when it is a plain identifier, otherwise ":CHAVE"; a
    // key "COD CLI" gives "WHERE <listed key> = :CHAVE".
    const QString where = QStringLiteral(" WHERE ") + key + QStringLiteral(" = :") +
                          (CatalogueName::isIdentifier(m_key) ? m_key : QStringLiteral("CHAVE"));
    // A table whose first column cannot key a statement is shown without them.
    try {
        // The set is closed before the key and statements change and opened again so that they
        // take effect.
        m_rows->close();
        m_rows->setKeyColumn(m_key);
        m_rows->setRefreshSql(QStringLiteral("SELECT * FROM ") + name + where);
        m_rows->setDeleteSql(QStringLiteral("DELETE FROM ") + name + where);
        m_rows->open();
    } catch (const FirebirdError &) {
        // The key column stays set; only the two statements are dropped before the reopen.
        m_rows->setRefreshSql(QString());
        m_rows->setDeleteSql(QString());
        m_rows->open();
    }
}

QList<ColumnInfo> TabelaF::columns() const
{
    // Before any abrir there is no table to describe, so the list is empty.
    if (m_table.isEmpty())
        return {};
    FirebirdTransaction &transaction = m_dados.IBTransaction1();
    FirebirdStatement shape(transaction);
    shape.prepare(QStringLiteral("SELECT * FROM ") + CatalogueName::table(transaction, m_table));
    return shape.columns();
}
