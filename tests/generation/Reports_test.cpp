// The printable pages (report, chart report, master-detail report, record
// sheet, wristband label) and the filter page, generated from repository rows
// over the demo clinic: what each writes, what each refuses, and that no
// request value reaches the text of a statement.

#include "ListingFixture.h"

#include "kit_asp/VbScriptSource.h"

#include "generation/ArquivoReport.h"
#include "generation/EtiquetaASP.h"
#include "generation/EtiquetaPHP.h"
#include "generation/FichaASP.h"
#include "generation/FichaPHP.h"
#include "generation/RelatorioASP.h"
#include "generation/RelatorioMDASP.h"
#include "generation/RelatorioMDPHP.h"
#include "generation/RelatorioPHP.h"
#include "generation/ReportQuery.h"
#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"

#include <functional>

// Stores printable pages in the repository over the demo clinic and runs one generator at a time
// on them directly.
class ReportsTest : public ListingFixture
{
  protected:
    using Fields = QList<QVariantMap>;

    // The attendances with a date interval, a multiple choice of
    // professionals, a lookup of patients and the summed total.
    static Fields attendanceFields()
    {
        // The key comes first, so DATA is rows[1] and PACIENTE rows[2]. DATA with PESQUISA D gives
        // the data1/data2 interval, and SITUACAO with T gives a text filter. TOTAL, summed with 2
        // decimals and filtered with PESQUISA I, gives the bounds ATENDIMENTOS1/2 and the summary
        // entry "2". Being required, PROFISSIONAL is joined INNER and selected through PESQUISA M,
        // while PACIENTE stays LEFT.
        return {key(),
                f(QStringLiteral("DATA"), QStringLiteral("Data"), QStringLiteral("DATA"),
                  {{QStringLiteral("PESQUISA"), QStringLiteral("D")}}),
                f(QStringLiteral("PACIENTE"), QStringLiteral("Paciente"), QStringLiteral("LISTA"),
                  {{QStringLiteral("TABELAORIGEM"), QStringLiteral("PACIENTE")},
                   {QStringLiteral("CAMPOCHAVE"), QStringLiteral("ID")},
                   {QStringLiteral("MOSTRARCAMPO"), QStringLiteral("NOME")}}),
                f(QStringLiteral("PROFISSIONAL"), QStringLiteral("Profissional"), QStringLiteral("LISTA"),
                  {{QStringLiteral("TABELAORIGEM"), QStringLiteral("PROFISSIONAL")},
                   {QStringLiteral("CAMPOCHAVE"), QStringLiteral("ID")},
                   {QStringLiteral("MOSTRARCAMPO"), QStringLiteral("NOME")},
                   {QStringLiteral("OBRIGATORIO"), QStringLiteral("S")},
                   {QStringLiteral("PESQUISA"), QStringLiteral("M")}}),
                f(QStringLiteral("SITUACAO"), QStringLiteral("Situação"), QStringLiteral("TEXTO"),
                  {{QStringLiteral("PESQUISA"), QStringLiteral("T")}}),
                f(QStringLiteral("TOTAL"), QStringLiteral("Total"), QStringLiteral("DINHEIRO"),
                  {{QStringLiteral("FUNCAO"), QStringLiteral("SOMA")}, {QStringLiteral("QUANTDECIMAL"), 2},
                   {QStringLiteral("PESQUISA"), QStringLiteral("I")}})};
    }

    // Makes a project if none exists, then a page of kind TIPO titled "Relatório de " plus the
    // file name. The page gets one master block named after the table, carrying blockMore, and
    // fieldRows as its fields. The page is selected and its key returned.
    int printablePage(const QString &kind, const QString &file, const QString &table, const Fields &fieldRows,
                      const QVariantMap &pageMore = {}, const QVariantMap &blockMore = {})
    {
        if (projeto == 0)
            project();
        QDir().mkpath(sitePath(QStringLiteral("cadastros")));
        QVariantMap values{{QStringLiteral("TIPO"), kind}};
        // A key given in pageMore replaces the same key already set, TIPO included.
        for (auto it = pageMore.begin(); it != pageMore.end(); ++it)
            values.insert(it.key(), it.value());
        const int pagina = page(QStringLiteral("Relatório de ") + file, file, table, values);
        const int tabela = block(pagina, table, QStringLiteral("M"), blockMore);
        fields(pagina, tabela, fieldRows);
        select(pagina);
        return pagina;
    }

    // The attendances with their procedures (ATENDIMENTO_ITENS by its
    // column ATENDIMENTO, ordered by its own query).
    void masterDetailPage(const QString &file)
    {
        // The master block is the attendance page; the detail block comes second, with its own
        // query ordered by SEQUENCIA.
        const int pagina = printablePage(QStringLiteral("Relatório MD"), file, QStringLiteral("ATENDIMENTOS"), attendanceFields());
        const int detail = block(pagina, QStringLiteral("ATENDIMENTO_ITENS"), QStringLiteral("D"),
                                 {{QStringLiteral("ORDEM"), 2}, {QStringLiteral("DESCRICAO"), QStringLiteral("Procedimentos")},
                                  {QStringLiteral("STRINGSQL"), QStringLiteral("SELECT * FROM ATENDIMENTO_ITENS A ORDER BY A.SEQUENCIA")}});
        // LIGACAO ID ties the detail's ATENDIMENTO to the master's ID, which the generated page
        // turns into "WHERE A.ATENDIMENTO = ?" bound to the master row's ID.
        fields(pagina, detail,
               {key(),
                f(QStringLiteral("ATENDIMENTO"), QStringLiteral("Atendimento"), QStringLiteral("INTEIRO"),
                  {{QStringLiteral("LIGACAO"), QStringLiteral("ID")}, {QStringLiteral("MARCADO"), QStringLiteral("N")}}),
                f(QStringLiteral("PROCEDIMENTO"), QStringLiteral("Procedimento"), QStringLiteral("LISTA"),
                  {{QStringLiteral("TABELAORIGEM"), QStringLiteral("PROCEDIMENTOS")}, {QStringLiteral("CAMPOCHAVE"), QStringLiteral("ID")},
                   {QStringLiteral("MOSTRARCAMPO"), QStringLiteral("NOME")}}),
                f(QStringLiteral("VALORTOTAL"), QStringLiteral("Valor"), QStringLiteral("DINHEIRO"))});
        select(pagina);
    }

    // Runs the generator on a fresh context and returns the text that it showed under "Saida",
    // which the tests read as the generated page.
    QString run(void (*generator)(GenerationContext &))
    {
        GenerationContext c = context();
        generator(c);
        // value gives an empty string when the generator showed nothing, as a refused page does.
        return surface.shown.value(QStringLiteral("Saida"));
    }
};

TEST_F(ReportsTest, ReportAndFilterPageAreWrittenAndBindEveryFilterValue)
{
    printablePage(QStringLiteral("Relatório"), QStringLiteral("relatendimentos"), QStringLiteral("ATENDIMENTOS"),
                  attendanceFields());
    const QString text = run(GeraRelatorioPHP);

    // Both files are written under the table's folder, the filter page first.
    EXPECT_EQ(writtenFiles(), (QStringList{QStringLiteral("cadastros/atendimentos/filtro_relatendimentos.php"),
                                           QStringLiteral("cadastros/atendimentos/relatendimentos.php")}));
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'\n').toStdString();
    // The PHP report is written without a UTF-8 byte order mark at its start.
    EXPECT_FALSE(bytes(sitePath(QStringLiteral("cadastros/atendimentos/relatendimentos.php"))).startsWith("\xEF\xBB\xBF"));
    expectPhpLintClean();

    // Lines are compared after trimming, so indentation in the output never affects these checks.
    const QStringList lines = trimmedLines(text);
    // One access check, before anything is sent.
    EXPECT_EQ(text.count(QStringLiteral("kit_exigir_direito_ver($rowAcessoVer);")), 1);
    // indexOf gives -1 for a missing line, so the count check above is what makes this ordering
    // check meaningful.
    EXPECT_LT(lines.indexOf(QStringLiteral("kit_exigir_direito_ver($rowAcessoVer);")), lines.indexOf(QStringLiteral("<!DOCTYPE html>")));
    // Request values are read only through the library's validating readers
    // and go into the statement only as parameters.
    EXPECT_FALSE(text.contains(QStringLiteral("$_POST")));
    // The date's upper bound is compared with "<" against kit_dia_seguinte($data2), so records
    // from the whole last day are included. The multiple choice adds one alternative per selected
    // value and merges all of them into the parameters.
    for (const QString &expected :
         {QStringLiteral("$data1 = kit_filtro_data(\"DATA1\", \"Data\");"),
          QStringLiteral("$PROFISSIONALSelecionado = kit_filtro_selecionados(\"PROFISSIONAL\", \"Profissional\");"),
          QStringLiteral("$SITUACAO = kit_filtro_texto(\"xSITUACAO\", \"Situação\");"),
          QStringLiteral("$ATENDIMENTOS1 = kit_filtro_numero(\"xATENDIMENTOS1\", \"Total\");"),
          QStringLiteral("$SQL = \"SELECT A.ID, A.DATA, A.PACIENTE, A.PROFISSIONAL, A.SITUACAO, A.TOTAL, T1.NOME AS "
                         "PACIENTE_NOME, T2.NOME AS PROFISSIONAL_NOME FROM ATENDIMENTOS A LEFT JOIN PACIENTE T1 ON "
                         "(T1.ID=A.PACIENTE) INNER JOIN PROFISSIONAL T2 ON (T2.ID=A.PROFISSIONAL)\";"),
          QStringLiteral("$SQL .= \" WHERE (1=1) \";"),
          QStringLiteral("if ($data1 !== null) { $SQL .= \" AND (A.DATA >= ?)\"; $parametros[] = $data1; }"),
          QStringLiteral("if ($data2 !== null) { $SQL .= \" AND (A.DATA < ?)\"; $parametros[] = kit_dia_seguinte($data2); }"),
          QStringLiteral("if ($SITUACAO !== '') { $SQL .= \" AND (A.SITUACAO = ?)\"; $parametros[] = $SITUACAO; }"),
          QStringLiteral("if ($ATENDIMENTOS2 !== null) { $SQL .= \" AND (A.TOTAL <= ?)\"; $parametros[] = $ATENDIMENTOS2; }"),
          QStringLiteral("if ($PROFISSIONALSelecionado !== []) { $SQL .= \" AND\" . kit_sql_alternativas(\"A.PROFISSIONAL\", "
                         "$PROFISSIONALSelecionado); $parametros = array_merge($parametros, $PROFISSIONALSelecionado); }"),
          QStringLiteral("$tabela = kit_relatorio_linhas($pdo, $SQL, $parametros);"),
          QStringLiteral("$titulo = array(\"Código\", \"Data\", \"Paciente\", \"Nome do Paciente\", \"Profissional\", "
                         "\"Nome do Profissional\", \"Situação\", \"Total\");"),
          QStringLiteral("$resumo = array(\"N\", \"N\", \"N\", \"N\", \"N\", \"N\", \"N\", \"2\");"),
          QStringLiteral("echo listatabela2($tabela, $campos, $titulo, $resumo, $Grupo, $tipos );")})
        EXPECT_TRUE(lines.contains(expected)) << expected.toStdString();

    // The filter page: one include per kind, the widgets in their rows.
    const QString filter = utf8(sitePath(QStringLiteral("cadastros/atendimentos/filtro_relatendimentos.php")));
    // Each filter kind's library is included once, and the date interval with its two scripts sits
    // inside the form that posts to the report.
    for (const QString &expected :
         {QStringLiteral("include_once __DIR__ . \"/../../lib/multiplaselecao.php\";"),
          QStringLiteral("include_once __DIR__ . \"/../../lib/tipofiltrotexto.php\";"),
          QStringLiteral("include_once __DIR__ . \"/../../lib/tipobancointervalo.php\";"),
          QStringLiteral("<form id=\"filtro\" name=\"filtro\" action=\"relatendimentos.php\" method=\"post\">"),
          QStringLiteral("<?php include __DIR__ . \"/../../lib/intervalodata.php\"; ?>"),
          // The interval is typed dd/mm/aaaa by the forms' script and checked in order.
          QStringLiteral("<script src=\"/javascript/formulario.js\"></script>"),
          QStringLiteral("<script src=\"/javascript/intervalodata.js\"></script>"),
          QStringLiteral("<?php echo filtromutiplaselecao(\"Profissional\", \"PROFISSIONAL\"); ?>"),
          QStringLiteral("<?php echo filtrobancointervalo(\"Total\", \"ATENDIMENTOS\"); ?>")})
        EXPECT_TRUE(filter.contains(expected)) << expected.toStdString();
    // The filter page has its own single access check.
    EXPECT_EQ(filter.count(QStringLiteral("kit_exigir_direito_ver($rowAcessoVer);")), 1);
}

// With PESQUISA removed from every field and the page's own query given, only the report is
// written, and the query is kept word for word with an empty parameter list.
TEST_F(ReportsTest, PageWithoutFilterWritesNoFilterPageAndAddsNothingToItsOwnQuery)
{
    Fields rows = attendanceFields();
    // The rows are edited in place through a reference, so the copy passed on has no filter at
    // all.
    for (QVariantMap &row : rows)
        row.remove(QStringLiteral("PESQUISA"));
    printablePage(QStringLiteral("Relatório"), QStringLiteral("semfiltro"), QStringLiteral("ATENDIMENTOS"), rows,
                  {{QStringLiteral("STRINGSQL"), QStringLiteral("SELECT A.ID, A.TOTAL FROM ATENDIMENTOS A ORDER BY A.ID")}});
    const QStringList lines = trimmedLines(run(GeraRelatorioPHP));
    EXPECT_EQ(writtenFiles(), QStringList{QStringLiteral("cadastros/atendimentos/semfiltro.php")});
    EXPECT_TRUE(lines.contains(QStringLiteral("$SQL = \"SELECT A.ID, A.TOTAL FROM ATENDIMENTOS A ORDER BY A.ID\";")));
    EXPECT_TRUE(lines.contains(QStringLiteral("$parametros = [];")));
    EXPECT_FALSE(lines.contains(QStringLiteral("$SQL .= \" WHERE (1=1) \";")));
    expectPhpLintClean();
}

TEST(ReportPlaceholders, NamedParametersOfAPageQueryBecomeBoundInTheirOrder)
{
    struct Case
    {
        const char *name;
        QString sql;
        ReportQuery::Placeholders which;
        QString expected;
        QStringList values;
    };
    const QList<Case> cases{
        {"a longer name is never cut by a shorter one",
         QStringLiteral("SELECT * FROM P(:ESTOQUE1, :ESTOQUE) WHERE X = :ESTOQUE2"), ReportQuery::Placeholders::Report,
         QStringLiteral("SELECT * FROM P(?, ?) WHERE X = ?"),
         {QStringLiteral("$ESTOQUE1 ?? null"), QStringLiteral("$ESTOQUE ?? null"), QStringLiteral("$ESTOQUE2 ?? null")}},
        {"dates and a name repeated",
         QStringLiteral("WHERE D BETWEEN :DATA1 AND :DATA2 AND (P = :PROFISSIONAL1 OR P = :PROFISSIONAL1)"),
         ReportQuery::Placeholders::Report, QStringLiteral("WHERE D BETWEEN ? AND ? AND (P = ? OR P = ?)"),
         {QStringLiteral("$data1 ?? null"), QStringLiteral("$data2 ?? null"), QStringLiteral("$PROFISSIONAL1 ?? null"),
          QStringLiteral("$PROFISSIONAL1 ?? null")}},
        {"the chart knows ESPECIALIDADE but not ESTOQUE", QStringLiteral("E = :ESPECIALIDADE1 AND S = :ESTOQUE"),
         ReportQuery::Placeholders::Chart, QStringLiteral("E = ? AND S = :ESTOQUE"), {QStringLiteral("$ESPECIALIDADE1 ?? null")}},
        {"an unknown name stays as written", QStringLiteral("X = :OUTRO"), ReportQuery::Placeholders::Report,
         QStringLiteral("X = :OUTRO"), {}},
    };
    for (const Case &c : cases) {
        QStringList values;
        // values starts empty for each case and is filled through the pointer.
        EXPECT_EQ(ReportQuery::bindPlaceholders(c.sql, c.which, &values), c.expected) << c.name;
        EXPECT_EQ(values, c.values) << c.name;
    }
}

// The query's GROUP BY and ORDER BY tail is split off and appended after the field conditions.
// Because the query already uses :DATA1, the automatic date condition is left out, and SITUACAO's
// condition names the column without the A. alias.
TEST_F(ReportsTest, PageQueryKeepsItsGroupingAfterTheConditionsAndSkipsTheDateWhenParameterised)
{
    printablePage(QStringLiteral("Relatório"), QStringLiteral("pormes"), QStringLiteral("ATENDIMENTOS"), attendanceFields(),
                  {{QStringLiteral("STRINGSQL"),
                    QStringLiteral("SELECT A.SITUACAO, COUNT(*) AS N FROM ATENDIMENTOS A WHERE A.DATA IN (:DATA1) GROUP BY 1 ORDER BY 1")}});
    const QStringList lines = trimmedLines(run(GeraRelatorioPHP));
    EXPECT_TRUE(lines.contains(QStringLiteral("$SQL = \"SELECT A.SITUACAO, COUNT(*) AS N FROM ATENDIMENTOS A WHERE A.DATA IN (?) \";")));
    EXPECT_TRUE(lines.contains(QStringLiteral("$parametros = [$data1 ?? null];")));
    // The query takes "(:DATA1)" itself: no automatic date condition.
    EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("A.DATA >= ?)")));
    const int tail = lines.indexOf(QStringLiteral("$SQL .= \" GROUP BY 1 ORDER BY 1\";"));
    const int situacao = lines.indexOf(QStringLiteral("if ($SITUACAO !== '') { $SQL .= \" AND (SITUACAO = ?)\"; $parametros[] = $SITUACAO; }"));
    // situacao must exist; a missing tail gives -1, which then fails the comparison that follows.
    ASSERT_GE(situacao, 0);
    EXPECT_GT(tail, situacao);
    expectPhpLintClean();
}

TEST_F(ReportsTest, ChartKindsDrawTheirCanvasAndOnlyPiesLeaveTheTableOut)
{
    struct Case
    {
        QString kind;
        // For example, Linha expects no canvas at all.
        QString canvas; // empty: none on the page
        bool table;
        QString include;
    };
    // Pizza draws an 800 by 300 canvas with no table, Barras a 950 by 250 canvas with the table,
    // and Linha only the table; each kind includes its own drawing file.
    const QList<Case> cases{
        {QStringLiteral("Pizza"), QStringLiteral("<canvas id=\"cvs\" width=\"800\" height=\"300\">[No canvas support]</canvas>"),
         false, QStringLiteral("graphpie.php")},
        {QStringLiteral("Barras"), QStringLiteral("<canvas id=\"cvs\" width=\"950\" height=\"250\">[No canvas support]</canvas>"),
         true, QStringLiteral("graphbarras.php")},
        {QStringLiteral("Linha"), QString(), true, QStringLiteral("graphlinha.php")},
    };
    for (const Case &c : cases) {
        // Each kind gets its own page file, such as grafpizza, and GRAPH_LABEL/GRAPH_VALOR name
        // the columns passed to grafico.
        printablePage(QStringLiteral("Grafico"), QStringLiteral("graf") + c.kind.toLower(), QStringLiteral("ATENDIMENTOS"),
                      attendanceFields(), {{QStringLiteral("TIPOGRAFICO"), c.kind}},
                      {{QStringLiteral("GRAPH_LABEL"), QStringLiteral("SITUACAO")}, {QStringLiteral("GRAPH_VALOR"), QStringLiteral("TOTAL")}});
        const QString text = run(GeraGraficoPHP);
        EXPECT_TRUE(text.contains(QStringLiteral("<script src=\"/assets/chartjs/chart.min.js\"></script>"))) << c.kind.toStdString();
        EXPECT_TRUE(text.contains(c.include)) << c.kind.toStdString();
        // A canvas must appear exactly when the case expects one.
        EXPECT_EQ(!c.canvas.isEmpty(), text.contains(QStringLiteral("<canvas"))) << c.kind.toStdString();
        if (!c.canvas.isEmpty()) {
            EXPECT_TRUE(text.contains(c.canvas)) << c.kind.toStdString();
        }
        EXPECT_EQ(c.table, text.contains(QStringLiteral("echo listatabela2("))) << c.kind.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("<?php echo grafico($tabela, $tabela2, $tabela3, \"SITUACAO\", \"TOTAL\"); ?>")));
    }
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'\n').toStdString();
    expectPhpLintClean();
}

// Each case builds one flawed page and runs its PHP and ASP generators in turn. Each run must show
// exactly one message whose first line matches, and must write no file.
TEST_F(ReportsTest, RefusedPagesShowTheirMessageAndWriteNothing)
{
    struct Case
    {
        const char *name;
        QString kind;
        QVariantMap page;
        QVariantMap block;
        // Edits the attendance rows before the page is stored: rows[1] is DATA and rows[2] is
        // PACIENTE.
        std::function<void(Fields &)> change;
        void (*generator)(GenerationContext &);
        void (*aspTwin)(GenerationContext &);
        QString message;
    };
    const QVariantMap chartColumns{{QStringLiteral("GRAPH_LABEL"), QStringLiteral("SITUACAO")},
                                   {QStringLiteral("GRAPH_VALOR"), QStringLiteral("TOTAL")}};
    const QList<Case> cases{
        {"chart without its columns", QStringLiteral("Grafico"), {{QStringLiteral("TIPOGRAFICO"), QStringLiteral("Pizza")}}, {},
         [](Fields &) {}, GeraGraficoPHP, GeraGraficoASP,
         QStringLiteral("Necessário preencher Colunas do Grafico e Valores do Grafico\rGeração interrompida")},
        {"chart without its kind", QStringLiteral("Grafico"), {}, chartColumns, [](Fields &) {}, GeraGraficoPHP, GeraGraficoASP,
         QStringLiteral("Necessário preencher em Páginas, Tipo do Grafico (PIZZA, BARRAS, ...)\rGeração Cancelada")},
        {"a column name that is not a name", QStringLiteral("Relatório"), {}, {},
         [](Fields &rows) { rows[1].insert(QStringLiteral("CAMPO"), QStringLiteral("DATA; DROP TABLE X")); }, GeraRelatorioPHP,
         GeraRelatorioASP,
         QStringLiteral("Nome inválido para o SQL gerado: campo \"DATA; DROP TABLE X\".\rUse apenas letras, números, _ e $, "
                        "começando por uma letra.")},
        {"a group that is not a number", QStringLiteral("Relatório"), {}, {},
         [](Fields &rows) { rows[1].insert(QStringLiteral("GRUPO"), QStringLiteral("A - Datas")); }, GeraRelatorioPHP,
         GeraRelatorioASP,
         QStringLiteral("O grupo \"A - Datas\" do campo DATA não começa por um número.")},
        {"a lookup without its table in a master-detail report", QStringLiteral("Relatório MD"), {}, {},
         [](Fields &rows) { rows[2].insert(QStringLiteral("TABELAORIGEM"), QString()); }, GeraRelatorioMDPHP,
         GeraRelatorioMDASP,
         QStringLiteral("Tabela Origem para o campo PACIENTE está vazia.\rImpossivel Prosseguir")},
    };
    // Numbers the page files recusa1 to recusa5 so that the cases never share a page.
    int n = 0;
    for (const Case &c : cases) {
        Fields rows = attendanceFields();
        c.change(rows);
        printablePage(c.kind, QStringLiteral("recusa%1").arg(++n), QStringLiteral("ATENDIMENTOS"), rows, c.page, c.block);
        for (auto generator : {c.generator, c.aspTwin}) {
            // Messages are cleared before each generator so that its single message is counted
            // alone.
            ui.clear();
            GenerationContext context = this->context();
            generator(context);
            ASSERT_EQ(ui.messages().size(), 1) << c.name;
            // Only the text before the first carriage return is compared, since the two languages
            // may differ in what follows it.
            EXPECT_TRUE(ui.messages().first().startsWith(c.message.section(u'\r', 0, 0)))
                << c.name << ": " << ui.messages().first().toStdString();
            EXPECT_TRUE(writtenFiles().isEmpty()) << c.name;
        }
    }
}

TEST_F(ReportsTest, MasterDetailReportPrintsEachRecordWithItsBoundDetailList)
{
    masterDetailPage(QStringLiteral("mdatend"));
    const QString text = run(GeraRelatorioMDPHP);
    EXPECT_EQ(writtenFiles(), (QStringList{QStringLiteral("cadastros/atendimentos/filtro_mdatend.php"),
                                           QStringLiteral("cadastros/atendimentos/mdatend.php")}));
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'\n').toStdString();
    expectPhpLintClean();
    EXPECT_TRUE(text.contains(QStringLiteral("<div class=\"kit-registro-md\">")));
    // The link condition goes before the detail query's own ORDER BY, and the value bound is the
    // ID read from the current master row.
    EXPECT_TRUE(text.contains(QStringLiteral("FROM ATENDIMENTO_ITENS A LEFT JOIN PROCEDIMENTOS T1 ON (T1.ID=A.PROCEDIMENTO) "
                                             "WHERE A.ATENDIMENTO = ? ORDER BY A.SEQUENCIA\", [kit_coluna_da_linha($row, \"ID\")[1]]);")));
    EXPECT_TRUE(text.contains(QStringLiteral("echo listatabela2($tab_ATENDIMENTO_ITENS, $campos, $titulo, $resumo, $tipos);")));
    EXPECT_TRUE(text.contains(QStringLiteral("if ($data1 !== null) { $SQL .= \" AND (A.DATA >= ?)\"; $parametros[] = $data1; }")));
}

TEST_F(ReportsTest, RecordSheetAndLabelTakeTheRecordKeyAsANumber)
{
    const Fields patient{key(),
                         f(QStringLiteral("NOME"), QStringLiteral("Nome"), QStringLiteral("TEXTO")),
                         f(QStringLiteral("DATANASCIMENTO"), QStringLiteral("Nascimento"), QStringLiteral("DATA"),
                           {{QStringLiteral("LINHA"), 2}}),
                         f(QStringLiteral("CPF"), QStringLiteral("CPF"), QStringLiteral("CPF"), {{QStringLiteral("LINHA"), 4}}),
                         f(QStringLiteral("EMAIL"), QStringLiteral("E-mail"), QStringLiteral("EMAIL"), {{QStringLiteral("LINHA"), 3}})};
    printablePage(QStringLiteral("Ficha (Banco de Dados)"), QStringLiteral("fichapac"), QStringLiteral("PACIENTE"), patient);
    const QString sheet = run(GeraFichaPHP);
    EXPECT_TRUE(sheet.contains(QStringLiteral("$atitude = kit_chave_atitude();")));
    // A key of 0 runs no query and leaves the table empty.
    EXPECT_TRUE(sheet.contains(QStringLiteral("$tabela = $atitude !== 0 ? kit_relatorio_linhas($pdo, $SQL, [$atitude]) : [];")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("campopuro2($item['TIPO'], $row,")));

    printablePage(QStringLiteral("Etiqueta"), QStringLiteral("pulseirapac"), QStringLiteral("PACIENTE"), patient, {},
                  {{QStringLiteral("STRINGSQL"), QStringLiteral("SELECT A.* FROM PACIENTE A ORDER BY A.NOME")}});
    const QString label = run(GeraEtiquetaPHP);
    // The label replaces the block query's ORDER BY with a condition on the record key, leaving
    // two spaces before WHERE.
    EXPECT_TRUE(label.contains(QStringLiteral("$SQL = \"SELECT A.* FROM PACIENTE A  WHERE A.ID = ?\";")));
    EXPECT_TRUE(label.contains(QStringLiteral("include_once __DIR__ . \"/../conexao.php\";")));
    // Lines 1 to 3 in line and field order; the CPF on line 4 is not printed.
    const QStringList lines = trimmedLines(label);
    QStringList cells;
    for (const QString &line : lines)
        if (line.startsWith(QStringLiteral("<tr><td><span class=\"nome\">")))
            cells << line.section(u'>', 3, 3).section(u':', 0, 0);
    EXPECT_EQ(cells, (QStringList{QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Nascimento"),
                            QStringLiteral("E-mail")}));

    // writtenFiles holds both pages of this test: the sheet under the table's folder and the label
    // under etiqueta.
    EXPECT_EQ(writtenFiles(), (QStringList{QStringLiteral("cadastros/paciente/fichapac.php"),
                                           QStringLiteral("etiqueta/pulseirapac.php")}));
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'\n').toStdString();
    expectPhpLintClean();
}

TEST_F(ReportsTest, ClassicReportWritesThePageAndItsStyleSheetWithTheCompanyAsANumber)
{
    printablePage(QStringLiteral("Relatório"), QStringLiteral("RelClassico"), QStringLiteral("ATENDIMENTOS"), attendanceFields(),
                  {}, {{QStringLiteral("STRINGSQL"), QStringLiteral("SELECT *\r\nFROM ATENDIMENTOS")}});
    // The CRLF inside the block query is written as a space, giving "SELECT * FROM ATENDIMENTOS".
    const QString text = run(GeraArquivoReport);
    EXPECT_EQ(writtenFiles(), (QStringList{QStringLiteral("RelClassico.asp"), QStringLiteral("rel.css")}));
    const QStringList lines = trimmedLines(text);
    // Prefixing "0" turns an empty company in the session into 0: "0" & "" is "0", and "0" & "12"
    // is "012", which CLng reads as 12.
    EXPECT_TRUE(lines.contains(QStringLiteral("sSQL = \"SELECT * FROM ATENDIMENTOS\" & \" WHERE ATENDIMENTOS.EMPRESA=\" & "
                                              "CLng(\"0\" & Session(\"EMPRESAID\"))")));
    EXPECT_TRUE(lines.contains(QStringLiteral("<caption>Relatório de RelClassico</caption>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<th>Situação</th>")));
    // Each cell is HTML-encoded, and appending "" turns a Null column into an empty string before
    // encoding.
    EXPECT_TRUE(text.contains(QStringLiteral("<td><%=Server.HTMLEncode(rs(\"SITUACAO\") & \"\")%></td>")));
    // No "Login" page in the project: no company check at the top.
    EXPECT_FALSE(text.contains(QStringLiteral("acessonegado.asp")));
    EXPECT_TRUE(utf8(sitePath(QStringLiteral("rel.css"))).contains(QStringLiteral("thead { display: table-header-group;")));
}

// A detail block named after a selectable procedure of the application
// database is read from the procedure, which takes the master record's key as
// a parameter, in both languages.
TEST_F(ReportsTest, MasterDetailReportReadsAProcedureDetailWithTheMasterKeyAsParameter)
{
    {
        // The procedure is created and committed in the application database inside its own scope,
        // which ends the transaction before the page is built.
        FirebirdTransaction transaction(dados->BancoOrigem());
        FirebirdStatement(transaction,
                          QStringLiteral("CREATE OR ALTER PROCEDURE ITENS_DO_ATENDIMENTO (ATENDIMENTO INTEGER) "
                                         "RETURNS (PROCEDIMENTO INTEGER, VALORTOTAL NUMERIC(12,2)) AS BEGIN "
                                         "FOR SELECT PROCEDIMENTO, VALORTOTAL FROM ATENDIMENTO_ITENS WHERE ATENDIMENTO = :ATENDIMENTO "
                                         "INTO :PROCEDIMENTO, :VALORTOTAL DO SUSPEND; END"))
            .execute();
        transaction.commit();
    }
    const int pagina = printablePage(QStringLiteral("Relatório MD"), QStringLiteral("mdproc"), QStringLiteral("ATENDIMENTOS"),
                                     attendanceFields());
    // The detail block has no query and no LIGACAO field; its name alone makes the generator read
    // it from the procedure.
    const int detail = block(pagina, QStringLiteral("ITENS_DO_ATENDIMENTO"), QStringLiteral("D"),
                             {{QStringLiteral("ORDEM"), 2}, {QStringLiteral("DESCRICAO"), QStringLiteral("Procedimentos")}});
    fields(pagina, detail,
           {f(QStringLiteral("PROCEDIMENTO"), QStringLiteral("Procedimento"), QStringLiteral("LISTA"),
              {{QStringLiteral("TABELAORIGEM"), QStringLiteral("PROCEDIMENTOS")}, {QStringLiteral("CAMPOCHAVE"), QStringLiteral("ID")},
               {QStringLiteral("MOSTRARCAMPO"), QStringLiteral("NOME")}}),
            f(QStringLiteral("VALORTOTAL"), QStringLiteral("Valor"), QStringLiteral("DINHEIRO"))});
    select(pagina);

    const QString php = run(GeraRelatorioMDPHP);
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'\n').toStdString();
    // Any column list is accepted; what matters is that the procedure takes "?" and that the
    // master row's ID is bound to it.
    static const QRegularExpression phpRead(QStringLiteral(
        "\\$tab_ITENS_DO_ATENDIMENTO = kit_relatorio_linhas\\(\\$pdo, \"SELECT [^\"]* FROM ITENS_DO_ATENDIMENTO\\(\\?\\) A "
        "LEFT JOIN PROCEDIMENTOS T1 ON \\(T1.ID=A.PROCEDIMENTO\\)\", \\[kit_coluna_da_linha\\(\\$row, \"ID\"\\)\\[1\\]\\]\\);"));
    EXPECT_TRUE(phpRead.match(php).hasMatch()) << php.toStdString();
    // The key goes in as the procedure's argument, not as a condition on the detail rows.
    EXPECT_FALSE(php.contains(QStringLiteral("WHERE A.ATENDIMENTO")));
    expectPhpLintClean();

    const QString asp = run(GeraRelatorioMDASP);
    EXPECT_TRUE(asp.contains(QStringLiteral(" FROM ITENS_DO_ATENDIMENTO(?) A LEFT JOIN PROCEDIMENTOS T1 ON (T1.ID=A.PROCEDIMENTO)\", "
                                            "Array(valorMestre))")))
        << asp.toStdString();
}

// The ASP twins: the same pages in VBScript, every request value read through
// the ASP kit's readers and bound as a command parameter, in the project's
// character set.
class ReportsAspTest : public ReportsTest
{
  protected:
    // The project is created here with ISO8859_1, so printablePage finds projeto already set and
    // makes no other project.
    void SetUp() override
    {
        ReportsTest::SetUp();
        project({{QStringLiteral("TIPOCHARSET"), QStringLiteral("ISO8859_1")}});
    }

    // Well-formed VBScript that concatenates no request value into SQL and
    // reads the request only through the kit.
    static void expectSoundVbScript(const QString &text, const char *what)
    {
        // The page text must pass both of VbScriptSource's checks: it nests correctly and shows no
        // SQL fault.
        const VbScriptSource source(text);
        EXPECT_EQ(source.structureFault(), QString()) << what;
        EXPECT_EQ(source.sqlFaults(), QStringList()) << what;
        // Matches Request( and Request.Form or Request.QueryString, spaces allowed, anywhere in
        // the text.
        static const QRegularExpression posted(QStringLiteral("Request\\s*(\\(|\\.\\s*(Form|QueryString)\\b)"));
        EXPECT_FALSE(posted.match(text).hasMatch()) << what << " reads the request itself";
    }
};

TEST_F(ReportsAspTest, ReportAndFilterPageBindEveryFilterValue)
{
    printablePage(QStringLiteral("Relatório"), QStringLiteral("relatendimentos"), QStringLiteral("ATENDIMENTOS"),
                  attendanceFields());
    const QString text = run(GeraRelatorioASP);
    EXPECT_EQ(writtenFiles(), (QStringList{QStringLiteral("cadastros/atendimentos/filtro_relatendimentos.asp"),
                                           QStringLiteral("cadastros/atendimentos/relatendimentos.asp")}));
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'\n').toStdString();
    // The project's character set: "Situação" in windows-1252.
    EXPECT_TRUE(bytes(sitePath(QStringLiteral("cadastros/atendimentos/relatendimentos.asp"))).contains("Situa\xe7\xe3o"));
    expectSoundVbScript(text, "report");

    const QStringList lines = trimmedLines(text);
    EXPECT_LT(lines.indexOf(QStringLiteral("KitExigirDireitoVer rowAcessoVer")), lines.indexOf(QStringLiteral("<!DOCTYPE html>")));
    // The same conditions as the PHP report in VBScript form: IsNull for the dates, <> "" for
    // text, UBound >= 0 for the selection, and DateAdd of one day for the upper date.
    for (const QString &expected :
         {QStringLiteral("Dim data1, data2, xPROFISSIONALSelecionado, xSITUACAO, xATENDIMENTOS1, xATENDIMENTOS2"),
          QStringLiteral("data1 = KitFiltroData(\"DATA1\", \"Data\")"),
          QStringLiteral("xPROFISSIONALSelecionado = KitFiltroSelecionados(\"PROFISSIONAL\", \"Profissional\")"),
          QStringLiteral("xSITUACAO = KitFiltroTexto(\"xSITUACAO\", \"Situação\")"),
          QStringLiteral("xATENDIMENTOS1 = KitFiltroNumero(\"xATENDIMENTOS1\", \"Total\")"),
          QStringLiteral("SQL = \"SELECT A.ID, A.DATA, A.PACIENTE, A.PROFISSIONAL, A.SITUACAO, A.TOTAL, T1.NOME AS "
                         "PACIENTE_NOME, T2.NOME AS PROFISSIONAL_NOME FROM ATENDIMENTOS A LEFT JOIN PACIENTE T1 ON "
                         "(T1.ID=A.PACIENTE) INNER JOIN PROFISSIONAL T2 ON (T2.ID=A.PROFISSIONAL)\""),
          QStringLiteral("parametros = Array()"), QStringLiteral("SQL = SQL & \" WHERE (1=1) \""),
          QStringLiteral("If Not IsNull(data1) Then"), QStringLiteral("SQL = SQL & \" AND (A.DATA >= ?)\""),
          QStringLiteral("KitAcrescenta parametros, data1"), QStringLiteral("KitAcrescenta parametros, DateAdd(\"d\", 1, data2)"),
          QStringLiteral("If xSITUACAO <> \"\" Then"), QStringLiteral("If UBound(xPROFISSIONALSelecionado) >= 0 Then"),
          QStringLiteral("SQL = SQL & \" AND\" & KitSqlAlternativas(\"A.PROFISSIONAL\", xPROFISSIONALSelecionado)"),
          QStringLiteral("KitAcrescentaTodos parametros, xPROFISSIONALSelecionado"),
          QStringLiteral("tabela = KitRelatorioLinhas(SQL, parametros)"),
          QStringLiteral("titulo = Array(\"Código\", \"Data\", \"Paciente\", \"Nome do Paciente\", \"Profissional\", "
                         "\"Nome do Profissional\", \"Situação\", \"Total\")"),
          QStringLiteral("Response.Write listatabela2(tabela, campos, titulo, resumo, Grupo, tipos)"),
          QStringLiteral("<!--#include virtual=\"/tabelaslist2.asp\"-->")})
        EXPECT_TRUE(lines.contains(expected)) << expected.toStdString();

    // The filter page is decoded as Latin-1, matching the project's character set.
    const QString filter = QString::fromLatin1(bytes(sitePath(QStringLiteral("cadastros/atendimentos/filtro_relatendimentos.asp"))));
    expectSoundVbScript(filter, "filter page");
    for (const QString &expected :
         {QStringLiteral("<!--#include virtual=\"/lib/multiplaselecao.asp\"-->"),
          QStringLiteral("<!--#include virtual=\"/lib/tipofiltrotexto.asp\"-->"),
          QStringLiteral("<!--#include virtual=\"/lib/tipobancointervalo.asp\"-->"),
          QStringLiteral("<form id=\"filtro\" name=\"filtro\" action=\"relatendimentos.asp\" method=\"post\">"),
          QStringLiteral("<!--#include virtual=\"/lib/intervalodata.asp\"-->"),
          QStringLiteral("<script src=\"/javascript/formulario.js\"></script>"),
          QStringLiteral("<script src=\"/javascript/intervalodata.js\"></script>"),
          QStringLiteral("<%= filtromutiplaselecao(\"Profissional\", \"PROFISSIONAL\") %>"),
          QStringLiteral("<%= filtrobancointervalo(\"Total\", \"ATENDIMENTOS\") %>"), QStringLiteral("KitExigirDireitoVer rowAcessoVer")})
        EXPECT_TRUE(filter.contains(expected)) << expected.toStdString();
}

TEST_F(ReportsAspTest, ChartKindsDrawTheirCanvasAndIncludeTheirDrawing)
{
    struct Case
    {
        QString kind;
        QString include;
        bool canvas;
        bool table;
    };
    // Pizza and Barras draw a canvas, and Linha only a table; Pizza alone leaves the table out.
    const QList<Case> cases{{QStringLiteral("Pizza"), QStringLiteral("/graphpie.asp"), true, false},
                            {QStringLiteral("Barras"), QStringLiteral("/graphbarras.asp"), true, true},
                            {QStringLiteral("Linha"), QStringLiteral("/graphlinha.asp"), false, true}};
    for (const Case &c : cases) {
        printablePage(QStringLiteral("Grafico"), QStringLiteral("graf") + c.kind.toLower(), QStringLiteral("ATENDIMENTOS"),
                      attendanceFields(), {{QStringLiteral("TIPOGRAFICO"), c.kind}},
                      {{QStringLiteral("GRAPH_LABEL"), QStringLiteral("SITUACAO")}, {QStringLiteral("GRAPH_VALOR"), QStringLiteral("TOTAL")}});
        const QString text = run(GeraGraficoASP);
        expectSoundVbScript(text, "chart");
        EXPECT_TRUE(text.contains(QStringLiteral("<!--#include virtual=\"%1\"-->").arg(c.include))) << c.kind.toStdString();
        EXPECT_EQ(c.canvas, text.contains(QStringLiteral("<canvas id=\"cvs\""))) << c.kind.toStdString();
        EXPECT_EQ(c.table, text.contains(QStringLiteral("Response.Write listatabela2("))) << c.kind.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("<%= grafico(tabela, tabela2, tabela3, \"SITUACAO\", \"TOTAL\") %>")));
    }
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'\n').toStdString();
}

TEST_F(ReportsAspTest, MasterDetailSheetAndLabelTakeTheRecordKeyAsANumber)
{
    masterDetailPage(QStringLiteral("mdatend"));
    const QString md = run(GeraRelatorioMDASP);
    expectSoundVbScript(md, "master-detail report");
    // The record key arrives as a string and is passed to CLng when bound, so only a number
    // reaches the statement.
    for (const QString &expected :
         {QStringLiteral("If KitAtitudeEnviada() Then atitude = CStr(KitChaveAtitude())"),
          QStringLiteral("KitAcrescenta parametros, CLng(atitude)"),
          QStringLiteral("<%= KitLayoutRelatorio(campos, registro, False) %>"),
          QStringLiteral("WHERE A.ATENDIMENTO = ? ORDER BY A.SEQUENCIA\", Array(valorMestre))"),
          QStringLiteral("<%= listatabela2(tab_ATENDIMENTO_ITENS, listaCampos, listaTitulo, listaResumo, listaTipos, Empty) %>")})
        EXPECT_TRUE(md.contains(expected)) << expected.toStdString();

    const Fields patient{key(), f(QStringLiteral("NOME"), QStringLiteral("Nome"), QStringLiteral("TEXTO")),
                         f(QStringLiteral("DATANASCIMENTO"), QStringLiteral("Nascimento"), QStringLiteral("DATA"), {{QStringLiteral("LINHA"), 2}}),
                         f(QStringLiteral("CPF"), QStringLiteral("CPF"), QStringLiteral("CPF"), {{QStringLiteral("LINHA"), 4}}),
                         f(QStringLiteral("EMAIL"), QStringLiteral("E-mail"), QStringLiteral("EMAIL"), {{QStringLiteral("LINHA"), 3}})};
    printablePage(QStringLiteral("Ficha (Banco de Dados)"), QStringLiteral("fichapac"), QStringLiteral("PACIENTE"), patient);
    const QString sheet = run(GeraFichaASP);
    expectSoundVbScript(sheet, "record sheet");
    for (const QString &expected :
         {QStringLiteral("atitude = KitChaveAtitude()"),
          QStringLiteral("If atitude <> 0 Then tabela = KitRelatorioLinhas(SQL, Array(atitude)) Else tabela = Array()"),
          QStringLiteral("<% For Each registro In tabela %><%= KitLayoutRelatorio(campos, registro, True) %><% Next %>")})
        EXPECT_TRUE(sheet.contains(expected)) << expected.toStdString();
    // The numeric arguments are matched as any digits; the line number 2, the column, its kind and
    // its title are fixed.
    static const QRegularExpression descriptor(QStringLiteral(
        "campos.Add campos.Count, KitCampoFicha\\(\"\", 2, \\d+, \"DATANASCIMENTO\", \"DATA\", \"Nascimento\", \\d+, \"\\w*\", Null, Null, Null\\)"));
    EXPECT_TRUE(descriptor.match(sheet).hasMatch()) << sheet.toStdString();

    printablePage(QStringLiteral("Etiqueta"), QStringLiteral("pulseirapac"), QStringLiteral("PACIENTE"), patient, {},
                  {{QStringLiteral("STRINGSQL"), QStringLiteral("SELECT A.* FROM PACIENTE A ORDER BY A.NOME")}});
    const QString label = run(GeraEtiquetaASP);
    expectSoundVbScript(label, "label");
    EXPECT_TRUE(label.contains(QStringLiteral("SQL = \"SELECT A.* FROM PACIENTE A  WHERE A.ID = ?\"")));
    // The label's barcode is drawn from the record key.
    EXPECT_TRUE(label.contains(QStringLiteral("<%= KitCodigoBarras(id, 75) %>")));
    QStringList cells;
    for (const QString &line : trimmedLines(label))
        if (line.startsWith(QStringLiteral("<tr><td><span class=\"nome\">")))
            cells << line.section(u'>', 3, 3).section(u':', 0, 0);
    EXPECT_EQ(cells, (QStringList{QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Nascimento"),
                            QStringLiteral("E-mail")}));

    // The four pages of this test, in the order in which they were generated.
    EXPECT_EQ(writtenFiles(), (QStringList{QStringLiteral("cadastros/atendimentos/filtro_mdatend.asp"),
                                           QStringLiteral("cadastros/atendimentos/mdatend.asp"),
                                           QStringLiteral("cadastros/paciente/fichapac.asp"), QStringLiteral("etiqueta/pulseirapac.asp")}));
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'\n').toStdString();
}
