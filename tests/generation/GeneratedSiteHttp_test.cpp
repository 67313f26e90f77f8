// The generated listing data, save and check endpoints served by PHP's
// built-in web server over a copy of the demo clinic database (PDO_Firebird,
// the embedded engine shared with this process), driven over HTTP as the
// browser drives them.

#include "ListingFixture.h"
#include "SourcePaths.h"
#include "SiteClient.h"

#include "generation/CheckPHP.h"
#include "generation/ConnectionWriter.h"
#include "generation/DadosPHP.h"
#include "generation/InstallationFolder.h"
#include "generation/ListagemPHP.h"
#include "generation/ServPHP.h"
#include "generation/SiteTablesWriter.h"
#include "generation/SubDadosPHP.h"
#include "platform/FirebirdEmbeddedRoot.h"
#include "platform/FirebirdEngine.h"
#include "shell/cli/LocalPort.h"
#include "shell/cli/PhpDevServer.h"

#include <QJsonArray>

#include <memory>

namespace {

// A CPF with valid check digits from its first nine digits.
QString cpf(const QString &nine)
{
    // For each check digit, the digits so far are weighted from length+1 down to 2. The sum times
    // 10, mod 11, gives the digit, with 10 becoming 0. For example, 529982247 gives a first sum of
    // 295, and 2950 mod 11 is 2. The second sum is 347, and 3470 mod 11 is 5, so the result is
    // 52998224725. The input must be exactly nine digits.
    QString digits = nine;
    for (int length = 9; length <= 10; ++length) {
        int sum = 0;
        for (int i = 0; i < length; ++i)
            sum += digits.at(i).digitValue() * (length + 1 - i);
        const int rest = (sum * 10) % 11;
        digits += QString::number(rest == 10 ? 0 : rest);
    }
    return digits;
}

} // namespace

// Each test works on its own copy of the demo database, served by its own PHP server through a
// SiteClient signed in as the administrator.
class GeneratedSiteTest : public ListingFixture
{
  protected:
    static constexpr const char *adminEmail = "admin@vidaplena.example";

    GeneratedSiteTest()
    {
        // A copy lets tests insert and change rows freely. Owner read/write is set because the
        // copy may carry the source file's permissions. BANCO points the generated connection at
        // this copy.
        database = folder.filePath(QStringLiteral("site.fdb"));
        QFile::copy(demoPath(), database);
        QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
        project({{QStringLiteral("BANCO"), database}});
    }

    ~GeneratedSiteTest() override
    {
        // The server is stopped only if startSite got far enough to create it.
        if (server)
            server->stop();
    }

    // Generates the patient page (on-line) and the attendance page with its
    // items, the site's connection and table list, copies the kit and
    // starts the server; signs in as the given user.
    void startSite(const QVariantMap &blockMore = {}, const QList<QVariantMap> &fieldRows = patientFields())
    {
        // The patient page is generated as on-line, with the caller's block settings and field
        // rows. Then its listing, serv and dados generators run, then the attendance page with its
        // dados and sub-dados. The connection and table list come last because they cover the
        // whole site.
        patientPage({{QStringLiteral("ONLINE"), QStringLiteral("S")}}, blockMore, fieldRows);
        GenerationContext c = context();
        GeraListagemPHP(c);
        GeraServPHP(c);
        GeraDadosPHP(c);
        attendancePage();
        GeraDadosPHP(c);
        GeraSubDadosPHP(c);
        ASSERT_TRUE(ConnectionWriter(c).GeraConexaoPHP());
        ASSERT_TRUE(SiteTablesWriter(c).write());
        // Any generation message fails here, before the kit is copied or a server started.
        ASSERT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'\n').toStdString();
        QString error;
        ASSERT_TRUE(InstallationFolder::assemble(QStringLiteral(PALOMIR_TEST_SOURCE_DIR "/kit"), site(),
                                                 false, &error))
            << error.toStdString();
        // The top menu the listing includes (the menu generator's, elsewhere),
        // and a test page that tells the session's token, which the record
        // form would carry.
        QFile menu(sitePath(QStringLiteral("menu1.php")));
        // An empty menu1.php is enough, since the listing only includes it.
        ASSERT_TRUE(menu.open(QIODevice::WriteOnly));
        menu.close();
        QFile tokenPage(sitePath(QStringLiteral("token_teste.php")));
        ASSERT_TRUE(tokenPage.open(QIODevice::WriteOnly));
        // This page prints the session's CSRF token, or nothing. It is used only by signIn.
        tokenPage.write("<?php session_start(); echo $_SESSION['CSRF'] ?? '';");
        tokenPage.close();

        const quint16 port = LocalPort::pickFree();
        // A port of 0 means no free port was found.
        ASSERT_NE(port, 0);
        FirebirdEngine::instance();
        // PHP gets the embedded engine's environment so that PDO_Firebird in the server process
        // reaches the same engine files.
        server = std::make_unique<PhpDevServer>(
            QStringLiteral("php"), site(),
            FirebirdEmbeddedRoot(FirebirdEngine::rootFolder()).processEnvironment());
        ASSERT_TRUE(server->start(port, &error)) << error.toStdString();
        client = std::make_unique<SiteClient>(QStringLiteral("http://127.0.0.1:%1").arg(port));
        // Each test starts signed in as the administrator, with a token ready for posts.
        signIn(QString::fromLatin1(adminEmail));
    }

    void signIn(const QString &email)
    {
        // Forgetting cookies first starts a fresh session. Signing in as another user therefore
        // never reuses the previous user's session or token.
        client->forgetCookies();
        const SiteClient::Response login = client->post(
            QStringLiteral("/loginx.php"),
            {{QStringLiteral("email"), email}, {QStringLiteral("senha"), QString::fromLatin1(sitePassword)}});
        ASSERT_EQ(login.status, 303) << login.text().toStdString();
        token = client->get(QStringLiteral("/token_teste.php")).text();
        // A token of any other length, an empty one included, fails here rather than at the first
        // post.
        ASSERT_EQ(token.size(), 64);
    }

    // Runs one statement on the site's database, on a connection of its own,
    // and answers the first value of its first row (null when none).
    QVariant scalar(const QString &sql, const QVariantMap &parameters = {}) const
    {
        // Each call opens its own connection and transaction and commits. Writes made here are
        // visible to the PHP server at once, and reads see everything the server committed before
        // the call.
        FirebirdConnection connection(DemoDatabase::parameters(database));
        connection.open();
        FirebirdTransaction transaction(connection);
        FirebirdStatement statement(transaction, sql);
        // Parameters are bound by name, so :ID in the SQL takes the map's "ID" entry.
        for (auto it = parameters.begin(); it != parameters.end(); ++it)
            statement.setParameter(it.key(), it.value());
        statement.execute();
        // A statement that is not a SELECT, or a SELECT with no rows, gives a null QVariant.
        const QVariant value = statement.isSelect() && statement.next() ? statement.value(0) : QVariant();
        statement.close();
        transaction.commit();
        return value;
    }

    // This relies on scalar running any statement and returning null for non-selects; the result
    // is discarded.
    void execute(const QString &sql, const QVariantMap &parameters = {}) const { scalar(sql, parameters); }

    QJsonObject serv(const SiteClient::Fields &query) const
    {
        const SiteClient::Response response =
            client->get(QStringLiteral("/cadastros/paciente/paciente_serv.php"), query);
        // A non-200 answer is recorded but not fatal; its body usually parses to an empty object.
        EXPECT_EQ(response.status, 200) << response.text().toStdString();
        return response.json();
    }

    // The key in the first cell of the first row is the action column's argument.
    static int firstKey(const QJsonObject &answer)
    {
        // The action cell is HTML with its quotes escaped as &quot;. So alterar(&quot;42&quot;)
        // yields 42, and no match yields 0 because an empty capture converts to 0.
        const QString actions =
            answer.value(QStringLiteral("data")).toArray().first().toArray().first().toString();
        return QRegularExpression(QStringLiteral("alterar\\(&quot;(\\d+)&quot;\\)"))
            .match(actions)
            .captured(1)
            .toInt();
    }

    SiteClient::Fields patient(const QString &opcao, const QString &nome, const QString &documento) const
    {
        // csrf comes first so that a test can drop it with removeFirst. OPCAO is 0 to insert, or
        // an existing key to update.
        return {{QStringLiteral("csrf"), token},
                {QStringLiteral("OPCAO"), opcao},
                {QStringLiteral("NOME"), nome},
                {QStringLiteral("CPF"), documento},
                {QStringLiteral("cpCONVENIO"), QStringLiteral("1")},
                {QStringLiteral("DATANASCIMENTO"), QStringLiteral("1990-05-01")},
                {QStringLiteral("EMAIL"), QStringLiteral("ana.teste@exemplo.com.br")},
                {QStringLiteral("cpSEXO"), QStringLiteral("F")},
                {QStringLiteral("ATIVO"), QStringLiteral("S")},
                {QStringLiteral("UF"), QStringLiteral("35")}};
    }

    // A listing request beside the question it stands for: the rows of
    // PACIENTE (with the agreements joined) under the condition, in the order.
    struct PagedCase
    {
        // query holds the parameters sent to the endpoint. order is the ORDER BY and condition the
        // WHERE text used to ask the database the same question.
        const char *name;
        SiteClient::Fields query;
        QString order;
        QString condition;
    };
    static QString pagedFrom()
    {
        // The text ends in WHERE, so a condition is appended directly; cases without a filter use
        // 1=1. The aliases A and T1 are the ones the conditions and orders name.
        return QStringLiteral(" FROM PACIENTE A LEFT JOIN CONVENIOS T1 ON (T1.ID=A.CONVENIO) WHERE ");
    }
    int rowsOf(const PagedCase &c) const
    {
        return scalar(QStringLiteral("SELECT COUNT(*)") + pagedFrom() + c.condition).toInt();
    }
    // The endpoint's page of five rows at start holds the database's rows at
    // that offset, in that order.
    void expectPage(const PagedCase &c, int start, int rows) const
    {
        // The case's parameters are copied, and start and a length of 5 are added.
        SiteClient::Fields query = c.query;
        query << qMakePair(QStringLiteral("start"), QString::number(start))
              << qMakePair(QStringLiteral("length"), QStringLiteral("5"));
        const QJsonObject answer = serv(query);
        EXPECT_EQ(answer.value(QStringLiteral("recordsFiltered")).toInt(), rows);
        QList<int> keys;
        // Each row's key comes from its action cell with the same pattern as firstKey.
        for (const QJsonValue &row : answer.value(QStringLiteral("data")).toArray())
            keys << QRegularExpression(QStringLiteral("alterar\\(&quot;(\\d+)&quot;\\)"))
                        .match(row.toArray().first().toString())
                        .captured(1)
                        .toInt();
        QList<int> expected;
        // One FIRST 1 SKIP i query runs per expected row, for i from start up to min(start+5,
        // rows)-1. For example, rows 23 and start 21 expect two keys, those at offsets 21 and 22.
        for (int i = start; i < std::min(start + 5, rows); ++i)
            expected << scalar(QStringLiteral("SELECT FIRST 1 SKIP %1 A.ID").arg(i) + pagedFrom() + c.condition +
                               QStringLiteral(" ORDER BY ") + c.order)
                            .toInt();
        EXPECT_EQ(keys, expected) << "start " << start;
    }

    QString database;
    std::unique_ptr<PhpDevServer> server;
    std::unique_ptr<SiteClient> client;
    // This is filled by signIn and sent as csrf with each post.
    QString token;
};

TEST_F(GeneratedSiteTest, ServPagesSearchesOrdersAndFilters)
{
    startSite();
    const int total = scalar(QStringLiteral("SELECT COUNT(*) FROM PACIENTE")).toInt();

    // draw is echoed back unchanged, so the grid can pair each answer with its request.
    QJsonObject answer = serv({{QStringLiteral("draw"), QStringLiteral("3")},
                               {QStringLiteral("start"), QStringLiteral("0")},
                               {QStringLiteral("length"), QStringLiteral("5")}});
    EXPECT_EQ(answer.value(QStringLiteral("draw")).toInt(), 3);
    EXPECT_EQ(answer.value(QStringLiteral("recordsTotal")).toInt(), total);
    EXPECT_EQ(answer.value(QStringLiteral("recordsFiltered")).toInt(), total);
    ASSERT_EQ(answer.value(QStringLiteral("data")).toArray().size(), 5);
    // The default order is newest key first, so the first row holds MAX(ID).
    EXPECT_EQ(firstKey(answer), scalar(QStringLiteral("SELECT MAX(ID) FROM PACIENTE")).toInt());
    // The grouped cell: the name, "|", the formatted CPF.
    const QJsonArray row = answer.value(QStringLiteral("data")).toArray().first().toArray();
    const QString name = scalar(QStringLiteral("SELECT NOME FROM PACIENTE WHERE ID = :ID"),
                                {{QStringLiteral("ID"), firstKey(answer)}})
                             .toString();
    EXPECT_TRUE(row.at(1).toString().startsWith(name.toHtmlEscaped() + u'|'))
        << row.at(1).toString().toStdString();
    // The cell must end in a CPF formatted as ddd.ddd.ddd-dd.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\|\\d{3}\\.\\d{3}\\.\\d{3}-\\d{2}$"))
                    .match(row.at(1).toString())
                    .hasMatch());

    // length 0, missing or not a number pages by 10; a page near the end.
    for (const QString &length : {QStringLiteral("0"), QStringLiteral("-3"), QStringLiteral("dez")})
        EXPECT_EQ(serv({{QStringLiteral("length"), length}}).value(QStringLiteral("data")).toArray().size(),
                  10);
    // With no parameters at all, a page also holds 10 rows.
    EXPECT_EQ(serv({}).value(QStringLiteral("data")).toArray().size(), 10);
    // From total-3, a length of 25 can only return the last 3 rows.
    answer = serv({{QStringLiteral("start"), QString::number(total - 3)},
                   {QStringLiteral("length"), QStringLiteral("25")}});
    EXPECT_EQ(answer.value(QStringLiteral("data")).toArray().size(), 3);

    // Ordering by the key column (DataTables column 2) ascending.
    answer = serv({{QStringLiteral("order[0][column]"), QStringLiteral("2")},
                   {QStringLiteral("order[0][dir]"), QStringLiteral("asc")}});
    EXPECT_EQ(firstKey(answer), scalar(QStringLiteral("SELECT MIN(ID) FROM PACIENTE")).toInt());

    // Global search over the listed fields: the name has a search index, so
    // it is found by its beginning.
    const QString someone = scalar(QStringLiteral("SELECT NOME FROM PACIENTE WHERE ID = 1")).toString();
    // The name is sent lowercased to show the search ignores case. The expected count uses
    // STARTING WITH under UNICODE_CI_AI, which ignores case and accents.
    answer = serv({{QStringLiteral("search[value]"), someone.toLower()}});
    const int named =
        scalar(QStringLiteral("SELECT COUNT(*) FROM PACIENTE WHERE NOME COLLATE UNICODE_CI_AI STARTING WITH :N"),
               {{QStringLiteral("N"), someone}})
            .toInt();
    // This guards that the search really matches rows, so an equal count of zero cannot pass.
    ASSERT_GT(named, 0);
    EXPECT_EQ(answer.value(QStringLiteral("recordsFiltered")).toInt(), named);
    EXPECT_EQ(answer.value(QStringLiteral("recordsTotal")).toInt(), total);

    // Column search on the agreement's description (DataTables column 4).
    answer = serv({{QStringLiteral("columns[4][search][value]"), QStringLiteral("Particular")}});
    // The expected count matches the description anywhere in it, ignoring case, through UPPER and
    // LIKE.
    EXPECT_EQ(answer.value(QStringLiteral("recordsFiltered")).toInt(),
              scalar(QStringLiteral("SELECT COUNT(*) FROM PACIENTE P JOIN CONVENIOS C ON C.ID = P.CONVENIO "
                                    "WHERE UPPER(C.NOME) LIKE '%PARTICULAR%'"))
                  .toInt());

    // The birth-date filter.
    answer = serv({{QStringLiteral("datanascimento_inicial"), QStringLiteral("1990-01-01")},
                   {QStringLiteral("datanascimento_final"), QStringLiteral("1990-12-31")}});
    // Both filter dates are inclusive, as BETWEEN is.
    EXPECT_EQ(
        answer.value(QStringLiteral("recordsFiltered")).toInt(),
        scalar(QStringLiteral("SELECT COUNT(*) FROM PACIENTE WHERE DATANASCIMENTO BETWEEN '1990-01-01' AND "
                              "'1990-12-31'"))
            .toInt());
}

// A page in the second half is read from the end in the opposite order and
// turned back: it holds the rows the database gives for the requested order
// at that offset, in that order (ties broken by the key, empty values where
// Firebird puts them), with and without a filter.
TEST_F(GeneratedSiteTest, ServLatePagesHoldTheSameRowsAsThePlainOrder)
{
    startSite();
    const SiteClient::Fields none;
    // This builds the DataTables order parameters for one column and direction.
    auto ordered = [](const char *column, const char *direction) {
        return SiteClient::Fields{{QStringLiteral("order[0][column]"), QString::fromLatin1(column)},
                                  {QStringLiteral("order[0][dir]"), QString::fromLatin1(direction)}};
    };
    // Each order ends in A.ID as a tie-breaker, so the expected rows at each offset are fixed.
    const QList<PagedCase> cases{
        {"default order", none, QStringLiteral("A.ID DESC"), QStringLiteral("1=1")},
        {"name ascending", ordered("1", "asc"), QStringLiteral("A.NOME ASC, A.ID"), QStringLiteral("1=1")},
        {"agreement descending (ties)", ordered("3", "desc"), QStringLiteral("A.CONVENIO DESC, A.ID"),
         QStringLiteral("1=1")},
        {"agreement name ascending", ordered("4", "asc"), QStringLiteral("T1.NOME ASC, A.ID"),
         QStringLiteral("1=1")},
        {"column search",
         {{QStringLiteral("columns[1][search][value]"), QStringLiteral("MA")}},
         QStringLiteral("A.ID DESC"),
         QStringLiteral("A.NOME COLLATE UNICODE_CI_AI STARTING WITH 'ma'")},
        {"few rows found (read without the order's index)",
         {{QStringLiteral("columns[1][search][value]"), QStringLiteral("bea")},
          {QStringLiteral("order[0][column]"), QStringLiteral("1")},
          {QStringLiteral("order[0][dir]"), QStringLiteral("desc")}},
         QStringLiteral("A.NOME DESC, A.ID"),
         QStringLiteral("A.NOME COLLATE UNICODE_CI_AI STARTING WITH 'bea'")},
    };
    for (const PagedCase &c : cases) {
        SCOPED_TRACE(c.name);
        const int rows = rowsOf(c);
        // More than 12 rows makes the four starts distinct positions inside the result. For
        // example, rows 13 gives 9, 7, 5 and 2, on both sides of the midpoint.
        ASSERT_GT(rows, 12);
        for (const int start : {rows - 4, rows / 2 + 1, rows / 2 - 1, 2})
            expectPage(c, start, rows);
    }
}

// Each search answers what the same question asked of the database answers:
// the name and the e-mail by their beginning through their search indexes,
// without regard to case or accents; the agreement by its description;
// documents by their first digits through their index; dates and numbers
// only when the text is one, by value; a one-letter flag never holds a
// longer text.
TEST_F(GeneratedSiteTest, ServSearchesCompareEachColumnByItsType)
{
    startSite();
    const QString name = scalar(QStringLiteral("SELECT NOME FROM PACIENTE WHERE ID = 1")).toString();
    const QString document = scalar(QStringLiteral("SELECT CPF FROM PACIENTE WHERE ID = 1")).toString();
    const QDate born = scalar(QStringLiteral("SELECT DATANASCIMENTO FROM PACIENTE WHERE ID = 1")).toDate();
    // The name must hold an accented letter in the range À to ú, so that the accent-free search
    // case tests something.
    ASSERT_TRUE(name.contains(QRegularExpression(QStringLiteral("[À-ú]")))) << name.toStdString();
    // What every search of the grid compares, asked directly (:N the text as
    // typed, :D its digits, :T its date text).
    const QString all = QStringLiteral(
        "SELECT COUNT(*) FROM PACIENTE A WHERE A.NOME COLLATE UNICODE_CI_AI STARTING WITH :N "
        "OR A.EMAIL COLLATE UNICODE_CI_AI STARTING WITH :N "
        "OR A.CONVENIO IN (SELECT ID FROM CONVENIOS WHERE NOME CONTAINING :N)");
    // typed is sent as search[value], and expected is the SQL whose count must match, with values
    // as its parameters. finds states whether that count is above zero.
    struct Case
    {
        const char *name;
        QString typed;
        QString expected;
        QVariantMap values;
        bool finds = true;
    };
    // NFD splits each accented letter into its base letter plus combining marks, and \p{Mn}
    // removes the marks. For example, "Ávila" becomes "Avila".
    auto plain = [](QString text) {
        return text.normalized(QString::NormalizationForm_D).remove(QRegularExpression(QStringLiteral("\\p{Mn}")));
    };
    // This takes the first two space-separated words of the name.
    const QString prefix = name.section(u' ', 0, 1);
    // These are the first six CPF digits with a dot after the third, for example 529.982. The
    // expected query uses the same six digits without the dot.
    const QString dotted = document.left(3) + u'.' + document.mid(3, 3);
    const QList<Case> cases{
        {"name without accents, in capitals", plain(prefix).toUpper(), all, {{QStringLiteral("N"), prefix}}},
        {"beginning of an e-mail, in capitals", QStringLiteral("DEBORA.SANTOS1@"), all,
         {{QStringLiteral("N"), QStringLiteral("debora.santos1@")}}},
        {"the middle of an e-mail is not its beginning", QStringLiteral("santos1@"), all,
         {{QStringLiteral("N"), QStringLiteral("santos1@")}}, false},
        {"agreement description", QStringLiteral("SAÚDE"), all, {{QStringLiteral("N"), QStringLiteral("SAÚDE")}}},
        {"document with punctuation", dotted,
         QStringLiteral("SELECT COUNT(*) FROM PACIENTE WHERE CPF STARTING WITH :D OR EMAIL STARTING WITH :N"),
         {{QStringLiteral("D"), document.left(6)}, {QStringLiteral("N"), dotted}}},
        {"date as typed", born.toString(QStringLiteral("dd/MM/yyyy")),
         QStringLiteral("SELECT COUNT(*) FROM PACIENTE WHERE DATANASCIMENTO = :T OR CPF STARTING WITH :D"),
         {{QStringLiteral("T"), born}, {QStringLiteral("D"), born.toString(QStringLiteral("ddMMyyyy"))}}},
        {"words in a number, a date or a document match nothing there", QStringLiteral("zzzz"),
         QStringLiteral("SELECT 0 FROM RDB$DATABASE"), {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QJsonObject answer = serv({{QStringLiteral("search[value]"), c.typed}});
        // The expected count is asked directly of the database with the case's parameters.
        const int expected = scalar(c.expected, c.values).toInt();
        EXPECT_EQ(answer.value(QStringLiteral("recordsFiltered")).toInt(), expected);
        // The counts here are small, so the endpoint must not mark them as limited.
        EXPECT_FALSE(answer.value(QStringLiteral("contagemLimitada")).toBool());
        // Comparing finds with expected > 0 checks that the demo data really exercises each case,
        // not only that both counts agree.
        EXPECT_EQ(expected > 0, c.finds);
    }
}

// Past 10,000 rows a filtered count stops and says so; its pages are read
// forwards. The total stays exact, and a record the site saves counts at once.
TEST_F(GeneratedSiteTest, ServBoundsLargeFilteredCountsAndCountsTheSitesOwnWrites)
{
    // For K from 1 to 3, every row with ID below 100000 is copied under ID + K*100000, quadrupling
    // those rows. This runs directly on the copy before the server starts.
    execute(QStringLiteral("EXECUTE BLOCK AS DECLARE K INTEGER = 1; BEGIN WHILE (K <= 3) DO BEGIN "
                           "INSERT INTO PACIENTE (ID, NOME, CPF, SEXO, ATIVO, CONVENIO, USER1, DATAUSER1) "
                           "SELECT ID + :K * 100000, NOME, CPF, SEXO, ATIVO, CONVENIO, USER1, DATAUSER1 "
                           "FROM PACIENTE WHERE ID < 100000; K = K + 1; END END"));
    startSite();
    const int total = scalar(QStringLiteral("SELECT COUNT(*) FROM PACIENTE")).toInt();
    // The table must exceed 10,000 rows for the cap to show.
    ASSERT_GT(total, 10000);

    QJsonObject answer = serv({{QStringLiteral("search[value]"), QStringLiteral("a")}});
    EXPECT_EQ(answer.value(QStringLiteral("recordsTotal")).toInt(), total);
    // A search for "a" matches more rows than the cap, so the filtered count stops at 10000 and
    // says so while recordsTotal stays exact.
    EXPECT_EQ(answer.value(QStringLiteral("recordsFiltered")).toInt(), 10000);
    EXPECT_TRUE(answer.value(QStringLiteral("contagemLimitada")).toBool());
    // The last page of a limited count holds the rows at its place in the
    // requested order, not the oldest rows of the table.
    answer = serv({{QStringLiteral("search[value]"), QStringLiteral("a")},
                   {QStringLiteral("start"), QStringLiteral("9995")},
                   {QStringLiteral("length"), QStringLiteral("5")}});
    // The expected query repeats the whole search for "a" in the default order, ID DESC. It
    // includes the one-letter columns SEXO and ATIVO and the agreement subquery.
    EXPECT_EQ(firstKey(answer),
              scalar(QStringLiteral("SELECT FIRST 1 SKIP 9995 A.ID FROM PACIENTE A WHERE A.NOME COLLATE "
                                    "UNICODE_CI_AI STARTING WITH 'a' OR A.EMAIL COLLATE UNICODE_CI_AI STARTING "
                                    "WITH 'a' OR A.SEXO "
                                    "CONTAINING 'a' OR A.ATIVO CONTAINING 'a' OR A.CONVENIO IN (SELECT ID FROM "
                                    "CONVENIOS WHERE NOME CONTAINING 'a') ORDER BY A.ID DESC"))
                  .toInt());
    // A jump far from both ends finds the page's keys first: the same rows as skipping.
    for (const auto &order : {std::pair{QStringLiteral("desc"), QStringLiteral("A.ID DESC")},
                              std::pair{QStringLiteral("asc"), QStringLiteral("A.ID ASC")}}) {
        // The start is half the total, ordered by the key column in each direction; with no
        // length, the page holds 10 rows.
        answer = serv({{QStringLiteral("start"), QString::number(total / 2)},
                       {QStringLiteral("order[0][column]"), QStringLiteral("2")},
                       {QStringLiteral("order[0][dir]"), order.first}});
        EXPECT_EQ(answer.value(QStringLiteral("data")).toArray().size(), 10);
        EXPECT_EQ(firstKey(answer),
                  scalar(QStringLiteral("SELECT FIRST 1 SKIP %1 A.ID FROM PACIENTE A ORDER BY %2")
                             .arg(total / 2)
                             .arg(order.second))
                      .toInt())
            << order.second.toStdString();
    }
    // Without a filter the count is the exact total.
    answer = serv({});
    EXPECT_EQ(answer.value(QStringLiteral("recordsFiltered")).toInt(), total);
    EXPECT_FALSE(answer.value(QStringLiteral("contagemLimitada")).toBool());

    // The insert goes through the site, and recordsTotal must include it at once.
    const QString document = cpf(QStringLiteral("529982247"));
    const SiteClient::Response saved =
        client->post(QStringLiteral("/cadastros/paciente/paciente_dados.php"),
                     patient(QStringLiteral("0"), QStringLiteral("Paciente Novo"), document));
    ASSERT_EQ(saved.status, 302) << saved.text().toStdString();
    EXPECT_EQ(serv({}).value(QStringLiteral("recordsTotal")).toInt(), total + 1);
}

// Turning pages forwards and back (each page continues from the key where
// the one before stopped) gives the rows of the plain order at each offset.
TEST_F(GeneratedSiteTest, ServPageTurnsHoldTheSameRowsAsThePlainOrder)
{
    // More than 20 rows keeps the page at 15 full, rows 15 to 19. The starts walk forwards and
    // then back over the same offsets.
    startSite();
    const QList<PagedCase> cases{
        {"newest first", {}, QStringLiteral("A.ID DESC"), QStringLiteral("1=1")},
        {"key ascending",
         {{QStringLiteral("order[0][column]"), QStringLiteral("2")}, {QStringLiteral("order[0][dir]"), QStringLiteral("asc")}},
         QStringLiteral("A.ID ASC"),
         QStringLiteral("1=1")},
        {"e-mail and name search",
         {{QStringLiteral("search[value]"), QStringLiteral("helena")}},
         QStringLiteral("A.ID DESC"),
         QStringLiteral("A.EMAIL COLLATE UNICODE_CI_AI STARTING WITH 'helena' OR A.NOME COLLATE UNICODE_CI_AI "
                        "STARTING WITH 'helena'")},
    };
    for (const PagedCase &c : cases) {
        SCOPED_TRACE(c.name);
        const int rows = rowsOf(c);
        ASSERT_GT(rows, 20);
        for (const int start : {0, 5, 10, 15, 10, 5, 0})
            expectPage(c, start, rows);
    }
}

TEST_F(GeneratedSiteTest, HostileListingRequestsChangeNothingAndAnswerCleanly)
{
    // Each request must still answer 200 with the exact total and at most 1000 rows. That last
    // check bounds a length of 99999999999.
    startSite();
    const int total = scalar(QStringLiteral("SELECT COUNT(*) FROM PACIENTE")).toInt();
    const QList<SiteClient::Fields> hostile{
        {{QStringLiteral("search[value]"), QStringLiteral("' OR 1=1 --")}},
        {{QStringLiteral("search[value]"), QStringLiteral("1;DROP TABLE PACIENTE")}},
        {{QStringLiteral("columns[1][search][value]"), QString(4000, u'x')}},
        {{QStringLiteral("search[value][]"), QStringLiteral("x")}},
        {{QStringLiteral("order[0][column]"), QStringLiteral("1;DROP TABLE PACIENTE")},
         {QStringLiteral("order[0][dir]"), QStringLiteral("asc; DELETE FROM PACIENTE")}},
        {{QStringLiteral("order[0][column]"), QStringLiteral("99")}},
        {{QStringLiteral("start"), QStringLiteral("abc")},
         {QStringLiteral("length"), QStringLiteral("99999999999")}},
        {{QStringLiteral("datanascimento_inicial"), QStringLiteral("2024-01-01' OR '1'='1")}},
        {{QStringLiteral("uf_inicial"), QStringLiteral("35) OR (1=1")}},
        {{QStringLiteral("columns[x][search][value]"), QStringLiteral("a")}},
    };
    for (const SiteClient::Fields &query : hostile) {
        const SiteClient::Response response =
            client->get(QStringLiteral("/cadastros/paciente/paciente_serv.php"), query);
        EXPECT_EQ(response.status, 200)
            << query.first().first.toStdString() << response.text().left(300).toStdString();
        const QJsonObject answer = response.json();
        EXPECT_EQ(answer.value(QStringLiteral("recordsTotal")).toInt(), total)
            << query.first().first.toStdString();
        EXPECT_LE(answer.value(QStringLiteral("data")).toArray().size(), 1000);
    }
    // A search for the injected text finds nothing; an unknown order column keeps the default.
    EXPECT_EQ(serv({{QStringLiteral("search[value]"), QStringLiteral("' OR 1=1 --")}})
                  .value(QStringLiteral("recordsFiltered"))
                  .toInt(),
              0);
    // An unknown column 99 falls back to the default order, newest first.
    EXPECT_EQ(firstKey(serv({{QStringLiteral("order[0][column]"), QStringLiteral("99")}})),
              scalar(QStringLiteral("SELECT MAX(ID) FROM PACIENTE")).toInt());
    // No hostile request removed any row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PACIENTE")).toInt(), total);

    // Without a session: the guard sends the visitor to the sign-in page.
    client->forgetCookies();
    // The listing data endpoint redirects an anonymous visitor, whereas the check endpoint answers
    // 401.
    const SiteClient::Response anonymous =
        client->get(QStringLiteral("/cadastros/paciente/paciente_serv.php"));
    EXPECT_EQ(anonymous.status, 302);
    EXPECT_EQ(anonymous.location, QStringLiteral("/index.html"));
}

TEST_F(GeneratedSiteTest, DadosInsertsThenLeavesAnUnchangedRecordAloneAndUpdatesAChangedOne)
{
    startSite();
    const QString document = cpf(QStringLiteral("529982247"));
    // The CPF is posted with punctuation and then found by its digits alone, which shows it is
    // stored as digits.
    SiteClient::Response saved =
        client->post(QStringLiteral("/cadastros/paciente/paciente_dados.php"),
                     patient(QStringLiteral("0"), QStringLiteral("Ana D'Ávila Teste"),
                             document.left(3) + u'.' + document.mid(3, 3) + u'.' + document.mid(6, 3) + u'-' +
                                 document.mid(9)));
    ASSERT_EQ(saved.status, 302) << saved.text().toStdString();
    const int key = scalar(QStringLiteral("SELECT ID FROM PACIENTE WHERE CPF = :CPF"),
                           {{QStringLiteral("CPF"), document}})
                        .toInt();
    ASSERT_GT(key, 0);
    // The redirect carries the new key and sucesso=I.
    EXPECT_EQ(saved.location, QStringLiteral("paciente_tela.php?atitude=%1&sucesso=I").arg(key));
    // Stored as typed (no HTML escaping), CPF by its digits, stamps from the session.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT NOME FROM PACIENTE WHERE ID = :ID"), {{QStringLiteral("ID"), key}})
            .toString(),
        QStringLiteral("Ana D'Ávila Teste"));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT USER1 FROM PACIENTE WHERE ID = :ID"), {{QStringLiteral("ID"), key}})
            .toInt(),
        1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT IP1 FROM PACIENTE WHERE ID = :ID"), {{QStringLiteral("ID"), key}})
                  .toString(),
              QStringLiteral("127.0.0.1"));

    // The same values again: no UPDATE runs, the answer is still "A".
    saved = client->post(QStringLiteral("/cadastros/paciente/paciente_dados.php"),
                         patient(QString::number(key), QStringLiteral("Ana D'Ávila Teste"), document));
    // DATAUSER2 is still null, which shows no UPDATE ran, even though the answer reports
    // sucesso=A.
    EXPECT_EQ(saved.location, QStringLiteral("paciente_tela.php?atitude=%1&sucesso=A").arg(key));
    EXPECT_TRUE(
        scalar(QStringLiteral("SELECT DATAUSER2 FROM PACIENTE WHERE ID = :ID"), {{QStringLiteral("ID"), key}})
            .isNull());

    // A changed name is written, with the change and viewing stamps; an
    // unticked switch (posted empty, as the form's switch posts it) saves "N".
    SiteClient::Fields changed = patient(QString::number(key), QStringLiteral("Ana Teste"), document);
    // Blanking ATIVO imitates an unticked switch, which posts the field empty.
    for (auto &field : changed)
        if (field.first == QLatin1String("ATIVO"))
            field.second.clear();
    saved = client->post(QStringLiteral("/cadastros/paciente/paciente_dados.php"), changed);
    EXPECT_EQ(saved.location, QStringLiteral("paciente_tela.php?atitude=%1&sucesso=A").arg(key));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT NOME FROM PACIENTE WHERE ID = :ID"), {{QStringLiteral("ID"), key}})
            .toString(),
        QStringLiteral("Ana Teste"));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT ATIVO FROM PACIENTE WHERE ID = :ID"), {{QStringLiteral("ID"), key}})
            .toString(),
        QStringLiteral("N"));
    // DATAUSER2 is now set, because this save did run an UPDATE.
    EXPECT_FALSE(
        scalar(QStringLiteral("SELECT DATAUSER2 FROM PACIENTE WHERE ID = :ID"), {{QStringLiteral("ID"), key}})
            .isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT USERVISUALIZADOR FROM PACIENTE WHERE ID = :ID"),
                     {{QStringLiteral("ID"), key}})
                  .toInt(),
              1);
}

// A save changes only what the form sent and the user changed: a switch
// compares by its on/off state (a stored 'C' shown as on stays 'C'), a field
// the form did not send keeps its value, and an unexplained database error
// is neither a success nor the database's own text.
TEST_F(GeneratedSiteTest, DadosWritesOnlyWhatTheFormSentAndChanged)
{
    startSite();
    const int key = scalar(QStringLiteral("SELECT MIN(ID) FROM PACIENTE")).toInt();
    const QString endpoint = QStringLiteral("/cadastros/paciente/paciente_dados.php");
    struct Case
    {
        const char *name;
        QString ativoPosted; // null: the switch is not on the form
        QString ativoStored;
        QString ativoAfter;
        // When true, OBSERVACAO is posted empty.
        bool observacaoPosted;
    };
    const Case cases[] = {
        {"switch shown on and left on", QStringLiteral("S"), QStringLiteral("C"), QStringLiteral("C"), false},
        {"switch turned off", QString(""), QStringLiteral("C"), QStringLiteral("N"), false},
        {"switch turned on", QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("S"), false},
        {"switch not on the form", QString(), QStringLiteral("C"), QStringLiteral("C"), false},
        {"memo not on the form", QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"), false},
        {"memo on the form and emptied", QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case first resets ATIVO and OBSERVACAO, so the cases do not depend on each other.
        execute(QStringLiteral("UPDATE PACIENTE SET ATIVO = :A, OBSERVACAO = 'Alergia a dipirona' WHERE ID = :ID"),
                {{QStringLiteral("A"), c.ativoStored}, {QStringLiteral("ID"), key}});
        const QString nome = scalar(QStringLiteral("SELECT NOME FROM PACIENTE WHERE ID = :ID"),
                                    {{QStringLiteral("ID"), key}})
                                 .toString();
        // Only csrf, OPCAO and NOME are always sent. NOME gets " X" appended, so the record always
        // differs and an UPDATE runs; the name grows by " X" with each case.
        SiteClient::Fields fields{{QStringLiteral("csrf"), token},
                                  {QStringLiteral("OPCAO"), QString::number(key)},
                                  {QStringLiteral("NOME"), nome + QStringLiteral(" X")}};
        // isNull tells QString(), meaning not sent, apart from QString(""), meaning sent empty.
        if (!c.ativoPosted.isNull())
            fields.append({QStringLiteral("ATIVO"), c.ativoPosted});
        if (c.observacaoPosted)
            fields.append({QStringLiteral("OBSERVACAO"), QString()});
        const SiteClient::Response saved = client->post(endpoint, fields);
        EXPECT_EQ(saved.status, 302) << saved.text().toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT ATIVO FROM PACIENTE WHERE ID = :ID"), {{QStringLiteral("ID"), key}})
                      .toString(),
                  c.ativoAfter);
        // OBSERVACAO is null exactly when it was posted empty. An absent memo keeps its text.
        EXPECT_EQ(scalar(QStringLiteral("SELECT OBSERVACAO FROM PACIENTE WHERE ID = :ID"),
                         {{QStringLiteral("ID"), key}})
                      .isNull(),
                  c.observacaoPosted);
        // Columns the form did not send are untouched.
        EXPECT_FALSE(scalar(QStringLiteral("SELECT CPF FROM PACIENTE WHERE ID = :ID"), {{QStringLiteral("ID"), key}})
                         .isNull());
    }

    // A stale copy: the form's version no longer matches the stored record.
    const SiteClient::Response stale = client->post(
        endpoint, {{QStringLiteral("csrf"), token},
                   {QStringLiteral("OPCAO"), QString::number(key)},
                   {QStringLiteral("versao"), QString(64, u'0')},
                   {QStringLiteral("NOME"), QStringLiteral("Cópia Antiga")}});
    // A versao of 64 zeros does not match the stored record, so the answer is 409 and the name
    // stays unchanged.
    EXPECT_EQ(stale.status, 409);
    EXPECT_TRUE(stale.text().contains(QStringLiteral("O registro foi alterado por outro usuário")));
    EXPECT_NE(scalar(QStringLiteral("SELECT NOME FROM PACIENTE WHERE ID = :ID"), {{QStringLiteral("ID"), key}})
                  .toString(),
              QStringLiteral("Cópia Antiga"));

    // A value longer than its column: a plain message naming the page, not 200,
    // and not the database's text.
    const SiteClient::Response tooLong = client->post(
        endpoint, {{QStringLiteral("csrf"), token},
                   {QStringLiteral("OPCAO"), QString::number(key)},
                   {QStringLiteral("NOME"), QString(400, u'a')}});
    // 400 characters exceed the NOME column. The answer must be an error status with the site's
    // own message, never the driver's SQLSTATE or truncation text.
    EXPECT_GE(tooLong.status, 400);
    EXPECT_TRUE(tooLong.text().contains(QStringLiteral("Não foi possível gravar o registro de")))
        << tooLong.text().toStdString();
    EXPECT_FALSE(tooLong.text().contains(QStringLiteral("internamento")));
    EXPECT_FALSE(tooLong.text().contains(QStringLiteral("SQLSTATE")));
    EXPECT_FALSE(tooLong.text().contains(QStringLiteral("truncation")));
}

TEST_F(GeneratedSiteTest, DadosShowsTheTriggersMessageAndRefusesHostilePosts)
{
    startSite();
    const int total = scalar(QStringLiteral("SELECT COUNT(*) FROM PACIENTE")).toInt();
    const QString endpoint = QStringLiteral("/cadastros/paciente/paciente_dados.php");

    // 111.222.333-44 fails the check digits. The answer is 422, with the CPF message and a link
    // back to the filled form.
    SiteClient::Response answer = client->post(
        endpoint, patient(QStringLiteral("0"), QStringLiteral("Ana"), QStringLiteral("111.222.333-44")));
    EXPECT_EQ(answer.status, 422); // the data was refused: not a success
    EXPECT_TRUE(answer.text().contains(QStringLiteral("CPF inválido. Confira os dígitos informados. ")))
        << answer.text().toStdString();
    EXPECT_TRUE(answer.text().contains(QStringLiteral("window.history.back();")));

    // Quotes and SQL in a value are stored as text.
    const QString hostileName = QStringLiteral("Robert'); DROP TABLE PACIENTE;--");
    // The name with quotes and SQL goes in with a valid CPF and must be stored literally, exactly
    // once.
    answer =
        client->post(endpoint, patient(QStringLiteral("0"), hostileName, cpf(QStringLiteral("111444777"))));
    EXPECT_EQ(answer.status, 302);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PACIENTE WHERE NOME = :N"),
                     {{QStringLiteral("N"), hostileName}})
                  .toInt(),
              1);

    // A key that is not a number, a post without the token, a GET.
    SiteClient::Fields forged =
        patient(QStringLiteral("1 OR 1=1"), QStringLiteral("X"), cpf(QStringLiteral("123456789")));
    // "1 OR 1=1" as OPCAO is not a number, so nothing is read or written and the answer is 400.
    answer = client->post(endpoint, forged);
    EXPECT_EQ(answer.status, 400);
    EXPECT_TRUE(answer.text().contains(QStringLiteral("Registro inválido.")));
    SiteClient::Fields noToken =
        patient(QStringLiteral("0"), QStringLiteral("X"), cpf(QStringLiteral("123456789")));
    // This drops csrf, because patient() lists it first.
    noToken.removeFirst();
    EXPECT_EQ(client->post(endpoint, noToken).status, 403);
    // The same fields sent by GET are refused as well.
    EXPECT_EQ(client
                  ->get(endpoint,
                        patient(QStringLiteral("0"), QStringLiteral("X"), cpf(QStringLiteral("123456789"))))
                  .status,
              403);
    // A record that does not exist is not reported as saved.
    answer = client->post(
        endpoint, patient(QStringLiteral("999999"), QStringLiteral("X"), cpf(QStringLiteral("123456789"))));
    // Key 999999 has no row, so 404. The count is total+1 because only the hostile-name insert
    // succeeded.
    EXPECT_EQ(answer.status, 404);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PACIENTE")).toInt(), total + 1);

    // A user without rights on the routine saves nothing.
    signIn(QStringLiteral("estagiario@vidaplena.example"));
    // A second user signs in with a fresh session and token; the insert is refused and the count
    // is unchanged.
    answer = client->post(endpoint, patient(QStringLiteral("0"), QStringLiteral("Sem Direito"),
                                            cpf(QStringLiteral("987654321"))));
    EXPECT_EQ(answer.status, 403);
    EXPECT_TRUE(answer.text().contains(QStringLiteral("Acesso negado")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PACIENTE")).toInt(), total + 1);
}

TEST_F(GeneratedSiteTest, TimesAndDetailRowsOfAnAttendance)
{
    startSite();
    const QString endpoint = QStringLiteral("/cadastros/atendimentos/atendimentos_dados.php");
    // DATAHORACHEGADA uses the date-and-time input's T format, QUEIXAPRINCIPAL holds a CRLF line
    // break, and RETORNO is sent empty.
    auto attendance = [this](const QString &opcao, const QString &hora) {
        return SiteClient::Fields{{QStringLiteral("csrf"), token},
                                  {QStringLiteral("OPCAO"), opcao},
                                  {QStringLiteral("PACIENTE"), QStringLiteral("10")},
                                  {QStringLiteral("cpPROFISSIONAL"), QStringLiteral("3")},
                                  {QStringLiteral("DATA"), QStringLiteral("2025-03-10")},
                                  {QStringLiteral("HORA"), hora},
                                  {QStringLiteral("DATAHORACHEGADA"), QStringLiteral("2025-03-10T10:15")},
                                  {QStringLiteral("SITUACAO"), QStringLiteral("ABERTO")},
                                  {QStringLiteral("QUEIXAPRINCIPAL"), QStringLiteral("Dor\r\nde cabeça")},
                                  {QStringLiteral("RETORNO"), QString()}};
    };
    SiteClient::Response saved =
        client->post(endpoint, attendance(QStringLiteral("0"), QStringLiteral("10:30")));
    ASSERT_EQ(saved.status, 302) << saved.text().toStdString();
    // The new key is read from atitude=N in the redirect.
    const int master =
        QRegularExpression(QStringLiteral("atitude=(\\d+)")).match(saved.location).captured(1).toInt();
    ASSERT_GT(master, 0);
    // The value is cast to VARCHAR and its first 16 characters compared, which checks it down to
    // the minute.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT CAST(DATAHORACHEGADA AS VARCHAR(30)) FROM ATENDIMENTOS WHERE ID = :ID"),
               {{QStringLiteral("ID"), master}})
            .toString()
            .left(16),
        QStringLiteral("2025-03-10 10:15"));
    // Stored 10:30:00, posted 10:30, the memo's line breaks as \n: unchanged.
    saved = client->post(endpoint, attendance(QString::number(master), QStringLiteral("10:30")));
    EXPECT_EQ(saved.location, QStringLiteral("atendimentos_tela.php?atitude=%1&sucesso=A").arg(master));
    // DATAUSER2 stays null, so resending the same values ran no UPDATE.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT DATAUSER2 FROM ATENDIMENTOS WHERE ID = :ID"),
                       {{QStringLiteral("ID"), master}})
                    .isNull());

    // A child row under the master, then changed.
    const QString items = QStringLiteral("/cadastros/atendimentos/atendimento_itens_sub_dados.php");
    // A masterKey of 0 posts under this attendance, and any other value posts under that one. The
    // fields carry the 2 suffix of dialog 2.
    auto item = [this, master](const QString &opcao, const QString &quantidade, int masterKey = 0) {
        return SiteClient::Fields{{QStringLiteral("csrf"), token},
                                  {QStringLiteral("MASTER"), QString::number(masterKey ? masterKey : master)},
                                  {QStringLiteral("OPCAO2"), opcao},
                                  {QStringLiteral("cpPROCEDIMENTO2"), QStringLiteral("1")},
                                  {QStringLiteral("QUANTIDADE2"), quantidade},
                                  {QStringLiteral("VALORUNITARIO2"), QStringLiteral("50.00")}};
    };
    saved = client->post(items, item(QStringLiteral("0"), QStringLiteral("2")));
    ASSERT_EQ(saved.status, 302) << saved.text().toStdString();
    // After a child save, the redirect returns to the master's form without sucesso.
    EXPECT_EQ(saved.location, QStringLiteral("atendimentos_tela.php?atitude=%1").arg(master));
    const int child = scalar(QStringLiteral("SELECT ID FROM ATENDIMENTO_ITENS WHERE ATENDIMENTO = :M"),
                             {{QStringLiteral("M"), master}})
                          .toInt();
    ASSERT_GT(child, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT QUANTIDADE FROM ATENDIMENTO_ITENS WHERE ID = :ID"),
                     {{QStringLiteral("ID"), child}})
                  .toInt(),
              2);
    saved = client->post(items, item(QString::number(child), QStringLiteral("3")));
    EXPECT_EQ(saved.status, 302) << saved.text().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT QUANTIDADE FROM ATENDIMENTO_ITENS WHERE ID = :ID"),
                     {{QStringLiteral("ID"), child}})
                  .toInt(),
              3);

    // The child cannot be reached through another master.
    const int other = scalar(QStringLiteral("SELECT FIRST 1 ID FROM ATENDIMENTOS WHERE ID <> :ID"),
                             {{QStringLiteral("ID"), master}})
                          .toInt();
    saved = client->post(items, item(QString::number(child), QStringLiteral("9"), other));
    // Posting the child under another attendance gets 404, and its quantity stays 3.
    EXPECT_EQ(saved.status, 404);
    EXPECT_EQ(scalar(QStringLiteral("SELECT QUANTIDADE FROM ATENDIMENTO_ITENS WHERE ID = :ID"),
                     {{QStringLiteral("ID"), child}})
                  .toInt(),
              3);

    // A database refusal shows the error page.
    saved = client->post(items, item(QStringLiteral("0"), QStringLiteral("0")));
    // Quantity 0 is refused by the database. The answer is 500, with its message after "Erro
    // capturado:".
    EXPECT_EQ(saved.status, 500);
    EXPECT_TRUE(
        saved.text().contains(QStringLiteral("Erro capturado: A quantidade deve ser maior que zero.")))
        << saved.text().toStdString();
}

TEST_F(GeneratedSiteTest, CheckAnswers401WithoutSessionAndAnotherHashAfterAChange)
{
    startSite();
    const QString check = QStringLiteral("/cadastros/paciente/paciente_check.php");
    const SiteClient::Response first = client->get(check);
    ASSERT_EQ(first.status, 200) << first.text().toStdString();
    EXPECT_EQ(first.json().value(QStringLiteral("total")).toInt(),
              scalar(QStringLiteral("SELECT COUNT(*) FROM PACIENTE")).toInt());
    const QString hash = first.json().value(QStringLiteral("hash")).toString();
    // The hash is 32 characters long and stays the same when nothing has changed.
    EXPECT_EQ(hash.size(), 32);
    EXPECT_EQ(client->get(check).json().value(QStringLiteral("hash")).toString(), hash);

    const SiteClient::Response saved = client->post(
        QStringLiteral("/cadastros/paciente/paciente_dados.php"),
        patient(QStringLiteral("0"), QStringLiteral("Novo Paciente"), cpf(QStringLiteral("390533447"))));
    ASSERT_EQ(saved.status, 302) << saved.text().toStdString();
    const SiteClient::Response afterInsert = client->get(check);
    EXPECT_EQ(afterInsert.json().value(QStringLiteral("total")).toInt(),
              scalar(QStringLiteral("SELECT COUNT(*) FROM PACIENTE")).toInt());
    // The hash changes after an insert.
    EXPECT_NE(afterInsert.json().value(QStringLiteral("hash")).toString(), hash);

    // A row changed through the site, the total the same: the bell still rings.
    const QString id = scalar(QStringLiteral("SELECT MAX(ID) FROM PACIENTE")).toString();
    const SiteClient::Response changed = client->post(
        QStringLiteral("/cadastros/paciente/paciente_dados.php"),
        patient(id, QStringLiteral("Paciente Renomeado"), cpf(QStringLiteral("390533447"))));
    ASSERT_EQ(changed.status, 302) << changed.text().toStdString();
    const SiteClient::Response afterChange = client->get(check);
    // After a rename, the total stays the same but the hash changes, so the hash follows row
    // content and not only the count.
    EXPECT_EQ(afterChange.json().value(QStringLiteral("total")), afterInsert.json().value(QStringLiteral("total")));
    EXPECT_NE(afterChange.json().value(QStringLiteral("hash")), afterInsert.json().value(QStringLiteral("hash")));

    // The listing page itself answers, with the bell.
    const SiteClient::Response listing = client->get(QStringLiteral("/cadastros/paciente/paciente.php"));
    EXPECT_EQ(listing.status, 200);
    EXPECT_TRUE(listing.text().contains(QStringLiteral("id=\"tablemodel\"")));
    EXPECT_TRUE(listing.text().contains(QStringLiteral("id=\"btnSinoNotificacao\"")));

    client->forgetCookies();
    const SiteClient::Response anonymous = client->get(check);
    EXPECT_EQ(anonymous.status, 401);
    EXPECT_TRUE(anonymous.body.isEmpty());
}

TEST_F(GeneratedSiteTest, FixedColumnsServeTheBlocksOwnSelect)
{
    QList<QVariantMap> rows;
    // Only ID, NOME and CONVENIO are kept, each marked S.
    for (QVariantMap row : patientFields()) {
        const QString campo = row.value(QStringLiteral("CAMPO")).toString();
        row.insert(QStringLiteral("MARCADO"), QStringLiteral("S"));
        if (campo == QLatin1String("ID") || campo == QLatin1String("NOME") ||
            campo == QLatin1String("CONVENIO"))
            rows << row;
    }
    // NAOMUDARSTRINGSQL set to S with STRINGSQL makes the listing serve this select as written,
    // including its OR condition and its ORDER BY.
    startSite({{QStringLiteral("NAOMUDARSTRINGSQL"), QStringLiteral("S")},
               {QStringLiteral("STRINGSQL"),
                QStringLiteral(
                    "SELECT A.ID, A.NOME, A.CONVENIO, T1.NOME AS CONVENIOS_NOME\nFROM PACIENTE A\n"
                    "LEFT JOIN CONVENIOS T1 ON (T1.ID = A.CONVENIO)\nWHERE A.ATIVO = 'S' OR A.ATIVO IS NULL\n"
                    "ORDER BY A.NOME")}},
              rows);
    const int active =
        scalar(QStringLiteral("SELECT COUNT(*) FROM PACIENTE WHERE ATIVO = 'S' OR ATIVO IS NULL")).toInt();
    QJsonObject answer = serv({{QStringLiteral("length"), QStringLiteral("3")}});
    // recordsTotal counts only the rows that the block's WHERE keeps.
    EXPECT_EQ(answer.value(QStringLiteral("recordsTotal")).toInt(), active);
    const QJsonArray row = answer.value(QStringLiteral("data")).toArray().first().toArray();
    // Cells: action, ID, NOME, CONVENIO and its description.
    ASSERT_EQ(row.size(), 5);
    const int key = firstKey(answer);
    // The ID cell holds the key as plain text.
    EXPECT_EQ(row.at(1).toString(), QString::number(key));
    EXPECT_EQ(
        row.at(4).toString(),
        scalar(QStringLiteral(
                   "SELECT C.NOME FROM PACIENTE P JOIN CONVENIOS C ON C.ID = P.CONVENIO WHERE P.ID = :ID"),
               {{QStringLiteral("ID"), key}})
            .toString()
            .toHtmlEscaped());
    // The filters bind to the block's own condition as a whole (its OR included).
    answer = serv({{QStringLiteral("columns[4][search][value]"), QStringLiteral("Particular")}});
    // AND binds tighter than OR. Without the parentheses, "ATIVO = 'S' OR ATIVO IS NULL AND
    // filter" would count every active row whatever the filter.
    EXPECT_EQ(
        answer.value(QStringLiteral("recordsFiltered")).toInt(),
        scalar(QStringLiteral("SELECT COUNT(*) FROM PACIENTE P JOIN CONVENIOS C ON C.ID = P.CONVENIO WHERE "
                              "(P.ATIVO = 'S' OR P.ATIVO IS NULL) AND UPPER(C.NOME) LIKE '%PARTICULAR%'"))
            .toInt());
}

TEST_F(GeneratedSiteTest, MultiCompanyRestrictsEveryCountAndStampsNewRecords)
{
    startSite({{QStringLiteral("MULTIEMPRESA"), QStringLiteral("S")}});
    // This is the CNPJ of the company of user 1.
    const QString company =
        scalar(QStringLiteral("SELECT E.CNPJ FROM USUARIOS U JOIN EMPRESAS E ON E.ID = U.IDEMPRESA "
                              "WHERE U.ID = 1"))
            .toString();
    ASSERT_FALSE(company.isEmpty());
    const int own = scalar(QStringLiteral("SELECT COUNT(*) FROM PACIENTE WHERE EMPRESACNPJ = :C"),
                           {{QStringLiteral("C"), company}})
                        .toInt();
    // The restriction is only observable when some rows belong to other companies.
    ASSERT_LT(own, scalar(QStringLiteral("SELECT COUNT(*) FROM PACIENTE")).toInt());
    QJsonObject answer = serv({});
    EXPECT_EQ(answer.value(QStringLiteral("recordsTotal")).toInt(), own);
    EXPECT_EQ(answer.value(QStringLiteral("recordsFiltered")).toInt(), own);

    const QString document = cpf(QStringLiteral("714602380"));
    const SiteClient::Response saved =
        client->post(QStringLiteral("/cadastros/paciente/paciente_dados.php"),
                     patient(QStringLiteral("0"), QStringLiteral("Da Empresa"), document));
    ASSERT_EQ(saved.status, 302) << saved.text().toStdString();
    // The new record is stamped with the company's CNPJ.
    EXPECT_EQ(scalar(QStringLiteral("SELECT EMPRESACNPJ FROM PACIENTE WHERE CPF = :CPF"),
                     {{QStringLiteral("CPF"), document}})
                  .toString(),
              company);
    EXPECT_EQ(serv({}).value(QStringLiteral("recordsTotal")).toInt(), own + 1);

    // A record of another company is not reached through the form's key.
    const int foreign =
        scalar(
            QStringLiteral("SELECT FIRST 1 ID FROM PACIENTE WHERE EMPRESACNPJ <> :C OR EMPRESACNPJ IS NULL"),
            {{QStringLiteral("C"), company}})
            .toInt();
    // A row of another company, or one with no company, must exist for this check.
    ASSERT_GT(foreign, 0);
    const SiteClient::Response refused =
        client->post(QStringLiteral("/cadastros/paciente/paciente_dados.php"),
                     patient(QString::number(foreign), QStringLiteral("Outra"), document));
    // The form's key cannot reach that row: the answer is 404, and its name stays unchanged.
    EXPECT_EQ(refused.status, 404);
    EXPECT_NE(
        scalar(QStringLiteral("SELECT NOME FROM PACIENTE WHERE ID = :ID"), {{QStringLiteral("ID"), foreign}})
            .toString(),
        QStringLiteral("Outra"));
}
