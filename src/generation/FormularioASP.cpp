/*
 * Builds the text of a VBScript record page that reads one row through ADO, and writes it with its
 * optional AI endpoint. FormularioASP::text assembles the page from top to bottom: response
 * settings, session guard and head; request variables and the CSRF token; a one-parameter command
 * that loads the record; a Scripting.Dictionary of field descriptors and the DesenhaCampos sub
 * that draws them; the toolbar; one list per active detail; and a jQuery ready script.
 * GeraFormularioASP builds every text inside one try block, so a FormRefusal shows an error and no
 * file is written. Detail blocks are numbered from 2, which keeps their command, recordset and
 * button ids apart.
 */
#include "generation/FormularioASP.h"

#include "generation/AspPageText.h"
#include "generation/DetailQuery.h"
#include "generation/FieldDescriptorASP.h"
#include "generation/FormFields.h"
#include "generation/FormHead.h"
#include "generation/FormScan.h"
#include "generation/FormScriptsPHP.h"
#include "generation/GenerationContext.h"
#include "generation/Global.h"
#include "generation/IaASP.h"
#include "generation/JavaScriptLibraryFiles.h"
#include "generation/JavaScriptLiteral.h"
#include "generation/PageButtons.h"
#include "generation/PageFileWriter.h"
#include "generation/PageSnapshot.h"
#include "generation/PhpPageFrame.h"
#include "generation/TextLines.h"
#include "platform/UserInteraction.h"
#include "repository/TDados.h"

using namespace FormFields;

// GeraFormularioASP passes this as the failure text to every write it makes: the main page, the
// JavaScript library files and the AI page.
const QString FormularioASP::failureMessage = QStringLiteral("Página de Cadastro não pode ser criada!");

namespace {

// Turns a plain ASCII path literal into AspPageText's include directive.
QString include(const char *file)
{
    return AspPageText::include(QString::fromLatin1(file));
}

// Every table name, SQL string and HTML fragment put into generated VBScript goes through this, so
// it is emitted as a VBScript string literal and not as code.
QString vb(const QString &text)
{
    return AspPageText::literal(text);
}

// Each value is quoted by vb and the results are joined with ", ". For example, {"NOME", "DATA"}
// gives Array(<NOME literal>, <DATA literal>), and an empty list gives Array().
QString vbArray(const QStringList &values)
{
    QStringList quoted;
    for (const QString &value : values)
        quoted << vb(value);
    return QStringLiteral("Array(") + quoted.join(QStringLiteral(", ")) + u')';
}

// The menu is kept unless the page's SEMMENU field is "S"; any other value, blank included, keeps
// it.
bool withMenu(const PageSnapshot &page)
{
    return !is(page.page, "SEMMENU", "S");
}

QString systemNumber(const PageSnapshot &page)
{
    return QString::number(integer(page.system, "INDICE", 1));
}

// A whole number taken from the query string; 0 when blank or not digits.
QStringList requestNumber()
{
    // After trimming, the pattern accepts only 1 to 9 digits, so the largest value, 999999999,
    // stays below the Long limit of 2147483647 and CLng cannot overflow. A sign, a blank, a
    // decimal point or 10 digits all give 0.
    return {QStringLiteral("Function NumeroPedido(nome)"),
            QStringLiteral("    Dim valor, padrao"),
            QStringLiteral("    valor = Trim(Request.QueryString(nome) & \"\")"),
            QStringLiteral("    Set padrao = New RegExp"),
            QStringLiteral("    padrao.Pattern = \"^[0-9]{1,9}$\""),
            QStringLiteral("    If padrao.Test(valor) Then NumeroPedido = CLng(valor) Else NumeroPedido = 0"),
            QStringLiteral("End Function")};
}

// The record's command with its one integer parameter.
QStringList command(const QString &variable, const QString &sql, const QString &result)
{
    // The SQL must contain exactly one ?. It is bound to the VBScript variable atitude as ADO type
    // 3 (adInteger), direction 1 (adParamInput), size 4. So atitude and strConexao must be set
    // before these lines run, and the recordset lands in the variable named by result.
    return {QStringLiteral("Set %1 = Server.CreateObject(\"ADODB.Command\")").arg(variable),
            QStringLiteral("Set %1.ActiveConnection = strConexao").arg(variable),
            QStringLiteral("%1.CommandText = %2").arg(variable, vb(sql)),
            QStringLiteral("%1.Parameters.Append %1.CreateParameter(\"pAtitude\", 3, 1, 4, atitude)")
                .arg(variable),
            QStringLiteral("Set %1 = %2.Execute").arg(result, variable)};
}

// Without NAOMUDARSTRINGSQL = "S", the query is SELECT * FROM <table> WHERE <key>=?. With it, the
// stored STRINGSQL is cut at its first "WHERE", matched case-insensitively anywhere in the text,
// and " WHERE A.<key>=?" is appended. The stored SQL's own conditions are therefore dropped, and
// it must alias the master table as A.
QString recordQuery(const PageBlock &master, const QString &key)
{
    if (!is(master.row, "NAOMUDARSTRINGSQL", "S"))
        return QStringLiteral("SELECT * FROM ") + master.name() + QStringLiteral(" WHERE ") + key +
               QStringLiteral("=?");
    const QString own = text(master.row, "STRINGSQL");
    // When STRINGSQL has no WHERE, indexOf returns -1 and the whole stored statement is kept
    // before the key condition.
    const int where = int(own.indexOf(QStringLiteral("WHERE"), 0, Qt::CaseInsensitive));
    return (where < 0 ? own : own.left(where)).trimmed() + QStringLiteral(" WHERE A.") + key +
           QStringLiteral("=?");
}

// Buttons: the message and map buttons read the record's first row.
QStringList buttons(const PageSnapshot &page)
{
    using Value = PageButtons::Button::Value;
    // Emits the toolbar buttons in PageButtons order. Each writes its before text, and for Key,
    // Celular and Endereco a value is spliced in between before and after.
    QStringList lines;
    for (const PageButtons::Button &button : PageButtons::of(page.buttons)) {
        switch (button.value) {
        case Value::None:
            lines << QStringLiteral("Response.Write %1").arg(vb(button.before));
            break;
        case Value::Key:
            // Key buttons carry the record number atitude, which is 0 on a new record.
            lines << QStringLiteral("Response.Write %1 & atitude & %2")
                         .arg(vb(button.before), vb(button.after));
            break;
        case Value::Celular:
        // Both kinds read rsPrincipal's current row. The address joins ENDERECO, NUMERO, BAIRRO
        // and CIDADE with single spaces.
        case Value::Endereco: {
            const QString value =
                button.value == Value::Celular
                    ? QStringLiteral("rsPrincipal(\"CELULAR\") & \"\"")
                    : QStringLiteral("rsPrincipal(\"ENDERECO\") & \" \" & rsPrincipal(\"NUMERO\") & \" \" & "
                                     "rsPrincipal(\"BAIRRO\") & \" \" & rsPrincipal(\"CIDADE\")");
            // The EOF guard skips the button when the record command returned no row, as on a new
            // record. The value is URL-encoded first and then HTML-encoded, so it fits inside the
            // HTML the before and after texts wrap around it.
            lines << QStringLiteral("If Not rsPrincipal.EOF Then")
                  << QStringLiteral("    Response.Write %1 & Server.HTMLEncode(Server.URLEncode(%2)) & %3")
                         .arg(vb(button.before), value, vb(button.after))
                  << QStringLiteral("End If");
            break;
        }
        }
    }
    return lines;
}

// One row of every field; hidden fields without a column; fields of the
// other sex hidden by style.
QStringList drawSub(bool sexRule)
{
    // The generated sub walks campos in its key order, which is the order the descriptors were
    // added. registro is the recordset on edit and "" on insert. OCULTO fields are written bare,
    // with no column div. Every other field gets col-xs equal to the ceiling of twice COLUNA, and
    // col-md equal to COLUNA. For example, COLUNA 2.5 gives col-xs-5 and col-md-2.5, and COLUNA 4
    // gives col-xs-8.
    QStringList lines{
        QStringLiteral("Sub DesenhaCampos(registro)"),
        QStringLiteral("    Dim chave, campo, estilo"),
        QStringLiteral("    Response.Write \"<div class='row'>\""),
        QStringLiteral("    For Each chave In campos.Keys"),
        QStringLiteral("        Set campo = campos(chave)"),
        QStringLiteral("        If campo(\"TIPO\") = \"OCULTO\" Then"),
        QStringLiteral("            Response.Write campopuro(campo(\"TIPO\"), registro, campo(\"CAMPO\"), "
                       "campo(\"CAPTION\"), campo(\"TAMANHO\"), campo(\"OBRIGATORIO\"), "
                       "campo(\"TABELAORIGEM\"), campo(\"CHAVE\"), campo(\"LISTAR\"), campo(\"LEITURA\"), "
                       "campo(\"PESQUISA\"), campo(\"EVENTO\"), campo(\"VALORPADRAO\"), "
                       "campo(\"PROPRIEDADE\"), campo(\"SEXO\"))"),
        QStringLiteral("        Else"),
        QStringLiteral("            estilo = \"\"")};
    // sexoPaciente is "A" when the session has no sex. A field marked F is hidden only for an M
    // patient, and a field marked M only for an F patient. The field is still written, only hidden
    // by style.
    if (sexRule)
        lines << QStringLiteral(
            "            If (campo(\"SEXO\") = \"F\" And sexoPaciente = \"M\") Or (campo(\"SEXO\") = \"M\" "
            "And sexoPaciente = \"F\") Then estilo = \" style='display: none;'\"");
    lines << QStringLiteral("            Response.Write \"<div class='col-12 col-xs-\" & "
                            "-Int(-campo(\"COLUNA\") * 2) & \" "
                            "col-md-\" & campo(\"COLUNA\") & \"'\" & estilo & \">\"")
          << QStringLiteral(
                 "            Response.Write campopuro(campo(\"TIPO\"), registro, campo(\"CAMPO\"), "
                 "campo(\"CAPTION\"), campo(\"TAMANHO\"), campo(\"OBRIGATORIO\"), campo(\"TABELAORIGEM\"), "
                 "campo(\"CHAVE\"), campo(\"LISTAR\"), campo(\"LEITURA\"), campo(\"PESQUISA\"), "
                 "campo(\"EVENTO\"), campo(\"VALORPADRAO\"), campo(\"PROPRIEDADE\"), campo(\"SEXO\"))")
          << QStringLiteral("            Response.Write \"</div>\"") << QStringLiteral("        End If")
          << QStringLiteral("    Next") << QStringLiteral("    Response.Write \"</div>\"")
          << QStringLiteral("End Sub");
    return lines;
}

// A detail without a link field stops the whole page with FormRefusal. The list selects the detail
// key as ID plus the DetailQuery columns and joins, filtered by the link column. Its ? is bound to
// atitude, so it lists the child rows of the open record. With n = 2, it emits cmd2, tab2 and
// button id x20.
QStringList detailList(const FormScan &scan, const PageBlock &block, int n)
{
    const DetailQuery query = DetailQuery::forList(block, true);
    const FormScan::Link *link = scan.linkOf(&block);
    if (!link)
        throw FormRefusal(
            QStringLiteral("A tabela detalhe ") + block.name() +
            QStringLiteral(" não tem campo de Ligação com a tabela master.\rImpossivel Prosseguir"));
    const QString number = QString::number(n);
    const QString sql = QStringLiteral("SELECT A.") + FormScan::keyOf(block) + QStringLiteral(" as ID, ") +
                        query.columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + block.name() +
                        QStringLiteral(" A ") + query.joins.join(u' ') + QStringLiteral(" WHERE A.") +
                        link->campo + QStringLiteral("=?");
    QStringList lines{QStringLiteral("' ") + block.name()};
    lines << command(QStringLiteral("cmd") + number, sql, QStringLiteral("tab") + number);
    // The Incluir button is written only when an existing record is open, that is, when atitude is
    // not 0.
    lines << QStringLiteral("Response.Write \"<div class='card'><div class='alert-danger' >\"")
          << QStringLiteral("If atitude <> 0 Then")
          << QStringLiteral("    Response.Write %1")
                 .arg(vb(QStringLiteral("<button type=\"button\" class=\"btn btn-danger\" id=\"x%1\" "
                                        "value=\"0\"><i class=\"bi bi-plus-circle\"></i> "
                                        "<b>Incluir</b></button>")
                             .arg(number + u'0')))
          << QStringLiteral("End If")
          << QStringLiteral("Response.Write %1")
                 .arg(vb(QStringLiteral("<b>") + block.row.text(QStringLiteral("DESCRICAO")).toHtmlEscaped() +
                         QStringLiteral("</b></div><div class='card-body'>")))
          // The kinds write numbers, money and dates as the listings do.
          << QStringLiteral("Response.Write listatabelaD(tab%1, %2, %3, %4, %1, %5, %6, %7, %8)")
                 .arg(number, vb(block.name().toLower()), vbArray(query.names), vbArray(query.titles),
                      vb(trimmed(block.row, "TIPOTABELA")), vb(trimmed(block.row, "BOTAOIMPRIME")),
                      vb(trimmed(block.row, "BOTAOWHATSAPP")), vbArray(query.kinds))
          << QStringLiteral("Response.Write \"</div></div><br>\"");
    return lines;
}

// Collects every statement into one jQuery ready handler inside a function that receives jQuery as
// $. The side menu script is added only when the project's MENULATERAL is "S".
QStringList pageScript(const PageSnapshot &page)
{
    QStringList body;
    if (is(page.project, "MENULATERAL", "S"))
        body << PhpPageFrame::sideMenuScript();
    body << PhpPageFrame::nestedDropdownScript();
    // DataTables is started only when the plugin is loaded and an element whose id is the detail's
    // lowercase name exists, so a page without either does not fail.
    for (const PageBlock *block : page.activeDetails())
        body << QStringLiteral(
                    "if ($.fn.DataTable && $('#' + %1).length) { $('#' + %1).DataTable({\"language\": "
                    "{\"url\": \"/datatables/plug-ins/2.13.1/i18n/pt-BR.json\"}}); }")
                    .arg(JavaScriptLiteral::quoted(block->name().toLower()));
    // Each PERGUNTAIA element's current value is posted under its lowercase field name, with ''
    // when empty. A JSON reply with success fills #resposta_ia with texto; any other reply shows
    // its error in an alert.
    const QList<FormScriptsPHP::Element> questions = FormScriptsPHP::elements(page, "PERGUNTAIA");
    if (!questions.isEmpty()) {
        QStringList posted;
        for (const FormScriptsPHP::Element &question : questions)
            posted << QStringLiteral("%1: $('#' + %2).val() || ''")
                          .arg(JavaScriptLiteral::quoted(question.campo.toLower()),
                               JavaScriptLiteral::quoted(question.id));
        body << QStringLiteral("$('#btnGerarIA').on('click', function () {")
             << QStringLiteral("    $.post(%1, {%2}, function (resposta) {")
                    .arg(JavaScriptLiteral::quoted(trimmed(page.page, "NOMEARQUIVO") +
                                                   QStringLiteral("_ia.asp")),
                         posted.join(QStringLiteral(", ")))
             << QStringLiteral(
                    "        if (resposta && resposta.success) { $('#resposta_ia').val(resposta.texto); }")
             << QStringLiteral("        else { alert('Erro ao gerar resposta com IA: ' + ((resposta && "
                               "resposta.error) || '')); }")
             << QStringLiteral("    }, 'json');") << QStringLiteral("});");
    }
    QStringList lines{QStringLiteral("<script>"), QStringLiteral("(function ($) {"),
                      QStringLiteral("    $(document).ready(function () {")};
    for (const QString &line : body)
        lines << QStringLiteral("        ") + line;
    lines << QStringLiteral("    });") << QStringLiteral("})(jQuery);") << QStringLiteral("</script>");
    return lines;
}

} // namespace

// GeraFormularioASP calls this only after checking that page.firstBlock() is not null, which the
// dereference below needs.
QString FormularioASP::text(const PageSnapshot &page, const FormScan &scan, bool viewerStamp)
{
    const PageBlock &master = *page.firstBlock();
    const bool menu = withMenu(page);
    const QList<const PageBlock *> details = page.activeDetails();
    TextLines lines;
    // Response.Expires = -1 makes browsers treat the page as already expired, so each visit
    // fetches a fresh record.
    lines << QStringLiteral("<%") << QStringLiteral("Response.Buffer = True")
          << QStringLiteral("Response.Expires = -1") << QStringLiteral("%>") << AspPageText::sessionGuard()
          << FormHead::lines(page, scan, QStringLiteral("asp"));
    lines << QStringLiteral("<body>") << include("/conexao.asp") << include("/funcoes.asp");
    // The first active detail decides which list library is included, whether it is editable or
    // not.
    if (!details.isEmpty())
        lines << include(isEditable(*details.first()) ? "/tabelaslistD.asp" : "/tabelaslist2.asp");
    // atitude comes from the "atitude" query value and podeGravar from "ver", both through
    // NumeroPedido, so any non-numeric input becomes 0. The CSRF token is created once per
    // session: Mid(Guid, 2, 36) keeps the 36 characters inside the GUID's braces.
    lines << QStringLiteral("<%") << requestNumber()
          << QStringLiteral(
                 "Dim acesso, nometab, nomearquivo, chaveprimaria, titulo, atitude, podeGravar, xConvenio, "
                 "sexoPaciente")
          << QStringLiteral("acesso = %1").arg(vb(FormFields::text(page.page, "CONTROLEACESSO")))
          << QStringLiteral("nometab = %1").arg(vb(master.name()))
          << QStringLiteral("nomearquivo = %1 ' Utilizado em sub-rotinas")
                 .arg(vb(trimmed(page.page, "NOMEARQUIVO")))
          << QStringLiteral("chaveprimaria = %1").arg(vb(scan.primaryKey))
          << QStringLiteral("titulo = %1").arg(vb(FormFields::text(page.page, "TITULO")))
          << QStringLiteral("atitude = NumeroPedido(\"atitude\")")
          << QStringLiteral("podeGravar = NumeroPedido(\"ver\")")
          << QStringLiteral("sexoPaciente = Session(\"paciente_sexo\") & \"\"")
          << QStringLiteral("If sexoPaciente = \"\" Then sexoPaciente = \"A\"")
          // The token the save endpoints check on every post of this session.
          << QStringLiteral("If Trim(Session(\"CSRF\") & \"\") = \"\" Then Session(\"CSRF\") = "
                            "Mid(CreateObject(\"Scriptlet.TypeLib\").Guid, 2, 36)")
          << QStringLiteral("%>") << include("/rotina.asp") << QStringLiteral("<%")
          << AspPageText::readRightsGate(false, QStringLiteral("atitude = 0")) << QStringLiteral("%>");
    // Added only when the master table has a USERVISUALIZADOR column, as checked by the caller.
    if (viewerStamp)
        lines << include("/visualizador_dados.asp");
    lines << include("/commondados.asp") << QStringLiteral("<%");
    // This runs after the rights gate, so atitude may already have been reset to 0 by the gate's
    // statement.
    lines << command(QStringLiteral("cmdPrincipal"), recordQuery(master, scan.primaryKey),
                     QStringLiteral("rsPrincipal"));
    // xConvenio stays 0 unless CONVENIO is a form field and the record returned a row. Only the
    // first matching field emits the assignment.
    lines << QStringLiteral("xConvenio = 0");
    for (const RepositoryRow &campo : master.fields) {
        if (onForm(campo) && name(campo) == QLatin1String("CONVENIO")) {
            lines << QStringLiteral("If Not rsPrincipal.EOF Then xConvenio = rsPrincipal(\"CONVENIO\")");
            break;
        }
    }
    lines << QStringLiteral("Dim campos, campo")
          << QStringLiteral("Set campos = Server.CreateObject(\"Scripting.Dictionary\")");
    // Descriptors are added in the master's field order, which is the drawing order DesenhaCampos
    // follows.
    for (const RepositoryRow &campo : master.fields) {
        if (onForm(campo))
            lines << FieldDescriptorASP::form(master, campo);
    }
    lines << drawSub(scan.sexRule) << QStringLiteral("%>");
    if (menu) {
        lines << AspPageText::include(QStringLiteral("/menu") + systemNumber(page) + QStringLiteral(".asp"));
        lines << PhpPageFrame::openWith(is(page.project, "MENULATERAL", "S")
                                            ? AspPageText::include(QStringLiteral("/menu_lateral") +
                                                                   systemNumber(page) +
                                                                   QStringLiteral(".asp"))
                                            : QString());
    }

    // BOTAOGRAVAR is read from the first active detail when there is one, and from the master
    // otherwise. Only "N" removes the save toolbar. The toolbar is sticky only when it can save
    // and the menu is shown.
    const bool save = !is((details.isEmpty() ? master : *details.first()).row, "BOTAOGRAVAR", "N");
    const bool sticky = save && menu;
    // The form posts to the lowercase <NOMEARQUIVO>_dados.asp. registro and OPCAO both carry
    // atitude, and csrf carries the session token created above.
    lines << QStringLiteral("<form class='needs-validation' name='%1' action='%2' method='post'>")
                 .arg(master.name().toHtmlEscaped(),
                      (trimmed(page.page, "NOMEARQUIVO").toLower() + QStringLiteral("_dados.asp"))
                          .toHtmlEscaped())
          << QStringLiteral(
                 "<input type='hidden' name='registro' value='<%= Server.HTMLEncode(atitude & \"\") %>'>")
          << QStringLiteral("<input type='hidden' name='OPCAO' value='<%= atitude %>'>")
          << QStringLiteral(
                 "<input type='hidden' name='csrf' value='<%= Server.HTMLEncode(Session(\"CSRF\")) %>'>");
    if (sticky)
        lines << QStringLiteral("<div class=\"sticky-top w-100\" style=\"top: 40px; z-index: 1020;\">");
    lines << include(save ? "/topotela.asp" : "/topotela1.asp") << QStringLiteral("<%") << buttons(page);
    // This closes the sticky-top div opened before the toolbar include.
    if (sticky)
        lines << QStringLiteral("Response.Write \"</div>\"");
    // On edit, every row the key query returned is drawn. On insert, the empty form is drawn only
    // when BOTAOINSERT is not "N"; otherwise nothing is drawn.
    lines << QStringLiteral("Response.Write \"</div>\"") << QStringLiteral("If atitude <> 0 Then")
          << QStringLiteral("    Do While Not rsPrincipal.EOF")
          << QStringLiteral("        DesenhaCampos rsPrincipal")
          << QStringLiteral("        rsPrincipal.MoveNext") << QStringLiteral("    Loop");
    if (!is(master.row, "BOTAOINSERT", "N"))
        lines << QStringLiteral("Else") << QStringLiteral("    DesenhaCampos \"\"");
    lines << QStringLiteral("End If") << QStringLiteral("%>") << QStringLiteral("</form>")
          << QStringLiteral("<div id=\"msgSucesso\"></div>")
          << QStringLiteral("<% If Request.QueryString(\"sucesso\") = \"A\" Or "
                            "Request.QueryString(\"sucesso\") = \"I\" Then %>")
          << QStringLiteral("<script>")
          << QStringLiteral("document.getElementById('msgSucesso').innerHTML = \"<div class='alert "
                            "alert-success'>Gravação "
                            "realizada com sucesso!</div>\";")
          << QStringLiteral(
                 "setTimeout(function () { document.getElementById('msgSucesso').innerHTML = ''; }, 2000);")
          << QStringLiteral("</script>") << QStringLiteral("<% End If %>");
    if (!details.isEmpty()) {
        lines << QStringLiteral("<%");
        // Details are numbered from 2, matching the ids detailList builds.
        int n = 1;
        for (const PageBlock *block : details)
            lines << detailList(scan, *block, ++n);
        lines << QStringLiteral("%>");
    }
    if (menu)
        lines << PhpPageFrame::close();
    lines << pageScript(page);
    // The select-picker script is added only when the scan found fields that need select styling.
    if (scan.selectStyling)
        lines << FormHead::selectPickerScript();
    if (menu)
        lines << QStringLiteral("</div> <!-- Fechamento do page-container -->") << include("/rodape.asp");
    lines << QStringLiteral("</body>") << QStringLiteral("</html>") << AspPageText::signature();
    return lines.text();
}

// Does nothing when the page has no first block. Every text is built before any file is written,
// so a refusal leaves the output untouched.
void GeraFormularioASP(GenerationContext &context)
{
    TDados &dados = context.dados;
    UserInteraction &interaction = dados.interaction();
    const PageSnapshot page = context.page();
    if (!page.firstBlock())
        return;
    QString pageText;
    QString iaText;
    try {
        const FormScan scan = FormScan::of(page);
        scan.requireSqlNames(page);
        // viewerStamp is true when the source database's master table has a USERVISUALIZADOR
        // column.
        pageText = FormularioASP::text(
            page, scan,
            ExisteCampo(&dados.BancoOrigem(), page.firstBlock()->name(), QStringLiteral("USERVISUALIZADOR")));
        // The AI endpoint text is built only when the scan found AI questions.
        if (scan.aiQuestions)
            iaText = IaASP::text(page);
    } catch (const FormRefusal &refusal) {
        interaction.showMessage(refusal.message(), UserInteraction::MessageKind::Error);
        return;
    }
    PageFileWriter writer(context, page);
    // Output names use the lowercase NOMEARQUIVO: <name>_tela.asp and <name>_ia.asp.
    const QString file = trimmed(page.page, "NOMEARQUIVO").toLower();
    writer.writeMain(file + QStringLiteral("_tela.asp"), pageText, FormularioASP::failureMessage);
    OutputTree tree = context.tree();
    JavaScriptLibraryFiles::write(tree, interaction, page.javaScripts, FormularioASP::failureMessage);
    // The AI page is written only when its text was built and is not empty.
    if (!iaText.isEmpty())
        writer.write(file + QStringLiteral("_ia.asp"), iaText, FormularioASP::failureMessage);
}
