#pragma once

#include "design/FieldBuildResult.h"

#include <QString>
#include <QStringList>

#include <optional>

class BlockFields;
class FieldReuse;
class SourceCatalogue;
class TDados;
class TabelaFireBird;
struct ColumnInfo;

// Turns the columns of the design dataset into field rows (CAMPOS) of the
// current table block, posting each through `Campos` so the repository's
// rules give it its defaults and stamps first. A column that already has a
// row only gets its ORIGEM filled in when that is empty; nothing the designer
// shaped is rewritten, and a second run adds nothing.
//
// Both builders do nothing when the page has no main table (TABELAPADRAO).
// A main table (or block query) the database will not open stops the run
// with the database's message before any block or field row is written.
// A refused value or post stops the run after the rule's message; a
// database error stops it at that column with the database's message (shown
// through the data module's UserInteraction): rows posted before stay, the
// row being built is dropped.
class FieldBuilder
{
  public:
    FieldBuilder(TDados &dados, TabelaFireBird &tabela);

    // The main builder. prepare: first make sure the page has its table
    // block (created from TABELAPADRAO, with the table's description) and
    // that the design dataset is open on the block's statement; otherwise
    // the design dataset is taken as it is.
    FieldBuildResult MontaCampos(bool prepare);

    // The older builder behind "Criar Campos": fewer defaults, no reuse of
    // other pages' fields, and the stamp columns recorded as hidden rows.
    FieldBuildResult MontaCampos2(bool prepare);

  private:
    enum class Kind { Main, Older };

    FieldBuildResult run(Kind kind, bool prepare);
    void prepareBlock(Kind kind, SourceCatalogue &catalogue);
    void openDesignTable(const QString &table, const QString &query);
    void addMain(const ColumnInfo &column, int position, SourceCatalogue &catalogue, FieldReuse &reuse);
    void addOlder(const ColumnInfo &column, int position, SourceCatalogue &catalogue, FieldReuse &reuse);
    void completeOrigin(const ColumnInfo &column, BlockFields &block, FieldBuildResult &result);
    void post();
    QStringList primaryKeys();
    bool isKeyColumn(const QString &campo);
    QString blockTable() const;
    QString pageText(const char *column) const;

    TDados &m_dados;
    TabelaFireBird &m_tabela;
    // ChavesPrimarias of the block's table, asked once per run.
    std::optional<QStringList> m_primaryKeys;
};
