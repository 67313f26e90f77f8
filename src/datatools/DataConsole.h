#pragma once

#include <QList>

#include <memory>
#include <QString>
#include <QStringList>

class FirebirdStatement;
class RowSet;
class TDados;
class UserInteraction;

// What the data console does to the application database of the open
// project, without its window: the table list and the column list of the
// table in use (`NomeTabelaUso`), the "Executar" of the command box, and the
// structure changes the generated sites rely on (key generator, insert
// trigger, audit columns, dropping a table or a column).
//
// Everything runs on `BancoOrigem` in `IBTransaction2`. Structure changes are
// committed at once (retaining the transaction). Row changes typed in the
// command box stay pending until confirmar() or desfazer(); an UPDATE or
// DELETE without a WHERE of its own asks first. While row changes are
// pending, structure changes are refused, since their commit would take the
// pending rows along.
class DataConsole
{
  public:
    struct Column
    {
        QString campo;
        QString tipo; // NomeTipoCampo of the column's field type code
        int typeCode = 0;
        int size = 0;
    };

    // What "Executar" did.
    struct Outcome
    {
        enum class Kind {
            Script,      // "Inserir em Todas as Tabelas": the box now holds a script, nothing ran
            Structure,   // a structure statement ran and was committed; the box is cleared
            RowsChanged, // rows changed, pending confirmar()/desfazer()
            Query,       // a query: the caller shows its rows (queryText)
            Declined,    // the user declined the confirmation
        };
        Kind kind = Kind::Declined;
        QString box; // the command box's new text
        qint64 rowsAffected = 0;
    };

    static const QString semTabela; // "Selecione primeiro a tabela que deseja criar o Generator"

    DataConsole(TDados &dados, UserInteraction &interaction);
    ~DataConsole();
    DataConsole(const DataConsole &) = delete;
    DataConsole &operator=(const DataConsole &) = delete;

    // Activation: the user tables of BancoOrigem, T := the first.
    QStringList reloadTables();
    QStringList tables() const { return m_tables; }
    void selectTable(const QString &table) { NomeTabelaUso = table; }
    QString caption() const;
    // The columns of T in position order with their types.
    QList<Column> columns() const;

    // Double click on a table: the box's new text.
    static QString doubleClickText(const QString &box, const QString &table);
    // "Inserir em Todas as Tabelas": the script for every table.
    static QString scriptForAllTables(const QString &clause, const QStringList &tables);

    Outcome Executar(const QString &box, bool todasTabelas);
    bool hasPendingChanges() const { return m_pending; }

    // The command query `ConsultaSQL` the tab "Dados" shows. Its rows can be
    // edited and deleted when they come from one table whose whole primary
    // key is among its plain columns; the changes join the pending ones.
    RowSet &ConsultaSQL() { return *m_consulta; }
    void abrirConsulta(const QString &sql);
    bool consultaEditavel() const { return m_editable; }
    void confirmar();
    void desfazer();

    // The structure actions; each throws FirebirdError with the server's text,
    // or shows semTabela (and returns false) when there is no table.
    bool criarGenerator();
    bool criarTrigger();
    void excluirTabela();
    // Rolls back silently on a database error, as the console always has.
    void excluirCampo(const QString &campo);
    // The viewing stamp columns: "Campos Adicionados" or "Erro na Criação dos Campos".
    void auditoriaDadosSensiveis();
    // The insert and change stamp columns, one statement at a time; returns
    // the statements that failed (added to the box by the caller).
    QStringList incluirCamposAuditoria();

    QString NomeTabelaUso;

  private:
    void requireNoPending() const;
    QStringList reloadTablesKeepingTable();
    // Runs a structure statement and commits it, keeping the transaction.
    void run(const QString &sql);
    QString quotedTable() const;

    TDados &m_dados;
    UserInteraction &m_interaction;
    QStringList m_tables;
    bool m_pending = false;
    bool m_editable = false;
    std::unique_ptr<RowSet> m_consulta;
};
