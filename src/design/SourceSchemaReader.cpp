/*
 * Each call first (re)connects a database through TDados, then lists its tables through the
 * matching transaction: IBTransaction2 for the source, IBTransaction1 for the destination.
 */
#include "design/SourceSchemaReader.h"

#include "design/TableList.h"
#include "repository/TDados.h"

SourceSchemaReader::SourceSchemaReader(TDados &dados) : m_dados(dados) {}

QList<TableListRow> SourceSchemaReader::AbrirTabelaOrigem(const Connections::DatabaseBar &bar,
                                                          bool contarRegistros)
{
    m_dados.openSource(bar);
    return TableList::read(m_dados.IBTransaction2(), contarRegistros);
}

QList<TableListRow> SourceSchemaReader::AbrirTabelaDestino(const Connections::DatabaseBar &bar,
                                                           bool contarRegistros)
{
    m_dados.openDestination(bar);
    return TableList::read(m_dados.IBTransaction1(), contarRegistros);
}

SourceSchemaReader::ProjectSource SourceSchemaReader::openProject(bool contarRegistros)
{
    ProjectSource source;
    // projectOpened must run first, so the listing reads the newly opened source.
    source.bar = m_dados.projectOpened();
    source.tables = TableList::read(m_dados.IBTransaction2(), contarRegistros);
    return source;
}
