/*
 * Builds an ASP.NET database page through the generation driver and checks the Convenios.aspx it
 * writes. The tests cover which language route writes the page, whether its Visual Basic blocks
 * nest and close, and whether it imports the namespace of each type it uses. They also check which
 * columns it posts, binds and reads, that request text stays out of statement text, and that a
 * field name unfit for code stops the page. Each test first builds the page with conveniosPage,
 * then runs BotaoConsultaSQLClick, then reads the output file. AspxSource pulls the code out of
 * that text once, and structureFault walks it with a stack of open block kinds.
 */
#include "ClassicFixture.h"

#include <QSet>

namespace {

using Outcome = GenerationDriver::Outcome;

// The Visual Basic of an ASP.NET page read for its structure: the code of
// the <script runat="server"> blocks and of the <% %> blocks, in order.
struct AspxSource
{
    // Collects code in page order. First come the bodies of every server script, split on CRLF
    // into separate lines. Then come the <% %> blocks found in the markup left after those scripts
    // are removed, each trimmed and kept as one entry. The lookahead leaves out directives (<%@),
    // expressions (<%=) and comments (<%--). Tags are counted on that same markup, while imports
    // are read from the whole text.
    explicit AspxSource(const QString &text)
    {
        // Server blocks, and markup code blocks with their expressions.
        static const QRegularExpression script(QStringLiteral("<script runat=\"server\">(.*?)</script>"),
                                               QRegularExpression::DotMatchesEverythingOption);
        // The lazy group with DotMatchesEverythingOption lets a script body span several lines yet
        // end at its own first </script>, so two scripts are never merged into one match.
        for (auto it = script.globalMatch(text); it.hasNext();)
            code << it.next().captured(1).split(QStringLiteral("\r\n"));
        QString markup = text;
        // Removing the scripts first keeps any "<%" or "%>" written inside script code from being
        // taken as a markup block or counted among the tags.
        markup.remove(script);
        static const QRegularExpression block(QStringLiteral("<%(?!@|=|--)(.*?)%>"),
                                              QRegularExpression::DotMatchesEverythingOption);
        for (auto it = block.globalMatch(markup); it.hasNext();)
            code << it.next().captured(1).trimmed();
        // Both counts include directives and expressions: "<%@ Page ... %>" and "<%= x %>" each
        // add one to openTags and one to closeTags, so only an unmatched delimiter makes them
        // differ.
        openTags = int(markup.count(QStringLiteral("<%")));
        closeTags = int(markup.count(QStringLiteral("%>")));
        // Only directives written exactly as '<%@ Import Namespace="..." %>', with single spaces,
        // are collected; the captured text is the namespace alone, such as System.Data.Odbc.
        for (auto it = QRegularExpression(QStringLiteral("<%@ Import Namespace=\"([^\"]+)\" %>")).globalMatch(text);
             it.hasNext();)
            imports << it.next().captured(1);
    }

    // Empty when every block closes in order, else the first fault.
    QString structureFault() const
    {
        // Pairs a pattern that recognises a block opener with the kind name that its closing "End
        // <kind>" line must carry.
        struct Rule
        {
            QRegularExpression open;
            QString kind;
        };
        // The first matching rule wins and the loop stops there. Only an If line ending in Then
        // opens a block, so the single-line "If Array.IndexOf(listadas, nome) >= 0 Then Return
        // nome" pushes nothing. "Public ReadOnly Property p_ID As Object" opens a Property.
        static const QList<Rule> rules{
            {QRegularExpression(QStringLiteral("^(Public |Private )?(ReadOnly )?Property\\b")), QStringLiteral("Property")},
            {QRegularExpression(QStringLiteral("^(Public |Private )?Sub\\b")), QStringLiteral("Sub")},
            {QRegularExpression(QStringLiteral("^(Public |Private )?Function\\b")), QStringLiteral("Function")},
            {QRegularExpression(QStringLiteral("^Class\\b")), QStringLiteral("Class")},
            {QRegularExpression(QStringLiteral("^Get$")), QStringLiteral("Get")},
            {QRegularExpression(QStringLiteral("^Select Case\\b")), QStringLiteral("Select")},
            {QRegularExpression(QStringLiteral("^Try$")), QStringLiteral("Try")},
            {QRegularExpression(QStringLiteral("^While\\b")), QStringLiteral("While")},
            {QRegularExpression(QStringLiteral("^For\\b")), QStringLiteral("For")},
            {QRegularExpression(QStringLiteral("^If\\b.*\\bThen$")), QStringLiteral("If")}};
        QStringList stack;
        // Each line is copied, so trimming here leaves the stored code as it was.
        for (QString line : code) {
            line = line.trimmed();
            // Blank lines and lines starting with an apostrophe, which are Visual Basic comments,
            // neither open nor close anything.
            if (line.isEmpty() || line.startsWith(u'\''))
                continue;
            if (line.startsWith(QStringLiteral("End ")) && !line.startsWith(QStringLiteral("End If Then"))) {
                // The kind is the first word after "End ": "End Select" gives "Select", which
                // matches the kind pushed for "Select Case", and "End Property" gives "Property".
                const QString kind = line.mid(4).split(u' ').first();
                // Stops at the first mismatch and names the line and the kind on top. For example,
                // "End Sub" while an If is open gives "\"End Sub\" closes If", and "End Sub" with
                // nothing open gives "\"End Sub\" closes nothing".
                if (stack.isEmpty() || stack.last() != kind)
                    return QStringLiteral("\"%1\" closes %2").arg(line, stack.isEmpty() ? QStringLiteral("nothing") : stack.last());
                stack.removeLast();
                continue;
            }
            // A bare "Next" and "Next i" both close the innermost For; any other kind on top is a
            // fault.
            if (line == QLatin1String("Next") || line.startsWith(QStringLiteral("Next "))) {
                if (stack.isEmpty() || stack.last() != QLatin1String("For"))
                    return QStringLiteral("Next without For");
                stack.removeLast();
                continue;
            }
            for (const Rule &rule : rules)
                if (rule.open.match(line).hasMatch()) {
                    stack << rule.kind;
                    break;
                }
        }
        // After the last line, any kind still on the stack is reported by its innermost entry,
        // which is the last one pushed.
        return stack.isEmpty() ? QString() : QStringLiteral("%1 left open").arg(stack.last());
    }

    // Script lines first, then markup blocks, in the order in which they were found.
    QStringList code;
    QStringList imports;
    int openTags = 0;
    int closeTags = 0;
};

// Adds to the classic fixture the one page setup that every test below shares.
class PaginaAspxTest : public ClassicFixture
{
  protected:
    // Creates an ASP .NET project and the page Convenios over table CONVENIOS, passing linguagem
    // as the page's own language, where empty leaves the choice to the project. It adds four
    // fields, selects the page and returns its key.
    int conveniosPage(const QString &linguagem)
    {
        // The double quote in SENHA lets the test check how the connection string escapes it.
        project(QStringLiteral("ASP .NET"), {{QStringLiteral("SENHA"), QStringLiteral("se\"nha")}});
        const int pagina = page(QStringLiteral("Convênios"), QStringLiteral("Banco de Dados"), linguagem,
                                QStringLiteral("Convenios"), QStringLiteral("CONVENIOS"));
        // The key is not on the form: the page still reads it.
        field(pagina, QStringLiteral("ID"), {{QStringLiteral("CHAVEPRIMARIA"), QStringLiteral("S")},
                                             {QStringLiteral("MARCADO1"), QStringLiteral("N")}});
        // The required flag and the quoted onblur handler feed the red asterisk check and the
        // &quot; escaping check below.
        field(pagina, QStringLiteral("NOME"), {{QStringLiteral("TITULO"), QStringLiteral("Razão Social")},
                                               {QStringLiteral("OBRIGATORIO"), QStringLiteral("S")},
                                               {QStringLiteral("TAMANHO"), 100},
                                               {QStringLiteral("ONBLUR"), QStringLiteral("confere(\"x\")")}});
        field(pagina, QStringLiteral("EMAIL"));
        field(pagina, QStringLiteral("LOGO"), {{QStringLiteral("TIPOCAMPO"), QStringLiteral("I")}});
        // Selecting the page makes it the one that the driver generates.
        select(pagina);
        return pagina;
    }
};

// Without a language of its own the project's target decides; with the
// target as its language (what the page wizard sets) the classic path runs
// first and still ends in the ASP.NET page.
TEST_F(PaginaAspxTest, BothRoutesWriteTheAspxPage)
{
    // The page is built once; each pass only rewrites its LINGUAGEM column, so both routes run
    // over the same fields.
    const int pagina = conveniosPage(QString());
    for (const QString &linguagem : {QString(), QStringLiteral("ASP .NET")}) {
        SCOPED_TRACE(linguagem.toStdString());
        // Messages and the site folder are reset on each pass so that files left by the first
        // route cannot satisfy the second route's checks.
        ui.clear();
        QDir(site()).removeRecursively();
        QDir().mkpath(site());
        // The language is changed directly in PAGINAS, and select then reloads the page with the
        // new value.
        execute(QStringLiteral("UPDATE PAGINAS SET LINGUAGEM = :L WHERE INDICE = :I"),
                {{QStringLiteral("L"), linguagem}, {QStringLiteral("I"), pagina}});
        select(pagina);
        ASSERT_EQ(driver().BotaoConsultaSQLClick(), Outcome::Done);
        EXPECT_TRUE(complaints().isEmpty()) << complaints().join(u'\n').toStdString();
        EXPECT_TRUE(QFileInfo::exists(sitePath(QStringLiteral("Convenios.aspx"))));
        // common.asp exists only when the page names its language: false is expected for QString()
        // and true for "ASP .NET", whose classic route runs first.
        EXPECT_EQ(QFileInfo::exists(sitePath(QStringLiteral("common.asp"))), !linguagem.isEmpty());
    }
}

TEST_F(PaginaAspxTest, PageIsBalancedAndImportsWhatItUses)
{
    conveniosPage(QString());
    ASSERT_EQ(driver().BotaoConsultaSQLClick(), Outcome::Done);
    // The page is read through ansi, matching the CodePage 1252 that its first directive declares.
    const QString text = ansi(QStringLiteral("Convenios.aspx"));
    const AspxSource source(text);
    EXPECT_EQ(source.structureFault(), QString());
    // Every "<%" left in the markup must have its "%>".
    EXPECT_EQ(source.openTags, source.closeTags);
    const QString code = source.code.join(u'\n');
    // Each type found in the code is paired with the namespace whose import it needs; "List(Of"
    // matches any generic list declaration.
    const QList<std::pair<QString, QString>> uses{{QStringLiteral("OdbcConnection"), QStringLiteral("System.Data.Odbc")},
                                                  {QStringLiteral("OdbcDataReader"), QStringLiteral("System.Data.Odbc")},
                                                  {QStringLiteral("IDataRecord"), QStringLiteral("System.Data")},
                                                  {QStringLiteral("List(Of"), QStringLiteral("System.Collections.Generic")}};
    for (const auto &[type, ns] : uses) {
        EXPECT_TRUE(code.contains(type)) << type.toStdString();
        EXPECT_TRUE(source.imports.contains(ns)) << ns.toStdString();
    }
    EXPECT_TRUE(text.startsWith(QStringLiteral("<%@ Page Language=\"VB\" CodePage=\"1252\" %>")));
    // Checked on the raw bytes, so the title must be stored in the single-byte code page and not
    // in UTF-8.
    EXPECT_TRUE(bytes(sitePath(QStringLiteral("Convenios.aspx"))).contains("Raz\xe3o Social"));
    // The password's quote cannot end the connection string's literal.
    EXPECT_TRUE(text.contains(QStringLiteral("PWD=se\"\"nha;UID=SYSDBA")));
}

TEST_F(PaginaAspxTest, EveryInputIsAPostedColumnAndTheKeyIsRead)
{
    conveniosPage(QString());
    ASSERT_EQ(driver().BotaoConsultaSQLClick(), Outcome::Done);
    const QString text = ansi(QStringLiteral("Convenios.aspx"));
    // Collects the name of every text input on the page.
    QSet<QString> inputs;
    for (auto it = QRegularExpression(QStringLiteral("<input type=\"text\" name=\"(\\w+)\"")).globalMatch(text); it.hasNext();)
        inputs << it.next().captured(1);
    // The search box named filter belongs to the page itself and is not a column.
    inputs.remove(QStringLiteral("filter"));
    // Neither the key ID, which is not on the form, nor the image field LOGO may become a text
    // input.
    EXPECT_EQ(inputs, (QSet<QString>{QStringLiteral("NOME"), QStringLiteral("EMAIL")}));
    // Only posted columns are listed as written.
    EXPECT_TRUE(text.contains(QStringLiteral("ReadOnly gravadas As String() = {\"NOME\", \"EMAIL\"}")));
    // The read still takes LOGO and the key, with ID placed last.
    EXPECT_TRUE(text.contains(QStringLiteral("\"SELECT NOME, EMAIL, LOGO, ID FROM \" & tabela")));
    EXPECT_TRUE(text.contains(QStringLiteral("Public ReadOnly Property p_ID As Object")));
    // Insert and update bind values through "?" placeholders and list only the posted columns,
    // NOME and EMAIL.
    EXPECT_TRUE(text.contains(QStringLiteral("insert into \" & tabela & \" (NOME, EMAIL) values (?, ?)")));
    EXPECT_TRUE(text.contains(QStringLiteral("update \" & tabela & \" set NOME = ?, EMAIL = ? where")));
    EXPECT_TRUE(text.contains(QStringLiteral("showme.asp?campo=LOGO&tabela=CONVENIOS&where=ID%3D")));
    EXPECT_TRUE(text.contains(QStringLiteral("<font color=\"#FF0000\">*</font>")));
    // The quotes of the handler are HTML-escaped inside the attribute.
    EXPECT_TRUE(text.contains(QStringLiteral("onblur=\"confere(&quot;x&quot;)\"")));
}

TEST_F(PaginaAspxTest, RequestTextNeverEntersTheStatementText)
{
    conveniosPage(QString());
    ASSERT_EQ(driver().BotaoConsultaSQLClick(), Outcome::Done);
    const AspxSource source(ansi(QStringLiteral("Convenios.aspx")));
    // A line counts as statement text if it sets CommandText, builds an OdbcCommand from a
    // literal, or holds "order by" or " like ?". Such a line must not mention Request at all.
    for (const QString &line : source.code) {
        const bool statement = line.contains(QStringLiteral("CommandText")) || line.contains(QStringLiteral("New OdbcCommand(\"")) ||
                               line.contains(QStringLiteral("order by")) || line.contains(QStringLiteral(" like ?"));
        if (statement) {
            EXPECT_FALSE(line.contains(QStringLiteral("Request"))) << line.toStdString();
        }
    }
    // Sort and filter columns only from the page's own list; changes only by POST with the token.
    const QString text = source.code.join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral("If Array.IndexOf(listadas, nome) >= 0 Then Return nome")));
    EXPECT_TRUE(text.contains(QStringLiteral("If Request.HttpMethod <> \"POST\" Or Request.Form(\"token\") <> token() Then")));
}

TEST_F(PaginaAspxTest, NamesThatCannotBeCodeRefuseThePage)
{
    conveniosPage(QString());
    // Adds a field named VALOR$ to the page built above, whose key is read from the current
    // Paginas row.
    field(dados->Paginas().value(QStringLiteral("INDICE")).toInt(), QStringLiteral("VALOR$"));
    select(dados->Paginas().value(QStringLiteral("INDICE")).toInt());
    // Generation still reports Done; the refusal shows only as the single message that names the
    // field and as the missing page file.
    ASSERT_EQ(driver().BotaoConsultaSQLClick(), Outcome::Done);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages().first().contains(QStringLiteral("VALOR$")));
    EXPECT_FALSE(QFileInfo::exists(sitePath(QStringLiteral("Convenios.aspx"))));
}

} // namespace
