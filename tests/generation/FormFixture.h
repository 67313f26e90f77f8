#pragma once

#include "GenerationFixture.h"

#include "support/QtPrinting.h"

#include "generation/GenerationContext.h"
#include "platform/ConnectionParameters.h"
#include "shell/cli/DemoDatabase.h"

#include <QDirIterator>
#include <QProcess>

// The record form generators over the demo clinic: the demo application
// database (made once per test program, read only by these tests) as
// BancoOrigem, and a PHP project writing into site() whose pages are added
// with plain SQL and whose field rows go in through the `Campos` row set,
// as the workspace puts them.
class FormFixture : public GenerationFixture
{
  protected:
    static constexpr const char *sitePassword = "Vida-Plena-2025";

    static void SetUpTestSuite()
    {
        if (!demoFolder()) {
            demoFolder() = std::make_unique<QTemporaryDir>();
            DemoDatabase::create(demoPath(), {passwordHash(QString::fromLatin1(sitePassword))}, 1);
        }
    }

    FormFixture()
    {
        dados->BancoOrigem().setParameters(DemoDatabase::parameters(demoPath()));
        dados->BancoOrigem().open();
    }
    ~FormFixture() override { dados->BancoOrigem().close(); }

    static std::unique_ptr<QTemporaryDir> &demoFolder()
    {
        static std::unique_ptr<QTemporaryDir> folder;
        return folder;
    }
    static QString demoPath() { return demoFolder()->filePath(QString::fromLatin1(DemoDatabase::fileName)); }

    // PHP's own password hash, the one loginx.php verifies.
    static QString passwordHash(const QString &password)
    {
        QProcess php;
        php.start(QStringLiteral("php"),
                  {QStringLiteral("-r"), QStringLiteral("echo password_hash($argv[1], PASSWORD_DEFAULT);"),
                   QStringLiteral("--"), password});
        php.waitForFinished(30000);
        return QString::fromUtf8(php.readAllStandardOutput()).trimmed();
    }

    int project(const QVariantMap &more = {})
    {
        QVariantMap values{
            {QStringLiteral("BANCO"), demoPath()}, {QStringLiteral("USUARIO"), QStringLiteral("SYSDBA")},
            {QStringLiteral("SENHA"), QString()},  {QStringLiteral("MODELOIA"), QStringLiteral("phi3:mini")},
            {QStringLiteral("TEMPERATURA"), 0.7},  {QStringLiteral("THREAD"), 2}};
        for (auto it = more.begin(); it != more.end(); ++it)
            values.insert(it.key(), it.value());
        projeto = addProject(QStringLiteral("PHP"), values);
        addSystem(projeto, 1, QStringLiteral("Atendimento"));
        return projeto;
    }

    // A page of folder "cadastros" with file name and table as the demo names them.
    int page(const QString &titulo, const QString &arquivo, const QString &tabela,
             const QVariantMap &more = {})
    {
        QVariantMap values{{QStringLiteral("NOMEARQUIVO"), arquivo},
                           {QStringLiteral("TABELAPADRAO"), tabela},
                           {QStringLiteral("TIPO"), QStringLiteral("Banco de Dados")},
                           {QStringLiteral("LINGUAGEM"), QStringLiteral("PHP")},
                           {QStringLiteral("CONTROLEACESSO"), titulo}};
        for (auto it = more.begin(); it != more.end(); ++it)
            values.insert(it.key(), it.value());
        return addPage(projeto, titulo, values.value(QStringLiteral("TIPO")).toString(), values);
    }

    int block(int pagina, const QString &nome, const QString &tipo, const QVariantMap &more = {})
    {
        QVariantMap values{{QStringLiteral("DESCRICAO"), nome},
                           {QStringLiteral("EDITAVEL"), QStringLiteral("S")},
                           {QStringLiteral("BOTAOINSERT"), QStringLiteral("S")},
                           {QStringLiteral("BOTAOGRAVAR"), QStringLiteral("S")},
                           {QStringLiteral("ORDEM"), 1}};
        for (auto it = more.begin(); it != more.end(); ++it)
            values.insert(it.key(), it.value());
        return addBlock(projeto, pagina, nome, tipo, values);
    }

    // Field rows of a block, through the `Campos` row set of the data module
    // (its new-row defaults, stamps and checks apply), in the given order.
    void fields(int pagina, int tabela, const QList<QVariantMap> &rows)
    {
        selectPage(projeto, pagina);
        RowSet &tabelas = dados->Tabelas();
        ASSERT_TRUE(tabelas.locate(QStringLiteral("INDICE"), tabela));
        RowSet &campos = dados->Campos();
        campos.setParameter(QStringLiteral("TABELA"), tabela);
        reopen(campos);
        int numero = 0;
        for (const QVariantMap &row : rows) {
            ASSERT_EQ(campos.append(), RowSet::Outcome::Done);
            QVariantMap values{{QStringLiteral("PROJETO"), projeto}, {QStringLiteral("PAGINA"), pagina},
                               {QStringLiteral("TABELA"), tabela},   {QStringLiteral("NUMERO"), ++numero},
                               {QStringLiteral("LINHA"), 1},         {QStringLiteral("COMPRIMENTO"), 4},
                               {QStringLiteral("TAMANHO"), 20}};
            for (auto it = row.begin(); it != row.end(); ++it)
                values.insert(it.key(), it.value());
            // The form flags first: the required flag is checked against them.
            for (const char *first : {"MARCADO1", "INCLUIR"}) {
                if (values.contains(QString::fromLatin1(first)))
                    (void)campos.setValue(QString::fromLatin1(first),
                                          values.take(QString::fromLatin1(first)));
            }
            for (auto it = values.begin(); it != values.end(); ++it)
                (void)campos.setValue(it.key(), it.value());
            ASSERT_EQ(campos.post(), RowSet::Outcome::Done)
                << row.value(QStringLiteral("CAMPO")).toString().toStdString();
        }
    }

    // Makes the page current as the workspace does before a command.
    void select(int pagina) { selectPage(projeto, pagina); }

    GenerationContext context() { return GenerationContext{*dados, surface, QString()}; }

    RecordingSurface surface;
    int projeto = 0;
};
