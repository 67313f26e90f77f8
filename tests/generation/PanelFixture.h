/*
 * Test base for dashboard pages that can also run the generated PHP site. dashboardPage stores a
 * DashBoard page in the repository with one block per Block entry. serve assembles the kit into
 * the site folder, writes the connection file and an empty top menu, starts PHP's built-in server
 * with plain-text error display, and signs in. serve builds the connection from the current
 * project, so one must exist first, as dashboardPage ensures. A test then requests pages through
 * client and passes their text to expectCleanPage; server and client live as long as the fixture.
 */
#pragma once

#include "FormPages.h"
#include "SourcePaths.h"
#include "SiteClient.h"

#include "generation/ConnectionWriter.h"
#include "generation/InstallationFolder.h"
#include "generation/OutputTree.h"
#include "generation/ProjectSnapshot.h"
#include "platform/FirebirdEmbeddedRoot.h"
#include "platform/FirebirdEngine.h"
#include "shell/cli/LocalPort.h"
#include "shell/cli/PhpDevServer.h"

#include <QStandardPaths>

// Dashboard and form-sheet pages over the demo clinic, and the generated
// site served by PHP's built-in server with the real kit, signed in as the
// demo's administrator.
class PanelFixture : public FormPages
{
  protected:
    // One dashboard block: its name, chart kind and query, plus the label column and its title. A
    // false active stores ATIVO as N.
    struct Block
    {
        QString name;
        QString chart; // TIPOGRAFICO
        QString query;
        QString labelField;
        QString labelTitle;
        bool active = true;
    };

    // A "DashBoard" page with these blocks (label field, then TOTAL); answers its key.
    int dashboardPage(const QList<Block> &blocks, const QString &file = QStringLiteral("painel"))
    {
        // A project is made only when none exists yet, so several pages in one test share it.
        if (projeto == 0)
            project();
        const int pagina = page(QStringLiteral("Atendimentos"), file, QStringLiteral("ATENDIMENTOS"),
                                {{QStringLiteral("TIPO"), QStringLiteral("DashBoard")},
                                 {QStringLiteral("SEMMENU"), QStringLiteral("S")}});
        // ORDEM follows the list order starting at 1: three blocks get 1, 2 and 3.
        int order = 0;
        for (const Block &b : blocks) {
            const int tabela = block(pagina, b.name, QStringLiteral("M"),
                                     {{QStringLiteral("DESCRICAO"), QStringLiteral("Bloco ") + b.name},
                                      {QStringLiteral("ORDEM"), ++order},
                                      {QStringLiteral("TIPOGRAFICO"), b.chart},
                                      {QStringLiteral("STRINGSQL"), b.query},
                                      {QStringLiteral("ATIVO"), b.active ? QStringLiteral("S") : QStringLiteral("N")}});
            // Each block gets two fields: its label column as TEXTO, and TOTAL as INTEIRO on LINHA
            // 2.
            fields(pagina, tabela,
                   {{{QStringLiteral("CAMPO"), b.labelField}, {QStringLiteral("TITULO"), b.labelTitle},
                     {QStringLiteral("TIPO"), QStringLiteral("TEXTO")}},
                    {{QStringLiteral("CAMPO"), QStringLiteral("TOTAL")},
                     {QStringLiteral("TITULO"), QStringLiteral("Total")},
                     {QStringLiteral("TIPO"), QStringLiteral("INTEIRO")},
                     {QStringLiteral("LINHA"), 2}}});
        }
        select(pagina);
        return pagina;
    }

    // Serves the site (kit, connection, an empty top menu) and signs in.
    void serve()
    {
        // GTEST_SKIP and the ASSERTs below return only from serve, so a test that goes on after
        // calling it must check whether it was skipped or failed.
        if (QStandardPaths::findExecutable(QStringLiteral("php")).isEmpty())
            GTEST_SKIP() << "php not installed";
        QString error;
        ASSERT_TRUE(InstallationFolder::assemble(QStringLiteral(PALOMIR_SOURCE_SHARE "/kit"), site(), false, &error))
            << error.toStdString();
        OutputTree tree = context().tree();
        // conexao.php is written without a byte order mark, so no bytes precede the opening PHP
        // tag of the pages that include it.
        ASSERT_TRUE(tree.write(tree.bootstrapFile(QStringLiteral("conexao.php"),
                                                  ConnectionWriter::phpText(ProjectSnapshot::current(*dados),
                                                                            session.versionText),
                                                  OutputTree::ByteOrderMark::Without),
                               QStringLiteral("conexao.php")));
        // A menu file holding only the PHP opening tag gives every page that includes it an empty
        // top menu.
        ASSERT_TRUE(tree.write(tree.bootstrapFile(QStringLiteral("menu1.php"), QStringLiteral("<?php\r\n"),
                                                  OutputTree::ByteOrderMark::Without),
                               QStringLiteral("menu1.php")));
        QDir().mkpath(folder.filePath(QStringLiteral("php.d")));
        QFile ini(folder.filePath(QStringLiteral("php.d/erros.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // Errors are shown in the response as plain text, not HTML, so expectCleanPage can find
        // them by their prefixes.
        ini.write("display_errors=On\nerror_reporting=E_ALL\nhtml_errors=Off\nlog_errors=Off\n");
        ini.close();
        QProcessEnvironment environment = FirebirdEmbeddedRoot(FirebirdEngine::rootFolder()).processEnvironment();
        // The leading colon keeps PHP's default scan directory and adds this folder after it, so
        // the error settings load on top of the normal configuration.
        environment.insert(QStringLiteral("PHP_INI_SCAN_DIR"), u':' + folder.filePath(QStringLiteral("php.d")));
        const quint16 port = LocalPort::pickFree();
        server = std::make_unique<PhpDevServer>(QStringLiteral("php"), site(), environment);
        ASSERT_TRUE(server->start(port, &error)) << error.toStdString();
        client = std::make_unique<SiteClient>(QStringLiteral("http://127.0.0.1:%1").arg(port));
        const SiteClient::Response login =
            client->post(QStringLiteral("/loginx.php"),
                         {{QStringLiteral("email"), QStringLiteral("admin@vidaplena.example")},
                          {QStringLiteral("senha"), QString::fromLatin1(sitePassword)}});
        // A successful sign-in answers with a redirect; any other status, such as 200 with the
        // form shown again, fails the fixture.
        ASSERT_TRUE(login.status == 302 || login.status == 303) << login.status;
    }

    // No PHP complaint in a page.
    static void expectCleanPage(const QString &text)
    {
        // These are the prefixes that PHP prints for diagnostics when display_errors is on; a
        // failure shows the prefix and the first 3000 characters of the page.
        for (const char *problem : {"Warning:", "Notice:", "Deprecated:", "Fatal error", "Parse error", "Uncaught"})
            EXPECT_FALSE(text.contains(QLatin1String(problem))) << problem << "\n" << text.left(3000).toStdString();
    }

    // Kept until the fixture ends, so the server stays up for every request that the test makes.
    std::unique_ptr<PhpDevServer> server;
    std::unique_ptr<SiteClient> client;
};
