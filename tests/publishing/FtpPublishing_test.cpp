/*
 * Runs the FTP publishing commands end to end on the small test project. Each test writes the FTP
 * settings into the PROJETO table, opens the project at a page and fakes the files that generating
 * the page would have left. A LocalFtpServer receives the upload. The tests then check the
 * server's files, the summary returned and the messages the test interface collected.
 */
#include "shell/WorkspaceTestProject.h"

#include "publishing/FtpClient.h"
#include "publishing/FtpPublishing.h"
#include "repository/RowSet.h"
#include "shell/ProjectOpening.h"
#include "shell/WorkspaceRows.h"
#include "support/LocalFtpServer.h"
#include "support/QtPrinting.h"

#include <QDir>
#include <QFile>

namespace {

// The commands on the small project, publishing to a real FTP server.
class FtpPublishingTest : public WorkspaceTestProject
{
  protected:
    // Base SetUp runs first and the standard pages go on top of it; the test stops here if the
    // local FTP server failed to start.
    void SetUp() override
    {
        WorkspaceTestProject::SetUp();
        addStandardPages();
        ASSERT_TRUE(server.failure().isEmpty()) << server.failure().toStdString();
        // What generating the page "clientes" wrote below the project folder.
        for (const char *file : {"cadastros/clientes/clientes.php", "cadastros/clientes/clientes_tela.php",
                                 "cadastros/clientes/clientes_serv.php", "cadastros/clientes/clientes_dados.php",
                                 "menu_horizontal1.php"})
            write(QString::fromLatin1(file));
    }

    void write(const QString &relative)
    {
        // mkpath creates the page folders first. The content is just the relative path, since
        // these files only have to exist.
        const QString path = siteFolder() + u'/' + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(relative.toUtf8());
    }

    void configure(const QString &host)
    {
        // The destination folder is stored with spaces around it, so trimming is covered too; the
        // credentials come from the server so the login succeeds.
        run(QStringLiteral("UPDATE PROJETO SET FTP = :FTP, PORTAFTP = :PORTA, USUARIOFTP = :USUARIO, SENHAFTP = "
                           ":SENHA, PASTADESTINO = ' public_html ' WHERE PROJETO = 1"),
            {{QStringLiteral("FTP"), host},
             {QStringLiteral("PORTA"), server.port()},
             {QStringLiteral("USUARIO"), server.user()},
             {QStringLiteral("SENHA"), server.password()}});
    }

    void openPage(int page)
    {
        ProjectOpening opening(dados);
        opening.openList();
        ASSERT_TRUE(dados.Projeto().locate(QStringLiteral("PROJETO"), project));
        opening.open(false);
        rows.projectOpened();
        // rows must hear that the project opened before moveToPage can find the page.
        ASSERT_TRUE(rows.moveToPage(page));
        // The menus are named after the current system.
        RowSet &sistema = dados.Sistema();
        // With no open system or no current row, the suffix is empty and the menus become menu.php
        // and menu_lateral.php.
        system = sistema.isOpen() && sistema.currentRow() >= 0 ? sistema.value(QStringLiteral("INDICE")).toString()
                                                               : QString();
        // Written only now, because their names depend on the system just read.
        write(QStringLiteral("menu%1.php").arg(system));
        write(QStringLiteral("menu_lateral%1.php").arg(system));
    }

    QString system;

    LocalFtpServer server;
    WorkspaceRows rows{dados};
};

TEST_F(FtpPublishingTest, APhpPageGoesUpBelowTheDestinationFolderWithoutAWord)
{
    configure(QStringLiteral("127.0.0.1"));
    openPage(clientes);
    // The page command returns the summary; an empty optional would mean it never tried to send.
    const std::optional<PublishSummary> summary = FtpPublishing(dados).BotaoFTPClick({});
    ASSERT_TRUE(summary.has_value());
    EXPECT_TRUE(summary->succeeded()) << summary->text().toStdString();
    EXPECT_EQ(server.files(),
              (QStringList{QStringLiteral("public_html/cadastros/clientes/clientes.php"),
                           QStringLiteral("public_html/cadastros/clientes/clientes_dados.php"),
                           QStringLiteral("public_html/cadastros/clientes/clientes_serv.php"),
                           QStringLiteral("public_html/cadastros/clientes/clientes_tela.php"),
                           QStringLiteral("public_html/menu%1.php").arg(system),
                           QStringLiteral("public_html/menu_horizontal1.php"),
                           QStringLiteral("public_html/menu_lateral%1.php").arg(system)}));
    // A successful page command shows no message.
    EXPECT_TRUE(ui.messages().isEmpty());
    // The menu command says it went well.
    EXPECT_TRUE(FtpPublishing(dados).BitBtnFTPMenuClick({}).has_value());
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Arquivos enviados com sucesso!")});
}

TEST_F(FtpPublishingTest, AMissingPageStopsTheCommandAndSaysWhyWithoutThePassword)
{
    configure(QStringLiteral("127.0.0.1"));
    // The third of the seven planned files is removed before publishing.
    QFile::remove(siteFolder() + QStringLiteral("/cadastros/clientes/clientes_serv.php"));
    openPage(clientes);
    const std::optional<PublishSummary> summary = FtpPublishing(dados).BotaoFTPClick({});
    ASSERT_TRUE(summary.has_value());
    // The plan is clientes.php, _tela, _serv, _dados and the three menus. Two files go up, _serv
    // fails, and the remaining four are not sent: 2 + 1 + 4 = 7.
    EXPECT_EQ(summary->sent.size(), 2);
    // The failed entry is the remote path as planned, without the destination folder in front.
    EXPECT_EQ(summary->failed, QStringLiteral("/cadastros/clientes/clientes_serv.php"));
    EXPECT_EQ(summary->notSent, 4);
    ASSERT_EQ(ui.messages().size(), 1);
    // On failure the summary text is shown once, and it must not contain the password.
    EXPECT_TRUE(ui.messages().first().contains(QStringLiteral("Com falha: 1"))) << ui.messages().first().toStdString();
    EXPECT_FALSE(ui.messages().first().contains(server.password()));
}

TEST_F(FtpPublishingTest, AProjectWithoutServerSaysSoAndSendsNothing)
{
    // A host of only spaces counts as no server: the command shows a message and returns no
    // summary.
    configure(QStringLiteral("  "));
    openPage(clientes);
    EXPECT_FALSE(FtpPublishing(dados).BotaoFTPClick({}).has_value());
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Não existe servidor de ftp configurado no Projeto\r"
                                                        "Favor configurar no projeto o site ftp destino")});
    EXPECT_TRUE(server.files().isEmpty());
}

} // namespace
