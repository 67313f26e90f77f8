/*
 * Emits the browser JavaScript placed at the end of the record form. elements() finds form fields
 * marked by a given column and gives each the element id the form uses: the bare name in the
 * master block, the name plus a detail number in detail blocks. pageScript puts into one jQuery
 * ready handler the side menu when the project has MENULATERAL "S", the nested drop-downs, a
 * DataTable per active detail, an AI button per RESPOSTAIA field that posts all PERGUNTAIA fields
 * to <NOMEARQUIVO>_ia.php, and a dictation button per MICROFONE field. upperCaseScript upper-cases
 * CHARCASE fields once the document has loaded.
 */
#include "generation/FormScriptsPHP.h"

#include "generation/CodeText.h"

#include "generation/FormFields.h"
#include "generation/JavaScriptLiteral.h"
#include "generation/PageSnapshot.h"
#include "generation/PhpPageFrame.h"

using namespace FormFields;

namespace {

// Names and ids reach the scripts as quoted JavaScript literals, which is why selectors are built
// as '#' + literal.
QString js(const QString &text)
{
    return JavaScriptLiteral::quoted(text);
}

// The button goes into the field's label (id "lbl_" + the lower-cased name),
// or before the field without one.
QStringList placeButton(const QString &button, const QString &field, const QString &label)
{
    // field is the name of a JavaScript variable holding the jQuery field, not an id; label is
    // already lower-cased by the callers.
    return {QStringLiteral("const $rotulo = $('#' + %1);").arg(js(QStringLiteral("lbl_") + label)),
            QStringLiteral("if ($rotulo.length) {"),
            QStringLiteral("    $rotulo.append(%1);").arg(button),
            QStringLiteral("} else {"),
            QStringLiteral("    %1.before(%2);").arg(field, button),
            QStringLiteral("}")};
}

QStringList dataTables(const PageSnapshot &page)
{
    QStringList lines;
    // One initialisation per active detail, on the table whose id is the block name lower-cased;
    // the language file is always set, pageLength only when LINHAPAGINA is not blank, and
    // CABECALHO "N" uses dom "tp", leaving only the table and the paging control.
    for (const PageBlock *block : page.activeDetails()) {
        QStringList options{
            QStringLiteral("\"language\": {\"url\": \"/datatables/plug-ins/2.13.1/i18n/pt-BR.json\"}")};
        if (!blank(block->row, "LINHAPAGINA"))
            options << QStringLiteral("\"pageLength\": %1").arg(integer(block->row, "LINHAPAGINA", 10));
        if (is(block->row, "CABECALHO", "N"))
            options << QStringLiteral("\"dom\": \"tp\"");
        // Guarded on both the plugin and the table, so a page without either skips it without
        // error.
        lines
            << QStringLiteral("if ($.fn.DataTable && $('#' + %1).length) {").arg(js(block->name().toLower()))
            << QStringLiteral("    $('#' + %1).DataTable({%2});")
                   .arg(js(block->name().toLower()), options.join(QStringLiteral(", ")))
            // DataTables 1.13 marks its paging links with "aria-role", which is no ARIA attribute.
            << QStringLiteral("    var semPapel = function () { $('#' + %1).closest('.dataTables_wrapper')"
                              ".find('[aria-role]').removeAttr('aria-role'); };")
                   .arg(js(block->name().toLower()))
            << QStringLiteral("    $('#' + %1).on('draw.dt', semPapel);").arg(js(block->name().toLower()))
            << QStringLiteral("    semPapel();")
            << QStringLiteral("}");
    }
    return lines;
}

QStringList aiButton(const FormScriptsPHP::Element &answer, const QList<FormScriptsPHP::Element> &questions,
                     const QString &endpoint)
{
    // The jQuery variable is named from the column: campo Resposta gives $camporespostaIA.
    const QString c = answer.campo.toLower();
    const QString field = QStringLiteral("$campo") + c + QStringLiteral("IA");
    QStringList lines{
        QStringLiteral("// ========================= Botão Gerar IA (%1) =======================")
            .arg(answer.campo),
        QStringLiteral("const %1 = $('#' + %2);").arg(field, js(answer.id)),
        QStringLiteral("if (%1.length) {").arg(field),
        QStringLiteral("    const $botaoIA = $('<button type=\"button\" id=\"btnGerarIA\" class=\"btn "
                       "btn-outline-primary "
                       "btn-sm ms-2 mb-1\" title=\"Gerar solução automaticamente via IA\"><i class=\"bi "
                       "bi-magic\"></i> Gerar com IA</button>');"),
    };
    lines << CodeText::indented(placeButton(QStringLiteral("$botaoIA"), field, answer.id.toLower()),
                                QStringLiteral("    "));
    lines << QStringLiteral("    $botaoIA.on('click', function () {");
    QStringList empties;
    QStringList posted;
    // Each question is read when the button is clicked, not at page load. Questions Assunto and
    // Conteudo post {"assunto": pergunta_assunto, "conteudo": pergunta_conteudo}.
    for (const FormScriptsPHP::Element &question : questions) {
        const QString variable = QStringLiteral("pergunta_") + question.campo.toLower();
        lines << QStringLiteral("        const %1 = String($('#' + %2).val() || '');")
                     .arg(variable, js(question.id));
        empties << QStringLiteral("!%1.trim()").arg(variable);
        posted << QStringLiteral("%1: %2").arg(js(question.campo.toLower()), variable);
    }
    // With no question fields the condition is just true, so a click only shows the alert and
    // returns without a request.
    if (empties.isEmpty())
        empties << QStringLiteral("true");
    // The questions are joined with &&, so the alert shows only when all are blank; one filled
    // question lets the request go. The button is disabled while waiting and restored in complete,
    // after success or failure; the answer field is filled only when resposta.success is true.
    lines
        << QStringLiteral("        if (%1) {").arg(empties.join(QStringLiteral(" && ")))
        << QStringLiteral(
               "            alert('Por favor, preencha o Assunto ou o Conteúdo do chamado antes de gerar a "
               "resposta com a IA.');")
        << QStringLiteral("            return;") << QStringLiteral("        }")
        << QStringLiteral("        const textoBotao = $botaoIA.html();")
        << QStringLiteral("        $botaoIA.prop('disabled', true).html('<span class=\"spinner-border "
                          "spinner-border-sm\" "
                          "role=\"status\"></span> Gerando...');")
        << QStringLiteral("        $.ajax({") << QStringLiteral("            url: %1,").arg(js(endpoint))
        << QStringLiteral("            type: 'POST',") << QStringLiteral("            dataType: 'json',")
        << QStringLiteral("            data: {%1},").arg(posted.join(QStringLiteral(", ")))
        << QStringLiteral("            success: function (resposta) {")
        << QStringLiteral("                if (resposta && resposta.success) {")
        << QStringLiteral("                    %1.val(resposta.texto);").arg(field)
        << QStringLiteral("                } else {")
        << QStringLiteral(
               "                    alert('Erro ao gerar resposta com IA: ' + ((resposta && resposta.error) "
               "|| ''));")
        << QStringLiteral("                }") << QStringLiteral("            },")
        << QStringLiteral("            error: function (xhr, status, erro) {")
        << QStringLiteral("                alert('Erro na comunicação com o servidor: ' + (erro || status));")
        << QStringLiteral("            },") << QStringLiteral("            complete: function () {")
        << QStringLiteral("                $botaoIA.prop('disabled', false).html(textoBotao);")
        << QStringLiteral("            }") << QStringLiteral("        });") << QStringLiteral("    });")
        << QStringLiteral("}")
        << QStringLiteral("// ========================= Fim Botão Gerar IA =======================");
    return lines;
}

QStringList dictation(const FormScriptsPHP::Element &element)
{
    // The lower-cased id names the button (btnMic + id) and the label searched for.
    const QString c = element.id.toLower();
    QStringList lines{
        QStringLiteral(
            "// ========================= Inicio de utilização do Microfone ======================="),
        QStringLiteral("(function () {"),
        QStringLiteral("    const $campo = $('#' + %1);").arg(js(element.id)),
        QStringLiteral("    if (!$campo.length) { return; }"),
        QStringLiteral(
            "    const Reconhecimento = window.SpeechRecognition || window.webkitSpeechRecognition;"),
        QStringLiteral("    if (!Reconhecimento) {"),
        QStringLiteral(
            "        console.warn('API de Reconhecimento de Voz não é suportada neste navegador.');"),
        QStringLiteral("        return;"),
        QStringLiteral("    }"),
        QStringLiteral("    const $botaoMic = $('<button type=\"button\" class=\"btn btn-outline-secondary "
                       "btn-sm ms-2 mb-1\" "
                       "title=\"Ditar texto\"><i id=\"iconeMic\" class=\"bi bi-mic-fill\"></i></button>');"),
        QStringLiteral("    $botaoMic.attr('id', 'btnMic' + %1);").arg(js(c)),
    };
    lines << CodeText::indented(placeButton(QStringLiteral("$botaoMic"), QStringLiteral("$campo"), c),
                                QStringLiteral("    "));
    // With continuous and interimResults off, each start yields one final result and then ends;
    // gravando follows onstart and onend, so the same button starts and stops. A result is
    // appended after a space when the field already has text: "Dor" plus "no peito" gives "Dor no
    // peito".
    lines << QStringLiteral("    const reconhecedor = new Reconhecimento();")
          << QStringLiteral("    reconhecedor.lang = 'pt-BR';")
          << QStringLiteral("    reconhecedor.continuous = false;")
          << QStringLiteral("    reconhecedor.interimResults = false;")
          << QStringLiteral("    let gravando = false;")
          << QStringLiteral("    $botaoMic.on('click', function () {")
          << QStringLiteral("        if (gravando) { reconhecedor.stop(); } else { reconhecedor.start(); }")
          << QStringLiteral("    });") << QStringLiteral("    reconhecedor.onstart = function () {")
          << QStringLiteral("        gravando = true;")
          << QStringLiteral(
                 "        $botaoMic.find('i').attr('class', 'bi bi-record-circle-fill text-danger');")
          << QStringLiteral("        $botaoMic.removeClass('btn-outline-secondary').addClass('btn-danger');")
          << QStringLiteral("    };") << QStringLiteral("    reconhecedor.onend = function () {")
          << QStringLiteral("        gravando = false;")
          << QStringLiteral("        $botaoMic.find('i').attr('class', 'bi bi-mic-fill');")
          << QStringLiteral("        $botaoMic.removeClass('btn-danger').addClass('btn-outline-secondary');")
          << QStringLiteral("    };") << QStringLiteral("    reconhecedor.onresult = function (evento) {")
          << QStringLiteral("        const texto = evento.results[0][0].transcript;")
          << QStringLiteral("        const atual = String($campo.val() || '');")
          << QStringLiteral("        $campo.val(atual.trim() ? atual + ' ' + texto : texto);")
          << QStringLiteral("    };") << QStringLiteral("    reconhecedor.onerror = function (evento) {")
          << QStringLiteral("        console.error('Erro no reconhecimento de voz:', evento.error);")
          << QStringLiteral("        reconhecedor.stop();") << QStringLiteral("    };")
          << QStringLiteral("})();")
          << QStringLiteral("// ========================= Final Microfone =======================");
    return lines;
}

} // namespace

QList<FormScriptsPHP::Element> FormScriptsPHP::elements(const PageSnapshot &page, const char *column)
{
    QList<Element> found;
    // n is incremented before use, so the first active detail gets suffix 2, the next 3, and the
    // master none; inactive blocks do not advance the count.
    int n = 1;
    for (const PageBlock &block : page.blocks) {
        if (!block.isActive())
            continue;
        const QString suffix = block.isMaster() ? QString() : QString::number(++n);
        for (const RepositoryRow &campo : block.fields) {
            if (!onForm(campo))
                continue;
            // CHARCASE is compared as the integer 1; every other column as the string "S".
            const bool marked =
                qstrcmp(column, "CHARCASE") == 0 ? integer(campo, column) == 1 : is(campo, column, "S");
            if (marked)
                found << Element{name(campo), name(campo) + suffix, text(campo, "TITULO")};
        }
    }
    return found;
}

QStringList FormScriptsPHP::pageScript(const PageSnapshot &page)
{
    QStringList body;
    if (is(page.project, "MENULATERAL", "S"))
        body << PhpPageFrame::sideMenuScript();
    body << PhpPageFrame::nestedDropdownScript();
    body << dataTables(page);
    const QList<Element> questions = elements(page, "PERGUNTAIA");
    // The AI endpoint is the page's NOMEARQUIVO followed by _ia.php.
    const QString endpoint = trimmed(page.page, "NOMEARQUIVO") + QStringLiteral("_ia.php");
    for (const Element &answer : elements(page, "RESPOSTAIA"))
        body << aiButton(answer, questions, endpoint);
    for (const Element &element : elements(page, "MICROFONE"))
        body << dictation(element);

    // jQuery is passed in as $ so the body can use $ whatever it is bound to elsewhere on the
    // page.
    QStringList lines{QStringLiteral("<script>"), QStringLiteral("(function ($) {"),
                      QStringLiteral("    $(document).ready(function () {")};
    lines << CodeText::indented(body, QStringLiteral("        "));
    lines << QStringLiteral("    });") << QStringLiteral("})(jQuery);") << QStringLiteral("</script>");
    return lines;
}

QStringList FormScriptsPHP::upperCaseScript(const PageSnapshot &page)
{
    const QList<Element> upper = elements(page, "CHARCASE");
    // No marked field means no script tag at all.
    if (upper.isEmpty())
        return {};
    QStringList lines{QStringLiteral("<script>"),
                      QStringLiteral("document.addEventListener('DOMContentLoaded', function () {")};
    // Each field is upper-cased once, at DOMContentLoaded; a missing element is skipped, and
    // select elements take the text branch because a select's value must match one of its options.
    for (const Element &element : upper) {
        // Inputs and text areas show their value; other elements their text.
        lines << QStringLiteral("    (function (elemento) {")
              << QStringLiteral("        if (!elemento) { return; }")
              << QStringLiteral("        if ('value' in elemento && elemento.tagName !== 'SELECT') {")
              << QStringLiteral("            elemento.value = String(elemento.value).toUpperCase();")
              << QStringLiteral("        } else {")
              << QStringLiteral("            elemento.textContent = elemento.textContent.toUpperCase();")
              << QStringLiteral("        }")
              << QStringLiteral("    })(document.getElementById(%1));").arg(js(element.id));
    }
    lines << QStringLiteral("});") << QStringLiteral("</script>");
    return lines;
}
