#pragma once

#include "design/FieldBuildResult.h"

#include <QString>

class TDados;
struct ColumnInfo;
class FieldReuse;
class SourceCatalogue;

// "Gravar String da Consulta" (BotaoGravarTabelaClick): for a table block
// with its own query (TABELAS.STRINGSQL), stores the query, adds a field row
// for every result column that has none, and deletes the rows of columns the
// query no longer returns. Virtual fields (TIPO or CAMPO "VIRTUAL") have no
// column and always stay.
//
// The query is only prepared and opened on BancoOrigem, never fetched from; a
// statement that is not a select is refused with the same message as
// "Executar SQL", since running it here would change the application data.
class QueryFieldBuilder
{
  public:
    static const QString selectedOnlyMessage;

    explicit QueryFieldBuilder(TDados &dados);

    // somenteCamposSelecionados: the workspace's "Somente Campos
    // Selecionados" box; while it is ticked the field list does not show
    // every row, so the run is refused with selectedOnlyMessage.
    FieldBuildResult BotaoGravarTabelaClick(bool somenteCamposSelecionados);

  private:
    void add(const ColumnInfo &column, int position, SourceCatalogue &catalogue, FieldReuse &reuse,
             const QString &primaryKey);
    void removeDropped(const QList<ColumnInfo> &columns, FieldBuildResult &result);

    TDados &m_dados;
};
