/*
 * Carries out the data console's work on BancoOrigem through IBTransaction2: listing tables and
 * the columns of NomeTabelaUso, running the command box, feeding the ConsultaSQL grid and applying
 * structure changes. Row changes from Executar and from grid edits raise m_pending and stay
 * uncommitted until confirmar or desfazer. Every structure change passes requireNoPending and then
 * commits with commitRetaining, so the transaction stays open under the grid. abrirConsulta
 * decides per query whether the grid may write back.
 */
#include "datatools/DataConsole.h"

#include "datatools/SqlWhereCheck.h"
#include "datatools/TDatabaseAnalyzer.h"
#include "design/CatalogueName.h"
#include "platform/FieldTypes.h"
#include "platform/FirebirdConnection.h"
#include "platform/FirebirdError.h"
#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"
#include "platform/UserInteraction.h"
#include "repository/RowSet.h"
#include "repository/TDados.h"

const QString DataConsole::semTabela = QStringLiteral("Selecione primeiro a tabela que deseja criar o Generator");

namespace {

const QString confirmacao = QStringLiteral("Confirmação");

} // namespace

// ConsultaSQL is bound to the same IBTransaction2 as Executar, so its edits and the box's row
// changes share one commit or rollback.
DataConsole::DataConsole(TDados &dados, UserInteraction &interaction)
    : m_dados(dados), m_interaction(interaction),
      m_consulta(std::make_unique<RowSet>(dados.IBTransaction2(), interaction))
{
    m_consulta->setName(QStringLiteral("ConsultaSQL"));
    // HoldInTransaction keeps posted edits uncommitted; the two hooks then mark them pending, so a
    // structure change is refused until confirmar or desfazer.
    m_consulta->setWriteMode(RowSet::WriteMode::HoldInTransaction);
    m_consulta->hooks().afterPost = [this](RowSet &) { m_pending = true; };
    m_consulta->hooks().afterDelete = [this](RowSet &) { m_pending = true; };
}

DataConsole::~DataConsole() = default;

void DataConsole::abrirConsulta(const QString &sql)
{
    RowSet &consulta = *m_consulta;
    // The dataset is closed before its SQL is replaced, and all write statements are blanked so a
    // previous query's UPDATE or DELETE cannot apply to the new rows.
    consulta.close();
    consulta.setSelectLines(sql.split(u'\n'));
    consulta.setKeyColumn(QString());
    consulta.setModifySql(QString());
    consulta.setDeleteSql(QString());
    consulta.setRefreshSql(QString());
    consulta.setInsertSql(QString());
    m_editable = false;

    // Editable when every column is a plain column of one table, named as
    // that column, and the table's whole primary key is among them.
    FirebirdStatement probe(m_dados.IBTransaction2(), sql);
    QString table;
    QStringList fields;
    for (const ColumnInfo &column : probe.columns()) {
        const QString name = column.name.trimmed();
        // A column blocks editing when it is computed (no relation), aliased (field differs from
        // its name), not a plain identifier, from a second table, or repeated. For example,
        // "SELECT ID, NOME AS N FROM T" fails on N, and clearing table makes keys empty.
        if (column.relation.isEmpty() || column.field != name || !CatalogueName::isIdentifier(name) ||
            (!table.isEmpty() && column.relation != table) || fields.contains(name)) {
            table.clear();
            break;
        }
        table = column.relation;
        fields.append(name);
    }
    const QStringList keys = table.isEmpty() ? QStringList() : TDatabaseAnalyzer(m_dados.BancoOrigem()).GetPrimaryKeys(table);
    // Editing needs a non-empty key list with every key column selected; a table without a primary
    // key stays read-only.
    bool keyed = !keys.isEmpty();
    for (const QString &key : keys)
        keyed = keyed && fields.contains(key) && CatalogueName::isIdentifier(key);
    if (keyed) {
        const QString quoted = CatalogueName::listed(table, m_dados.BancoOrigem().dialect());
        QStringList where;
        // For keys ID and EMPRESA the WHERE reads "ID = :OLD_ID AND EMPRESA = :OLD_EMPRESA". SET
        // lists every selected field, the keys included, each with its plain-named parameter.
        for (const QString &key : keys)
            where.append(key + QStringLiteral(" = :OLD_") + key);
        QStringList sets;
        for (const QString &field : std::as_const(fields))
            sets.append(field + QStringLiteral(" = :") + field);
        // Only the first key column is handed to the dataset as its key column, even when the key
        // is composite.
        consulta.setKeyColumn(keys.first());
        consulta.setModifySql(QStringLiteral("UPDATE ") + quoted + QStringLiteral(" SET ") +
                              sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") +
                              where.join(QStringLiteral(" AND ")));
        consulta.setDeleteSql(QStringLiteral("DELETE FROM ") + quoted + QStringLiteral(" WHERE ") +
                              where.join(QStringLiteral(" AND ")));
        m_editable = true;
    }
    // The probe statement only served to read the column description; the dataset opens the query
    // itself.
    consulta.open();
}

QStringList DataConsole::reloadTables()
{
    m_tables = m_dados.BancoOrigem().tableNames();
    // A reload moves the table in use to the first table, or to empty when the database has none.
    NomeTabelaUso = m_tables.isEmpty() ? QString() : m_tables.first();
    return m_tables;
}

QString DataConsole::caption() const
{
    return QStringLiteral("Manipulador de Banco de Dados: ") + NomeTabelaUso;
}

QString DataConsole::quotedTable() const
{
    return CatalogueName::listed(NomeTabelaUso, m_dados.BancoOrigem().dialect());
}

QList<DataConsole::Column> DataConsole::columns() const
{
    QList<Column> list;
    if (NomeTabelaUso.isEmpty())
        return list;
    FirebirdTransaction &transaction = m_dados.IBTransaction2();
    QStringList names;
    {
        // The catalogue query is parameterised, so the table name needs no quoting. Names are
        // trimmed because the system table pads them with blanks.
        FirebirdStatement query(transaction, QStringLiteral("SELECT RDB$FIELD_NAME\nFROM RDB$RELATION_FIELDS\n"
                                                            "WHERE RDB$RELATION_NAME = :TABELA\n"
                                                            "ORDER BY RDB$FIELD_POSITION"));
        query.setParameter(QStringLiteral("TABELA"), NomeTabelaUso);
        query.execute();
        while (query.next())
            names.append(query.value(0).toString().trimmed());
    }
    // When the catalogue lists no columns, the function returns before preparing the probe, whose
    // SELECT on the table would have nothing to describe.
    if (names.isEmpty())
        return list;
    // One probe of the table describes every column at once (the type a
    // one-row query on the column reports).
    FirebirdStatement probe(transaction, QStringLiteral("SELECT FIRST 1 * FROM ") + quotedTable());
    for (const QString &name : std::as_const(names)) {
        Column column;
        column.campo = name;
        const int index = probe.columnIndex(name);
        // A catalogue column that the probe does not report keeps typeCode 0, size 0 and an empty
        // tipo.
        if (index >= 0) {
            column.typeCode = probe.columns().at(index).typeCode;
            column.size = probe.columns().at(index).size;
            column.tipo = NomeTipoCampo(column.typeCode);
        }
        list.append(column);
    }
    return list;
}

QString DataConsole::doubleClickText(const QString &box, const QString &table)
{
    // Empty box and table CLIENTES gives "SELECT * FROM CLIENTES"; a box "SELECT *\nFROM" gives
    // "SELECT *\nFROM\nCLIENTES", adding a line break only when one is missing.
    if (box.isEmpty())
        return QStringLiteral("SELECT * FROM ") + table;
    return box + (box.endsWith(u'\n') ? QString() : QStringLiteral("\n")) + table;
}

QString DataConsole::scriptForAllTables(const QString &clause, const QStringList &tables)
{
    QString script;
    // Table names go in as given, unquoted. With clause "ADD X INTEGER\n" and tables A, B, the
    // script is "ALTER TABLE A ADD X INTEGER\n;\nALTER TABLE B ADD X INTEGER\n;\n".
    for (const QString &table : tables)
        script += QStringLiteral("ALTER TABLE ") + table + u' ' + clause + QStringLiteral(";\n");
    return script;
}

void DataConsole::requireNoPending() const
{
    // A structure change is committed at once, and that commit would take the pending row changes
    // with it, so it is refused instead.
    if (m_pending)
        throw FirebirdError(QStringLiteral("Há alterações de registros pendentes: confirme ou desfaça antes de "
                                           "alterar a estrutura do banco de dados."));
}

void DataConsole::run(const QString &sql)
{
    requireNoPending();
    FirebirdTransaction &transaction = m_dados.IBTransaction2();
    transaction.start();
    FirebirdStatement ComandoSQL(transaction, sql);
    ComandoSQL.execute();
    ComandoSQL.close();
    // commitRetaining keeps the transaction open, so ConsultaSQL keeps its rows after the change.
    transaction.commitRetaining();
}

DataConsole::Outcome DataConsole::Executar(const QString &box, bool todasTabelas)
{
    Outcome outcome;
    // Nothing runs on this path. The clause gets a trailing line break, so each ";" of the script
    // lands on its own line after the clause.
    if (todasTabelas) {
        QString clause = box;
        if (!clause.endsWith(u'\n'))
            clause += u'\n';
        outcome.kind = Outcome::Kind::Script;
        // The reload keeps NomeTabelaUso, unlike reloadTables, which would reset it to the first
        // table.
        outcome.box = scriptForAllTables(clause, reloadTablesKeepingTable());
        return outcome;
    }

    FirebirdTransaction &transaction = m_dados.IBTransaction2();
    transaction.start();
    FirebirdStatement ComandoSQL(transaction);
    // The statement is prepared once so its kind can choose the path. A SELECT returns unexecuted,
    // with the box unchanged, for the caller to open.
    ComandoSQL.prepare(box);
    switch (ComandoSQL.kind()) {
    case FirebirdStatement::Kind::Select:
    case FirebirdStatement::Kind::SelectForUpdate:
        outcome.kind = Outcome::Kind::Query;
        outcome.box = box;
        return outcome;
    case FirebirdStatement::Kind::Ddl:
        // Unlike row changes, DDL is committed at once. Outcome's box stays empty, which is the
        // cleared command box.
        requireNoPending();
        ComandoSQL.execute();
        ComandoSQL.close();
        transaction.commitRetaining();
        outcome.kind = Outcome::Kind::Structure;
        return outcome;
    case FirebirdStatement::Kind::Update:
    case FirebirdStatement::Kind::Delete:
        // Only an UPDATE or DELETE lacking its own WHERE asks, with No as the default answer. A
        // refusal returns the box unchanged and executes nothing.
        if (!SqlWhereCheck::hasOwnWhere(box) &&
            !m_interaction.askYesNo(QStringLiteral("O comando não tem WHERE e vai alterar todos os registros da "
                                                   "tabela. Deseja continuar?"),
                                    UserInteraction::Answer::No, confirmacao)) {
            outcome.kind = Outcome::Kind::Declined;
            outcome.box = box;
            return outcome;
        }
        break;
    // Every other kind, such as INSERT, runs as a row change: executed but not committed, so it
    // becomes pending.
    default:
        break;
    }
    ComandoSQL.execute();
    ComandoSQL.close();
    m_pending = true;
    outcome.kind = Outcome::Kind::RowsChanged;
    outcome.box = box;
    outcome.rowsAffected = ComandoSQL.rowsAffected();
    return outcome;
}

QStringList DataConsole::reloadTablesKeepingTable()
{
    // The name is restored even if the table no longer appears in the reloaded list.
    const QString table = NomeTabelaUso;
    m_tables = m_dados.BancoOrigem().tableNames();
    NomeTabelaUso = table;
    return m_tables;
}

void DataConsole::confirmar()
{
    // Commits every pending row change, from the box and from grid edits alike, keeping the
    // transaction open.
    m_dados.IBTransaction2().commitRetaining();
    m_pending = false;
}

void DataConsole::desfazer()
{
    m_dados.IBTransaction2().rollbackRetaining();
    m_pending = false;
}

bool DataConsole::criarGenerator()
{
    if (NomeTabelaUso.isEmpty()) {
        m_interaction.showMessage(semTabela);
        return false;
    }
    // For table CLIENTES the generator is GEN_CLIENTES; criarTrigger builds the same GEN_ name the
    // same way.
    run(QStringLiteral("CREATE GENERATOR ") + CatalogueName::identifier(QStringLiteral("GEN_") + NomeTabelaUso));
    return true;
}

bool DataConsole::criarTrigger()
{
    if (NomeTabelaUso.isEmpty()) {
        m_interaction.showMessage(semTabela);
        return false;
    }
    const QString generator = CatalogueName::identifier(QStringLiteral("GEN_") + NomeTabelaUso);
    const QString trigger = CatalogueName::identifier(QStringLiteral("INS_") + NomeTabelaUso);
    // The trigger fills a column named ID from the generator, stepping by 1 on every insert into
    // the table in use.
    run(QStringList{QStringLiteral("CREATE TRIGGER ") + trigger + QStringLiteral(" FOR ") + quotedTable(),
                    QStringLiteral("BEFORE INSERT AS"), QStringLiteral("BEGIN"),
                    QStringLiteral("    NEW.ID = GEN_ID(") + generator + QStringLiteral(",1);"),
                    QStringLiteral("END")}
            .join(u'\n'));
    return true;
}

void DataConsole::excluirTabela()
{
    run(QStringLiteral("DROP TABLE ") + quotedTable());
}

void DataConsole::excluirCampo(const QString &campo)
{
    // The pending check sits outside the try, so its refusal reaches the caller. Only database
    // errors of the drop itself are swallowed, after rolling back.
    requireNoPending();
    FirebirdTransaction &transaction = m_dados.IBTransaction2();
    try {
        run(QStringLiteral("ALTER TABLE ") + quotedTable() + QStringLiteral(" DROP ") +
            CatalogueName::listed(campo.trimmed(), m_dados.BancoOrigem().dialect()));
    } catch (const FirebirdError &) {
        transaction.rollbackRetaining();
    }
}

void DataConsole::auditoriaDadosSensiveis()
{
    try {
        // All four columns are added in one statement, so they arrive together or not at all. A
        // pending-changes refusal from run is caught here too and shown as the same error.
        run(QStringLiteral("ALTER TABLE ") + quotedTable() +
            QStringLiteral(" ADD USERVISUALIZADOR INTEGER, ADD DATAVISUALIZADOR TIMESTAMP, ADD IP3 VARCHAR(45), "
                           "ADD VERSAO3 VARCHAR(20);"));
        m_interaction.showMessage(QStringLiteral("Campos Adicionados"));
    } catch (const FirebirdError &) {
        m_interaction.showMessage(QStringLiteral("Erro na Criação dos Campos"), UserInteraction::MessageKind::Error);
    }
}

QStringList DataConsole::incluirCamposAuditoria()
{
    requireNoPending();
    FirebirdTransaction &transaction = m_dados.IBTransaction2();
    transaction.start();
    QStringList failed;
    // Each clause is its own ALTER TABLE, so one failing clause, such as a NOT NULL column on a
    // table with rows, does not stop the others.
    for (const char *clause :
         {" ADD USER1 INTEGER NOT NULL", " ADD DATAUSER1 TIMESTAMP NOT NULL", " ADD IP1 VARCHAR(45)",
          " ADD VERSAO1 VARCHAR(20)", " ADD USER2 INTEGER", " ADD DATAUSER2 TIMESTAMP", " ADD IP2 VARCHAR(45)",
          " ADD VERSAO2 VARCHAR(20)"}) {
        const QString sql = QStringLiteral("ALTER TABLE ") + quotedTable() + QLatin1String(clause);
        try {
            FirebirdStatement ComandoSQL(transaction, sql);
            ComandoSQL.execute();
            // Committed one by one: a later failure must not take an added column with it.
            transaction.commitRetaining();
        } catch (const FirebirdError &) {
            // The failed change must not come back at the next commit.
            transaction.rollbackRetaining();
            // The full failed statement text is collected so the caller can put it back in the
            // box.
            failed.append(sql);
            m_interaction.showMessage(QStringLiteral("Erro na Criação dos Campos"),
                                      UserInteraction::MessageKind::Error);
        }
    }
    // The closing commit and message come after the loop in every case; failures reach the caller
    // only through the returned list.
    transaction.commitRetaining();
    m_interaction.showMessage(QStringLiteral("Campos Adicionados"));
    return failed;
}
