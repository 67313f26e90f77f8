/*
 * Exercises the writers that put a generated site's shared files in place: SupportFilesWriter
 * copying the installation kit and writing index.html, ConnectionWriter's PHP and ASP connection
 * files, ScriptLiteral quoting, SiteTablesWriter's allow-list, PreparaFigura, and whole builds run
 * through GenerationDriver. SharedFilesTest builds a small kit folder inside the fixture's
 * temporary folder in its constructor. Each test then adds and opens a project and builds a
 * GenerationContext over the fixture's data, the recording surface and that kit. Several tests
 * start the php program with QProcess, so it must be on the PATH.
 */
#include "GenerationFixture.h"

#include "generation/ClassicSupportTexts.h"
#include "generation/CommonAspWriter.h"
#include "generation/ConnectionWriter.h"
#include "generation/FooterWriter.h"
#include "generation/GenerationContext.h"
#include "generation/GenerationDriver.h"
#include "generation/GenerationError.h"
#include "generation/PreparaFigura.h"
#include "generation/ProjectSnapshot.h"
#include "generation/ScriptLiteral.h"
#include "generation/SiteTablesWriter.h"
#include "generation/SupportFilesWriter.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

using Flavour = SupportFilesWriter::Flavour;

// Missing parent folders are made first, so kit and site paths can be written in any order. An
// open failure fails the test through ASSERT_TRUE, but that only returns from this helper and the
// calling test carries on.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

// Fixture that lays out the kit; folder, dados, ui, site(), sitePath(), bytes(), phpLint() and the
// add helpers come from GenerationFixture.
class SharedFilesTest : public GenerationFixture
{
  protected:
    // The kit mixes folders (imagens, bootstrap, lib, tinymce) with a PHP login, an ASP login,
    // shared top-level files and extras.txt, which lists further entries to copy.
    SharedFilesTest()
    {
        // A small installation folder with a piece of each kind.
        writeFile(kit() + QStringLiteral("/imagens/logo.png"), "png");
        writeFile(kit() + QStringLiteral("/bootstrap-5.1.3-dist/css/bootstrap.min.css"), "/* css */");
        writeFile(kit() + QStringLiteral("/lib/core/html.php"), "<?php\nfunction kit_x() { return 1; }\n");
        writeFile(kit() + QStringLiteral("/loginx.php"), "<?php\necho 'login';\n");
        writeFile(kit() + QStringLiteral("/loginx.asp"), "<% ' login %>");
        writeFile(kit() + QStringLiteral("/main.css"), "body {}");
        writeFile(kit() + QStringLiteral("/tabelaslistD.php"), "<?php\n");
        writeFile(kit() + QStringLiteral("/tinymce/js/tinymce/tinymce.min.js"), "//");
        // Besides two real entries, the list holds a blank line and two paths that lead outside
        // the kit; the first test checks that fora.php does not reach the site.
        writeFile(kit() + QStringLiteral("/extras.txt"),
                  "# extras\ntabelaslistD.php\ntinymce/\n../fora.php\n/etc/passwd\n\n");
        // Written beside kit rather than inside it, so ../fora.php from extras.txt names a file
        // that really exists.
        writeFile(folder.filePath(QStringLiteral("fora.php")), "<?php\n");
    }

    QString kit() const { return folder.filePath(QStringLiteral("kit")); }

    // Builds a fresh context on each call; tests that write twice keep one context so both runs
    // share it.
    GenerationContext context() { return GenerationContext{*dados, surface, kit()}; }

    // Adds a project of the given type, with extra column values from more, and opens it so
    // context() and the writers read that project.
    void project(const QString &tipo, const QVariantMap &more = {})
    {
        const int projeto = addProject(tipo, more);
        openProject(projeto);
    }

    // Captures what the writers show; later tests look up its shown map by tab name.
    RecordingSurface surface;
};

// A second run copies nothing (the site's own changes stay) and rewrites
// only index.html.
TEST_F(SharedFilesTest, SupportWriterRunTwiceCopiesNothingTheSecondTime)
{
    project(QStringLiteral("PHP"));
    GenerationContext c = context();
    // First PHP run: loginx.asp is not in the copied list. Sorting makes the comparison
    // independent of the order in which entries were copied.
    const SupportFilesWriter::Report first = SupportFilesWriter(c, Flavour::Php).write();
    QStringList copied = first.copied;
    copied.sort();
    EXPECT_EQ(copied,
              (QStringList{QStringLiteral("bootstrap-5.1.3-dist"), QStringLiteral("imagens"),
                           QStringLiteral("lib"), QStringLiteral("loginx.php"), QStringLiteral("main.css"),
                           QStringLiteral("tabelaslistD.php"), QStringLiteral("tinymce")}));
    // created lists the folders made for generated pages, compared in this exact order.
    EXPECT_EQ(first.created, (QStringList{QStringLiteral("cadastros"), QStringLiteral("relatorios"),
                                          QStringLiteral("extensao")}));
    EXPECT_TRUE(first.indexWritten);
    // Files nested inside copied folders arrive byte for byte.
    EXPECT_EQ(bytes(sitePath(QStringLiteral("lib/core/html.php"))),
              bytes(kit() + QStringLiteral("/lib/core/html.php")));
    EXPECT_TRUE(QFile::exists(sitePath(QStringLiteral("tinymce/js/tinymce/tinymce.min.js"))));
    EXPECT_FALSE(QFile::exists(sitePath(QStringLiteral("fora.php"))));
    EXPECT_FALSE(QFile::exists(sitePath(QStringLiteral("loginx.asp"))));

    // A local edit to loginx.php and a deleted index.html prepare the second run.
    writeFile(sitePath(QStringLiteral("loginx.php")), "<?php // alterado no site\n");
    QFile::remove(sitePath(QStringLiteral("index.html")));
    const SupportFilesWriter::Report second = SupportFilesWriter(c, Flavour::Php).write();
    // Nothing already present is copied again, so the edit survives, while index.html is written
    // again after its removal.
    EXPECT_TRUE(second.copied.isEmpty()) << second.copied.join(u',').toStdString();
    EXPECT_TRUE(second.created.isEmpty());
    EXPECT_TRUE(second.indexWritten);
    EXPECT_TRUE(QFile::exists(sitePath(QStringLiteral("index.html"))));
    EXPECT_EQ(bytes(sitePath(QStringLiteral("loginx.php"))), QByteArray("<?php // alterado no site\n"));
    // ui must hold no message after both runs, even though extras.txt holds two entries that lead
    // outside the kit.
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'\n').toStdString();
}

// A page built before the shared files has already put its own script into
// javascript/: the kit's scripts, which the pages load from there too, are
// still copied beside it, and the page's file stays as it is.
TEST_F(SharedFilesTest, AnExistingAssetFolderGetsTheKitFilesItLacks)
{
    project(QStringLiteral("PHP"));
    // Kit and site both have javascript/ before the run, and both hold cep.js with different
    // content.
    writeFile(kit() + QStringLiteral("/javascript/colapsar.js"), "// kit");
    writeFile(kit() + QStringLiteral("/javascript/cep.js"), "// kit cep");
    writeFile(sitePath(QStringLiteral("javascript/cep.js")), "// da página");
    GenerationContext c = context();
    const SupportFilesWriter::Report report = SupportFilesWriter(c, Flavour::Php).write();
    // The folder still appears in copied although it already existed in the site.
    EXPECT_TRUE(report.copied.contains(QStringLiteral("javascript")))
        << report.copied.join(u',').toStdString();
    // colapsar.js, missing from the site, is added; cep.js keeps the page's own content.
    EXPECT_EQ(bytes(sitePath(QStringLiteral("javascript/colapsar.js"))), QByteArray("// kit"));
    EXPECT_EQ(bytes(sitePath(QStringLiteral("javascript/cep.js"))), QByteArray("// da página"));
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'\n').toStdString();
}

TEST_F(SharedFilesTest, AspSupportFilesAndTheirLandingPage)
{
    // The name holds & and í and the charset is padded with spaces, to check HTML escaping,
    // trimming and a non-UTF-8 index.html.
    project(QStringLiteral("ASP"), {{QStringLiteral("NOME"), QStringLiteral("Clínica & Cia")},
                                    {QStringLiteral("TIPOCHARSET"), QStringLiteral(" ISO-8859-1 ")}});
    GenerationContext c = context();
    const SupportFilesWriter::Report report = SupportFilesWriter(c, Flavour::Asp).write();
    EXPECT_TRUE(report.copied.contains(QStringLiteral("loginx.asp")));
    EXPECT_FALSE(report.copied.contains(QStringLiteral("loginx.php")));
    EXPECT_FALSE(report.copied.contains(QStringLiteral("tinymce")));
    const QByteArray index = bytes(sitePath(QStringLiteral("index.html")));
    // A page declared ISO-8859-1 must not begin with a UTF-8 byte-order mark.
    EXPECT_FALSE(index.startsWith("\xEF\xBB\xBF"));
    // Read as Latin-1 to match the single-byte encoding the page was written in.
    const QString text = QString::fromLatin1(index);
    // The ASP page links relatively (loginx.asp), while the PHP page in the next test uses root
    // paths such as /loginx.php.
    EXPECT_TRUE(text.contains(QStringLiteral("action=\"loginx.asp\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("<a href=\"reenviarsenha.asp\">Esqueci a senha</a>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<meta charset=\"ISO-8859-1\">")));
    EXPECT_TRUE(index.contains("<title>Cl\xEDnica &amp; Cia</title>")); // windows-1252 "í"
    // supportFiles is asked per flavour without a context, so the count of 26 does not depend on
    // the kit written above.
    EXPECT_EQ(SupportFilesWriter::supportFiles(Flavour::Asp).size(), 26);
    EXPECT_TRUE(SupportFilesWriter::supportFiles(Flavour::Php).contains(QStringLiteral("main.css")));
}

// The PHP site signs in through the kit's loginx.php, and its forgotten-password
// link leads to a page the PHP kit has.
TEST_F(SharedFilesTest, PhpLandingPagePostsToThePhpLogin)
{
    // indexText is static, so the page text is checked without a project or any file.
    const QString text =
        SupportFilesWriter::indexText(QStringLiteral("Loja"), QStringLiteral("UTF-8"), Flavour::Php);
    EXPECT_TRUE(text.contains(QStringLiteral("<form class=\"form-signin\" name=\"formsenha\" method=\"post\" "
                                             "action=\"/loginx.php\">")));
    EXPECT_FALSE(text.contains(QStringLiteral("loginx.asp")));
    EXPECT_TRUE(text.contains(QStringLiteral("<a href=\"/reenviarsenha.php\">Esqueci a senha</a>")));
    // No .asp link of any kind may appear in the PHP page.
    EXPECT_FALSE(text.contains(QStringLiteral(".asp")));
    // The version macro is joined to the heading by literal concatenation, so the title shows the
    // project name followed by it.
    for (const char *piece :
         {"<h1 class=\"h3\">Loja " PALOMIR_VERSION "</h1>", "name=\"email\"", "name=\"senha\"", "name=\"latitude\"", "name=\"longitude\"",
          "name=\"botao\" value=\"0\">Entrar", "Endereço de Email", "Esqueci a senha",
          "/assets/js/color-modes.js", "pulse 1.5s infinite ease-in-out"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(piece))) << piece;
}

// Values written into PHP literals come back exactly, whatever they hold.
TEST(ScriptLiteralTest, PhpLiteralsReadBackExactly)
{
    // Each value tests a PHP quoting rule: double quotes, $ and {$ interpolation, backslashes, a
    // newline and a closing ?> tag.
    const QStringList values{QStringLiteral("masterkey"),
                             QStringLiteral("a\"b"),
                             QStringLiteral("$senha"),
                             QStringLiteral("{$x}"),
                             QStringLiteral("c:\\dados\\banco.fdb"),
                             QStringLiteral("linha\nquebrada"),
                             QStringLiteral("aç\\\"$ ?> <?php")};
    QTemporaryFile script;
    ASSERT_TRUE(script.open());
    QByteArray code = "<?php\n";
    for (const QString &value : values)
        code += "echo " + ScriptLiteral::php(value).toUtf8() + ", \"\\0\";\n";
    script.write(code);
    script.close();
    QProcess php;
    php.start(QStringLiteral("php"), {script.fileName()});
    // Fails if php cannot be started or runs longer than 60 seconds.
    ASSERT_TRUE(php.waitForFinished(60000));
    QList<QByteArray> echoed = php.readAllStandardOutput().split('\0');
    // The trailing NUL leaves an empty last piece, dropped here.
    echoed.removeLast();
    // On a count mismatch, php's error output is printed to show the parse problem.
    ASSERT_EQ(echoed.size(), values.size()) << php.readAllStandardError().toStdString();
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(QString::fromUtf8(echoed.at(i)), values.at(i));
    // vbInside doubles each double quote, as VBScript expects inside a string literal.
    EXPECT_EQ(ScriptLiteral::vbInside(QStringLiteral("a\"b")), QStringLiteral("a\"\"b"));
}

TEST_F(SharedFilesTest, PhpConnectionHasOneBlockWhenTheImageDatabaseIsBlank)
{
    // A blank BANCOIMAGEM counts as no image database; the password holds a quote and $ to check
    // escaping in the emitted PHP.
    project(QStringLiteral("PHP"), {{QStringLiteral("BANCOIMAGEM"), QStringLiteral("   ")},
                                    {QStringLiteral("SENHA"), QStringLiteral("pa\"$s")}});
    GenerationContext c = context();
    ASSERT_TRUE(ConnectionWriter(c).GeraConexaoPHP());
    const QByteArray file = bytes(sitePath(QStringLiteral("conexao.php")));
    EXPECT_TRUE(file.startsWith("<?php")); // no byte-order mark before the code
    const QString text = QString::fromUtf8(file);
    // Only the main PDO connection is created, and the image-database variable must not appear.
    EXPECT_EQ(text.count(QStringLiteral("new PDO(")), 1);
    EXPECT_FALSE(text.contains(QStringLiteral("$pdopdoImagens")));
    // The quote and $ of the password come out backslash-escaped inside the double-quoted PHP
    // string.
    EXPECT_TRUE(text.contains(QStringLiteral(
        "$pdo = new PDO(\"firebird:dbname=/dados/Clinica.fdb;charset=UTF8\", \"SYSDBA\", \"pa\\\"\\$s\");")));
    EXPECT_TRUE(text.contains(QStringLiteral("die('Erro ao criar a conexão!$');")));
    EXPECT_TRUE(text.contains(QStringLiteral("echo 'Erro de conexão: ' . $e->getMessage();")));
    EXPECT_TRUE(text.contains(QStringLiteral("define('VERSAO_SITE', \"Palomir-9.9\");")));
    // phpLint must report nothing for the written file.
    EXPECT_EQ(phpLint(sitePath(QStringLiteral("conexao.php"))), QString());
}

TEST_F(SharedFilesTest, PhpConnectionWithAnImageDatabase)
{
    // The padded image path must be trimmed, and the ISO-8859-1 charset becomes WIN1252 in both
    // DSNs.
    project(QStringLiteral("PHP"), {{QStringLiteral("BANCOIMAGEM"), QStringLiteral(" /dados/Imagens.fdb ")},
                                    {QStringLiteral("TIPOCHARSET"), QStringLiteral("ISO-8859-1")}});
    GenerationContext c = context();
    ASSERT_TRUE(ConnectionWriter(c).GeraConexaoPHP());
    // Read as Latin-1 because the project's charset is ISO-8859-1.
    const QString text = QString::fromLatin1(bytes(sitePath(QStringLiteral("conexao.php"))));
    EXPECT_EQ(text.count(QStringLiteral("new PDO(")), 2);
    EXPECT_TRUE(text.contains(
        QStringLiteral("$pdopdoImagens = new PDO(\"firebird:dbname=/dados/Imagens.fdb;charset=WIN1252\", "
                       "\"SYSDBA\", \"masterkey\");")));
    // The image connection has its own catch with $e1 and its own message.
    EXPECT_TRUE(text.contains(QStringLiteral("} catch (PDOException $e1) {")));
    EXPECT_TRUE(
        text.contains(QStringLiteral("echo 'Erro de conexão Banco de Imagem: ' . $e1->getMessage();")));
    EXPECT_EQ(phpLint(sitePath(QStringLiteral("conexao.php"))), QString());
}

TEST_F(SharedFilesTest, AspConnectionSuffixAndEncodingFollowTheCharacterSet)
{
    struct Case
    {
        const char *charset;
        const char *suffix;
        QByteArray password; // as written
        bool mark;
    };
    // UTF-8 gives charSet=UTF-8, while both ISO-8859-1 and ISO-8859-15 give ISO8859_1.
    const Case cases[] = {
        {"UTF-8", ";charSet=UTF-8;\")",
         "sen\xC3\xA7"
         "a",
         true},
        {"ISO-8859-1", ";charSet=ISO8859_1;\")",
         "sen\xE7"
         "a",
         false},
        {"ISO-8859-15", ";charSet=ISO8859_1;\")",
         "sen\xE7"
         "a",
         false},
    };
    // aspText works from a bare ProjectSnapshot, so each charset is checked without a database;
    // the expected DBNAME shows the server path lower-cased.
    for (const Case &c : cases) {
        ProjectSnapshot p;
        p.usuario = QStringLiteral("SYSDBA");
        p.senha = QStringLiteral("sença");
        p.banco = QStringLiteral("Servidor:C:\\Dados\\CLINICA.FDB");
        p.tipoCharset = QString::fromLatin1(c.charset);
        const QString text = ConnectionWriter::aspText(p);
        EXPECT_TRUE(
            text.contains(QStringLiteral("\tstrConexao.Open(\"DRIVER=Firebird/InterBase(r) driver;UID=SYSDBA;"
                                         "PWD=sença;DBNAME=servidor:c:\\dados\\clinica.fdb") +
                          QString::fromLatin1(c.suffix)))
            << c.charset;
    }
    // Written to disk under ISO-8859-15, the password's ç becomes a single byte rather than two
    // UTF-8 bytes.
    project(QStringLiteral("ASP"), {{QStringLiteral("TIPOCHARSET"), QStringLiteral("ISO-8859-15")},
                                    {QStringLiteral("SENHA"), QStringLiteral("sença")}});
    GenerationContext c = context();
    ASSERT_TRUE(ConnectionWriter(c).GeraConexaoASP());
    const QByteArray file = bytes(sitePath(QStringLiteral("conexao.asp")));
    // The file uses CRLF line endings and encloses the connection between On Error Resume Next and
    // On Error GoTo 0.
    EXPECT_TRUE(file.startsWith("<%\r\n    Err.Clear\r\n\tOn Error Resume Next\r\n"));
    EXPECT_TRUE(file.contains("PWD=sen\xE7"
                              "a;"));
    EXPECT_TRUE(file.contains(";charSet=ISO8859_1;\")"));
    EXPECT_TRUE(file.endsWith("\tOn Error GoTo 0\r\n\t%>\r\n"));
}

TEST_F(SharedFilesTest, AllowListNamesTheSitesTablesWithKeyAndRoutine)
{
    const int projeto = addProject(QStringLiteral("PHP"));
    // CONTROLEACESSO, quotes included, becomes the routine for this page; Agenda has none and gets
    // Cadastro de followed by its page name.
    const int clientes =
        addPage(projeto, QStringLiteral("Clientes"), QStringLiteral("Banco de Dados"),
                {{QStringLiteral("CONTROLEACESSO"), QStringLiteral("Cadastro de 'Clientes'")}});
    // Lower-case block name; its CHAVEPRIMARIA field makes CODIGO the key.
    const int bloco = addBlock(projeto, clientes, QStringLiteral("clientes"));
    addField(projeto, clientes, bloco, QStringLiteral("CODIGO"),
             {{QStringLiteral("CHAVEPRIMARIA"), QStringLiteral("S")}});
    addBlock(projeto, clientes, QStringLiteral("CONTATOS"), QStringLiteral("D"));
    // ATIVO N marks this block inactive; it and NOME ESTRANHO must not appear in the list.
    addBlock(projeto, clientes, QStringLiteral("ANTIGA"), QStringLiteral("D"),
             {{QStringLiteral("ATIVO"), QStringLiteral("N")}});
    addBlock(projeto, clientes, QStringLiteral("NOME ESTRANHO"), QStringLiteral("D"));
    const int agenda = addPage(projeto, QStringLiteral("Agenda"), QStringLiteral("Banco de Dados"));
    addBlock(projeto, agenda, QStringLiteral("CONTATOS"), QStringLiteral("M"));
    openProject(projeto);
    GenerationContext c = context();
    ASSERT_TRUE(SiteTablesWriter(c).write());

    const QString path = sitePath(QStringLiteral("tabelas_site.php"));
    // Linted first, so a syntax error shows as a lint message rather than a confusing output
    // mismatch.
    EXPECT_EQ(phpLint(path), QString());
    QProcess php;
    // Includes the generated file, which must return an array keyed by table, and prints
    // table|chave|rotina per entry, checking the file's real value rather than its text.
    php.start(QStringLiteral("php"), {QStringLiteral("-r"),
                                      QStringLiteral("foreach (include $argv[1] as $t => $e) echo $t, '|', "
                                                     "$e['chave'], '|', $e['rotina'], \"\\n\";"),
                                      path});
    ASSERT_TRUE(php.waitForFinished(60000));
    // Exactly two entries: CONTATOS once, with Agenda's routine and key ID since no key field is
    // marked, then CLIENTES upper-cased with CODIGO.
    EXPECT_EQ(QString::fromUtf8(php.readAllStandardOutput()),
              QStringLiteral("CONTATOS|ID|Cadastro de Agenda\nCLIENTES|CODIGO|Cadastro de 'Clientes'\n"));
}

TEST_F(SharedFilesTest, FunctionPageWritesTheClassicSupportFiles)
{
    // The padded USUARIO must appear trimmed as UID=SYSDBA in common.asp.
    project(QStringLiteral("ASP"), {{QStringLiteral("USUARIO"), QStringLiteral("  SYSDBA  ")}});
    writeFile(kit() + QStringLiteral("/figuras/cadeado.jpg"), "jpg");
    // An empty registry, so the driver runs without page generators and writes only shared files.
    GeneratorRegistry none;
    GenerationDriver driver(*dados, surface, none, {}, kit());
    ASSERT_EQ(driver.BitBtn12Click(), GenerationDriver::Outcome::Done);
    // Shown tab names do not always match file names: Hearder.css and templateasp.asp are shown
    // while Header.css and TemplateObj.asp are written.
    for (const char *tab : {"adovbs.inc", "Default.css", "Hearder.css", "templateasp.asp", "mask.js"})
        EXPECT_TRUE(surface.shown.contains(QString::fromLatin1(tab))) << tab;
    for (const char *file :
         {"adovbs.inc", "Default.css", "Header.css", "TemplateObj.asp", "common.asp", "global.asp"})
        EXPECT_TRUE(QFile::exists(sitePath(QString::fromLatin1(file)))) << file;
    // The figure added to the kit's figuras folder is copied byte for byte.
    EXPECT_EQ(bytes(sitePath(QStringLiteral("figuras/cadeado.jpg"))), QByteArray("jpg"));

    const QString common = QString::fromLatin1(bytes(sitePath(QStringLiteral("common.asp"))));
    // common.asp must begin by including adovbs.inc and TemplateObj.asp, in that order, before its
    // script block.
    EXPECT_TRUE(common.startsWith(
        QStringLiteral("<!-- #INCLUDE FILE=\"adovbs.inc\" -->\r\n<!-- #INCLUDE FILE=\"TemplateObj.asp\" "
                       "-->\r\n<%\r\n")));
    EXPECT_TRUE(
        common.contains(QStringLiteral("strConexao.Open(\"DRIVER=Firebird/InterBase(r) driver;UID=SYSDBA;"
                                       "PWD=masterkey;DBNAME=/dados/Clinica.fdb;\")")));
    for (const char *routine : {"sub openrs( rs, sql)",
                                "sub openStaticRS( rs, sql )",
                                "function ToHTML",
                                "function ToURL",
                                "function GetValueHTML",
                                "function GetValue(",
                                "function GetParam",
                                "function ToSQL",
                                "function DLookUp",
                                "function getCheckBoxValue",
                                "function getValFromLOV",
                                "function ProcessError",
                                "sub CheckSecurity(iLevel)",
                                "' GlobalFuncs begin",
                                "sub sendemails",
                                "sub sendemail(",
                                "function getConfig",
                                "function ToNum",
                                "function FormataDataUpdate",
                                "function BinaryToString"})
        EXPECT_TRUE(common.contains(QString::fromLatin1(routine))) << routine;
    EXPECT_TRUE(common.endsWith(QStringLiteral("%>\r\n")));
    const QString templateEngine = QString::fromLatin1(bytes(sitePath(QStringLiteral("TemplateObj.asp"))));
    for (const char *routine :
         {"' Filename:TemplateObj.asp", "Sub SetBlock", "Sub LoadTemplate", "Sub UnloadTemplate",
          "Function GetVar", "Sub SetVar", "Sub Parse", "Function PrintVar", "Sub ProceedTpl",
          "Function getNextPattern", "Function getBlock", "Function replaceBlock", "Function NextDBlockName",
          "Sub PrintAll", "DBlocks", "ParsedBlocks", "&#123;", "&#125;"})
        EXPECT_TRUE(templateEngine.contains(QString::fromLatin1(routine))) << routine;
    // global.asp is compared whole, CRLF endings and indentation included.
    EXPECT_EQ(
        QString::fromLatin1(bytes(sitePath(QStringLiteral("global.asp")))),
        QStringLiteral(
            "<%\r\n    set strConexao = CreateObject(\"ADODB.Connection\")\r\n    strConexao.Open(\"DRIVER="
            "Firebird/InterBase(r) driver;UID=SYSDBA;PWD=masterkey;DBNAME=/dados/Clinica.fdb;\")\r\n    "
            "Set rs = Server.CreateObject( \"ADODB.Recordset\" )\r\n%>\r\n"));
    EXPECT_TRUE(QString::fromLatin1(bytes(sitePath(QStringLiteral("adovbs.inc"))))
                    .contains(QStringLiteral("'---- CursorTypeEnum Valores ----")));
}

TEST_F(SharedFilesTest, FigureFolderThatCannotBeMadeEndsTheCommand)
{
    // A plain file where the figuras folder should go makes PreparaFigura throw GenerationError.
    writeFile(sitePath(QStringLiteral("figuras")), "um arquivo comum");
    EXPECT_THROW(
        PreparaFigura(site(), kit(), QStringLiteral("chave.jpg"), QString(), QStringLiteral("figuras")),
        GenerationError);
    // An existing figure is kept; one the source lacks is no error.
    writeFile(sitePath(QStringLiteral("imagens/chave.jpg")), "antiga");
    writeFile(folder.filePath(QStringLiteral("origem/chave.jpg")), "nova");
    // An existing target is kept even when the source folder has a newer copy, and entrar.jpg,
    // found in neither place, raises no error.
    PreparaFigura(site(), kit(), QStringLiteral("chave.jpg"), folder.filePath(QStringLiteral("origem")),
                  QStringLiteral("imagens"));
    PreparaFigura(site(), kit(), QStringLiteral("entrar.jpg"), QString(), QStringLiteral("imagens"));
    EXPECT_EQ(bytes(sitePath(QStringLiteral("imagens/chave.jpg"))), QByteArray("antiga"));
    EXPECT_FALSE(QFile::exists(sitePath(QStringLiteral("imagens/entrar.jpg"))));
}

TEST_F(SharedFilesTest, WapProjectGetsTheWmlFooter)
{
    project(QStringLiteral("WAP"));
    // css and wap are made beforehand; the run writes wap/footer.wml and css/footer.css into them.
    QDir().mkpath(sitePath(QStringLiteral("css")));
    QDir().mkpath(sitePath(QStringLiteral("wap")));
    GeneratorRegistry none;
    GenerationDriver driver(*dados, surface, none, {}, kit());
    ASSERT_EQ(driver.BotaoGerarPaginasClick(), GenerationDriver::Outcome::Done);
    EXPECT_TRUE(QFile::exists(sitePath(QStringLiteral("wap/footer.wml"))));
    // A WAP project gets footer.wml and no footer.html.
    EXPECT_FALSE(QFile::exists(sitePath(QStringLiteral("footer.html"))));
    EXPECT_TRUE(utf8(sitePath(QStringLiteral("wap/footer.wml")))
                    .contains(QStringLiteral("<card id=\"footer\" title=\"Rodape\">")));
    // The Footer.asp tab is only shown on the surface, and must parse the FormFooter block.
    EXPECT_TRUE(surface.shown.value(QStringLiteral("Footer.asp"))
                    .contains(QStringLiteral("Parse \"FormFooter\", False")));
    const QString showme = utf8(sitePath(QStringLiteral("showme.asp")));
    EXPECT_TRUE(showme.startsWith(
        QStringLiteral("<%@ LANGUAGE=\"VBSCRIPT\" %>\r\n<%\r\n   Response.Expires = 0\r\n")));
    EXPECT_TRUE(showme.contains(
        QStringLiteral("DRIVER=Firebird/InterBase(r) driver; UID=SYSDBA; PWD=masterkey; DBNAME= "
                       "/dados/Clinica.fdb;\" )")));
    EXPECT_TRUE(showme.contains(QStringLiteral("   Response.BinaryWrite rs( xCampo )")));
    // footer.css must equal the static text FooterWriter returns.
    EXPECT_EQ(utf8(sitePath(QStringLiteral("css/footer.css"))), FooterWriter::footerCssText());
}

// Every PHP file a whole build writes for a project without page generators
// (connection, allow-list, menus, and the copied kit files) passes php -l.
TEST_F(SharedFilesTest, EveryPhpFileOfAWholeBuildPassesTheLinter)
{
    // The password mixes an apostrophe, a double quote, $ and a backslash, so every quoting path
    // in the PHP output is exercised.
    const int projeto =
        addProject(QStringLiteral("PHP"), {{QStringLiteral("MENULATERAL"), QStringLiteral("S")},
                                           {QStringLiteral("SENHA"), QStringLiteral("x'\"$y\\")}});
    addSystem(projeto, 1, QStringLiteral("Principal"));
    // The menu's PROGRAMACAOPHP opens a brace it does not close; menu1.php must still pass the
    // linter with it.
    insert(QStringLiteral("MENU"),
           {{QStringLiteral("PROJETO"), projeto},
            {QStringLiteral("SISTEMA"), 1},
            {QStringLiteral("ITEM"), QStringLiteral("Clientes")},
            {QStringLiteral("HORIZONTAL"), 0},
            {QStringLiteral("VERTICAL"), 1},
            {QStringLiteral("ATIVO"), QStringLiteral("S")},
            {QStringLiteral("SUBMENU"), QStringLiteral("N")},
            {QStringLiteral("HTTP"), QStringLiteral("/cadastros/clientes/clientes.php")},
            {QStringLiteral("DESCRICAO"), QStringLiteral("Clientes")},
            {QStringLiteral("PROGRAMACAOPHP"), QStringLiteral("if ($usuario == 1) {")}});
    insert(QStringLiteral("MENULATERAL"), {{QStringLiteral("PROJETO"), projeto},
                                           {QStringLiteral("SISTEMA"), 1},
                                           {QStringLiteral("ITEM"), 1},
                                           {QStringLiteral("ATIVO"), QStringLiteral("S")},
                                           {QStringLiteral("LINK"), QStringLiteral("/agenda.php")},
                                           {QStringLiteral("DESCRICAO"), QStringLiteral("Agenda")}});
    addPage(projeto, QStringLiteral("Clientes"), QStringLiteral("Banco de Dados"));
    openProject(projeto);
    GeneratorRegistry none;
    GenerationDriver driver(*dados, surface, none, {}, kit());
    ASSERT_EQ(driver.BotaoGerarTudoClick(), GenerationDriver::Outcome::Done);
    int linted = 0;
    // Walks every .php file under the site, subfolders included, linting each one.
    QDirIterator it(site(), {QStringLiteral("*.php")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        EXPECT_EQ(phpLint(path), QString()) << path.toStdString();
        ++linted;
    }
    for (const char *file :
         {"conexao.php", "tabelas_site.php", "menu1.php", "menu_horizontal1.php", "menu_lateral1.php"})
        EXPECT_TRUE(QFile::exists(sitePath(QString::fromLatin1(file)))) << file;
    // At least eight files must have been linted, so an empty or misplaced site cannot pass by
    // linting nothing.
    EXPECT_GE(linted, 8);
}

} // namespace
