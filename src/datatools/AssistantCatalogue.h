#pragma once

#include <QString>
#include <QStringList>

class FirebirdConnection;

// What the assistant tells the model about the application database: the
// table names with their descriptions, and one table's structure (columns,
// Firebird types, NOT NULL, defaults, descriptions). Names reach the catalogue
// as bound parameters, never inside the statement text.
class AssistantCatalogue
{
  public:
    static constexpr int schemaLimit = 6000;

    explicit AssistantCatalogue(FirebirdConnection &connection) : m_connection(connection) {}

    // The base tables, names trimmed, in name order. On an error the names
    // read so far are kept in partial and the error is thrown on.
    QStringList ListarTabelas(QStringList *partial = nullptr) const;
    // "N=description, " or "N, " for every table worth offering.
    QString DescreverTabelas(const QStringList &names) const;
    // False for system-like, temporary, log and backup tables and for the
    // history table itself.
    static bool TabelaRelevante(const QString &name);
    // The structure texts of the comma-separated tables, capped at 6000
    // characters ("...[SCHEMA TRUNCADO]" after 5950).
    QString MontarEsquema(const QString &names) const;
    // "Tabela: T->description" (when T is a base table), "Colunas:" and one
    // line per column, each ending with CR LF.
    QString EstruturaTabela(const QString &table) const;
    QStringList ColunasTabela(const QString &table) const;
    static QString NomeTipoFirebird(int type, int length, int precision, int scale);

  private:
    // Whether the table is a base table, and its description.
    bool describe(const QString &table, QString *description) const;

    FirebirdConnection &m_connection;
};
