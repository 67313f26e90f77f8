#pragma once

#include "design/FieldBuildResult.h"

#include <QHash>
#include <QString>

#include <functional>

class RowSet;
class TDados;

// The field rows of the current table block while a builder runs: narrows
// `Campos` to the current page and block, knows which column names already
// have a row, and runs the builder's work so that a refusal or a database
// error ends it cleanly (the row being built is dropped, `Campos` goes back
// to its first row).
class BlockFields
{
  public:
    // Spacing of the filter line: the main builder writes "PAGINA=0<n> )",
    // the older one "PAGINA=0<n>)".
    enum class FilterSpacing { Blank, NoBlank };

    explicit BlockFields(TDados &dados);

    RowSet &campos() const;

    // Rewrites the filter line of `Campos` to
    // "WHERE ((PAGINA=0<page> ) AND (TABELA=0<block>))" (the 0 keeps the
    // statement valid when a key is empty), reopens it and notes the names
    // of its rows.
    void select(FilterSpacing spacing);
    // Also notes the block's stamp rows (USER1, DATAUSER1, ...), which
    // `Campos` never lists, so that a builder that records them does so once.
    void includeHiddenRows();

    bool contains(const QString &name) const;
    // True when the block's (first) row of that name has no ORIGEM yet.
    bool lacksOrigin(const QString &name) const;
    void noteAdded(const QString &name);

    FieldBuildResult run(const std::function<void(FieldBuildResult &)> &work);

  private:
    TDados &m_dados;
    QHash<QString, bool> m_lacksOrigin; // name without trailing blanks -> ORIGEM empty
};
