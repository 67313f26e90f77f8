/*
 * Generates the pieces of a detail block's edit dialog on a master form: shared browser helpers, a
 * Bootstrap modal whose PHP reads the block's table and lays out its fields, and the jQuery
 * handler that fills or clears that modal. headScript defines createRequestObject and the detalhe*
 * helpers that the code from script calls, so its output has to be on the page before those
 * handlers run. dialog and script are paired by the number n. That number appears in wModal n,
 * OPCAO n, the close button x n and every field id (name plus n, or "cp", name and n for lists).
 * dataTablesScripts adds the DataTables files with the page's charset.
 */
#include "generation/DetailDialogPHP.h"

#include "generation/CodeText.h"
#include "generation/DetailListPHP.h"
#include "generation/FieldDescriptorPHP.h"
#include "generation/FormFields.h"
#include "generation/FormLayoutPHP.h"
#include "generation/FormScan.h"
#include "generation/JavaScriptLiteral.h"
#include "generation/PageSnapshot.h"
#include "generation/PhpNames.h"

using namespace FormFields;

namespace {

// These kinds are drawn as select lists. Fill and clear address them through the "cp"-prefixed id
// of the select rather than the field's own id, and set them by option instead of by value.
bool isSelectKind(const QString &kind)
{
    return kind == QLatin1String("LISTA") || kind == QLatin1String("SELECTPICKER") ||
           kind == QLatin1String("LISTAPROC") || kind == QLatin1String("LISTAPROC2") ||
           kind == QLatin1String("SEXO") || kind == QLatin1String("SEXO(M/F/A)");
}

// Only a field shown on the form counts. When one is found, dialog also selects CONVENIO and keeps
// it in $xConvenio.
bool hasConvenio(const PageBlock &block)
{
    for (const RepositoryRow &campo : block.fields) {
        if (onForm(campo) && name(campo) == QLatin1String("CONVENIO"))
            return true;
    }
    return false;
}

// The dialog's fields: those on the form; the link field travels hidden.
QList<const RepositoryRow *> dialogFields(const PageBlock &block)
{
    // The pointers point into block.fields, so the list is valid only while the block lives and
    // its fields are not changed. Fields keep the block's order.
    QList<const RepositoryRow *> fields;
    for (const RepositoryRow &campo : block.fields) {
        if (onForm(campo))
            fields << &campo;
    }
    return fields;
}

// Builds the input's id as a JavaScript string from the field name plus the dialog number, e.g.
// 'NOME2' for NOME in dialog 2.
QString element(const RepositoryRow &campo, int n)
{
    return JavaScriptLiteral::quoted(name(campo) + QString::number(n));
}

QString answer(const RepositoryRow &campo)
{
    // Reads the answer by the bare field name, so the JSON keys must match the field names
    // exactly. A missing key yields undefined, which detalheValor writes as an empty string and
    // detalheEscolhe treats as no match.
    return QStringLiteral("dados[%1]").arg(JavaScriptLiteral::quoted(name(campo)));
}

// Statements that put the JSON answer into the dialog's inputs.
QStringList fillStatements(const PageBlock &block, int n, const QString &link)
{
    QStringList lines;
    // The link field and OCULTO fields are skipped. The link keeps the master's value, and hidden
    // fields stay as the dialog's PHP wrote them.
    for (const RepositoryRow *campo : dialogFields(block)) {
        const QString k = kind(*campo);
        if (name(*campo) == link || k == QLatin1String("OCULTO"))
            continue;
        // ONOFF is checked only when the answer is exactly 'S', and selects are chosen by option
        // value. Every other kind passes its name so detalheValor can trim TIMESTAMP, HORA, TIME
        // and DATA text before formatting.
        if (k == QLatin1String("ONOFF"))
            lines << QStringLiteral("detalheMarca(%1, %2 == 'S');").arg(element(*campo, n), answer(*campo));
        else if (isSelectKind(k))
            lines << QStringLiteral("detalheEscolhe(%1, %2);")
                         .arg(JavaScriptLiteral::quoted(QStringLiteral("cp") + name(*campo) +
                                                        QString::number(n)),
                              answer(*campo));
        else
            lines << QStringLiteral("detalheValor(%1, %2, %3);")
                         .arg(element(*campo, n), answer(*campo), JavaScriptLiteral::quoted(k));
    }
    return lines;
}

// Statements that clear the dialog for a new row.
QStringList clearStatements(const PageBlock &block, int n, const QString &link)
{
    QStringList lines;
    for (const RepositoryRow *campo : dialogFields(block)) {
        const QString k = kind(*campo);
        const QString padrao = trimmed(*campo, "VALORPADRAO");
        if (name(*campo) == link || k == QLatin1String("OCULTO"))
            continue;
        // VALORPADRAO drives the defaults for a new row. ONOFF starts checked only for 'S'. A
        // SELECTPICKER passes true, so detalhePrimeira also shows "Escolha uma opção". DATA starts
        // with dataDetalhe, which is the filter date or today. Numeric kinds other than RANGE fall
        // back to '0' without a default. HORA and TIME take the default as written, possibly
        // empty. All other kinds start empty.
        if (k == QLatin1String("ONOFF"))
            lines << QStringLiteral("detalheMarca(%1, %2);")
                         .arg(element(*campo, n), padrao == QLatin1String("S") ? QStringLiteral("true")
                                                                               : QStringLiteral("false"));
        else if (isSelectKind(k))
            lines << QStringLiteral("detalhePrimeira(%1, %2);")
                         .arg(JavaScriptLiteral::quoted(QStringLiteral("cp") + name(*campo) +
                                                        QString::number(n)),
                              k == QLatin1String("SELECTPICKER") ? QStringLiteral("true")
                                                                 : QStringLiteral("false"));
        else if (k == QLatin1String("DATA"))
            lines << QStringLiteral("detalheValor(%1, dataDetalhe, 'DATA');").arg(element(*campo, n));
        else if (isNumeric(k) && k != QLatin1String("RANGE"))
            lines << QStringLiteral("detalheValor(%1, %2, %3);")
                         .arg(element(*campo, n),
                              JavaScriptLiteral::quoted(padrao.isEmpty() ? QStringLiteral("0") : padrao),
                              JavaScriptLiteral::quoted(k));
        else if (k == QLatin1String("HORA") || k == QLatin1String("TIME"))
            lines << QStringLiteral("detalheValor(%1, %2, %3);")
                         .arg(element(*campo, n), JavaScriptLiteral::quoted(padrao),
                              JavaScriptLiteral::quoted(k));
        else
            lines << QStringLiteral("detalheValor(%1, '', %2);")
                         .arg(element(*campo, n), JavaScriptLiteral::quoted(k));
    }
    return lines;
}

} // namespace

QStringList DetailDialogPHP::headScript(const PageSnapshot &page, const PageBlock &block,
                                        const QString &extension)
{
    // An extension such as "php" becomes ".php", which is used in every address below.
    const QString dot = u'.' + extension;
    const QString pageTitle = page.page.text(QStringLiteral("TITULO"));
    // The form's own address comes from the page's path, table and file name, all lower-cased. For
    // example, CAMINHO "Cad", TABELAPADRAO "CLIENTES" and NOMEARQUIVO "Clientes" with extension
    // php give /cad/clientes/clientes_tela.php. Both date choosers navigate back to it.
    const QString form = QStringLiteral("/") + trimmed(page.page, "CAMINHO").toLower() + u'/' +
                         trimmed(page.page, "TABELAPADRAO").toLower() + u'/' +
                         trimmed(page.page, "NOMEARQUIVO").toLower() + QStringLiteral("_tela") + dot;
    // atitudeDetalhe takes the record number from the address; a missing or non-numeric atitude
    // makes parseInt return NaN and so becomes 0. Deletion is handed to kitExcluirDetalhe with the
    // /deletar page of the same extension.
    QStringList lines{
        QStringLiteral("<script>"),
        // The record the page shows, as its address says.
        QStringLiteral("var atitudeDetalhe = parseInt(new "
                       "URLSearchParams(window.location.search).get('atitude'), 10) || 0;"),
        QStringLiteral("function createRequestObject() {"),
        QStringLiteral("    if (navigator.appName == \"Microsoft Internet Explorer\") {"),
        QStringLiteral("        return new ActiveXObject(\"Microsoft.XMLHTTP\");"),
        QStringLiteral("    }"),
        QStringLiteral("    return new XMLHttpRequest();"),
        QStringLiteral("}"),
        // One confirmation naming the row by its description (the kit's
        // formulario.js asks, deletes and opens the form again).
        QStringLiteral("function exclusao(id, tabela, botao) {"),
        QStringLiteral("    kitExcluirDetalhe('/deletar%1', id, tabela, botao);").arg(dot),
        QStringLiteral("}"),
    };
    // The WhatsApp helper is written only when the block's BOTAOWHATSAPP is 'S'; both the id and
    // the block's name are URL-encoded.
    if (is(block.row, "BOTAOWHATSAPP", "S"))
        lines << QStringLiteral("function whatsapp(id) {")
              << QStringLiteral("    window.location.href = '/whatsapp%1?mensagem=confirmamarcacao&id=' + "
                                "encodeURIComponent(id) + '&tabela=' + encodeURIComponent(%2);")
                     .arg(dot, JavaScriptLiteral::quoted(block.name()))
              << QStringLiteral("}");
    // The markers in the audit address are out of order in the string, but arg replaces by number,
    // so %3 still takes the extension. Called without a date, escolhedata2 reads the first
    // selected date of the first flatpickr input and formats it d/m/Y; with nothing selected it
    // navigates with an empty date. detalheEscolhe picks the first option whose value equals the
    // answer as a string and leaves none selected when nothing matches.
    lines << QStringLiteral("function auditoria(id, tabela) {")
          << QStringLiteral(
                 "    window.location.href = '/auditoria%3?id=' + encodeURIComponent(id) + '&tabela=' + "
                 "encodeURIComponent(%1) + '&titulo=' + encodeURIComponent(%2);")
                 .arg(JavaScriptLiteral::quoted(block.name()), JavaScriptLiteral::quoted(pageTitle), dot)
          << QStringLiteral("}") << QStringLiteral("function escolhedata(data) {")
          << QStringLiteral("    window.location.href = %1 + '?atitude=' + atitudeDetalhe + '&data=' + "
                            "encodeURIComponent(data);")
                 .arg(JavaScriptLiteral::quoted(form))
          << QStringLiteral("}") << QStringLiteral("function escolhedata2(data) {")
          << QStringLiteral("    if (!data) {")
          << QStringLiteral("        var calendario = document.querySelector('.flatpickr-input');")
          << QStringLiteral("        var escolhidas = (calendario && calendario._flatpickr) ? "
                            "calendario._flatpickr.selectedDates : [];")
          << QStringLiteral("        data = escolhidas.length ? "
                            "calendario._flatpickr.formatDate(escolhidas[0], 'd/m/Y') : '';")
          << QStringLiteral("        console.log('Data selecionada:', data);") << QStringLiteral("    }")
          // The chosen day opens on this same form: a fixed scheduling page
          // elsewhere is not part of every site.
          << QStringLiteral("    window.location.href = %1 + '?atitude=' + atitudeDetalhe + '&data=' + "
                            "encodeURIComponent(data);")
                 .arg(JavaScriptLiteral::quoted(form))
          << QStringLiteral("}")
          // Helpers of the dialog scripts.
          << QStringLiteral("function detalheMarca(id, ligado) {")
          << QStringLiteral("    var campo = document.getElementById(id);")
          << QStringLiteral("    if (campo) { campo.checked = ligado; }") << QStringLiteral("}")
          << QStringLiteral("function detalheValor(id, valor, tipo) {")
          << QStringLiteral("    var campo = document.getElementById(id);")
          << QStringLiteral("    if (!campo) { return; }")
          << QStringLiteral("    var texto = (valor === null || valor === undefined) ? '' : String(valor);")
          << QStringLiteral(
                 "    if (tipo === 'TIMESTAMP') { texto = texto.replace(' ', 'T').substring(0, 16); }")
          << QStringLiteral("    if (tipo === 'HORA' || tipo === 'TIME') { texto = texto.substring(0, 5); }")
          << QStringLiteral("    if (tipo === 'DATA') { texto = texto.substring(0, 10); }")
          // The kit writes dates and numbers the Brazilian way (formulario.js).
          << QStringLiteral("    campo.value = window.kitFormatos ? window.kitFormatos.campo(texto, tipo) : texto;")
          << QStringLiteral("}")
          << QStringLiteral("function detalheMostra(lista, texto) {")
          << QStringLiteral(
                 "    $(lista).closest('.bootstrap-select').find('.filter-option-inner-inner').text(texto);")
          << QStringLiteral("}") << QStringLiteral("function detalheEscolhe(id, valor) {")
          << QStringLiteral("    var lista = document.getElementById(id);")
          << QStringLiteral("    if (!lista) { return; }") << QStringLiteral("    var achou = -1;")
          << QStringLiteral("    for (var i = 0; i < lista.options.length; i++) {")
          << QStringLiteral(
                 "        if (achou < 0 && valor !== null && valor !== undefined && lista.options[i].value "
                 "=== String(valor)) { achou = i; }")
          << QStringLiteral("    }") << QStringLiteral("    lista.selectedIndex = achou;")
          << QStringLiteral("    if ($.fn.selectpicker) {")
          << QStringLiteral("        $(lista).selectpicker('refresh');") << QStringLiteral("    } else {")
          << QStringLiteral("        console.warn('Bootstrap Select não está carregado');")
          << QStringLiteral("        detalheMostra(lista, achou >= 0 ? lista.options[achou].text : '');")
          << QStringLiteral("    }") << QStringLiteral("}")
          << QStringLiteral("function detalhePrimeira(id, escolha) {")
          << QStringLiteral("    var lista = document.getElementById(id);")
          << QStringLiteral("    if (!lista) {")
          << QStringLiteral("        if (escolha) { console.error('Elemento não encontrado'); }")
          << QStringLiteral("        return;") << QStringLiteral("    }")
          << QStringLiteral("    lista.selectedIndex = lista.options.length ? 0 : -1;")
          << QStringLiteral("    if ($.fn.selectpicker) { $(lista).selectpicker('refresh'); }")
          << QStringLiteral("    if (escolha) { detalheMostra(lista, 'Escolha uma opção'); }")
          << QStringLiteral("}") << QStringLiteral("$(document).ready(function () {")
          << QStringLiteral("    $('#myModal').on('shown.bs.modal', function () {")
          << QStringLiteral("        $('#myInput').trigger('focus');") << QStringLiteral("    });")
          << QStringLiteral("});") << QStringLiteral("</script>");
    return lines;
}

QStringList DetailDialogPHP::dialog(const FormScan &scan, const PageBlock &block, int n)
{
    const QString number = QString::number(n);
    // Names the PHP array that holds the block's rows, built from the "tab_" prefix and the
    // block's name.
    const QString rows = PhpNames::variable(QStringLiteral("tab_"), block.name());
    const QString key = FormScan::keyOf(block);
    const bool convenio = hasConvenio(block);
    // At most one row is read. CONVENIO is added to the columns only when the form shows that
    // field.
    const QString select = convenio
                               ? QStringLiteral("SELECT FIRST 1 ") + key + QStringLiteral(", CONVENIO FROM ")
                               : QStringLiteral("SELECT FIRST 1 ") + key + QStringLiteral(" FROM ");

    QStringList descriptors;
    for (const RepositoryRow *campo : dialogFields(block))
        descriptors << FieldDescriptorPHP::dialog(block, *campo, n);
    // Runs only when the scan finds a link for this block. The link field is then searched among
    // all the block's fields, not only those on the form, and the first field with that name is
    // added as a descriptor carrying the master's value.
    if (const FormScan::Link *link = scan.linkOf(&block)) {
        for (const RepositoryRow &campo : block.fields) {
            if (name(campo) == link->campo) {
                descriptors << FieldDescriptorPHP::dialogLink(campo, n,
                                                              DetailListPHP::masterValue(scan, block));
                break;
            }
        }
    }

    // A failing query is logged with the block's name and treated as an empty table, so the page
    // still draws the dialog.
    QStringList lines{
        QStringLiteral("<!-- Modal -->"),
        QStringLiteral("<?php"),
        QStringLiteral("$_GET[\"atitude\"] = 0;"),
        QStringLiteral("$SQL%1 = %2;").arg(number, CodeText::php(select + block.name())),
        QStringLiteral("try {"),
        QStringLiteral("    %1 = $pdo->query($SQL%2)->fetchAll(PDO::FETCH_ASSOC);").arg(rows, number),
        QStringLiteral("} catch (PDOException $e) {"),
        QStringLiteral("    error_log('Janela %1: ' . $e->getMessage());").arg(block.name()),
        QStringLiteral("    %1 = [];").arg(rows),
        QStringLiteral("}")};
    // $xConvenio ends as the CONVENIO of the last row read, or 0 when no row was read or the
    // column is null.
    if (convenio)
        lines << QStringLiteral("$xConvenio = 0;")
              << QStringLiteral("foreach (%1 as $rowConvenio) {").arg(rows)
              << QStringLiteral("    $xConvenio = $rowConvenio['CONVENIO'] ?? 0;") << QStringLiteral("}");
    // An empty table still draws the dialog once.
    lines << QStringLiteral("if (count(%1) == 0) {").arg(rows)
          << QStringLiteral("    %1 = [['ID' => null]];").arg(rows) << QStringLiteral("}");
    // The descriptors become the PHP array $campos2 and are then grouped by GRUPO and LINHA in
    // their order. In the loop below each group becomes one card and each line one row.
    lines << FieldDescriptorPHP::array(QStringLiteral("$campos2"), descriptors);
    lines << QStringLiteral("$camposPorGrupoSubgrupo2 = [];")
          << QStringLiteral("foreach ($campos2 as $item) {")
          << QStringLiteral("    $camposPorGrupoSubgrupo2[$item['GRUPO']][$item['LINHA']][] = $item;")
          << QStringLiteral("}") << QStringLiteral("?>");

    // Elements whose id begins with x plus n are the ones script's click handler listens for, and
    // the clicked value becomes OPCAO n. The form posts to the block's lower-cased name plus
    // _sub_dados.php. It carries MASTER as the record number cast to an integer, OPCAO n starting
    // at 0, and the session's CSRF token escaped for the attribute.
    lines
        << QStringLiteral("<div class=\"modal fade\" id=\"wModal%1\" tabindex=\"-1\" aria-hidden=\"true\">")
               .arg(number)
        << QStringLiteral("<div class=\"modal-dialog\" style=\"max-width: 80vw; width: 80vw;\">")
        << QStringLiteral("<div class=\"modal-content\">") << QStringLiteral("<div class=\"modal-header\">")
        << QStringLiteral("<h2 class=\"modal-title h5\">%1</h2>")
               .arg(CodeText::html(block.row.text(QStringLiteral("DESCRICAO"))))
        << QStringLiteral("<button type=\"button\" class=\"btn-close\" id=\"x%1\" data-bs-dismiss=\"modal\" "
                          "aria-label=\"Fechar\"></button>")
               .arg(number)
        << QStringLiteral("</div>")
        << QStringLiteral("<form class='needs-validation' name='%1' action='%2' method='post'>")
               .arg(CodeText::html(block.name()),
                    CodeText::html(block.name().toLower() + QStringLiteral("_sub_dados.php")))
        << QStringLiteral("<div class=\"modal-body\">")
        << QStringLiteral("<input type=\"hidden\" name=\"MASTER\" value=\"<?php echo (int) $atitude; ?>\">")
        << QStringLiteral("<input type=\"hidden\" name=\"OPCAO%1\" id=\"OPCAO%1\" value=\"0\">").arg(number)
        << QStringLiteral(
               "<input type=\"hidden\" name=\"csrf\" value=\"<?php echo htmlspecialchars($_SESSION['CSRF'], "
               "ENT_QUOTES); ?>\">")
        << QStringLiteral("<?php") << QStringLiteral("foreach (%1 as $row%2) {").arg(rows, number)
        << QStringLiteral("    foreach ($camposPorGrupoSubgrupo2 as $grupo => $linhas) {")
        << QStringLiteral("        echo \"<div class='card mb-2'>\";")
        << QStringLiteral("        echo \"<div class='card-header alert alert-primary'><b>\" . "
                          "htmlspecialchars((string) "
                          "$grupo) . \"</b></div>\";")
        << QStringLiteral("        echo \"<div class='card-body'>\";")
        << QStringLiteral("        foreach ($linhas as $linha => $itens) {")
        << QStringLiteral("            echo \"<div class='row'>\";");
    // FormLayoutPHP lays out the columns with a value expression that is empty whenever $atitude
    // is "0".
    lines << FormLayoutPHP::columns(QStringLiteral("            "),
                                    QStringLiteral("($atitude != \"0\" ? ($row ?? '') : '')"), false);
    lines << QStringLiteral("            echo \"</div>\";") << QStringLiteral("        }")
          << QStringLiteral("        echo \"</div>\";") << QStringLiteral("        echo \"</div>\";")
          << QStringLiteral("    }") << QStringLiteral("}") << QStringLiteral("?>")
          << QStringLiteral("</div>") << QStringLiteral("<div class=\"modal-footer\">")
          << QStringLiteral("<button type=\"submit\" class=\"btn btn-primary\">Salvar</button>")
          << QStringLiteral("<button type=\"button\" class=\"btn btn-secondary\" "
                            "data-bs-dismiss=\"modal\">Fechar</button>")
          << QStringLiteral("</div>") << QStringLiteral("</form>") << QStringLiteral("</div>")
          << QStringLiteral("</div>") << QStringLiteral("</div>");
    return lines;
}

QStringList DetailDialogPHP::script(const PageBlock &block, int n)
{
    const QString number = QString::number(n);
    // Each fetch asks the block's lower-cased name plus _tela_js.php for one row, with the key
    // URL-encoded after id=.
    const QString endpoint = block.name().toLower() + QStringLiteral("_tela_js.php?id=");
    // The link field is never filled from the answer: it keeps the master's value.
    QString link;
    // The link is the first usable field with a LIGACAO. Without one, link stays empty and no
    // field is skipped on that account.
    for (const RepositoryRow &campo : block.fields) {
        if (usable(campo) && !blank(campo, "LIGACAO")) {
            link = name(campo);
            break;
        }
    }
    // dataDetalhe comes from PHP as JSON: the filter date when set, otherwise today. The click
    // handler copies the clicked element's value into OPCAO n before anything else, so the form
    // posts the key being edited. Only a finished request with status 200 whose text parses to an
    // object fills the inputs; any other answer leaves the dialog as it was.
    QStringList lines{
        QStringLiteral("<script>"),
        QStringLiteral("$(document).ready(function () {"),
        QStringLiteral("    var dataDetalhe = <?php echo json_encode($dataFiltro !== '' ? $dataFiltro : "
                       "date('Y-m-d')); ?>;"),
        QStringLiteral("    $(\"[id^='x%1']\").on('click', function () {").arg(number),
        QStringLiteral("        var chave = $(this).val();"),
        QStringLiteral("        $('#OPCAO%1').val(chave);").arg(number),
        QStringLiteral("        if (chave !== '0' && chave !== '' && chave !== undefined) {"),
        QStringLiteral("            var pedido = createRequestObject();"),
        QStringLiteral("            pedido.open('GET', %1 + encodeURIComponent(chave), true);")
            .arg(JavaScriptLiteral::quoted(endpoint)),
        QStringLiteral("            pedido.onreadystatechange = function () {"),
        QStringLiteral("                if (pedido.readyState !== 4) { return; }"),
        QStringLiteral("                if (pedido.status !== 200) {"),
        QStringLiteral("                    console.log('Erro na requisição:', pedido.statusText);"),
        QStringLiteral("                    return;"),
        QStringLiteral("                }"),
        QStringLiteral("                var dados = null;"),
        QStringLiteral(
            "                try { dados = JSON.parse(pedido.responseText); } catch (e) { dados = null; }"),
        QStringLiteral("                if (!dados || typeof dados !== 'object') { return; }"),
    };
    // The fill statements run inside the response callback, where dados is in scope.
    lines << CodeText::indented(fillStatements(block, n, link), QStringLiteral("                "));
    lines << QStringLiteral("            };") << QStringLiteral("            pedido.send();")
          << QStringLiteral("        } else {");
    // A key of '0', empty or undefined clears the dialog with the defaults instead of fetching a
    // row.
    lines << CodeText::indented(clearStatements(block, n, link), QStringLiteral("            "));
    lines << QStringLiteral("        }") << QStringLiteral("    });") << QStringLiteral("});")
          << QStringLiteral("</script>");
    return lines;
}

QStringList DetailDialogPHP::dataTablesScripts(const QString &charset)
{
    // The charset is escaped once and given to both files. jquery.dataTables comes before the
    // Bootstrap 5 integration, which builds on it.
    const QString set = CodeText::html(charset);
    return {
        QStringLiteral("<script src=\"/datatables/1.13.4/js/jquery.dataTables.min.js\" "
                       "charset=\"%1\"></script>")
            .arg(set),
        QStringLiteral("<script src=\"/datatables/1.13.4/js/dataTables.bootstrap5.min.js\" "
                       "charset=\"%1\"></script>")
            .arg(set)};
}
