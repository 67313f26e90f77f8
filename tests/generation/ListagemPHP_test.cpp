// The PHP listing page, its change-check endpoint and the JavaScript
// library files, generated from repository rows of the demo clinic.

#include "ListingFixture.h"

#include "generation/CheckPHP.h"
#include "generation/ListagemPHP.h"
#include "generation/ServPHP.h"

// generate() runs GeraListagemPHP on the fixture's context and answers the written listing file
// read as UTF-8; if no file was written it answers an empty string, since bytes() returns nothing
// for a missing file.
class ListagemPHPTest : public ListingFixture
{
  protected:
    QString generate()
    {
        GenerationContext c = context();
        GeraListagemPHP(c);
        return utf8(pageFile(QStringLiteral("paciente.php")));
    }
};

// Expects exactly two files, the listing and the attached script copied byte for byte, no messages
// to the user, and the same text shown on the "Saida" tab.
TEST_F(ListagemPHPTest, WritesTheListingAndItsJavaScriptFilesThatPassPhpLint)
{
    const int pagina = patientPage();
    attachJavaScript(pagina, QStringLiteral("mascara.js"),
                     QStringLiteral("function mascara(c) { return c; }"));
    select(pagina);
    const QString text = generate();

    EXPECT_EQ(writtenFiles(), (QStringList{QStringLiteral("cadastros/paciente/paciente.php"),
                                           QStringLiteral("javascript/mascara.js")}));
    EXPECT_EQ(utf8(sitePath(QStringLiteral("javascript/mascara.js"))),
              QStringLiteral("function mascara(c) { return c; }"));
    EXPECT_EQ(surface.shown.value(QStringLiteral("Saida")), text);
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'\n').toStdString();
    // UTF-8 without a byte-order mark: the page sends headers first.
    EXPECT_FALSE(bytes(pageFile(QStringLiteral("paciente.php"))).startsWith("\xEF\xBB\xBF"));
    // The version text set by the fixture's session ends the page.
    EXPECT_TRUE(text.endsWith(QStringLiteral("<!-- Gerado por Palomir-9.9 -->\r\n")));
    expectPhpLintClean();
}

TEST_F(ListagemPHPTest, PageWithoutListedFieldsIsRefusedAndNothingIsWritten)
{
    // Every field is unmarked, so no column can be listed.
    QList<QVariantMap> rows = patientFields();
    for (QVariantMap &row : rows)
        row.insert(QStringLiteral("MARCADO"), QStringLiteral("N"));
    patientPage({}, {}, rows);
    generate();
    EXPECT_EQ(ui.messages(),
              QStringList{QStringLiteral("Impossivel gerar nenhum campo foi selecionado na coluna marcado")});
    EXPECT_TRUE(writtenFiles().isEmpty());
    // The field row set is back in the standard order.
    EXPECT_EQ(dados->Campos().selectLines().last(),
              QStringLiteral("ORDER BY TABULACAO, GRUPO NULLS LAST, LINHA, NUMERO, POSICAOLEFT"));
}

TEST_F(ListagemPHPTest, HeaderCellsGroupedColumnAndDataTablesOptions)
{
    patientPage();
    const QStringList lines = trimmedLines(generate());
    // The group "1" (NOME and CPF) sorts before the own columns ("S"):
    // one cell, DataTables column 1, split back by the render function.
    const QStringList expectedCells{
        QStringLiteral("<th width=20>Nome-CPF</th>"),
        QStringLiteral("<th>Código</th>"),
        QStringLiteral("<th>Convênio</th>"),
        QStringLiteral("<th>Convênio</th>"),
        QStringLiteral("<th>Nascimento</th>"),
        QStringLiteral("<th>E-mail</th>"),
        QStringLiteral("<th>Sexo</th>"),
        QStringLiteral("<th>Ativo</th>"),
        QStringLiteral("<th>UF</th>"),
    };
    // The action header opens both the header and the footer rows; the expected cells must follow
    // each occurrence.
    const int head = lines.indexOf(
        QStringLiteral("<th style=\"background:#003322;color: white;\" width=\"175\">Ação</th>"));
    ASSERT_GE(head, 0);
    EXPECT_EQ(lines.mid(head + 1, expectedCells.size()), expectedCells);
    // Searching from head + 1 finds the footer's copy, not the header's again.
    const int foot = lines.indexOf(
        QStringLiteral("<th style=\"background:#003322;color: white;\" width=\"175\">Ação</th>"), head + 1);
    ASSERT_GT(foot, head);
    EXPECT_EQ(lines.mid(foot + 1, expectedCells.size()), expectedCells);

    // The grouped cell is DataTables column 1, and its render function joins the two parts p0 and
    // p1 with a line break.
    EXPECT_TRUE(lines.contains(QStringLiteral("\"targets\": [1],")));
    EXPECT_TRUE(lines.contains(QStringLiteral("return p0 + '<br>' + p1;")));
    // Phones fold the columns from the last priority up: the key (Código),
    // then the description (the name's group), then the actions stay; the
    // birth date never breaks (the group with the name may).
    for (const QString &entry : {QStringLiteral("{ \"responsivePriority\": 1, \"targets\": 2 },"),
                                 QStringLiteral("{ \"responsivePriority\": 2, \"targets\": 1 },"),
                                 QStringLiteral("{ \"responsivePriority\": 3, \"targets\": 0 },"),
                                 QStringLiteral("{ \"className\": \"text-nowrap\", \"targets\": [5] }"),
                                 QStringLiteral("\"responsive\": true,"),
                                 QStringLiteral("\"topStart\": [\"pageLength\", { \"buttons\": "
                                                "kitListagem.botoesExportacao() }]")})
        EXPECT_TRUE(lines.contains(entry)) << entry.toStdString();
    // The key (column 2), the description (column 1) and the no-break column 5 are also handed to
    // the kit's listing script.
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "kitListagem.configurar({ tabela: 'PACIENTE', chave: 2, descricao: 1, exportar: 'paciente_exportar.php', "
        "titulo: 'Cadastro de Pacientes', semQuebra: [5] });")));
    EXPECT_TRUE(lines.contains(QStringLiteral("\"processing\": true,")));
    EXPECT_TRUE(lines.contains(QStringLiteral("\"serverSide\": true,")));
    EXPECT_TRUE(lines.contains(QStringLiteral("\"url\": 'paciente_serv.php',")));
    EXPECT_TRUE(
        lines.contains(QStringLiteral("d['datanascimento_inicial'] = $('#datanascimento_inicial').val();")));
    EXPECT_TRUE(lines.contains(QStringLiteral("d['uf_final'] = $('#uf_final').val();")));
    EXPECT_TRUE(lines.contains(QStringLiteral("\"pageLength\": 10,")));
    EXPECT_TRUE(lines.contains(QStringLiteral("\"url\": \"/datatables/plug-ins/2.13.1/i18n/pt-BR.json\"")));
    EXPECT_FALSE(lines.contains(QStringLiteral("\"dom\": \"tp\"")));
    EXPECT_TRUE(
        lines.contains(QStringLiteral("<table id=\"tablemodel\" class=\"display\" style=\"width:100%\">")));
    // A filtered count that stopped at its limit is shown as such.
    EXPECT_TRUE(lines.contains(QStringLiteral("if (json.contagemLimitada) {")));
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "pre = 'Mostrando de ' + n(start) + ' até ' + n(end) + ' de mais de ' + n(total) + ' registros';")));
}

// DataTables starts ordered by its column 0, the action column, which then
// shows as sorted; the grid starts in the endpoint's order instead: the key's
// column descending, or no column marked when the key is not a column of its own.
TEST_F(ListagemPHPTest, InitialOrderIsTheKeyDescendingNeverTheActionColumn)
{
    // The changes in keyMore go to rows[0] only; order is the single "order" line expected in the
    // output.
    struct Case
    {
        const char *name;
        QVariantMap keyMore;
        QString order;
    };
    const QList<Case> cases{
        {"key listed", {}, QStringLiteral("\"order\": [[2, \"desc\"]],")},
        {"key not listed",
         {{QStringLiteral("MARCADO"), QStringLiteral("N")}},
         QStringLiteral("\"order\": [],")},
        // Grouped after the name: its cell orders by the name.
        {"key second in a group",
         {{QStringLiteral("MARCADO"), QStringLiteral("1")}, {QStringLiteral("LINHA"), 2}},
         QStringLiteral("\"order\": [],")},
        {"key first in a group",
         {{QStringLiteral("MARCADO"), QStringLiteral("1")}},
         QStringLiteral("\"order\": [[1, \"desc\"]],")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<QVariantMap> rows = patientFields();
        for (auto it = c.keyMore.begin(); it != c.keyMore.end(); ++it)
            rows[0].insert(it.key(), it.value());
        patientPage({}, {}, rows);
        const QStringList lines = trimmedLines(generate());
        // filter keeps every line containing "order":, so exactly one such line is expected.
        EXPECT_EQ(lines.filter(QStringLiteral("\"order\":")), QStringList{c.order});
    }
}

TEST_F(ListagemPHPTest, DateAndIntervalFilters)
{
    patientPage();
    const QString text = generate();
    const QStringList lines = trimmedLines(text);
    EXPECT_TRUE(lines.contains(QStringLiteral("<!-- FILTRO DE Nascimento -->")));
    // Each filtered field gets its own collapsible panel.
    EXPECT_TRUE(text.contains(QStringLiteral("data-bs-target=\"#collapseDATANASCIMENTO\"")));
    // Dates written dd/mm/aaaa whatever the browser's language.
    const QString brazilianDate = QStringLiteral(
        "<input type=\"text\" class=\"form-control kit-data\" maxlength=\"10\" inputmode=\"numeric\" "
        "placeholder=\"dd/mm/aaaa\" autocomplete=\"off\" id=\"datanascimento_%1\" value=\"%2\">");
    // arg fills the id suffix and the PHP default value: 30 days back for the initial date, today
    // for the final one.
    EXPECT_TRUE(lines.contains(brazilianDate.arg(QStringLiteral("inicial"),
                                                 QStringLiteral("<?=date('d/m/Y', strtotime('-30 days'))?>"))));
    EXPECT_TRUE(lines.contains(brazilianDate.arg(QStringLiteral("final"), QStringLiteral("<?=date('d/m/Y')?>"))));
    // "I": VALORPOPUP 10-40 gives the defaults; the final label has two blanks.
    EXPECT_TRUE(lines.contains(
        QStringLiteral("<input type=\"text\" class=\"form-control\" id=\"uf_inicial\" value=\"10\">")));
    EXPECT_TRUE(lines.contains(
        QStringLiteral("<input type=\"text\" class=\"form-control\" id=\"uf_final\" value=\"40\">")));
    EXPECT_TRUE(
        lines.contains(QStringLiteral("<label for=\"uf_final\" class=\"form-label\">UF  Final:</label>")));
    EXPECT_TRUE(text.contains(QStringLiteral("Filtrar Período")));
    EXPECT_TRUE(lines.contains(QStringLiteral("table.ajax.reload();")));
}

// Two passes: first the state's interval has no dash and the page has no row count nor header;
// then the state's filter is also removed, leaving no filter at all.
TEST_F(ListagemPHPTest, IntervalWithoutDashAndPlainAjaxWithoutFilters)
{
    QList<QVariantMap> rows = patientFields();
    // rows[4] and rows[8] are the birth date and the state, as the inline notes say.
    rows[4].remove(QStringLiteral("PESQUISA"));                         // birth date: no filter
    rows[8].insert(QStringLiteral("VALORPOPUP"), QStringLiteral("35")); // state: no dash
    patientPage(
        {}, {{QStringLiteral("LINHAPAGINA"), QVariant()}, {QStringLiteral("CABECALHO"), QStringLiteral("N")}},
        rows);
    QStringList lines = trimmedLines(generate());
    EXPECT_TRUE(lines.contains(
        QStringLiteral("<input type=\"text\" class=\"form-control\" id=\"uf_inicial\" value=\"\">")));
    // No line may mention "pageLength".
    EXPECT_FALSE(lines.filter(QStringLiteral("\"pageLength\"")).size());
    EXPECT_TRUE(lines.contains(QStringLiteral("\"dom\": \"tp\"")));

    rows[8].remove(QStringLiteral("PESQUISA"));
    patientPage({{QStringLiteral("NOMEARQUIVO"), QStringLiteral("paciente")}}, {}, rows);
    lines = trimmedLines(generate());
    // With no filters left the ajax call is a plain GET and the filter card disappears.
    EXPECT_TRUE(lines.contains(QStringLiteral("\"type\": \"GET\"")));
    EXPECT_FALSE(lines.contains(QStringLiteral("<div class=\"card mb-4 border-info\">")));
}

TEST_F(ListagemPHPTest, PageWithoutMenuHasNoMenuIncludesNorFrame)
{
    // SEMMENU "S" must drop both menu includes and the page frame.
    patientPage({{QStringLiteral("SEMMENU"), QStringLiteral("S")}});
    const QString text = generate();
    EXPECT_FALSE(text.contains(QStringLiteral("'/menu'")));
    EXPECT_FALSE(text.contains(QStringLiteral("menu_lateral")));
    EXPECT_FALSE(text.contains(QStringLiteral("page-container")));
    EXPECT_FALSE(text.contains(QStringLiteral("content-wrap")));

    patientPage({{QStringLiteral("NOMEARQUIVO"), QStringLiteral("paciente")}});
    // No WHERE clause, so every project row gets the side menu; refreshCurrentRows makes the data
    // module see the change before generating again.
    execute(QStringLiteral("UPDATE PROJETO SET MENULATERAL = 'S'"));
    refreshCurrentRows();
    const QString framed = generate();
    // The menu file name is built from the system kept in the session, defaulting to 0.
    EXPECT_TRUE(framed.contains(QStringLiteral("'/menu' . (int) ($_SESSION['IDSISTEMA'] ?? 0) . '.php'")));
    EXPECT_TRUE(
        framed.contains(QStringLiteral("'/menu_lateral' . (int) ($_SESSION['IDSISTEMA'] ?? 0) . '.php'")));
    EXPECT_TRUE(framed.contains(QStringLiteral("</div> <!-- Fechamento do page-container -->")));
    EXPECT_TRUE(framed.contains(QStringLiteral("localStorage.setItem('sidebarState'")));
}

// An online page must poll a check endpoint every 5 seconds and show a bell; the block's run
// button adds an Exec function calling paciente_exec.php.
TEST_F(ListagemPHPTest, OnlinePageCarriesTheBellAndWritesTheCheckEndpoint)
{
    patientPage({{QStringLiteral("ONLINE"), QStringLiteral("S")}},
                {{QStringLiteral("BOTAOEXECUTAR"), QStringLiteral("S")}});
    const QString text = generate();
    EXPECT_TRUE(text.contains(QStringLiteral("<span id=\"btnSinoNotificacao\"")));
    EXPECT_TRUE(
        text.contains(QStringLiteral("<i id=\"iconeSino\" class=\"bi bi-bell fs-4 text-secondary\"></i>")));
    EXPECT_TRUE(text.contains(QStringLiteral("Novas alterações")));
    EXPECT_TRUE(text.contains(ScriptSinoPHP(QStringLiteral("paciente"))));
    EXPECT_TRUE(text.contains(QStringLiteral("setInterval(checarAlteracoes, 5000);")));
    EXPECT_TRUE(text.contains(QStringLiteral("function ExecPACIENTE(id) {")));
    EXPECT_TRUE(text.contains(QStringLiteral("'/cadastros/paciente/paciente_exec.php?id='")));

    // The check endpoint is written next to the listing and is expected to reject a request
    // without a session with 401.
    const QString check = utf8(pageFile(QStringLiteral("paciente_check.php")));
    EXPECT_TRUE(check.contains(QStringLiteral("http_response_code(401);")));
    // The table is not read every 5 seconds: the kept total and the mark of the site's writes.
    EXPECT_TRUE(check.contains(
        QStringLiteral("$total = kit_grade_total($pdo, \"PACIENTE\", \"SELECT COUNT(*) FROM PACIENTE\", []);")));
    EXPECT_TRUE(check.contains(QStringLiteral("$hash = md5($total . '-' . kit_grade_marca(\"PACIENTE\"));")));
    EXPECT_TRUE(check.contains(QStringLiteral("\"Firebird Error (PACIENTE_check.php): \"")));
    expectPhpLintClean();
}

// DESTINO "Ficha" sends edit, view and new actions to ficha_tela.php; the second page turns
// editing, deletion and insertion off.
TEST_F(ListagemPHPTest, ClosingFunctionsFollowTheBlockSwitches)
{
    patientPage({}, {{QStringLiteral("DESTINO"), QStringLiteral("Ficha")}});
    const QString text = generate();
    EXPECT_TRUE(text.contains(QStringLiteral("<?php if ($rowAcessoAlterar=='S') { ?>")));
    EXPECT_TRUE(text.contains(
        QStringLiteral("window.location.href = 'ficha_tela.php?atitude=' + encodeURIComponent(id);")));
    EXPECT_TRUE(text.contains(QStringLiteral("'ficha_tela.php?ver=1&atitude='")));
    EXPECT_TRUE(text.contains(QStringLiteral("href=\"ficha_tela.php?atitude=0\"")));
    // One confirmation, by the kit's listing script, naming the record.
    const QStringList lines = trimmedLines(text);
    // The line after the Exclusao function header must be the kit's delete call, with no separate
    // delete page.
    const int exclusao = lines.indexOf(QStringLiteral("function ExclusaoPACIENTE(id) {"));
    ASSERT_GE(exclusao, 0);
    EXPECT_EQ(lines.value(exclusao + 1), QStringLiteral("kitListagem.excluir(id);"));
    EXPECT_FALSE(text.contains(QStringLiteral("/excluir.php")));
    EXPECT_TRUE(text.contains(QStringLiteral("'&tabela=PACIENTE&chaveprimaria=ID&titulo=' + "
                                             "encodeURIComponent('Cadastro de Pacientes')")));

    patientPage({{QStringLiteral("NOMEARQUIVO"), QStringLiteral("paciente")}},
                {{QStringLiteral("EDITAVEL"), QStringLiteral("N")},
                 {QStringLiteral("BOTAOEXCLUSAO"), QStringLiteral("N")},
                 {QStringLiteral("BOTAOINSERT"), QStringLiteral("N")}});
    const QString plain = generate();
    // With the switches off, none of the editing functions or the new-record button may appear.
    EXPECT_FALSE(plain.contains(QStringLiteral("function alterar(")));
    EXPECT_FALSE(plain.contains(QStringLiteral("function ExclusaoPACIENTE(")));
    EXPECT_FALSE(plain.contains(QStringLiteral("Novo Registro")));
    EXPECT_TRUE(plain.contains(QStringLiteral("<div class=\"col-md-12 text-center\">")));
}

// Checks raw bytes, not decoded text, so the encoding itself is tested.
TEST_F(ListagemPHPTest, IsoCharsetWritesTheAnsiCodePageAndDeclaresTheCharset)
{
    project({{QStringLiteral("TIPOCHARSET"), QStringLiteral("ISO-8859-1")}});
    patientPage();
    generate();
    const QByteArray raw = bytes(pageFile(QStringLiteral("paciente.php")));
    EXPECT_TRUE(raw.contains("<meta charset=\"ISO-8859-1\">"));
    // In windows-1252 "ê" is the single byte EA, while UTF-8 would write the two bytes C3 AA.
    EXPECT_TRUE(raw.contains("Conv\xEAnio"));      // windows-1252
    EXPECT_FALSE(raw.contains("Conv\xC3\xAAnio")); // not UTF-8
    // The page's escaping uses the same charset the project declares.
    EXPECT_TRUE(raw.contains("htmlspecialchars($acesso, ENT_QUOTES, \"ISO-8859-1\")"));
}
