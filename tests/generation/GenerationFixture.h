/*
 * Copies a repository, made once per test program by the bootstrap, into a per-test temporary
 * folder, opens it through TDados with a fixed session, and creates the site folder. Row helpers
 * insert with parameterised INSERT … RETURNING, each in its own committed transaction, to build a
 * project with its user link, systems, pages, blocks, fields and menu rows. openProject and
 * selectPage then reopen the data module's row sets and position them, so rows must be added
 * before a project is opened or a page selected. RecordingSurface counts and stores what
 * generation commands report, and answers the two FTP questions from flags a test may set.
 * writtenFiles, bytes, utf8, ansi and phpLint read the generated output back.
 */
#pragma once

#include "support/RecordingUserInteraction.h"

#include "generation/GenerationSurface.h"
#include "generation/GeneratorRegistry.h"
#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"
#include "platform/TextEncoding.h"
#include "repository/RepositoryBootstrap.h"
#include "repository/TDados.h"
#include "shell/Session.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <memory>

// What the generation commands told the workspace.
class RecordingSurface : public GenerationSurface
{
  public:
    // Each callback only bumps its counter, so a test can compare how many starts, finishes and
    // refreshes a command produced.
    void generationStarted() override { ++started; }
    void generationFinished() override { ++finished; }
    void setTimingLabel(const QString &text) override { timingLabel = text; }
    // QHash::insert replaces an earlier entry for the same tab, so only the last text shown on
    // each tab is kept.
    void showText(const QString &tab, const QString &text) override { shown.insert(tab, text); }
    void refreshButtons() override { ++buttonRefreshes; }
    void selectOnlyMarkedFields() override { ++onlyMarked; }
    void clearPageSearch() override { ++searchCleared; }
    // Both answers come from the public flags below, which stay false unless a test sets them.
    bool sendPageByFtp() const override { return ftpPage; }
    bool sendEverythingByFtp() const override { return ftpEverything; }

    int started = 0;
    int finished = 0;
    QString timingLabel;
    // Keyed by tab name, for example "Saida" for the generated page's text.
    QHash<QString, QString> shown;
    int buttonRefreshes = 0;
    int onlyMarked = 0;
    int searchCleared = 0;
    bool ftpPage = false;
    bool ftpEverything = false;
};

// A real repository (made by the bootstrap in a temporary folder) seen
// through the data module, a site folder to generate into, and helpers to
// put a small project in it with plain SQL.
class GenerationFixture : public ::testing::Test
{
  protected:
    // The template file is copied and made owner-readable and writable before TDados opens it, and
    // the session fields are filled before the session is passed to TDados.
    GenerationFixture()
    {
        const ConnectionParameters parameters(folder.filePath(QStringLiteral("PROJETOS.FDB")), 3,
                                              QStringLiteral("SYSDBA"), QString());
        QFile::copy(templateRepository(), parameters.databaseName());
        QFile::setPermissions(parameters.databaseName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // The listing tests expect this text in the closing "Gerado por" comment of generated
        // pages.
        session.versionText = QStringLiteral("Palomir-9.9");
        session.codusuario = QStringLiteral("1");
        dados = std::make_unique<TDados>(parameters, session, ui);
        dados->ensureRepositoryOpen();
        // mkpath also creates the intermediate "Sites" folder.
        QDir().mkpath(site());
    }

    // A fresh repository made by the bootstrap once per test program; each
    // test works on its own copy of the file.
    static QString templateRepository()
    {
        // Function-local statics: the lambda runs only on the first call, and the temporary
        // directory lives until the program ends, so every test copies the same bootstrapped file.
        static QTemporaryDir dir;
        static const QString path = [] {
            const QString file = dir.filePath(QStringLiteral("MODELO.FDB"));
            RepositoryBootstrap(ConnectionParameters(file, 3, QStringLiteral("SYSDBA"), QString()))
                .prepare(QStringLiteral("segredo-de-teste"),
                         {QStringLiteral("127.0.0.1"), QStringLiteral("Palomir-9.9")});
            return file;
        }();
        return path;
    }

    // The site folder R; its name has capitals on purpose.
    QString site() const { return folder.filePath(QStringLiteral("Sites/MeuProjeto")); }
    QString sitePath(const QString &relative) const { return site() + u'/' + relative; }

    // Inserts a row and answers its key (read back from the database).
    QVariant insert(const QString &table, const QVariantMap &values,
                    const QString &key = QStringLiteral("INDICE"))
    {
        // Each insert commits on its own, so the row already exists when the data module's row
        // sets are reopened later.
        FirebirdTransaction transaction(dados->BancoProjeto());
        QStringList names;
        QStringList markers;
        // QVariantMap iterates in key order, and names and markers are built in the same loop, so
        // column i matches marker i.
        for (auto it = values.begin(); it != values.end(); ++it) {
            names << it.key();
            // Values are bound through named markers such as ":NOME", while table, column and key
            // names go into the SQL text as they are.
            markers << u':' + it.key();
        }
        FirebirdStatement statement(transaction,
                                    QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                                        .arg(table, names.join(u','), markers.join(u','), key));
        for (auto it = values.begin(); it != values.end(); ++it)
            statement.setParameter(it.key(), it.value());
        statement.execute();
        // No returned row gives an invalid QVariant, which callers' toInt() turns into 0.
        const QVariant result = statement.next() ? statement.value(0) : QVariant();
        transaction.commit();
        return result;
    }

    // For UPDATE and other statements whose result is not read; parameters are bound by name as in
    // insert.
    void execute(const QString &sql, const QVariantMap &values = {})
    {
        FirebirdTransaction transaction(dados->BancoProjeto());
        FirebirdStatement statement(transaction, sql);
        for (auto it = values.begin(); it != values.end(); ++it)
            statement.setParameter(it.key(), it.value());
        statement.execute();
        transaction.commit();
    }

    // A project of user 1 writing into site(); answers its number.
    int addProject(const QString &tipo, const QVariantMap &more = {})
    {
        // Defaults for a complete project row; a key in more replaces the default of the same
        // name, since QVariantMap::insert overwrites.
        QVariantMap values{{QStringLiteral("NOME"), QStringLiteral("Clínica Teste")},
                           {QStringLiteral("CAMINHO"), site()},
                           {QStringLiteral("TIPO"), tipo},
                           {QStringLiteral("TIPOCHARSET"), QStringLiteral("UTF-8")},
                           {QStringLiteral("BANCO"), QStringLiteral("/dados/Clinica.fdb")},
                           {QStringLiteral("USUARIO"), QStringLiteral("SYSDBA")},
                           {QStringLiteral("SENHA"), QStringLiteral("masterkey")},
                           {QStringLiteral("TIPOMENU"), QStringLiteral("1")}};
        for (auto it = more.begin(); it != more.end(); ++it)
            values.insert(it.key(), it.value());
        const int projeto = insert(QStringLiteral("PROJETO"), values, QStringLiteral("PROJETO")).toInt();
        // Links the new project to user 1; the link row's ID is read back but not used.
        insert(QStringLiteral("PROJETO_USUARIO"),
               {{QStringLiteral("PROJETO"), projeto},
                {QStringLiteral("USUARIO"), 1},
                {QStringLiteral("USER1"), 1},
                {QStringLiteral("DATAUSER1"), QDateTime::currentDateTime()}},
               QStringLiteral("ID"));
        return projeto;
    }

    // SISTEMA takes its INDICE from the caller, unlike the other helpers, which read the key back.
    void addSystem(int projeto, int indice, const QString &descricao)
    {
        insert(QStringLiteral("SISTEMA"), {{QStringLiteral("INDICE"), indice},
                                           {QStringLiteral("PROJETO"), projeto},
                                           {QStringLiteral("DESCRICAO"), descricao}});
    }

    // File and table names follow the title, for example "Paciente" gives NOMEARQUIVO "paciente"
    // and TABELAPADRAO "PACIENTE"; the page belongs to system 1 with 10 rows per page unless more
    // overrides.
    int addPage(int projeto, const QString &titulo, const QString &tipo, const QVariantMap &more = {})
    {
        QVariantMap values{{QStringLiteral("PROJETO"), projeto},
                           {QStringLiteral("SISTEMA"), 1},
                           {QStringLiteral("PAGINACAO"), 10},
                           {QStringLiteral("TITULO"), titulo},
                           {QStringLiteral("TIPO"), tipo},
                           {QStringLiteral("NOMEARQUIVO"), titulo.toLower()},
                           {QStringLiteral("TABELAPADRAO"), titulo.toUpper()},
                           {QStringLiteral("CAMINHO"), QStringLiteral("cadastros")},
                           {QStringLiteral("LARGURATAB"), 780},
                           {QStringLiteral("TRAVADO"), QStringLiteral("N")},
                           {QStringLiteral("CONTROLEACESSO"), QStringLiteral("Cadastro de ") + titulo}};
        for (auto it = more.begin(); it != more.end(); ++it)
            values.insert(it.key(), it.value());
        return insert(QStringLiteral("PAGINAS"), values).toInt();
    }

    // A block defaults to type "M" and active; its INDICE is answered.
    int addBlock(int projeto, int pagina, const QString &nome, const QString &tipo = QStringLiteral("M"),
                 const QVariantMap &more = {})
    {
        QVariantMap values{{QStringLiteral("PROJETO"), projeto},
                           {QStringLiteral("PAGINA"), pagina},
                           {QStringLiteral("NOME"), nome},
                           {QStringLiteral("TIPO"), tipo},
                           {QStringLiteral("ATIVO"), QStringLiteral("S")}};
        for (auto it = more.begin(); it != more.end(); ++it)
            values.insert(it.key(), it.value());
        return insert(QStringLiteral("TABELAS"), values).toInt();
    }

    // The field starts with MARCADO1 "S"; more can add or override any column.
    int addField(int projeto, int pagina, int tabela, const QString &campo, const QVariantMap &more = {})
    {
        QVariantMap values{{QStringLiteral("PROJETO"), projeto},
                           {QStringLiteral("PAGINA"), pagina},
                           {QStringLiteral("TABELA"), tabela},
                           {QStringLiteral("CAMPO"), campo},
                           {QStringLiteral("MARCADO1"), QStringLiteral("S")}};
        for (auto it = more.begin(); it != more.end(); ++it)
            values.insert(it.key(), it.value());
        return insert(QStringLiteral("CAMPOS"), values).toInt();
    }

    // Opens the project as the workspace does: user 1's projects, the
    // project current, its systems and its pages (by title).
    void openProject(int projeto)
    {
        RowSet &projetos = dados->Projeto();
        projetos.setParameter(QStringLiteral("ID"), 1);
        reopen(projetos);
        // A failed ASSERT in a void helper returns only from openProject; the calling test goes on
        // running.
        ASSERT_TRUE(projetos.locate(QStringLiteral("PROJETO"), projeto));
        reopen(dados->Sistema());
        RowSet &paginas = dados->Paginas();
        paginas.setParameter(QStringLiteral("PROJETO"), projeto);
        reopen(paginas);
    }

    // An active MENU row of system 1 of the project.
    void addMenuRow(int projeto, int horizontal, int vertical, const QString &descricao, const QVariantMap &more = {})
    {
        QVariantMap values{{QStringLiteral("PROJETO"), projeto},  {QStringLiteral("SISTEMA"), 1},
                           {QStringLiteral("ITEM"), descricao},    {QStringLiteral("HORIZONTAL"), horizontal},
                           {QStringLiteral("VERTICAL"), vertical}, {QStringLiteral("ATIVO"), QStringLiteral("S")},
                           {QStringLiteral("DESCRICAO"), descricao}};
        for (auto it = more.begin(); it != more.end(); ++it)
            values.insert(it.key(), it.value());
        insert(QStringLiteral("MENU"), values);
    }

    // Opens the project and makes the page current with its table blocks
    // on the first, as the workspace does before a command.
    void selectPage(int projeto, int pagina)
    {
        openProject(projeto);
        // As in openProject, a failed locate ends selectPage, not the test, so the block row set
        // is then left unopened.
        ASSERT_TRUE(dados->Paginas().locate(QStringLiteral("INDICE"), pagina));
        RowSet &tabelas = dados->Tabelas();
        tabelas.setParameter(QStringLiteral("PROJETO"), projeto);
        tabelas.setParameter(QStringLiteral("PAGINA"), pagina);
        reopen(tabelas);
        // Leaves the page's first block current.
        tabelas.first();
    }

    // Every file below the site folder, relative to it, as written (case kept).
    QStringList writtenFiles() const
    {
        QStringList files;
        // Searches recursively for files only; paths are made relative and sorted so tests can
        // compare whole lists regardless of directory order.
        QDirIterator it(site(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(site()).relativeFilePath(it.next());
        files.sort();
        return files;
    }

    // Makes the page with this title current.
    void goToPage(const QString &titulo)
    {
        ASSERT_TRUE(dados->Paginas().locate(QStringLiteral("TITULO"), titulo));
    }

    // Closing first lets open() be called whether or not the row set was already open.
    static void reopen(RowSet &rowSet)
    {
        if (rowSet.isOpen())
            rowSet.close();
        rowSet.open();
    }

    // Re-reads the project and page rows after a change made with SQL,
    // keeping the current ones.
    void refreshCurrentRows()
    {
        dados->Projeto().refresh();
        dados->Paginas().refresh();
    }

    QByteArray bytes(const QString &path) const
    {
        QFile file(path);
        // A missing or unreadable file gives an empty array, so checks see empty text rather than
        // an error.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString utf8(const QString &path) const { return QString::fromUtf8(bytes(path)); }
    // A file below the site folder as the ANSI code page (windows-1252) reads it.
    QString ansi(const QString &relative) const
    {
        // Decodes the raw bytes as windows-1252, the way files written for ISO charsets are
        // checked.
        return TextEncoding::decode(bytes(sitePath(relative)), TextEncoding::Encoding::Windows1252);
    }

    // "php -l" of one file: empty when it passes, else PHP's complaint.
    static QString phpLint(const QString &path)
    {
        QProcess php;
        // Runs "php" as found on the PATH, waiting up to 60 seconds.
        php.start(QStringLiteral("php"), {QStringLiteral("-l"), path});
        php.waitForFinished(60000);
        if (php.exitStatus() == QProcess::NormalExit && php.exitCode() == 0)
            return QString();
        // Standard output and standard error are joined, so whatever PHP printed ends up in the
        // message.
        return QString::fromUtf8(php.readAllStandardOutput() + php.readAllStandardError());
    }

    // Declaration order matters: members are destroyed in reverse order, so dados goes first,
    // while session and ui still exist, and the temporary folder is removed last.
    QTemporaryDir folder;
    Session session;
    RecordingUserInteraction ui;
    std::unique_ptr<TDados> dados;
};
