#include "RowSetCursor.h"

#include "platform/FirebirdError.h"

RowSetCursor::RowSetCursor(FirebirdTransaction &transaction) : m_statement(transaction) {}

void RowSetCursor::open(const QString &sql, const ParameterValue &parameterValue)
{
    m_atEnd = true;
    if (!m_statement.isPrepared() || m_statement.sql() != sql)
        m_statement.prepare(sql);
    for (const QString &name : m_statement.parameterNames())
        m_statement.setParameter(name, parameterValue(name));
    m_statement.execute();
    m_atEnd = false;
}

void RowSetCursor::close()
{
    m_statement.close();
    m_atEnd = true;
}

int RowSetCursor::fetch(int maxRows, const RowSink &sink)
{
    int fetched = 0;
    const int columnCount = m_statement.columnCount();
    while (!m_atEnd && fetched < maxRows) {
        // Ending the transaction (a commit that does not retain) closes the
        // cursor; taking that for the end of the rows would show a list cut
        // short as if it were whole.
        if (!m_statement.isActive()) {
            m_atEnd = true;
            throw FirebirdError(QStringLiteral("A leitura dos registros foi interrompida porque a transação "
                                               "foi encerrada. Atualize a consulta."));
        }
        if (!m_statement.next()) {
            m_atEnd = true;
            break;
        }
        QVariantList values;
        values.reserve(columnCount);
        for (int c = 0; c < columnCount; ++c)
            values.append(m_statement.value(c));
        sink(std::move(values));
        ++fetched;
    }
    return fetched;
}
