#pragma once

#include <QString>

#include <memory>
#include <optional>

class FirebirdStatement;
class TDados;

// The catalogue questions the field builder asks of the application database
// on BancoOrigem about one table: which table and key a column refers to, and
// the table's description. Meant to live for one run of a builder: the
// foreign-key statement is prepared once and reused for every column.
class SourceCatalogue
{
  public:
    struct Reference
    {
        QString table;     // the referenced table
        QString keyColumn; // its key column
    };

    explicit SourceCatalogue(TDados &dados);
    ~SourceCatalogue();
    SourceCatalogue(const SourceCatalogue &) = delete;
    SourceCatalogue &operator=(const SourceCatalogue &) = delete;

    // The foreign-key probe. The table name is bound exactly as given (the
    // catalogue holds upper-case names, so a lower-case name finds nothing).
    // Every declared key counts: named or unnamed, with or without an
    // ON UPDATE/ON DELETE action, added later by ALTER TABLE; each column of
    // a key of several columns gets the referenced column in its position.
    // A column in more than one key takes the first key by constraint name.
    std::optional<Reference> foreignKey(const QString &table, const QString &column);

    // RDB$DESCRIPTION of a table (not of a view or system table), re-decoded
    // from windows-1252 bytes as UTF-8 so that descriptions written by UTF-8
    // tools read right; empty when there is none.
    QString tableDescription(const QString &table);

  private:
    TDados &m_dados;
    std::unique_ptr<FirebirdStatement> m_foreignKey;
};
