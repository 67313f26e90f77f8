#pragma once

#include "support/QtPrinting.h"
#include "SourcePaths.h"
#include "support/RecordingUserInteraction.h"

#include "design/TabelaFireBird.h"
#include "platform/ConnectionParameters.h"
#include "platform/FirebirdConnection.h"
#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"
#include "platform/SqlScript.h"
#include "repository/RepositoryBootstrap.h"
#include "repository/RepositorySchema.h"
#include "repository/RowSet.h"
#include "repository/TDados.h"
#include "shell/AppConfig.h"
#include "shell/Session.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMap>
#include <QTemporaryDir>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>

// The application database of the tests is the demo clinic (the site
// tables, then share/demo/demo.sql) plus a few tables for the edge cases the
// demo does not have: a VARCHAR(101) and every column kind side by side
// (TIPOS), a generator behind its table's record count (PEDIDOS), a composite
// key declared in another order than its columns (COMPOSTA), every shape of a
// foreign key side by side (VINCULOS), a table created with a quoted name,
// and the plain five-column CLIENTES that tests alter.
inline const char *supplementSchema()
{
    return R"SQL(
CREATE TABLE CLIENTES (
  ID        INTEGER NOT NULL,
  NOME      VARCHAR(60) NOT NULL,
  CPF       VARCHAR(14),
  DATANASC  DATE,
  FOTO      BLOB SUB_TYPE 0,
  CONSTRAINT PK_CLIENTES PRIMARY KEY (ID));
CREATE GENERATOR GEN_CLIENTES;
COMMENT ON TABLE CLIENTES IS 'Cadastro de clientes: relatório e inscrição';

CREATE TABLE TIPOS (
  ID         INTEGER NOT NULL PRIMARY KEY,
  ATIVO      CHAR(1),
  FLAG       VARCHAR(1),
  CURTO      VARCHAR(100),
  LONGO      VARCHAR(101),
  UF         INTEGER,
  CLIENTE    INTEGER,
  CIDADE     VARCHAR(40),
  EMAIL      VARCHAR(80),
  CEP        VARCHAR(8),
  VALOR      NUMERIC(15,2),
  TELEFONE   VARCHAR(15),
  SEXO       CHAR(1),
  HORARIO    TIME,
  CRIADO     TIMESTAMP,
  QTD        SMALLINT,
  OBS        BLOB SUB_TYPE TEXT,
  FIGURA     BLOB SUB_TYPE 0,
  DESCRICAO  VARCHAR(25),
  NOME_MAE   VARCHAR(50),
  EMAIL_AVISO VARCHAR(150));

CREATE TABLE PEDIDOS (
  ID           INTEGER NOT NULL PRIMARY KEY,
  CLIENTE      INTEGER,
  TOTAL        NUMERIC(15,2),
  EMPRESACNPJ  VARCHAR(14),
  USER1        INTEGER,
  DATAUSER1    TIMESTAMP,
  IP1          VARCHAR(45),
  VERSAO1      VARCHAR(20),
  USER2        INTEGER,
  DATAUSER2    TIMESTAMP,
  IP2          VARCHAR(45),
  VERSAO2      VARCHAR(20),
  CONSTRAINT FK_PEDIDOS_CLIENTE FOREIGN KEY (CLIENTE) REFERENCES CLIENTES (ID) ON UPDATE CASCADE);
CREATE GENERATOR GEN_PEDIDOS;

CREATE TABLE COMPOSTA (X VARCHAR(10), B INTEGER NOT NULL, A INTEGER NOT NULL, CONSTRAINT PK_COMPOSTA PRIMARY KEY (A, B));

-- Foreign keys: named with and without an action, unnamed, added later,
-- and one of two columns declared in the other order than the table's.
CREATE TABLE VINCULOS (
  ID        INTEGER NOT NULL PRIMARY KEY,
  COM_ACAO  INTEGER,
  SEM_ACAO  INTEGER,
  SEM_NOME  INTEGER REFERENCES CLIENTES (ID),
  DEPOIS    INTEGER,
  PAR_B     INTEGER,
  PAR_A     INTEGER,
  SOLTO     INTEGER,
  CONSTRAINT FK_VINCULOS_ACAO FOREIGN KEY (COM_ACAO) REFERENCES CLIENTES (ID) ON DELETE CASCADE,
  CONSTRAINT FK_VINCULOS_SEM_ACAO FOREIGN KEY (SEM_ACAO) REFERENCES TIPOS (ID),
  CONSTRAINT FK_VINCULOS_PAR FOREIGN KEY (PAR_A, PAR_B) REFERENCES COMPOSTA (A, B));
ALTER TABLE VINCULOS ADD FOREIGN KEY (DEPOIS) REFERENCES PEDIDOS (ID);

CREATE TABLE "Itens 2024" (ID INTEGER NOT NULL PRIMARY KEY, "Descrição" VARCHAR(20));
COMMIT;

INSERT INTO CLIENTES (ID, NOME, CPF) VALUES (1, 'Ana', '111');
INSERT INTO CLIENTES (ID, NOME, CPF) VALUES (2, 'Bruno', '222');
INSERT INTO CLIENTES (ID, NOME, CPF) VALUES (3, 'Célia', '333');
SET GENERATOR GEN_CLIENTES TO 3;
INSERT INTO PEDIDOS (ID, CLIENTE) VALUES (1, 1);
INSERT INTO PEDIDOS (ID, CLIENTE) VALUES (2, 2);
INSERT INTO "Itens 2024" (ID) VALUES (1);
)SQL";
}

// The columns of VINCULOS, each with the table and column its key refers to
// (none for SOLTO and ID).
struct ForeignKeyShape
{
    const char *column;
    const char *table; // empty: no reference
    const char *key;
    bool refers() const { return *table != 0; }
};

inline QList<ForeignKeyShape> foreignKeyShapes()
{
    return {
        {"COM_ACAO", "CLIENTES", "ID"}, // named, ON DELETE CASCADE
        {"SEM_ACAO", "TIPOS", "ID"},    // named, no action
        {"SEM_NOME", "CLIENTES", "ID"}, // inline REFERENCES, no name
        {"DEPOIS", "PEDIDOS", "ID"},    // ALTER TABLE ... ADD FOREIGN KEY
        {"PAR_A", "COMPOSTA", "A"},     // two columns: each by its position
        {"PAR_B", "COMPOSTA", "B"},     {"SOLTO", "", ""}, {"ID", "", ""},
    };
}

inline QString sourceFile(const char *relativePath)
{
    return QStringLiteral(PALOMIR_TEST_SOURCE_DIR "/") + QLatin1String(relativePath);
}

inline ConnectionParameters embeddedDatabase(const QString &path)
{
    return ConnectionParameters(path, 3, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
}

// The two database files every test starts from. Making them takes many
// seconds and CTest runs each test in a process of its own, so they are made
// once into the build folder, under a name drawn from everything they are
// made of (the site and demo scripts, the supplement, the repository schema),
// and copied for each test.
class DesignTemplates
{
  public:
    static const DesignTemplates &instance()
    {
        static const DesignTemplates templates;
        return templates;
    }
    QString repository() const { return m_folder + QStringLiteral("/PROJETOS.FDB"); }
    QString application() const { return m_folder + QStringLiteral("/APLICACAO.FDB"); }

  private:
    DesignTemplates()
    {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        for (const char *script : {"kit/sql/site_tables.sql", "share/demo/demo.sql"})
            hash.addData(readAll(sourceFile(script)));
        hash.addData(QByteArray(supplementSchema()));
        for (const RepositorySchemaStep &step : RepositorySchema::shippedSteps())
            hash.addData(readAll(step.scriptPath));
        const QString root = QStringLiteral(PALOMIR_TEST_BINARY_DIR "/design-templates");
        m_folder = root + u'/' + QString::fromLatin1(hash.result().toHex());
        if (!QDir().mkpath(root))
            throw std::runtime_error("cannot make " + root.toStdString());

        QLockFile lock(root + QStringLiteral("/lock"));
        lock.setStaleLockTime(0);
        if (!lock.lock())
            throw std::runtime_error("cannot lock " + root.toStdString());
        if (QFileInfo::exists(m_folder))
            return;
        // Made aside and renamed, so a half-made pair is never taken.
        QTemporaryDir making(root + QStringLiteral("/making-XXXXXX"));
        const QString applicationFile = making.filePath(QStringLiteral("APLICACAO.FDB"));
        FirebirdConnection application(embeddedDatabase(applicationFile));
        application.create();
        SqlScript script(application);
        script.executeFile(sourceFile("kit/sql/site_tables.sql"));
        script.executeFile(sourceFile("share/demo/demo.sql"));
        script.execute(QString::fromUtf8(supplementSchema()));
        application.close();
        RepositoryBootstrap(embeddedDatabase(making.filePath(QStringLiteral("PROJETOS.FDB"))))
            .prepare(QStringLiteral("segredo"), {});
        if (!QDir().rename(making.path(), m_folder))
            throw std::runtime_error("cannot make " + m_folder.toStdString());
        making.setAutoRemove(false);
    }

    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + path.toStdString());
        return file.readAll();
    }

    QString m_folder;
};

// A test's own copy of a template database, open.
class CopiedDatabase
{
  public:
    CopiedDatabase(const QString &from, const QString &to) : m_path(to)
    {
        if (!QFile::copy(from, to) || !QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner))
            throw std::runtime_error("cannot copy " + from.toStdString());
        m_connection = std::make_unique<FirebirdConnection>(embeddedDatabase(to));
        m_connection->open();
    }
    QString path() const { return m_path; }
    FirebirdConnection &connection() { return *m_connection; }

  private:
    QString m_path;
    std::unique_ptr<FirebirdConnection> m_connection;
};

// A real repository (made by the bootstrap, administrator = user 1) with one
// project whose application database is the schema above, the data module on
// it with its rules installed, logged in as user 1, the project open and its
// source database connected. config.ini lives in the same folder; external
// mode is switched by rewriting it.
class DesignFixture : public ::testing::Test
{
  protected:
    DesignFixture()
        : application(DesignTemplates::instance().application(),
                      folder.filePath(QStringLiteral("APLICACAO.FDB"))),
          repositoryPath(folder.filePath(QStringLiteral("PROJETOS.FDB"))),
          repositoryCopy(DesignTemplates::instance().repository(), repositoryPath),
          repository(&repositoryCopy.connection())
    {
        session.codusuario = QStringLiteral("1");
        session.workstationAddress = QStringLiteral("10.0.0.7");
        session.versionText = QStringLiteral("Palomir-9.9");

        repository->executeImmediate(
            QStringLiteral("INSERT INTO PROJETO (PROJETO, NOME, BANCO, DIALETO, USUARIO, SENHA, TIPO) "
                           "VALUES (1, 'Clínica', '%1', 3, 'SYSDBA', 'masterkey', 'PHP')")
                .arg(application.path()));
        repository->executeImmediate(QStringLiteral("INSERT INTO PROJETO_USUARIO (PROJETO, USUARIO, USER1, "
                                                    "DATAUSER1) VALUES (1, 1, 1, CURRENT_TIMESTAMP)"));

        setExternalMode(false);
        config = AppConfig::load(configPath(), repositoryPath, ui);
        dados = std::make_unique<TDados>(*config, session, ui);
        tabela = std::make_unique<TabelaFireBird>(*dados);

        RowSet &projeto = dados->Projeto();
        projeto.setParameter(QStringLiteral("ID"), 1);
        projeto.open();
        dados->projectOpened();
        RowSet &paginas = dados->Paginas();
        paginas.setParameter(QStringLiteral("PROJETO"), 1);
        paginas.open();
    }

    QString configPath() const { return folder.filePath(QStringLiteral("config.ini")); }

    void setExternalMode(bool on)
    {
        QFile file(configPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QStringLiteral("[main]\r\nprojeto=%1\r\nsenha=masterkey\r\nexterno=%2\r\n")
                       .arg(repositoryPath, on ? QStringLiteral("SIM") : QStringLiteral("nao"))
                       .toUtf8());
    }

    // External mode with the project's normal address out of reach and its
    // external address (BANCOEXT) on the application database; the project
    // opened again.
    void useExternalAddress()
    {
        repository->executeImmediate(
            QStringLiteral("UPDATE PROJETO SET BANCO = 'interno:/nao/alcancavel.fdb', BANCOEXT = '%1'")
                .arg(application.path()));
        dados->Projeto().refresh();
        setExternalMode(true);
        dados->projectOpened();
    }

    // Adds a page through `Paginas` (so its rules give the defaults) and
    // makes it the current one.
    void addPage(const QString &tipo, const QString &tabelaPadrao)
    {
        RowSet &paginas = dados->Paginas();
        ASSERT_EQ(paginas.append(), RowSet::Outcome::Done);
        paginas.setValue(QStringLiteral("PAGINACAO"), 10);
        paginas.setValue(QStringLiteral("TITULO"), QStringLiteral("Página de ") + tabelaPadrao);
        paginas.setValue(QStringLiteral("TIPO"), tipo);
        paginas.setValue(QStringLiteral("TABELAPADRAO"), tabelaPadrao);
        ASSERT_EQ(paginas.post(), RowSet::Outcome::Done);
    }

    // The committed field rows of the current block, by CAMPO, as another
    // session sees them (hidden stamp rows included).
    QMap<QString, QVariantMap> storedFields()
    {
        return fieldsOfBlock(dados->Tabelas().value(QStringLiteral("INDICE")));
    }

    QMap<QString, QVariantMap> fieldsOfBlock(const QVariant &block)
    {
        FirebirdTransaction transaction(*repository);
        FirebirdStatement query(transaction, QStringLiteral("SELECT * FROM CAMPOS WHERE TABELA = :TABELA"));
        query.setParameter(QStringLiteral("TABELA"), block);
        query.execute();
        QMap<QString, QVariantMap> rows;
        while (query.next()) {
            QVariantMap row;
            for (int c = 0; c < query.columnCount(); ++c)
                row.insert(query.columns().at(c).name.trimmed(), query.value(c));
            rows.insert(row.value(QStringLiteral("CAMPO")).toString(), row);
        }
        transaction.commit();
        return rows;
    }

    int storedFieldCount(const QVariant &block)
    {
        FirebirdTransaction transaction(*repository);
        FirebirdStatement query(transaction,
                                QStringLiteral("SELECT COUNT(*) FROM CAMPOS WHERE TABELA = :TABELA"));
        query.setParameter(QStringLiteral("TABELA"), block);
        query.execute();
        const int count = query.next() ? query.value(0).toInt() : -1;
        transaction.commit();
        return count;
    }

    // The first column of the first row of a select on the application database.
    QVariant applicationValue(const QString &sql)
    {
        FirebirdTransaction transaction(application.connection());
        FirebirdStatement query(transaction, sql);
        query.execute();
        const QVariant value = query.next() ? query.value(0) : QVariant();
        query.close();
        transaction.commit();
        return value;
    }

    // Compares the listed columns of a stored field row, as text.
    static void expectField(const QVariantMap &row, const QVariantMap &expected)
    {
        for (auto it = expected.begin(); it != expected.end(); ++it)
            EXPECT_EQ(row.value(it.key()).toString(), it.value().toString())
                << row.value(QStringLiteral("CAMPO")).toString().toStdString() << "."
                << it.key().toStdString();
    }

    QTemporaryDir folder;
    CopiedDatabase application;
    QString repositoryPath;
    CopiedDatabase repositoryCopy;
    FirebirdConnection *repository;
    Session session;
    RecordingUserInteraction ui;
    std::optional<AppConfig> config;
    std::unique_ptr<TDados> dados;
    std::unique_ptr<TabelaFireBird> tabela;
};
