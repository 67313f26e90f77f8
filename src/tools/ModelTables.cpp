/*
 * Reaches the model database named in the workstation configuration and copies table structures
 * from it into another database. configured turns the configuration row into connection
 * parameters. A ModelTables built on them must run conectar before abrir, because abrir only
 * accepts names found in the table list that conectar stores, and refuses every name once a failed
 * connection has cleared that list. abrir yields the column list that copiar takes. copiar runs
 * the statements of copyStatements on the source connection, each in its own transaction, and
 * reports every failure through the shared UserInteraction.
 */
#include "tools/ModelTables.h"

#include "platform/FieldTypes.h"
#include "platform/FirebirdError.h"
#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"
#include "platform/UserInteraction.h"
#include "repository/RowSet.h"

const QString ModelTables::notConfigured =
    QStringLiteral("O banco de modelos não está configurado. Informe o endereço do banco de modelos em "
                   "\"Configuração do Sistema\", aba \"Modelos\".");

std::optional<ConnectionParameters> ModelTables::configured(RowSet &configuracao)
{
    // The row set is opened here when the caller has not opened it, then moved to the first row; a
    // configuration with no rows leaves currentRow below zero and gives nothing.
    if (!configuracao.isOpen())
        configuracao.open();
    configuracao.first();
    if (configuracao.currentRow() < 0)
        return std::nullopt;
    // A blank address means there is no model database, so the caller shows notConfigured. A blank
    // user falls back to SYSDBA, while the password is passed as stored, untrimmed.
    const QString address = configuracao.value(QStringLiteral("MODELOS")).toString().trimmed();
    if (address.isEmpty())
        return std::nullopt;
    QString user = configuracao.value(QStringLiteral("MODELOSUSUARIO")).toString().trimmed();
    if (user.isEmpty())
        user = QStringLiteral("SYSDBA");
    ConnectionParameters parameters(address, 3, user, configuracao.value(QStringLiteral("MODELOSSENHA")).toString());
    parameters.setConnectTimeout(10);
    return parameters;
}

ModelTables::ModelTables(const ConnectionParameters &model, UserInteraction &interaction)
    : m_model(model), m_interaction(interaction)
{
}

QStringList ModelTables::conectar()
{
    try {
        if (!m_model.isOpen())
            m_model.open();
        // Names are trimmed so that the list the caller shows and the names abrir checks against
        // it agree exactly.
        m_tables = m_model.tableNames();
        for (QString &table : m_tables)
            table = table.trimmed();
    } catch (const FirebirdError &error) {
        // On failure the connection is closed and the list emptied, so isConnected is false and
        // abrir refuses every name until a later conectar succeeds.
        m_model.close();
        m_tables.clear();
        m_interaction.showMessage(QStringLiteral("Não foi possível conectar ao banco de modelos %1:\r%2")
                                      .arg(m_model.parameters().databaseName(), error.message()),
                                  UserInteraction::MessageKind::Error);
    }
    return m_tables;
}

std::optional<ModelTables::Opened> ModelTables::abrir(const QString &table)
{
    // The name goes into the statement: only a table the model listed.
    if (!m_model.isOpen() || !m_tables.contains(table))
        return std::nullopt;
    Opened opened;
    // The table name is also its lowercase alias, so for CLIENTES the third line reads "FROM
    // CLIENTES clientes". The second line is a placeholder until the columns are known.
    opened.statement = QStringList{QStringLiteral("SELECT"), QStringLiteral("*"),
                                   QStringLiteral("FROM ") + table + u' ' + table.toLower()};
    try {
        FirebirdTransaction transaction(m_model);
        // Preparing the statement is enough to learn its columns; nothing is executed or fetched
        // before it is closed and the transaction committed.
        FirebirdStatement statement(transaction, opened.statement.join(u'\n'));
        opened.columns = statement.columns();
        statement.close();
        transaction.commit();
    } catch (const FirebirdError &error) {
        m_interaction.showMessage(error.message(), UserInteraction::MessageKind::Error);
        return std::nullopt;
    }
    QStringList qualified;
    for (const ColumnInfo &column : opened.columns)
        qualified << table.toLower() + u'.' + column.name.trimmed().toLower();
    opened.statement[1] = qualified.join(u',');
    return opened;
}

QStringList ModelTables::copyStatements(const QString &table, const QList<ColumnInfo> &columns)
{
    if (columns.isEmpty())
        return {};
    // The first column is the key. Its name is upper-cased so that the INDICE test and the trigger
    // line match whatever letter case the model used.
    const QString key = columns.first().name.trimmed().toUpper();
    QStringList create{QStringLiteral("CREATE TABLE ") + table};
    // A table of the key alone has no comma after it: the server would
    // refuse the statement, and the trigger with it.
    const QString afterKey = columns.size() > 1 ? QStringLiteral(",") : QString();
    // A key named INDICE is always INTEGER, whatever its type code; any other key takes the type
    // TipoSQL gives for its code and size.
    if (key == QLatin1String("INDICE"))
        create << QStringLiteral("( INDICE INTEGER NOT NULL PRIMARY KEY") + afterKey;
    else
        create << QStringLiteral("( ") + key + u' ' + TipoSQL(columns.first().typeCode, columns.first().size) +
                      QStringLiteral(" NOT NULL PRIMARY KEY") + afterKey;
    // Every later column ends with a comma except the last. For INDICE, NOME, FONE the lines are
    // the key line with a comma, NOME with a comma, FONE bare, then ");".
    for (int i = 1; i < columns.size(); ++i) {
        const ColumnInfo &column = columns.at(i);
        create << column.name.trimmed() + u' ' + TipoSQL(column.typeCode, column.size) +
                      (i + 1 < columns.size() ? QStringLiteral(",") : QString());
    }
    create << QStringLiteral(");");
    // The result is exactly three statements in order: table, generator and trigger. The trigger
    // sets the key from GEN_<table> on every insert, whatever key the insert supplied. The table's
    // lines are joined with carriage returns.
    const QString generator = QStringLiteral("GEN_") + table;
    return {create.join(u'\r'), QStringLiteral("CREATE GENERATOR ") + generator + u';',
            QStringList{QStringLiteral("CREATE TRIGGER INS_") + table + QStringLiteral(" FOR ") + table,
                        QStringLiteral("BEFORE INSERT AS"), QStringLiteral("BEGIN"),
                        QStringLiteral("   NEW.") + key + QStringLiteral(" = GEN_ID( ") + generator +
                            QStringLiteral(", 1);"),
                        QStringLiteral("END")}
                .join(u'\r')};
}

bool ModelTables::copiar(const QString &table, const QList<ColumnInfo> &columns, FirebirdConnection &source)
{
    const QStringList statements = copyStatements(table, columns);
    const QStringList failures{QStringLiteral("Erro ao Criar a Tabela ") + table + u'\r',
                               QStringLiteral("Erro ao criar Generator"), QStringLiteral("Erro ao criar o Trigger")};
    // No columns gives no statements and a false result, though the closing message is still
    // shown.
    bool all = !statements.isEmpty();
    for (int i = 0; i < statements.size(); ++i) {
        try {
            // Each statement has its own transaction, so a failure leaves the earlier ones
            // committed and does not stop the later ones; the generator and trigger are still
            // tried after a failed table.
            FirebirdTransaction transaction(source);
            // The statements end as a script would end them; the server
            // takes one statement at a time, without its terminator.
            QString sql = statements.at(i).trimmed();
            if (sql.endsWith(u';'))
                sql.chop(1);
            FirebirdStatement statement(transaction, sql);
            statement.execute();
            statement.close();
            transaction.commit();
        } catch (const FirebirdError &error) {
            all = false;
            // The failure texts follow the statement order. Only the table's failure quotes its
            // whole statement, which follows the title after a line break.
            const QString text = i == 0 ? failures.at(0) + statements.at(i) : failures.at(i);
            m_interaction.showMessage(text + u'\r' + error.message(), UserInteraction::MessageKind::Error);
        }
    }
    m_interaction.showMessage(QStringLiteral("Final de Copia de Tabela"));
    return all;
}
