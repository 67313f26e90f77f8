#pragma once

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

class FirebirdConnection;

// The application database described for a model that writes one statement
// from a whole schema: every base table with its columns and types, primary
// key and foreign keys.
class TDatabaseAnalyzer
{
  public:
    struct TTableInfo
    {
        QString TableName;
        QList<QPair<QString, QString>> Columns; // name -> type text, in position order
        QStringList PrimaryKeys;
        QStringList ForeignKeys; // "COLUMN -> TABLE.COLUMN"
    };

    explicit TDatabaseAnalyzer(FirebirdConnection &connection) : FConnection(connection) {}

    // Reads every base table; catalogue errors pass to the caller.
    void AnalyzeDatabase();
    QStringList GetPrimaryKeys(const QString &tableName) const;
    QStringList GetForeignKeys(const QString &tableName) const;
    QString GetTableSchemaDescription() const;
    const QMap<QString, TTableInfo> &tables() const { return FTableInfos; }

  private:
    QList<QPair<QString, QString>> columnsOf(const QString &tableName) const;

    FirebirdConnection &FConnection;
    QMap<QString, TTableInfo> FTableInfos;
};
