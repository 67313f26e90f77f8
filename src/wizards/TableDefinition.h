#pragma once

#include <QString>
#include <QStringList>

// The data-definition statements of the table dialog ("Incluir Nova Tabela
// no Banco de Dados"), built from what was typed. Names must already be
// safe for the statement text (see NewTable); the type must be one of the
// dialog's own and a size, for CHAR and VARCHAR, a whole number: anything
// else is refused here (FirebirdError), so nothing typed can change the
// statement.
class TableDefinition
{
  public:
    enum class Mode {
        CreateTable, // a table with its first column
        AddColumn,   // a column added to an existing table
        ChangeColumn // the type (and nullability) of an existing column
    };

    struct Column
    {
        QString table;  // T, ready for the statement
        QString column; // C, ready for the statement
        QString type;   // Y, one of types()
        QString size;   // S, for CHAR and VARCHAR
        bool notNull = false;
        bool primaryKey = false;
        // Create mode, with the key: also a descending index on the key
        // column, which a listing (newest rows first) walks on a large table.
        bool descendingIndex = false;
    };

    // By position 0 to 11: "SMALLINT" ... "BLOB".
    static QStringList types();
    static bool isSized(const QString &type);
    // The help text shown under the type.
    static QString explanation(const QString &type);

    // The statements to run, in order.
    static QStringList statements(Mode mode, const Column &column);

  private:
    static QString typeText(const Column &column);
};
