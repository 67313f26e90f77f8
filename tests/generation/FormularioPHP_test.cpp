// The record form generator on pages of the demo clinic: the files it
// writes, the layouts, the detail sections and dialogs, the refusals, the
// event functions and the encodings.

#include "FormPages.h"

#include "generation/GenerationDriver.h"
#include "generation/GeneratorRegistry.h"

namespace {

// Runs the PHP flavour of the record-form generation over several pages: the attendance page with
// its editable detail, a tabbed patient page, a lined procedure page, a timeline page and pages
// built inside a test. Most tests build a page, generate, then check the reported messages, the
// exact list of written files and substrings of the output. Most also end with expectLintClean,
// which needs phpLint to return an empty string for every written .php file. Refusal tests expect
// one message and no file at all. The last test reads raw bytes to check the single-byte charset
// output.
class FormularioPHPTest : public FormPages
{
  protected:
    // Must run after generation, since it only sees the files writtenFiles() lists at that moment.
    // Files that are not PHP, such as the .css and .js files from the event test, are skipped.
    void expectLintClean()
    {
        for (const QString &file : writtenFiles()) {
            // endsWith is case-sensitive, so a file written with an upper-case .PHP extension
            // would not be linted.
            if (file.endsWith(QLatin1String(".php"))) {
                // The file name goes into the failure message, so a lint error names the generated
                // page it came from.
                EXPECT_EQ(phpLint(sitePath(file)), QString()) << file.toStdString();
            }
        }
    }

    // EXPECT_TRUE does not stop the loop, so every missing fragment is reported, not just the
    // first. Fragments are checked one by one, so their relative order in the text is not checked.
    static void expectContains(const QString &text, const QStringList &fragments)
    {
        for (const QString &fragment : fragments)
            EXPECT_TRUE(text.contains(fragment)) << "missing: " << fragment.toStdString();
    }
    // Reports each fragment that is found. This catches markup from another layout or flavour
    // appearing where it should not.
    static void expectLacks(const QString &text, const QStringList &fragments)
    {
        for (const QString &fragment : fragments)
            EXPECT_FALSE(text.contains(fragment)) << "present: " << fragment.toStdString();
    }
};

// Drives GenerationDriver::BitBtn13Click directly, with no project settings passed. It expects
// three files, including the detail endpoint atendimento_itens_tela_js.php, which the ASP flavour
// does not write.
TEST_F(FormularioPHPTest, RecordFormCommandWritesTheFormTheDetailEndpointAndTheAiEndpoint)
{
    attendancePage();
    GeneratorRegistry registry;
    registerStandardGenerators(registry);
    GenerationDriver driver(*dados, surface, registry);
    EXPECT_EQ(driver.BitBtn13Click(), GenerationDriver::Outcome::Done);

    EXPECT_EQ(ui.messages(), QStringList());
    // The list is compared in order. Here and in the other tests the expected paths are written in
    // ascending order, so 'atendimento_itens…' comes before 'atendimentos_…' because '_' sorts
    // before 's'.
    EXPECT_EQ(writtenFiles(),
              (QStringList{QStringLiteral("cadastros/atendimentos/atendimento_itens_tela_js.php"),
                           QStringLiteral("cadastros/atendimentos/atendimentos_ia.php"),
                           QStringLiteral("cadastros/atendimentos/atendimentos_tela.php")}));
    const QString form = generated(QStringLiteral("atendimentos"), QStringLiteral("atendimentos_tela.php"));
    EXPECT_EQ(surface.shown.value(QStringLiteral("Saida")), form);
    // The session bootstrap must be the very first text of the file, so any output placed ahead of
    // the opening tag fails this check.
    EXPECT_TRUE(form.startsWith(QStringLiteral("<?php\r\nrequire_once $_SERVER['DOCUMENT_ROOT'] . "
                                               "'/lib/core/session.php';\r\nif (session_status() === "
                                               "PHP_SESSION_NONE) {")));
    // Pins the closing html tag, the generator's signature comment and the final CRLF at the very
    // end of the file.
    EXPECT_TRUE(form.endsWith(QStringLiteral("</html>\r\n<!-- Gerado por Palomir-9.9 -->\r\n")));
    expectLintClean();
}

// Covers the grouped layout. With no TAB values, fields are grouped by GRUPO and then LINHA. The
// test also covers the editable detail list and its modal dialog, the AI button and the microphone
// block.
TEST_F(FormularioPHPTest, GroupedFormWithItsDetailListAndDialog)
{
    attendancePage();
    generate();
    // ASSERT stops the test on any message, because after a refusal the long fragment checks below
    // would only add noise.
    ASSERT_EQ(ui.messages(), QStringList());
    const QString form = generated(QStringLiteral("atendimentos"), QStringLiteral("atendimentos_tela.php"));
    expectContains(
        form,
        {
            // head and prologue
            QStringLiteral("<title>Atendimentos</title>"),
            QStringLiteral("<script src=\"/assets/jquery/jquery.min.js\"></script>\r\n"
                           "<script src=\"/javascript/colapsar.js\"></script>"),
            QStringLiteral("function createRequestObject() {"),
            QStringLiteral("include $_SERVER['DOCUMENT_ROOT'] . \"/tabelaslistD.php\";"),
            QStringLiteral("$acesso = 'Atendimentos';"),
            QStringLiteral("$nomearquivo = 'atendimentos'; // Utilizado em sub-rotinas"),
            QStringLiteral("$chaveprimaria = 'ID';"),
            QStringLiteral(
                "$SQL = 'SELECT * FROM ATENDIMENTOS WHERE ID=?';\r\n$stmt = $pdo->prepare($SQL);\r\n"
                "$stmt->execute([$atitude]);"),
            QStringLiteral("    $xConvenio = $row1['CONVENIO'] ?? 0;"),
            // descriptors: the first and the last drop its comma
            QStringLiteral(
                "$campos = [\r\n    ['TAB'=>'', 'GRUPO'=>'Atendimento', 'LINHA'=>1, 'COLUNA'=>2, "
                "'CAMPO'=>'ID', "
                "'TIPO'=>'INTEIRO', 'CAPTION'=>'Código', 'TAMANHO'=>20, 'OBRIGATORIO'=>'N', "
                "'TABELAORIGEM'=>null, 'CHAVE'=>null, 'LISTAR'=>null, 'LEITURA'=>'S', 'PESQUISA'=>'', "
                "'EVENTO'=>'', 'VALORPADRAO'=>'', 'PROPRIEDADE'=>'', 'SEXO'=>'A'],"),
            QStringLiteral("'CAMPO'=>'PACIENTE', 'TIPO'=>'LISTA', 'CAPTION'=>'Paciente', 'TAMANHO'=>20, "
                           "'OBRIGATORIO'=>'S', 'TABELAORIGEM'=>'PACIENTE', 'CHAVE'=>'ID', 'LISTAR'=>'NOME', "
                           "'LEITURA'=>'N', 'PESQUISA'=>'ATIVO=\\'S\\''"),
            QStringLiteral("'TABELAORIGEM'=>'[ABERTO,FINALIZADO,CANCELADO]'"),
            QStringLiteral(
                "'CAMPO'=>'OBSERVACAO', 'TIPO'=>'MEMO', 'CAPTION'=>'Observação', 'TAMANHO'=>20, "
                "'OBRIGATORIO'=>'N', 'TABELAORIGEM'=>null, 'CHAVE'=>null, 'LISTAR'=>null, 'LEITURA'=>'N', "
                "'PESQUISA'=>'', 'EVENTO'=>'', 'VALORPADRAO'=>'', 'PROPRIEDADE'=>'', 'SEXO'=>'A']\r\n];"),
            // groups layout, record and insert mode
            QStringLiteral("$camposPorGrupoSubgrupo[$item['GRUPO']][$item['LINHA']][] = $item;"),
            QStringLiteral("textobasetela($grupo);"),
            QStringLiteral("echo \"<div class='col-12 col-xs-\" . ceil($item['COLUNA'] * 2) . \" col-md-\" . "
                           "$item['COLUNA'] . \"'>\";"),
            QStringLiteral("if ($atitude != \"0\") {\r\n    foreach ($tabela as $row) {"),
            QStringLiteral("} else {\r\n    $row = '';"),
            QStringLiteral("// Final do Div ROW"),
            QStringLiteral("// Final DIV card 1"),
            // toolbar and form
            QStringLiteral("<form class='needs-validation' name='ATENDIMENTOS' "
                           "action='atendimentos_dados.php' method='post'>"),
            QStringLiteral("<div class=\"sticky-top w-100\" style=\"top: 40px; z-index: 1020;\">\r\n<?php\r\n"
                           "include $_SERVER['DOCUMENT_ROOT'] . \"/topotela.php\";"),
            QStringLiteral("Gravação realizada com sucesso!"),
            // the detail list
            QStringLiteral(
                "$SQL2 = 'SELECT A.ID as ID, A.SEQUENCIA, A.PROCEDIMENTO, T1.NOME AS "
                "PROCEDIMENTOS_NOME, "
                "A.QUANTIDADE, A.VALORUNITARIO, CAST(A.VALORTOTAL as NUMERIC(12,2)) AS VALORTOTAL FROM "
                "ATENDIMENTO_ITENS A\r\n INNER JOIN PROCEDIMENTOS T1 ON (T1.ID=A.PROCEDIMENTO)\r\n"
                "WHERE A.ATENDIMENTO=?';\r\n$par2 = [(int) $atitude];"),
            QStringLiteral("$tab_ATENDIMENTO_ITENS = $stmt2->fetchAll(PDO::FETCH_ASSOC);"),
            // The key is the list's first column, once (it also showed as its own field).
            QStringLiteral("$resumo = ['N', 'N', 'N', 'N', 'N', 'N', '2'];"),
            QStringLiteral("$campos = ['ID', 'SEQUENCIA', "),
            QStringLiteral("id=\"x20\" value=\"0\" data-bs-toggle=\"modal\" data-bs-target=\"#wModal2\">"),
            QStringLiteral("<b>Procedimentos do Atendimento</b>"),
            QStringLiteral(
                "echo listatabelaD($tab_ATENDIMENTO_ITENS, 'atendimento_itens', $campos, $titulo, 2, "
                "'display', 'N', 'N', $tipos);"),
            // the dialog
            QStringLiteral(
                "<!-- Modal -->\r\n<?php\r\n$_GET[\"atitude\"] = 0;\r\n$SQL2 = 'SELECT FIRST 1 ID FROM "
                "ATENDIMENTO_ITENS';"),
            QStringLiteral("<div class=\"modal fade\" id=\"wModal2\" tabindex=\"-1\" aria-hidden=\"true\">"),
            QStringLiteral("action='atendimento_itens_sub_dados.php' method='post'>"),
            QStringLiteral("<input type=\"hidden\" name=\"OPCAO2\" id=\"OPCAO2\" value=\"0\">"),
            QStringLiteral(
                "'CAMPO'=>'QUANTIDADE2', 'TIPO'=>'INTEIRO', 'CAPTION'=>'Quantidade', 'TAMANHO'=>20, "
                "'OBRIGATORIO'=>'N', 'TABELAORIGEM'=>null, 'CHAVE'=>'99'"),
            QStringLiteral("'CAMPO'=>'ATENDIMENTO2', 'TIPO'=>'OCULTO'"),
            QStringLiteral("'VALORPADRAO'=>(int) $atitude"),
            QStringLiteral("$(\"[id^='x2']\").on('click', function () {"),
            QStringLiteral(
                "pedido.open('GET', 'atendimento_itens_tela_js.php?id=' + encodeURIComponent(chave), true);"),
            QStringLiteral("detalheEscolhe('cpPROCEDIMENTO2', dados['PROCEDIMENTO']);"),
            QStringLiteral("detalheValor('QUANTIDADE2', '1', 'INTEIRO');"),
            QStringLiteral("detalheValor('VALORUNITARIO2', '0', 'DINHEIRO');"),
            QStringLiteral("detalhePrimeira('cpPROCEDIMENTO2', false);"),
            QStringLiteral("/datatables/1.13.4/js/jquery.dataTables.min.js"),
            QStringLiteral("$('#' + 'atendimento_itens').DataTable({\"language\": {\"url\": "
                           "\"/datatables/plug-ins/2.13.1/i18n/pt-BR.json\"}, \"pageLength\": 10});"),
            // AI answer and dictation
            QStringLiteral(
                "// ========================= Botão Gerar IA (OBSERVACAO) ======================="),
            QStringLiteral("const $campoobservacaoIA = $('#' + 'OBSERVACAO');"),
            QStringLiteral(
                "const pergunta_queixaprincipal = String($('#' + 'QUEIXAPRINCIPAL').val() || '');"),
            QStringLiteral("url: 'atendimentos_ia.php',"),
            QStringLiteral("data: {'queixaprincipal': pergunta_queixaprincipal},"),
            QStringLiteral(
                "// ========================= Inicio de utilização do Microfone ======================="),
            QStringLiteral("$botaoMic.attr('id', 'btnMic' + 'queixaprincipal');"),
            QStringLiteral("<!-- Bootstrap Select JS -->"),
            QStringLiteral("</div> <!-- Fechamento do page-container -->"),
        });
    // Markers of the tabbed and lined layouts, of the patient sex rule and of the tabbed page's
    // viewer include must not appear on a grouped page, nor may the last listed marker.
    expectLacks(form, {QStringLiteral("id='myTab'"), QStringLiteral("$camposPorLinha"),
                       QStringLiteral("$sexoPaciente"), QStringLiteral("visualizador_dados.php"),
                       QStringLiteral("tinymce")});
    // One dialog and one DataTables load for the one editable detail.
    EXPECT_EQ(form.count(QStringLiteral("<!-- Modal -->")), 1);
    // Counting, not just checking presence, catches the dialog or the table script being written
    // once per field or per section instead of once for the one editable detail.
    EXPECT_EQ(form.count(QStringLiteral("1.13.4/js/jquery.dataTables.min.js")), 1);

    const QString endpoint =
        generated(QStringLiteral("atendimentos"), QStringLiteral("atendimento_itens_tela_js.php"));
    // The endpoint returns one detail row for the dialog. It selects by A.ID, the detail's own
    // key, not by the master link, casts VALORUNITARIO to two decimals and leaves out the
    // VALORTOTAL column that the list shows.
    expectContains(
        endpoint,
        {QStringLiteral("// Configurar o cabeçalho HTTP\r\nheader('Content-Type: application/json; charset=' "
                        ". 'UTF-8');"),
         QStringLiteral("$sql = 'SELECT A.ID, A.SEQUENCIA, A.PROCEDIMENTO, T1.NOME AS PROCEDIMENTOS_NOME, "
                        "A.QUANTIDADE, CAST(A.VALORUNITARIO as NUMERIC(12,2)) AS VALORUNITARIO FROM "
                        "ATENDIMENTO_ITENS A\r\n INNER JOIN PROCEDIMENTOS T1 ON (T1.ID=A.PROCEDIMENTO)\r\n"
                        "WHERE A.ID=?';"),
         QStringLiteral("$consulta->execute([$id]);")});
    expectLintClean();
}

// The patient page sets TAB values, so fields are grouped by TAB, GRUPO and LINHA and a tab strip
// with xtab panes is written. Only the form file is expected, since the page has no detail and no
// AI field.
TEST_F(FormularioPHPTest, TabbedFormWithSexRuleInsertFilterUpperCaseAndButtons)
{
    patientTabsPage();
    generate();
    ASSERT_EQ(ui.messages(), QStringList());
    EXPECT_EQ(writtenFiles(), QStringList{QStringLiteral("cadastros/paciente/paciente_tela.php")});
    const QString form = generated(QStringLiteral("paciente"), QStringLiteral("paciente_tela.php"));
    // The array_filter fragment removes EMAIL from $campos only when $atitude is "0", that is,
    // when inserting. With any other id the field stays.
    expectContains(
        form,
        {QStringLiteral("<link rel=\"stylesheet\" href=\"/css/tabcontrols.css\">\r\n"
                        "<script src=\"/assets/jquery/jquery.min.js\"></script>"),
         QStringLiteral("<!-- Bootstrap Select CSS -->"),
         QStringLiteral("include $_SERVER['DOCUMENT_ROOT'] . \"/visualizador_dados.php\";"),
         QStringLiteral("['TAB'=>'Contato', 'GRUPO'=>'', 'LINHA'=>1, 'COLUNA'=>4, 'CAMPO'=>'EMAIL'"),
         QStringLiteral(
             "if ($atitude==\"0\") {\r\n    $campos = array_filter($campos, function ($item) { return "
             "$item['CAMPO'] != 'EMAIL'; });\r\n}"),
         QStringLiteral("$camposPorGrupoSubgrupo[$item['TAB']][$item['GRUPO']][$item['LINHA']][] = $item;"),
         QStringLiteral("echo \"<ul class='nav nav-tabs card-header-tabs' id='myTab' role='tablist'>\";"),
         QStringLiteral("data-bs-target='#xtab\" . $a . \"'"),
         QStringLiteral("echo \"<div class='tab-content' id='myTabContent'>\";"),
         QStringLiteral("// Final tab-pane fade"),
         QStringLiteral("$sexoPaciente = $_SESSION['paciente_sexo'] ?? 'A';"),
         QStringLiteral("style='\" . $estilo . \"'>\";"), QStringLiteral("href=\"/whatsapp.php?celular="),
         QStringLiteral("echo '<a href=\"ficha.php?atitude=' . (int) $atitude . '\">"),
         QStringLiteral("})(document.getElementById('NOME'));"),
         QStringLiteral(
             "include $_SERVER['DOCUMENT_ROOT'] . '/menu' . (int) ($_SESSION['IDSISTEMA'] ?? 0) . '.php';"),
         QStringLiteral("<?php include $_SERVER['DOCUMENT_ROOT'] . \"/rodape.php\"; ?>")});
    // No detail-list include, no dialog and no AI button, since this page defines none of them.
    expectLacks(
        form, {QStringLiteral("tabelaslistD.php"), QStringLiteral("wModal"), QStringLiteral("Gerar com IA")});
    expectLintClean();
}

// The procedure page has neither tabs nor groups, so fields are grouped by LINHA only. The lacks
// list below also shows that it has no insert-mode branch ($row = ''), page container, menu,
// footer, sticky toolbar, sex rule or insert filter.
TEST_F(FormularioPHPTest, LinedFormWithoutInsertModeOrMenus)
{
    procedurePage();
    generate();
    ASSERT_EQ(ui.messages(), QStringList());
    const QString form = generated(QStringLiteral("procedimentos"), QStringLiteral("procedimentos_tela.php"));
    expectContains(
        form, {QStringLiteral("$camposPorLinha[$item['LINHA']][] = $item;"),
               QStringLiteral("'CAMPO'=>'DURACAO', 'TIPO'=>'RANGE', 'CAPTION'=>'Duração', 'TAMANHO'=>20, "
                              "'OBRIGATORIO'=>'N', 'TABELAORIGEM'=>null, 'CHAVE'=>'120'")});
    expectLacks(form, {QStringLiteral("$row = '';"), QStringLiteral("$camposPorGrupoSubgrupo"),
                       QStringLiteral("page-container"), QStringLiteral("'/menu' ."),
                       QStringLiteral("rodape.php"), QStringLiteral("sticky-top"),
                       QStringLiteral("$sexoPaciente"), QStringLiteral("array_filter")});
    expectLintClean();
}

// The second map passed to attendancePage sets EDITAVEL to N. That switches the list to the
// listatabela2 include with $resumo totals. Only two files are written because the _tela_js
// endpoint is dropped. The dialog, its x20 button, the request helper and the table script are all
// left out.
TEST_F(FormularioPHPTest, ReadOnlyDetailGetsAListWithTotalsAndNoDialog)
{
    attendancePage({}, {{QStringLiteral("EDITAVEL"), QStringLiteral("N")}});
    generate();
    ASSERT_EQ(ui.messages(), QStringList());
    EXPECT_EQ(writtenFiles(), (QStringList{QStringLiteral("cadastros/atendimentos/atendimentos_ia.php"),
                                           QStringLiteral("cadastros/atendimentos/atendimentos_tela.php")}));
    const QString form = generated(QStringLiteral("atendimentos"), QStringLiteral("atendimentos_tela.php"));
    expectContains(form,
                   {QStringLiteral("include $_SERVER['DOCUMENT_ROOT'] . \"/tabelaslist2.php\";"),
                    QStringLiteral("echo listatabela2($tab_ATENDIMENTO_ITENS, $campos, $titulo, $resumo, $tipos);")});
    expectLacks(form, {QStringLiteral("wModal2"), QStringLiteral("id=\"x20\""),
                       QStringLiteral("createRequestObject"), QStringLiteral("1.13.4")});
    expectLintClean();
}

// Setting the link field to OCULTO makes the form copy the master ID into $xl_ATENDIMENTO while
// rows are read. The variable starts as null, so an insert passes null. It then feeds both the
// detail query parameter and the dialog's default, in place of the (int) $atitude used in the
// grouped test.
TEST_F(FormularioPHPTest, HiddenLinkFieldCarriesTheMasterColumnIntoTheDetail)
{
    attendancePage({{QStringLiteral("TIPO"), QStringLiteral("OCULTO")}});
    generate();
    ASSERT_EQ(ui.messages(), QStringList());
    const QString form = generated(QStringLiteral("atendimentos"), QStringLiteral("atendimentos_tela.php"));
    expectContains(form, {QStringLiteral("$xl_ATENDIMENTO = null;"),
                          QStringLiteral("        $xl_ATENDIMENTO = $row['ID'] ?? null;"),
                          QStringLiteral("WHERE A.ATENDIMENTO=?';\r\n$par2 = [$xl_ATENDIMENTO];"),
                          QStringLiteral("'VALORPADRAO'=>$xl_ATENDIMENTO")});
    expectLintClean();
}

// One refusal scenario. name labels the failure trace, link is passed as attendancePage's first
// argument, and message is the one text the run must report.
struct RefusalCase
{
    const char *name;
    QVariantMap link; // the detail's link field
    QString message;
};

// Each case changes one property of the link field. Every refusal must give exactly one message
// and leave writtenFiles() empty, so the checks must finish before anything is written.
TEST_F(FormularioPHPTest, RefusalsWriteNothing)
{
    // Multi-line messages join their lines with a bare \r, not CRLF, so the exact comparison fails
    // if that separator changes.
    const RefusalCase cases[] = {
        {"link field of kind LISTA",
         {{QStringLiteral("TIPO"), QStringLiteral("LISTA")}},
         QStringLiteral("Campo ATENDIMENTO, Tipo \"Ligação\" não pode ser tipo LISTA")},
        {"link field on the form",
         {{QStringLiteral("MARCADO1"), QStringLiteral("S")}},
         QStringLiteral("Campo ATENDIMENTO, propriedade Manipulação não pode ser \"S\"")},
        {"detail without a link field",
         {{QStringLiteral("LIGACAO"), QString()}},
         QStringLiteral("A tabela detalhe ATENDIMENTO_ITENS não tem campo de Ligação com a tabela master.\r"
                        "Impossivel Prosseguir")},
    };
    for (const RefusalCase &c : cases) {
        // SCOPED_TRACE adds the case name to every failure in this loop pass, since the three
        // cases share one test.
        SCOPED_TRACE(c.name);
        ui.clear();
        attendancePage(c.link);
        generate();
        EXPECT_EQ(ui.messages(), QStringList{c.message});
        EXPECT_EQ(writtenFiles(), QStringList());
    }
}

// Builds a page in the test: page, a master block marked M, its fields, then select before
// generate. The LISTA field names a display column through MOSTRARCAMPO but no source table, so
// the run refuses with one message and writes nothing.
TEST_F(FormularioPHPTest, LookupWithoutSourceTableIsRefused)
{
    project();
    const int pagina =
        page(QStringLiteral("Agendamentos"), QStringLiteral("agendamentos"), QStringLiteral("AGENDAMENTOS"));
    const int master = block(pagina, QStringLiteral("AGENDAMENTOS"), QStringLiteral("M"));
    fields(pagina, master,
           {key(), f(QStringLiteral("PACIENTE"), QStringLiteral("Paciente"), QStringLiteral("LISTA"),
                     {{QStringLiteral("MOSTRARCAMPO"), QStringLiteral("NOME")}})});
    select(pagina);
    generate();
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral(
                                 "Tabela Origem para o campo PACIENTE está vazia.\rImpossivel Prosseguir")});
    EXPECT_EQ(writtenFiles(), QStringList());
}

// A FUNCOESPADROES row is matched when a field's ONBLUR equals its CHAMADA. Its FUNCAO is then
// written under javascript/ with ARQUIVO in lower case, so ValidaCPF.js becomes validacpf.js. A
// file is also written at ARQUIVOCOMPLEMENTO, and the form loads the script. NOME's ONCHANGE
// matches no row, so it only gives a warning, and all files are still written.
TEST_F(FormularioPHPTest, EventFunctionsAreLoadedAndWritten)
{
    // The site's css folder is created before generation because the complement file
    // css/validacao.css is written into it.
    QDir().mkpath(sitePath(QStringLiteral("css")));
    insert(QStringLiteral("FUNCOESPADROES"),
           {{QStringLiteral("NOME"), QStringLiteral("Valida CPF")},
            {QStringLiteral("ARQUIVO"), QStringLiteral("ValidaCPF.js")},
            {QStringLiteral("CHAMADA"), QStringLiteral("\"validaCPF(this)\"")},
            {QStringLiteral("FUNCAO"), QStringLiteral("function validaCPF(campo) { return true; }")},
            {QStringLiteral("ARQUIVOCOMPLEMENTO"), QStringLiteral("css/validacao.css")},
            {QStringLiteral("LIB"), QStringLiteral(".invalido { color: red; }")}});
    project();
    const int pagina =
        page(QStringLiteral("Dependentes"), QStringLiteral("dependentes"), QStringLiteral("DEPENDENTES"));
    const int master = block(pagina, QStringLiteral("DEPENDENTES"), QStringLiteral("M"));
    fields(pagina, master,
           {key(),
            f(QStringLiteral("CPF"), QStringLiteral("CPF"), QStringLiteral("CPF"),
              {{QStringLiteral("ONBLUR"), QStringLiteral("\"validaCPF(this)\"")}}),
            f(QStringLiteral("NOME"), QStringLiteral("Nome"), QStringLiteral("TEXTO"),
              {{QStringLiteral("ONCHANGE"), QStringLiteral("\"semFuncao()\"")}})});
    select(pagina);
    generate();
    EXPECT_EQ(ui.messages(),
              QStringList{QStringLiteral("Não encontrei função \"semFuncao()\" a ser utilizada pelo "
                                         "campo NOME favor verificar")});
    EXPECT_EQ(writtenFiles(),
              (QStringList{QStringLiteral("cadastros/dependentes/dependentes_tela.php"),
                           QStringLiteral("css/validacao.css"), QStringLiteral("javascript/validacpf.js")}));
    EXPECT_EQ(utf8(sitePath(QStringLiteral("javascript/validacpf.js"))),
              QStringLiteral("function validaCPF(campo) { return true; }"));
    const QString form = generated(QStringLiteral("dependentes"), QStringLiteral("dependentes_tela.php"));
    EXPECT_TRUE(form.contains(
        QStringLiteral("<script src=\"/javascript/validacpf.js\" charset=\"UTF-8\"></script>")));
    // The EVENTO slot holds the attribute with a leading space, and the event name is in lower
    // case: ONBLUR becomes onblur.
    EXPECT_TRUE(form.contains(QStringLiteral("'EVENTO'=>' onblur=\"validaCPF(this)\"'")));
    expectLintClean();
}

// A page whose TIPO is Linha do Tempo gets a timeline layout instead of a form. It loads
// linhatempo.css, opens a row with a col-md-7 column, and lists EVOLUCAO rows for one ATENDIMENTO
// ordered by DATA then HORA. Sides alternate by position: 0, 2 and 4 go left, and 1 and 3 go
// right.
TEST_F(FormularioPHPTest, TimelinePageListsTheNotesOfTheAttendance)
{
    project();
    const int pagina =
        page(QStringLiteral("Evolução Clínica"), QStringLiteral("evolucao"), QStringLiteral("EVOLUCAO"),
             {{QStringLiteral("TIPO"), QStringLiteral("Linha do Tempo")}});
    const int master = block(pagina, QStringLiteral("EVOLUCAO"), QStringLiteral("M"));
    fields(pagina, master,
           {key(), f(QStringLiteral("ATENDIMENTO"), QStringLiteral("Atendimento"), QStringLiteral("INTEIRO")),
            f(QStringLiteral("EVOLUCAO"), QStringLiteral("Evolução"), QStringLiteral("MEMO"))});
    select(pagina);
    generate();
    ASSERT_EQ(ui.messages(), QStringList());
    const QString form = generated(QStringLiteral("evolucao"), QStringLiteral("evolucao_tela.php"));
    expectContains(form,
                   {QStringLiteral("<link rel=\"stylesheet\" href=\"/css/linhatempo.css\">"),
                    QStringLiteral("echo \"<div class='row'>\";\r\necho \"<div class='col-md-7'>\";"),
                    QStringLiteral("\"FROM EVOLUCAO \" . \"WHERE ATENDIMENTO=?\" . \" ORDER BY DATA, HORA\""),
                    QStringLiteral("Linha do Tempo de Evoluções"),
                    QStringLiteral("$lado = ($posicao % 2 == 0) ? 'timeline-left' : 'timeline-right';"),
                    QStringLiteral("ID da Evolução: ")});
    expectLintClean();
}

// With TIPOCHARSET set to ISO-8859-1, the file declares that charset and is checked as raw bytes.
// Duração must hold 0xE7 and 0xE3 for ç and ã, one byte each, where UTF-8 would use two bytes
// each.
TEST_F(FormularioPHPTest, AnsiProjectWritesWindows1252AndDeclaresItsCharset)
{
    project({{QStringLiteral("TIPOCHARSET"), QStringLiteral("ISO-8859-1")}});
    procedurePage();
    generate();
    ASSERT_EQ(ui.messages(), QStringList());
    // The this-> is needed because the local variable named bytes is already in scope in its own
    // initializer and hides the fixture's bytes member.
    const QByteArray bytes =
        this->bytes(sitePath(QStringLiteral("cadastros/procedimentos/procedimentos_tela.php")));
    EXPECT_TRUE(bytes.contains("<meta charset=\"ISO-8859-1\">"));
    EXPECT_TRUE(bytes.contains("'CAPTION'=>'Dura\xE7\xE3o'"));
    expectLintClean();
}

} // namespace
