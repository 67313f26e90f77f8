// The dashboard pages (PHP and its ASP twin) and the classic bar-chart page:
// the text per block kind, and the PHP page served with the real kit over the
// demo clinic (period filter, a block whose query fails, a list whose total
// is 0, the view right).

#include "PanelFixture.h"

#include "generation/ArquivosGrafico.h"
#include "generation/DashboardASP.h"
#include "generation/DashboardPHP.h"
#include "generation/PageSnapshot.h"

#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The block query most cases share. It names the period as :DATA_INICIO and :DATA_FIM, which every
// generated page must turn into bound parameters. It groups by professional and orders by the
// count descending, then by name.
const QString byProfessional = QStringLiteral(
    "SELECT P.NOME, COUNT(*) AS TOTAL FROM ATENDIMENTOS R JOIN PROFISSIONAL P ON P.ID = R.PROFISSIONAL "
    "WHERE R.DATA BETWEEN :DATA_INICIO AND :DATA_FIM GROUP BY P.NOME ORDER BY 2 DESC, 1");

} // namespace

// Dashboard tests built on PanelFixture. Each test describes its blocks with dashboardPage,
// generates the page and then reads the text or serves it.
class DashboardTest : public PanelFixture
{
  protected:
    // Runs the PHP dashboard generator over a fresh context and reads back the page for the given
    // name as UTF-8. For example, "painel3" reads extensao/painel3_dashboard.php.
    QString generatePhp(const QString &file = QStringLiteral("painel"))
    {
        GenerationContext c = context();
        GeraDashboardPHP(c);
        return utf8(sitePath(QStringLiteral("extensao/%1_dashboard.php").arg(file)));
    }

    // Fetches the served dashboard with the given query and checks both the status and
    // expectCleanPage. On a wrong status, the first 2000 characters of the reply go into the
    // failure message. The text is returned even when a check fails, so the caller's own checks
    // still run.
    QString get(const SiteClient::Fields &query = {}, long expected = 200)
    {
        const SiteClient::Response response = client->get(QStringLiteral("/extensao/painel_dashboard.php"), query);
        EXPECT_EQ(response.status, expected) << response.text().left(2000).toStdString();
        expectCleanPage(response.text());
        return response.text();
    }

    // The JSON values a chart is drawn with, from the page's script.
    static QString chartCall(const QString &page, const QString &block)
    {
        // Matches from criarGrafico('Grafico_<block>' up to the end of that line. The block name
        // goes into the pattern unescaped, so names used here must hold no regex metacharacters.
        const QRegularExpression call(QStringLiteral("criarGrafico\\('Grafico_%1'[^\\r\\n]*").arg(block));
        // captured(0) is empty when there is no match, so a block that drew no chart gives "".
        return call.match(page).captured(0);
    }
};

TEST_F(DashboardTest, EachBlockKindDrawsItsChartOrRankedList)
{
    // One block kind and what the page script is expected to draw for it.
    struct Case
    {
        const char *kind;
        const char *drawnAs; // the kind the script draws, or nothing for the ranked list
    };
    // Four chart kinds pass their name through to criarGrafico unchanged. Lista is the one kind
    // drawn as a table instead.
    const QList<Case> cases{{"doughnut", "doughnut"}, {"Barras", "Barras"}, {"Barras Color", "Barras Color"},
                            {"pie", "pie"}, {"Lista", nullptr}};
    // Each case writes its own file, painel1 to painel5, so a later case can never be checked
    // against an earlier case's text.
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        const QString file = QStringLiteral("painel%1").arg(++n);
        // A single block named B of the kind under test, labelled by NOME, with Profissional as
        // the column title.
        dashboardPage({{QStringLiteral("B"), QString::fromLatin1(c.kind), byProfessional, QStringLiteral("NOME"),
                        QStringLiteral("Profissional")}},
                      file);
        const QString text = generatePhp(file);
        // Each block is introduced by a numbered comment in the generated PHP.
        EXPECT_TRUE(text.contains(QStringLiteral("// --- 1 - Bloco B ---")));
        // The period reaches the query only as parameters.
        EXPECT_TRUE(text.contains(QStringLiteral("WHERE R.DATA BETWEEN ? AND ? GROUP BY")));
        // The two ? are bound in the order the names appeared in the query: start first, then end.
        EXPECT_TRUE(text.contains(
            QStringLiteral("$consulta->execute([$periodoSql[':DATA_INICIO'], $periodoSql[':DATA_FIM']]);")));
        if (c.drawnAs) {
            EXPECT_TRUE(text.contains(QStringLiteral("<canvas id=\"Grafico_B\"")));
            // Labels and totals reach the script as JS values that PHP prints from variables named
            // after block and column. For block B these are tabB_NOME and tabB_TOTAL.
            EXPECT_TRUE(text.contains(QStringLiteral("criarGrafico('Grafico_B', '%1', 'Bloco B', <?= $tabB_NOME_js "
                                                     "?>, <?= $tabB_TOTAL_js ?>);")
                                          .arg(QString::fromLatin1(c.drawnAs))));
        } else {
            // A list page has no canvas anywhere, not only for this block.
            EXPECT_FALSE(text.contains(QStringLiteral("<canvas")));
            EXPECT_TRUE(text.contains(QStringLiteral("<table class=\"tabela\" id=\"Lista_B\">")));
            // After the grouping column's title, the list adds a count, a share and a cumulative
            // share.
            EXPECT_TRUE(text.contains(QStringLiteral("<th class=\"th\">Profissional</th><th class=\"th\">Ocorrências"
                                                     "</th><th class=\"th\">%</th><th class=\"th\">% Acumulado</th>")));
        }
        // The site's own copies of the front-end files; nothing comes from outside the site.
        EXPECT_TRUE(text.contains(QStringLiteral("<script src=\"/assets/chartjs/chart.min.js\"></script>")));
        // No absolute https address appears anywhere in the page.
        EXPECT_FALSE(text.contains(QStringLiteral("https://")));
        // An empty result from phpLint means the generated file parsed.
        EXPECT_EQ(phpLint(sitePath(QStringLiteral("extensao/%1_dashboard.php").arg(file))), QString());
    }
}

// Some queries write the period as R.DATA $sqlData instead of the two named parameters.
TEST_F(DashboardTest, QueryWithThePeriodWrittenInItsTextIsBoundInstead)
{
    dashboardPage({{QStringLiteral("B"), QStringLiteral("pie"),
                    QStringLiteral("SELECT SITUACAO, COUNT(*) AS TOTAL FROM ATENDIMENTOS R WHERE R.DATA $sqlData "
                                   "GROUP BY 1"),
                    QStringLiteral("SITUACAO"), QStringLiteral("Situação")}});
    const QString text = generatePhp();
    // The generator replaces $sqlData with BETWEEN ? AND ?, so this form is bound the same way as
    // the named one.
    EXPECT_TRUE(text.contains(QStringLiteral("'SELECT SITUACAO, COUNT(*) AS TOTAL FROM ATENDIMENTOS R WHERE R.DATA "
                                             "BETWEEN ? AND ? GROUP BY 1'")));
    EXPECT_FALSE(text.contains(QStringLiteral("R.DATA $sqlData")));
}

// The ASP twin gets one chart block and one list block over the same query.
TEST_F(DashboardTest, AspTwinBindsThePeriodAndDrawsTheSameCharts)
{
    dashboardPage({{QStringLiteral("B"), QStringLiteral("doughnut"), byProfessional, QStringLiteral("NOME"),
                    QStringLiteral("Profissional")},
                   {QStringLiteral("L"), QStringLiteral("Lista"), byProfessional, QStringLiteral("NOME"),
                    QStringLiteral("Profissional")}});
    GenerationContext c = context();
    GeraDashboardASP(c);
    const QString text = utf8(sitePath(QStringLiteral("extensao/painel_dashboard.asp")));
    // The block SQL is run through KitComando with the two dates passed as an array, never spliced
    // into the text.
    EXPECT_TRUE(text.contains(QStringLiteral("Set painelRs = KitComando(painelSql, Array(dataInicio, dataFim)).Execute")));
    EXPECT_FALSE(text.contains(QStringLiteral(":DATA_INICIO")));
    // With no dates sent, the period starts on January 1st of the current year.
    EXPECT_TRUE(text.contains(QStringLiteral("dataInicio = DateSerial(Year(hoje), 1, 1)")));
    // Dates read by the kit's reader (dd/mm/aaaa or aaaa-mm-dd) and shown dd/mm/aaaa.
    EXPECT_TRUE(text.contains(QStringLiteral("If Not KitPartesDataHora(t, d, h) Then d = \"\"")));
    // The start date is formatted as dd/mm/aaaa by PainelDataBR, then escaped by KitH before it
    // goes into the attribute.
    EXPECT_TRUE(text.contains(QStringLiteral("name=\"data_inicio\" value=\"<%= KitH(PainelDataBR(dataInicio)) %>\"")));
    // The view right is checked as the value "S"; any other value refuses the page.
    EXPECT_TRUE(text.contains(QStringLiteral("If rowAcessoVer <> \"S\" Then")));
    EXPECT_TRUE(text.contains(
        QStringLiteral("criarGrafico('Grafico_B', 'doughnut', 'Bloco B', <%= PainelJsonTextos(rotulosB) %>, <%= "
                       "PainelJsonNumeros(valoresB) %>);")));
    EXPECT_TRUE(text.contains(QStringLiteral("<table class=\"tabela\" id=\"Lista_L\">")));
    // Every block opened by <% is closed.
    EXPECT_EQ(text.count(QStringLiteral("<%")), text.count(QStringLiteral("%>")));
}

// Three blocks: a working bar chart, a pie whose table does not exist, and a list whose every
// total is 0.
TEST_F(DashboardTest, ServedPageDrawsEachBlockForThePeriodAndKeepsAFailingBlockToItsOwnCard)
{
    dashboardPage({{QStringLiteral("PROF"), QStringLiteral("Barras"), byProfessional, QStringLiteral("NOME"),
                    QStringLiteral("Profissional")},
                   {QStringLiteral("QUEBRADO"), QStringLiteral("pie"),
                    QStringLiteral("SELECT NOME, TOTAL FROM TABELA_QUE_NAO_EXISTE"), QStringLiteral("NOME"),
                    QStringLiteral("Nome")},
                   {QStringLiteral("ZERO"), QStringLiteral("Lista"),
                    QStringLiteral("SELECT FIRST 3 NOME, 0 AS TOTAL FROM CIDADES ORDER BY NOME"),
                    QStringLiteral("NOME"), QStringLiteral("Cidade")}});
    generatePhp();
    serve();

    // Dates as the filter's boxes send them (dd/mm/aaaa), shown back the same way.
    const QString page = get({{QStringLiteral("data_inicio"), QStringLiteral("01/01/2025")},
                              {QStringLiteral("data_fim"), QStringLiteral("30/06/2025")}});
    // The expected sum is counted straight from the demo database over the same half year, with
    // the dates written as ISO.
    const int expected = demoValue(QStringLiteral("SELECT COUNT(*) FROM ATENDIMENTOS WHERE DATA BETWEEN "
                                                  "'2025-01-01' AND '2025-06-30'"))
                             .toInt();
    // A zero count would let an empty chart pass the sum check.
    ASSERT_GT(expected, 0);
    const QString call = chartCall(page, QStringLiteral("PROF"));
    // Takes the last JSON array before the closing ");", which holds the totals. For example,
    // "[5,3,2]);" captures "5,3,2".
    const QRegularExpression values(QStringLiteral("\\[([0-9.,]+)\\]\\);$"));
    const QRegularExpressionMatch match = values.match(call);
    ASSERT_TRUE(match.hasMatch()) << call.toStdString();
    int sum = 0;
    for (const QString &n : match.captured(1).split(u','))
        sum += int(n.toDouble());
    EXPECT_EQ(sum, expected);
    EXPECT_TRUE(page.contains(QStringLiteral("de 01/01/2025 até 30/06/2025")));
    EXPECT_TRUE(page.contains(QStringLiteral("class=\"form-control kit-data\" id=\"data_inicio\" name=\"data_inicio\" "
                                             "value=\"01/01/2025\"")));
    EXPECT_TRUE(page.contains(QStringLiteral("name=\"data_fim\" value=\"30/06/2025\"")));
    EXPECT_TRUE(page.contains(QStringLiteral("<script src=\"/javascript/formulario.js\"></script>")));

    // The failing block shows its error; no chart is drawn for it.
    const int broken = page.indexOf(QStringLiteral("id=\"bloco_QUEBRADO\""));
    ASSERT_GE(broken, 0);
    // The error message must sit within the 400 characters after the failing card's id, so it
    // belongs to that card.
    EXPECT_TRUE(page.mid(broken, 400).contains(QStringLiteral("Não foi possível carregar os dados deste bloco.")));
    EXPECT_TRUE(chartCall(page, QStringLiteral("QUEBRADO")).isEmpty());
    // The failing query's text never reaches the page, not even inside the error.
    EXPECT_FALSE(page.contains(QStringLiteral("TABELA_QUE_NAO_EXISTE")));

    // A list whose total is 0: 0% everywhere.
    const int list = page.indexOf(QStringLiteral("id=\"Lista_ZERO\""));
    ASSERT_GE(list, 0);
    // Cuts from the list's id to the first </table> after it, so only this list's rows are
    // counted.
    const QString rows = page.mid(list, page.indexOf(QStringLiteral("</table>"), list) - list);
    // The three rows each have a share cell and a cumulative cell, giving 6 cells. With a total of
    // 0, every one of them reads 0%.
    EXPECT_EQ(rows.count(QStringLiteral("<td class=\"td\">0%</td>")), 6) << rows.toStdString();
}

TEST_F(DashboardTest, QuickPeriodAnoStartsOnTheFirstOfJanuary)
{
    dashboardPage({{QStringLiteral("PROF"), QStringLiteral("Barras"), byProfessional, QStringLiteral("NOME"),
                    QStringLiteral("Profissional")}});
    generatePhp();
    serve();
    // The expected dates are built from today's date, the same as the page's "ano" period.
    const QDate today = QDate::currentDate();
    const QString page = get({{QStringLiteral("periodo"), QStringLiteral("ano")}});
    // "ano" runs from 01/01 of this year to today, both shown dd/mm/yyyy.
    EXPECT_TRUE(page.contains(QStringLiteral("name=\"data_inicio\" value=\"01/01/%1\"").arg(today.year())));
    EXPECT_TRUE(page.contains(
        QStringLiteral("name=\"data_fim\" value=\"%1\"").arg(today.toString(QStringLiteral("dd/MM/yyyy")))));
    EXPECT_TRUE(page.contains(QStringLiteral("<strong id=\"periodoTexto\">este ano</strong>")));
    EXPECT_TRUE(page.contains(QStringLiteral("data-periodo=\"ano\"")));
}

TEST_F(DashboardTest, DateThatIsNoDateIsReportedAndTheDefaultPeriodUsed)
{
    dashboardPage({{QStringLiteral("PROF"), QStringLiteral("Barras"), byProfessional, QStringLiteral("NOME"),
                    QStringLiteral("Profissional")}});
    generatePhp();
    serve();
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // Four inputs that are not plain dates: a day that does not exist in ISO form, the same day as
    // dd/mm, a date with a time, and a date followed by quoted SQL text.
    for (const QString &hostile : {QStringLiteral("2025-02-30"), QStringLiteral("30/02/2025"), QStringLiteral("01/01/2025 10:00"),
                                   QStringLiteral("2025-01-01' OR '1'='1")}) {
        SCOPED_TRACE(hostile.toStdString());
        const QString page = get({{QStringLiteral("data_inicio"), hostile}});
        // Each one is refused with the same message. The default period then applies, from today
        // to today, and the chart is still drawn.
        EXPECT_TRUE(page.contains(QStringLiteral("Erro ao processar datas: data inválida")));
        EXPECT_TRUE(page.contains(QStringLiteral("de %1 até %1").arg(today)));
        EXPECT_TRUE(page.contains(QStringLiteral("criarGrafico('Grafico_PROF'")));
    }
}

TEST_F(DashboardTest, PageWithoutActiveBlocksHasOnlyHeaderFilterAndFooter)
{
    // The trailing false switches the only block off.
    dashboardPage({{QStringLiteral("DESLIGADO"), QStringLiteral("Barras"), byProfessional, QStringLiteral("NOME"),
                    QStringLiteral("Profissional"), false}});
    generatePhp();
    serve();
    const QString page = get();
    // Header, filter and footer are still present, but no card and no chart call.
    EXPECT_TRUE(page.contains(QStringLiteral("Dashboard Atendimentos")));
    EXPECT_TRUE(page.contains(QStringLiteral("Filtrar por Período")));
    EXPECT_TRUE(page.contains(QStringLiteral("Dashboard atualizado em tempo real | Última atualização: ")));
    EXPECT_FALSE(page.contains(QStringLiteral("class=\"chart-card\"")));
    EXPECT_FALSE(page.contains(QStringLiteral("criarGrafico('")));
}

TEST_F(DashboardTest, UserWithoutTheViewRightIsRefused)
{
    dashboardPage({{QStringLiteral("PROF"), QStringLiteral("Barras"), byProfessional, QStringLiteral("NOME"),
                    QStringLiteral("Profissional")}});
    generatePhp();
    serve();
    // The fixture's session is dropped so the login below is the only one.
    client->forgetCookies();
    const SiteClient::Response login =
        client->post(QStringLiteral("/loginx.php"), {{QStringLiteral("email"), QStringLiteral("estagiario@vidaplena.example")},
                                                     {QStringLiteral("senha"), QString::fromLatin1(sitePassword)}});
    // A successful login answers with a redirect, either 302 or 303.
    ASSERT_TRUE(login.status == 302 || login.status == 303) << login.status;
    // This user lacks the view right: the page answers 403 with the refusal text and draws no
    // chart.
    const QString page = get({}, 403);
    EXPECT_TRUE(page.contains(QStringLiteral("Acesso negado: você não tem permissão para visualizar esta página.")));
    EXPECT_FALSE(page.contains(QStringLiteral("criarGrafico('")));
}

TEST_F(DashboardTest, ClassicChartPageReadsItsRowsWhenItRuns)
{
    project();
    // A classic page of type Grafico over ATENDIMENTOS.
    const int pagina = page(QStringLiteral("Grafico Atendimentos"), QStringLiteral("GraficoAtend"),
                            QStringLiteral("ATENDIMENTOS"), {{QStringLiteral("TIPO"), QStringLiteral("Grafico")}});
    // Its master block carries the SQL the chart page runs when it is requested.
    const int tabela = block(pagina, QStringLiteral("ATENDIMENTOS"), QStringLiteral("M"),
                             {{QStringLiteral("STRINGSQL"),
                               QStringLiteral("SELECT SITUACAO, COUNT(*) AS TOTAL FROM ATENDIMENTOS GROUP BY 1")}});
    // The first field is the label column and the second the value column.
    fields(pagina, tabela,
           {{{QStringLiteral("CAMPO"), QStringLiteral("SITUACAO")}}, {{QStringLiteral("CAMPO"), QStringLiteral("TOTAL")}}});
    select(pagina);
    GenerationContext c = context();
    GeraArquivosGrafico(c);
    const QByteArray bytes = this->bytes(sitePath(QStringLiteral("GraficoAtend.asp")));
    // The classic ASP page is read as Latin-1, not UTF-8.
    const QString text = QString::fromLatin1(bytes);
    // The page must begin with the VBScript directive and Option Explicit, with CRLF line ends.
    EXPECT_TRUE(text.startsWith(QStringLiteral("<%@ LANGUAGE=\"VBSCRIPT\" %>\r\n<% Option Explicit %>\r\n")));
    for (const QString &expected :
         {QStringLiteral("<!--#include file=\"Common.asp\"-->"), QStringLiteral("<!--#include file=\"Header.html\"-->"),
          QStringLiteral("<!--#include file=\"Footer.asp\"-->"), QStringLiteral("Const grafaltura = 300"),
          QStringLiteral("Const graflargura = 600"), QStringLiteral("Const grafimagem = \"figuras/grafico.jpg\""),
          QStringLiteral("Sub BarChart(data, rotulos, titulo, eixos)"),
          QStringLiteral("conexao.Open \"DRIVER=Firebird/InterBase(r) driver; UID=SYSDBA; PWD=; DBNAME=%1;\"").arg(demoPath()),
          QStringLiteral("Set rs = conexao.Execute(\"SELECT SITUACAO, COUNT(*) AS TOTAL FROM ATENDIMENTOS GROUP BY 1\")"),
          QStringLiteral("    VetorNomes(numRegistros) = rs(\"SITUACAO\").Value & \"\""),
          QStringLiteral("BarChart VetorQuantidade, VetorNomes, \"Grafico Atendimentos\", \"Tipo\"")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
    // The figuras directory must exist, since the image constant points into it.
    EXPECT_TRUE(QFileInfo(sitePath(QStringLiteral("figuras"))).isDir());
    // The text shown on the surface under "Saida" is exactly the file written.
    EXPECT_EQ(surface.shown.value(QStringLiteral("Saida")), text);
}
