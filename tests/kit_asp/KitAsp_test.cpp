// The ASP twins of the site kit's support pages (kit/asp). No ASP host runs
// here, so what is checked is their text: well-formed VBScript, no request
// value concatenated into SQL, includes that resolve, the PHP contract's
// functions with the same parameters, and every kit name, include, page and
// session value that the generated ASP pages use.

#include "KitAspFiles.h"

#include "generation/FormPages.h"

#include "generation/GenerationDriver.h"
#include "generation/GeneratorRegistry.h"
#include "generation/InstallationFolder.h"
#include "generation/SiteTablesWriter.h"
#include "generation/SupportFilesWriter.h"

#include <QDirIterator>
#include <QMessageAuthenticationCode>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

using namespace KitAspFiles;

// Functions of the PHP site library that generated pages may call, with
// their parameter names.
QMap<QString, QStringList> phpContract()
{
    QMap<QString, QStringList> functions;
    static const QRegularExpression function(QStringLiteral("^\\s*function\\s+([A-Za-z_]\\w*)\\s*\\(([^)]*)\\)"),
                                             QRegularExpression::MultilineOption);
    QDirIterator it(kitFolder(), {QStringLiteral("*.php")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.contains(QLatin1String("/node_modules/")) || path.contains(QLatin1String("/tests/")) ||
            path.contains(QLatin1String("/tools/")))
            continue;
        QRegularExpressionMatchIterator m = function.globalMatch(QString::fromUtf8(readBytes(path)));
        while (m.hasNext()) {
            const QRegularExpressionMatch f = m.next();
            if (f.captured(1).startsWith(QLatin1String("kit_")))
                continue;
            QStringList parameters;
            static const QRegularExpression name(QStringLiteral("\\$(\\w+)"));
            for (const QString &p : f.captured(2).split(u',', Qt::SkipEmptyParts))
                parameters << name.match(p).captured(1);
            functions.insert(f.captured(1), parameters);
        }
    }
    return functions;
}

// The chart drawing has its twin in each of graphpie.asp, graphbarras.asp and
// graphlinha.asp (a page includes one of them), not in funcoes.asp.
const QStringList kChartFiles{QStringLiteral("graphpie.asp"), QStringLiteral("graphbarras.asp"),
                              QStringLiteral("graphlinha.asp")};

} // namespace

// The reader finds each kind of fault it is meant to find, and none in the
// sound forms next to them.
TEST(KitAspChecks, SeededFaultsAreFound)
{
    struct Case
    {
        const char *what;
        const char *text;
        bool structureFault;
        bool sqlFault;
    };
    const Case cases[] = {
        {"balanced blocks", "<%\nIf a Then\n  b = 1\nElse\n  b = 2\nEnd If\nFunction F(x)\n  F = x\nEnd Function\n%>",
         false, false},
        {"If without End If", "<%\nIf a Then\n  b = 1\n%>", true, false},
        {"End If closing a For", "<%\nFor i = 1 To 3\nEnd If\n%>", true, false},
        {"Function without End", "<%\nFunction F(x)\n  F = x\n%>", true, false},
        {"procedure inside a block", "<%\nIf a Then\nSub S()\nEnd Sub\nEnd If\n%>", true, false},
        {"single-line If needs no End If", "<%\nIf a Then b = 1 : c = 2\n%>", false, false},
        {"blocks across script blocks", "<% If a Then %>x<% Else %>y<% End If %>", false, false},
        {"Exit Function outside a Function", "<%\nExit Function\n%>", true, false},
        {"Select with Case", "<%\nSelect Case x\n  Case 1: y = 2\n  Case Else\nEnd Select\n%>", false, false},
        {"request value concatenated", "<%\nsql = \"SELECT * FROM T WHERE ID = \" & Request(\"id\")\n%>", false,
         true},
        {"query string concatenated", "<%\nKitComando(\"DELETE FROM T WHERE N = '\" & Request.QueryString(\"n\") & \"'\", Array())\n%>",
         false, true},
        {"tainted variable concatenated",
         "<%\nt = Trim(Request.Form(\"t\"))\nnome = UCase(t)\nsql = \"SELECT ID FROM \" & nome\n%>", false, true},
        {"tainted variable in a later piece", "<%\nc = Request.Form(\"c\")\nsql = sql & \" WHERE \" & c & \" = 1\"\n%>",
         false, true},
        {"request value as a parameter",
         "<%\nemail = LCase(Request.Form(\"email\"))\nSet rs = KitComando(\"SELECT ID FROM USUARIOS WHERE EMAIL = ?\", Array(email)).Execute\n%>",
         false, false},
        {"allow-listed table name",
         "<%\nSet alvo = KitTabelaPermitida(Request.Form(\"tabela\"))\nsql = \"DELETE FROM \" & alvo(\"tabela\") & \" WHERE ID = ?\"\n%>",
         false, false},
        {"SQL run on the connection", "<%\nSet rs = strConexao.Execute(\"SELECT 1 FROM T WHERE A = \" & a)\n%>", false,
         true},
        {"a text that is no SQL", "<%\nmsg = \"Erro: \" & Request.Form(\"x\")\n%>", false, false},
    };
    for (const Case &c : cases) {
        const VbScriptSource source(QString::fromLatin1(c.text));
        EXPECT_EQ(!source.structureFault().isEmpty(), c.structureFault)
            << c.what << ": " << source.structureFault().toStdString();
        EXPECT_EQ(!source.sqlFaults().isEmpty(), c.sqlFault) << c.what << ": " << source.sqlFaults().join(u'\n').toStdString();
    }

    // Markers and values of a command must agree.
    const VbScriptSource commands(QStringLiteral(
        "<%\nSet a = KitComando(\"SELECT A FROM T WHERE B = ? AND C = \" & x & \" AND D = ?\", Array(1, F(2, 3)))\n"
        "Set b = KitComando(\"UPDATE T SET A = ? WHERE B = ?\", Array(1))\n"
        "Set c = KitComando(\"SELECT 1 FROM T\", Array())\n"
        "Set d = KitComando(sql, valores)\n%>"));
    const QStringList countFaults = commands.parameterCountFaults(QStringLiteral("KitComando"));
    ASSERT_EQ(countFaults.size(), 1) << countFaults.join(u'\n').toStdString();
    EXPECT_TRUE(countFaults.first().startsWith(QLatin1String("line 3: 2 markers, 1 values")));

    // A name declared on page level by two included files stops the page.
    const VbScriptSource a(QStringLiteral("<%\nDim x, y\nFunction F()\nEnd Function\n%>"));
    const VbScriptSource b(QStringLiteral("<%\nDim z\nSub f()\nEnd Sub\n%>"));
    EXPECT_EQ(duplicates({{QStringLiteral("a"), a}, {QStringLiteral("b"), b}}),
              QStringList{QStringLiteral("f (a and b)")});
    const VbScriptSource reader(QStringLiteral("<!--#include virtual=\"/x.asp\"-->\n<%\n' Requer da pagina: acesso, atitude\n%>"));
    EXPECT_EQ(reader.includes(), QStringList{QStringLiteral("/x.asp")});
    EXPECT_EQ(reader.needs(), (QStringList{QStringLiteral("acesso"), QStringLiteral("atitude")}));
}

// Every twin: closed blocks, SQL only with parameters, plain ASCII (the same
// file serves UTF-8 and windows-1252 sites), includes that resolve, and no
// page-level name twice in a file together with what it includes.
TEST(KitAspFiles, EveryTwinIsWellFormed)
{
    const QMap<QString, QString> kit = kitFiles();
    ASSERT_FALSE(kit.isEmpty());
    for (auto it = kit.begin(); it != kit.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const VbScriptSource source(it.value());
        EXPECT_EQ(source.structureFault(), QString());
        EXPECT_EQ(source.sqlFaults(), QStringList());
        EXPECT_EQ(source.parameterCountFaults(QStringLiteral("KitComando")), QStringList());
        EXPECT_EQ(source.parameterCountFaults(QStringLiteral("KitValorUnico")), QStringList());
        const QByteArray bytes = readBytes(it.key().startsWith(QLatin1String("lib/")) ? kitFolder() + u'/' + it.key()
                                                                                       : aspFolder() + u'/' + it.key());
        for (qsizetype i = 0; i < bytes.size(); ++i)
            ASSERT_LT(static_cast<unsigned char>(bytes.at(i)), 0x80u) << "byte " << i << " is not ASCII";
        QList<QPair<QString, VbScriptSource>> parts;
        for (const QString &include : source.includes()) {
            const QString where = resolve(include, kit, kGeneratedIncludes);
            EXPECT_FALSE(where.isEmpty()) << include.toStdString();
            if (where == QLatin1String("kit"))
                parts << qMakePair(include, VbScriptSource(kit.value(sitePath(include))));
        }
        parts << qMakePair(it.key(), source);
        EXPECT_EQ(duplicates(parts), QStringList());
    }
}

// The PHP library's functions that pages call have ASP twins in funcoes.asp
// (grafico in each chart file) with the same parameters, in the same order.
TEST(KitAspFiles, PhpContractFunctionsHaveTwinsWithTheSameParameters)
{
    const QMap<QString, QStringList> php = phpContract();
    ASSERT_TRUE(php.contains(QStringLiteral("campopuro")));
    ASSERT_TRUE(php.contains(QStringLiteral("filtrobancounico")));
    const QMap<QString, QString> kit = kitFiles();
    for (auto it = php.begin(); it != php.end(); ++it) {
        const QStringList files = it.key() == QLatin1String("grafico") ? kChartFiles : QStringList{QStringLiteral("funcoes.asp")};
        for (const QString &file : files) {
            SCOPED_TRACE(file.toStdString());
            const VbScriptSource source(kit.value(file));
            const VbScriptSource::Procedure *twin = source.procedure(it.key());
            ASSERT_NE(twin, nullptr) << it.key().toStdString();
            EXPECT_EQ(twin->name, it.key()) << "spelled as in PHP";
            QStringList phpNames;
            for (const QString &p : it.value())
                phpNames << p.toLower();
            QStringList aspNames;
            for (const QString &p : twin->parameters)
                aspNames << p.toLower();
            EXPECT_EQ(aspNames, phpNames) << it.key().toStdString();
        }
    }
}

// The ASP kit reads the allow-list the generator writes for PHP
// (tabelas_site.php) with a regular expression: every entry the writer
// makes is read back whole, accents and escaped characters included.
TEST(KitAspFiles, AllowListReaderTakesEveryEntryTheWriterMakes)
{
    const VbScriptSource funcoes(kitFiles().value(QStringLiteral("funcoes.asp")));
    QString pattern;
    for (const VbScriptSource::Statement &s : funcoes.statements())
        for (const QString &literal : s.literals)
            if (literal.contains(QLatin1String("'chave'")))
                pattern = literal;
    ASSERT_FALSE(pattern.isEmpty());
    const QRegularExpression entry(pattern, QRegularExpression::MultilineOption);
    ASSERT_TRUE(entry.isValid()) << entry.errorString().toStdString();
    const QList<SiteTablesWriter::Entry> entries{
        {QStringLiteral("CLIENTES"), QStringLiteral("ID"), QStringLiteral("Cadastro de Clientes")},
        {QStringLiteral("ITENS_PEDIDO"), QStringLiteral("CODIGO"), QStringLiteral("Pedidos \"Balcão\" $1 \\ fim")},
        {QStringLiteral("EMPRESAS"), QStringLiteral("ID"), QString()},
    };
    QString text = SiteTablesWriter::text(entries);
    text.remove(u'\r');
    QList<SiteTablesWriter::Entry> read;
    auto unescape = [](const QString &literal) {
        QString plain;
        for (qsizetype i = 0; i < literal.size(); ++i)
            plain += (literal.at(i) == u'\\' && i + 1 < literal.size()) ? literal.at(++i) : literal.at(i);
        return plain;
    };
    QRegularExpressionMatchIterator it = entry.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        read << SiteTablesWriter::Entry{m.captured(1), m.captured(2), unescape(m.captured(3))};
    }
    ASSERT_EQ(read.size(), entries.size()) << text.toStdString();
    for (int i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(read.at(i).tabela, entries.at(i).tabela);
        EXPECT_EQ(read.at(i).chave, entries.at(i).chave);
        EXPECT_EQ(read.at(i).rotina, entries.at(i).rotina);
    }
}

// The password tool writes the PBKDF2-SHA256 hashes that the ASP sign-in
// checks; the hash is recomputed here independently of PHP.
TEST(KitAspFiles, PasswordToolWritesPbkdf2HashesOfThePassword)
{
    auto pbkdf2 = [](const QByteArray &password, const QByteArray &salt, int iterations) {
        QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
        mac.addData(salt + QByteArray::fromHex("00000001"));
        QByteArray u = mac.result();
        QByteArray t = u;
        for (int i = 1; i < iterations; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (int k = 0; k < t.size(); ++k)
                t[k] = char(t.at(k) ^ u.at(k));
        }
        return t;
    };
    // The published PBKDF2-HMAC-SHA256 vector (first 32 bytes).
    ASSERT_EQ(pbkdf2("passwd", "salt", 1).toHex(),
              QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"));

    auto run = [](const QStringList &arguments, const QByteArray &input, QByteArray *output) {
        QProcess php;
        php.start(QStringLiteral("php"), QStringList{kitFolder() + QStringLiteral("/tools/senha_asp.php")} + arguments);
        php.write(input);
        php.closeWriteChannel();
        php.waitForFinished(60000);
        *output = php.readAllStandardOutput().trimmed();
        return php.exitCode();
    };
    QByteArray hash;
    const QByteArray password = "Senha com ç e $";
    ASSERT_EQ(run({QStringLiteral("1500")}, password, &hash), 0);
    const QList<QByteArray> parts = hash.split('$');
    ASSERT_EQ(parts.size(), 5) << hash.constData();
    EXPECT_EQ(parts.at(0), QByteArray());
    EXPECT_EQ(parts.at(1), QByteArray("pbkdf2-sha256"));
    EXPECT_EQ(parts.at(2), QByteArray("1500"));
    const QByteArray salt = QByteArray::fromBase64(parts.at(3));
    EXPECT_EQ(salt.size(), 16);
    EXPECT_EQ(QByteArray::fromBase64(parts.at(4)), pbkdf2(password, salt, 1500));
    // The USUARIOS table takes only texts that start with "$".
    EXPECT_TRUE(hash.startsWith('$'));

    QByteArray other;
    ASSERT_EQ(run({QStringLiteral("1500")}, password, &other), 0);
    EXPECT_NE(other, hash) << "every hash has its own salt";
    for (const char *bad : {"999", "abc", "10000000"})
        EXPECT_EQ(run({QString::fromLatin1(bad)}, password, &other), 2) << bad;
    EXPECT_EQ(run({}, QByteArray(), &other), 2) << "empty password";
}

// The generated ASP pages of a project, with the kit beside them.
class KitAspSite : public FormPages
{
  protected:
    struct ReportPage
    {
        int pagina;
        bool mainCommand; // written by the main-page command, else by the record-form command
    };

    // The printable pages of an ASP project over the clinic: a report with
    // every filter kind, a chart, a master-detail report, a record sheet with
    // its detail list and a wristband label.
    QList<ReportPage> reportPages()
    {
        const QList<QVariantMap> attendance{
            key(),
            f(QStringLiteral("DATA"), QStringLiteral("Data"), QStringLiteral("DATA"), {{QStringLiteral("PESQUISA"), QStringLiteral("D")}}),
            lookup(QStringLiteral("PACIENTE"), QStringLiteral("Paciente"), QStringLiteral("PACIENTE"),
                   {{QStringLiteral("PESQUISA"), QStringLiteral("U")}}),
            lookup(QStringLiteral("PROFISSIONAL"), QStringLiteral("Profissional"), QStringLiteral("PROFISSIONAL"),
                   {{QStringLiteral("PESQUISA"), QStringLiteral("M")}, {QStringLiteral("LINHA"), 2}}),
            f(QStringLiteral("SITUACAO"), QStringLiteral("Situação"), QStringLiteral("TEXTO"),
              {{QStringLiteral("PESQUISA"), QStringLiteral("T")}, {QStringLiteral("LINHA"), 2}}),
            f(QStringLiteral("RETORNO"), QStringLiteral("Retorno"), QStringLiteral("ONOFF"),
              {{QStringLiteral("PESQUISA"), QStringLiteral("O")}, {QStringLiteral("LINHA"), 3}}),
            f(QStringLiteral("CONVENIO"), QStringLiteral("Convênio"), QStringLiteral("INTEIRO"),
              {{QStringLiteral("PESQUISA"), QStringLiteral("S")}, {QStringLiteral("TABELAORIGEM"), QStringLiteral("CONVENIO")},
               {QStringLiteral("LINHA"), 3}}),
            f(QStringLiteral("TOTAL"), QStringLiteral("Total"), QStringLiteral("DINHEIRO"),
              {{QStringLiteral("FUNCAO"), QStringLiteral("SOMA")}, {QStringLiteral("QUANTDECIMAL"), 2},
               {QStringLiteral("PESQUISA"), QStringLiteral("I")}, {QStringLiteral("LINHA"), 4}})};
        auto printable = [&](const QString &kind, const QString &file, const QString &table, const QList<QVariantMap> &rows,
                             QVariantMap pageMore = {}, const QVariantMap &blockMore = {}) {
            pageMore.insert(QStringLiteral("TIPO"), kind);
            pageMore.insert(QStringLiteral("LINGUAGEM"), QStringLiteral("ASP"));
            const int pagina = page(QStringLiteral("Impresso ") + file, file, table, pageMore);
            fields(pagina, block(pagina, table, QStringLiteral("M"), blockMore), rows);
            return pagina;
        };
        const QList<QVariantMap> items{
            key(), f(QStringLiteral("ATENDIMENTO"), QStringLiteral("Atendimento"), QStringLiteral("INTEIRO"),
                     {{QStringLiteral("LIGACAO"), QStringLiteral("ID")}, {QStringLiteral("MARCADO"), QStringLiteral("N")}}),
            lookup(QStringLiteral("PROCEDIMENTO"), QStringLiteral("Procedimento"), QStringLiteral("PROCEDIMENTOS")),
            f(QStringLiteral("VALORTOTAL"), QStringLiteral("Valor"), QStringLiteral("DINHEIRO"))};
        auto withItems = [&](int pagina) {
            fields(pagina, block(pagina, QStringLiteral("ATENDIMENTO_ITENS"), QStringLiteral("D"), {{QStringLiteral("ORDEM"), 2}}),
                   items);
            return pagina;
        };
        return {
            {printable(QStringLiteral("Relatório"), QStringLiteral("relatend"), QStringLiteral("ATENDIMENTOS"), attendance), true},
            {printable(QStringLiteral("Grafico"), QStringLiteral("grafatend"), QStringLiteral("ATENDIMENTOS"), attendance,
                       {{QStringLiteral("TIPOGRAFICO"), QStringLiteral("Barras")}},
                       {{QStringLiteral("GRAPH_LABEL"), QStringLiteral("SITUACAO")}, {QStringLiteral("GRAPH_VALOR"), QStringLiteral("TOTAL")}}),
             true},
            {withItems(printable(QStringLiteral("Relatório MD"), QStringLiteral("mdatend"), QStringLiteral("ATENDIMENTOS"), attendance)),
             false},
            {withItems(printable(QStringLiteral("Ficha (Banco de Dados)"), QStringLiteral("fichaatend"), QStringLiteral("ATENDIMENTOS"),
                                 attendance)),
             true},
            {printable(QStringLiteral("Etiqueta"), QStringLiteral("pulseira"), QStringLiteral("PACIENTE"),
                       {key(), f(QStringLiteral("NOME"), QStringLiteral("Nome"), QStringLiteral("TEXTO"), {{QStringLiteral("LINHA"), 1}}),
                        f(QStringLiteral("DATANASCIMENTO"), QStringLiteral("Nascimento"), QStringLiteral("DATA"),
                          {{QStringLiteral("LINHA"), 2}})}),
             false},
        };
    }

    // Every ASP file the generators write for the attendance page (listing,
    // listing data, record form, save endpoints, AI endpoint), the menus and
    // the printable pages, by path below the site folder.
    QMap<QString, QString> generateSite()
    {
        project({{QStringLiteral("TIPO"), QStringLiteral("ASP")}, {QStringLiteral("MENULATERAL"), QStringLiteral("S")}});
        const int pagina = attendancePage();
        // The page's own language picks the listing's flavour.
        execute(QStringLiteral("UPDATE PAGINAS SET LINGUAGEM = 'ASP' WHERE INDICE = :INDICE"),
                {{QStringLiteral("INDICE"), pagina}});
        select(pagina);
        GeneratorRegistry registry;
        registerStandardGenerators(registry);
        GenerationDriver driver(*dados, surface, registry);
        EXPECT_EQ(driver.BotaoConsultaSQLClick(), GenerationDriver::Outcome::Done);
        EXPECT_EQ(driver.BitBtn13Click(), GenerationDriver::Outcome::Done);
        EXPECT_EQ(driver.BotaoDadosClick(), GenerationDriver::Outcome::Done);
        EXPECT_EQ(driver.GerarPaginaMenuClick(), GenerationDriver::Outcome::Done);
        // The printable pages, each through the command that writes it.
        for (const ReportPage &report : reportPages()) {
            select(report.pagina);
            EXPECT_EQ(report.mainCommand ? driver.BotaoConsultaSQLClick() : driver.BitBtn13Click(),
                      GenerationDriver::Outcome::Done);
        }
        EXPECT_EQ(ui.messages(), QStringList());
        QMap<QString, QString> pages;
        QDirIterator it(site(), {QStringLiteral("*.asp")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            pages.insert(QDir(site()).relativeFilePath(path), utf8(path));
        }
        return pages;
    }
};

TEST_F(KitAspSite, GeneratedPagesFindEveryKitNameTheyUse)
{
    const QMap<QString, QString> pages = generateSite();
    const QMap<QString, QString> kit = kitFiles();
    // The kinds of page the kit serves must all be there.
    for (const char *expected : {"cadastros/atendimentos/atendimentos.asp", "cadastros/atendimentos/atendimentos_serv.asp",
                                 "cadastros/atendimentos/atendimentos_tela.asp",
                                 "cadastros/atendimentos/atendimentos_dados.asp", "menu1.asp",
                                 "cadastros/atendimentos/relatend.asp", "cadastros/atendimentos/filtro_relatend.asp",
                                 "cadastros/atendimentos/grafatend.asp", "cadastros/atendimentos/mdatend.asp",
                                 "cadastros/atendimentos/fichaatend.asp", "etiqueta/pulseira.asp"})
        ASSERT_TRUE(pages.contains(QString::fromLatin1(expected))) << expected << " not generated; got "
                                                                  << QStringList(pages.keys()).join(u' ').toStdString();
    QSet<QString> rootFiles = kGeneratedIncludes;
    for (const QString &path : pages.keys())
        if (!path.contains(u'/'))
            rootFiles.insert(path.toLower());

    const VbScriptSource login(kit.value(QStringLiteral("loginx.asp")));
    QSet<QString> sessionRead;
    for (auto page = pages.begin(); page != pages.end(); ++page) {
        SCOPED_TRACE(page.key().toStdString());
        const VbScriptSource source(page.value());
        // Includes resolve, and their page-level names never meet twice.
        QList<QPair<QString, VbScriptSource>> parts{{page.key(), source}};
        QStringList declared = source.globalNames();
        QStringList included;
        for (const QString &include : source.includes()) {
            const QString where = resolve(include, kit, rootFiles);
            ASSERT_FALSE(where.isEmpty()) << "include " << include.toStdString() << " is in neither the kit nor the site";
            const QString name = sitePath(include);
            const VbScriptSource part(where == QLatin1String("kit") ? kit.value(name) : pages.value(name));
            // What an included kit file needs from the page is there before it.
            for (const QString &need : part.needs()) {
                if (need.endsWith(QLatin1String(".asp")))
                    EXPECT_TRUE(included.contains(need)) << name.toStdString() << " needs " << need.toStdString();
                else
                    EXPECT_TRUE(declared.contains(need, Qt::CaseInsensitive))
                        << name.toStdString() << " needs " << need.toStdString() << " from the page";
            }
            declared << part.defines() << part.globalNames();
            included << name;
            parts << qMakePair(name, part);
        }
        EXPECT_EQ(duplicates(parts), QStringList());

        // Every kit function the page calls exists with as many parameters.
        for (const QString &library : QStringList{QStringLiteral("funcoes.asp")} + kChartFiles) {
            for (const VbScriptSource::Procedure &procedure : VbScriptSource(kit.value(library)).procedures()) {
                for (int arity : source.callArities(procedure.name))
                    EXPECT_EQ(arity, procedure.parameters.size()) << procedure.name.toStdString();
            }
        }
        // The printable pages read the request only through the kit's readers.
        // The printable pages: well-formed, and the request read only through the kit's readers.
        static const QRegularExpression posted(QStringLiteral("Request\\s*(\\(|\\.\\s*(Form|QueryString)\\b)"));
        if (page.key().contains(QLatin1String("atend.asp")) || page.key().startsWith(QLatin1String("etiqueta/"))) {
            EXPECT_FALSE(posted.match(page.value()).hasMatch()) << "reads the request itself";
            EXPECT_EQ(source.structureFault(), QString());
            EXPECT_EQ(source.sqlFaults(), QStringList());
        }

        // Pages of the site root the page links to or sends the visitor to.
        static const QRegularExpression address(QStringLiteral("[\"'(]/([A-Za-z0-9_]+\\.asp)\\b"));
        QRegularExpressionMatchIterator it = address.globalMatch(page.value());
        while (it.hasNext()) {
            const QString target = it.next().captured(1);
            EXPECT_FALSE(resolve(target, kit, rootFiles).isEmpty()) << "links to /" << target.toStdString();
        }
        sessionRead += source.sessionReads();
    }

    // Every session value the pages read is one the sign-in writes, or one
    // the pages of the application keep themselves.
    const QSet<QString> applicationValues{QStringLiteral("CLPPACIENTE"), QStringLiteral("PACIENTE_SEXO"),
                                          QStringLiteral("CSRF")};
    for (const QString &name : sessionRead)
        EXPECT_TRUE(login.sessionWrites().contains(name) || applicationValues.contains(name)) << name.toStdString();
    for (const char *name : {"IDUSUARIO", "USUARIO", "IP", "IDSISTEMA", "VERSAO", "CNPJ", "IDEMPRESA", "CSRF", "NOMEUSUARIO"})
        EXPECT_TRUE(login.sessionWrites().contains(QString::fromLatin1(name))) << name;
}

// "Construir Todo Projeto" copies the ASP twins from the installation folder
// into an ASP site (and only into it), and writes the allow-list they read.
TEST_F(KitAspSite, SupportWriterCopiesTheAspTwins)
{
    QTemporaryDir installation;
    QString error;
    ASSERT_TRUE(InstallationFolder::assemble(kitFolder(), installation.path(), false, &error)) << error.toStdString();
    openProject(addProject(QStringLiteral("ASP")));
    GenerationContext c{*dados, surface, installation.path()};
    const SupportFilesWriter::Report report = SupportFilesWriter(c, SupportFilesWriter::Flavour::Asp).write();
    const QMap<QString, QString> kit = kitFiles();
    for (const QString &file : SupportFilesWriter::supportFiles(SupportFilesWriter::Flavour::Asp)) {
        if (!file.endsWith(QLatin1String(".asp")))
            continue;
        ASSERT_TRUE(kit.contains(file)) << file.toStdString() << " has no twin in kit/asp";
        EXPECT_TRUE(report.copied.contains(file)) << file.toStdString();
        EXPECT_EQ(readBytes(sitePath(file)), readBytes(aspFolder() + u'/' + file)) << file.toStdString();
    }
    for (const char *extra : {"selecaosistema.asp", "visualizador_dados.asp", "falhabancoconexao.asp"})
        EXPECT_TRUE(QFile::exists(sitePath(QString::fromLatin1(extra)))) << extra;
    for (const char *php : {"loginx.php", "visualizador_dados.php", "common2.php"})
        EXPECT_FALSE(QFile::exists(sitePath(QString::fromLatin1(php)))) << php;

    // A PHP site takes no ASP page from the same folder.
    QDir(site()).removeRecursively();
    QDir().mkpath(site());
    openProject(addProject(QStringLiteral("PHP")));
    SupportFilesWriter(c, SupportFilesWriter::Flavour::Php).write();
    EXPECT_TRUE(QFile::exists(sitePath(QStringLiteral("loginx.php"))));
    for (const QString &file : QDir(site()).entryList({QStringLiteral("*.asp")}, QDir::Files))
        ADD_FAILURE() << "PHP site got " << file.toStdString();
}
