#pragma once

#include "platform/ColumnInfo.h"
#include "platform/ConnectionParameters.h"
#include "platform/FirebirdConnection.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class RowSet;
class UserInteraction;

// The model database of ready-made tables ("Modelos para Downloads"): its
// tables are listed, one is opened to show its columns, and its structure
// is copied into the source database with a key generator and an insert
// trigger that fills the key.
class ModelTables
{
  public:
    // Where the model database is: the connection text, user and password
    // of the workstation configuration (CONFIGURACAO.MODELOS...); nothing
    // when none is configured.
    static std::optional<ConnectionParameters> configured(RowSet &configuracao);
    static const QString notConfigured; // the message when nothing is configured

    ModelTables(const ConnectionParameters &model, UserInteraction &interaction);

    // "Conectar ao Banco de Dados": the user tables of the model database.
    // An unreachable database is said (with the server's reason) and gives
    // an empty list.
    QStringList conectar();
    bool isConnected() const { return m_model.isOpen(); }

    // A double click: the three statement lines shown for the table and its
    // columns. Only names of the model's own tables are opened.
    struct Opened
    {
        QStringList statement; // "SELECT", the column list, "FROM " + name + " " + alias
        QList<ColumnInfo> columns;
    };
    std::optional<Opened> abrir(const QString &table);

    // The table, generator and trigger statements that copy the structure of
    // `table` with these columns (the first is the key).
    static QStringList copyStatements(const QString &table, const QList<ColumnInfo> &columns);

    // "Copia a Estrutura da Tabela Selecionada": each statement run and
    // committed on the source database in turn; a failure is said and the
    // next one still runs. "Final de Copia de Tabela" at the end, always.
    // True when every statement ran.
    bool copiar(const QString &table, const QList<ColumnInfo> &columns, FirebirdConnection &source);

  private:
    FirebirdConnection m_model;
    UserInteraction &m_interaction;
    QStringList m_tables;
};
