/*
 * Generates the ASP listing page of a record form, and its entry point GeraListagemASP() hands the
 * text to writeListingFiles. text() first refuses pages without a listed field, without a leading
 * primary key, or with unfit table or key names. It then writes, in order: the session guard and
 * head, the includes and the page variables, the menu frame, the header with the new-record
 * button, an optional date filter, the DataTables grid, and the edit, delete and online scripts.
 */
#include "generation/ListagemASP.h"

#include "generation/AspPageText.h"
#include "generation/CheckASP.h"
#include "generation/GeneratedSqlNames.h"
#include "generation/GenerationContext.h"
#include "generation/JavaScriptLiteral.h"
#include "generation/ListingExtras.h"
#include "generation/ListagemPHP.h"
#include "generation/ListingColumns.h"
#include "generation/ListingPageText.h"
#include "generation/PageSnapshot.h"
#include "generation/PhpPageFrame.h"
#include "generation/TextLines.h"

const QString ListagemASP::failureMessage = ListagemPHP::failureMessage;
// The \r serves as the line break in the message shown to the user.
const QString ListagemASP::noPrimaryKeyMessage =
    QStringLiteral("Não foi definido chave primaria\risso pode causar mal funcionamento");

namespace {

QString js(const QString &text)
{
    return JavaScriptLiteral::quoted(text);
}

QStringList dataTableOptions(const PageSnapshot &page, const ListingColumns &columns)
{
    const PageBlock &block = *page.firstBlock();
    const QString url = page.fileName().toLower() + QStringLiteral("_serv.asp");
    const QString errorEntry =
        QStringLiteral("\"error\": function (xhr, error, thrown) {\n"
                       "                console.log('Erro no carregamento DataTables:', "
                       "xhr.responseText);\n"
                       "            }");
    // The option is written "ServerSide": DataTables does not know it, so
    // the grid works in the browser over the rows the endpoint returns.
    // The listing script deletes through the ASP endpoint; no export here.
    QStringList lines = ListingExtras::configureScript(block.name(), columns, block.keyOrId(), QString(),
                                                       page.page.text(QStringLiteral("TITULO")),
                                                       QStringLiteral("/deletar.asp"));
    lines << QStringLiteral("        var table = $('#tablemodel').DataTable({")
          << QStringLiteral("            \"processing\": true,")
          << QStringLiteral("            \"ServerSide\": true,");
    if (columns.dateFilter()) {
        lines << QStringLiteral("            \"ajax\": {")
              << QStringLiteral("                \"url\": %1,").arg(js(url))
              << QStringLiteral("                \"data\": function (d) {");
        for (const RepositoryRow &field : ListingColumns::rangeFilterFields(block.fields)) {
            const QString id = field.trimmed(QStringLiteral("CAMPO")).toLower();
            for (const QString &end : {QStringLiteral("_inicial"), QStringLiteral("_final")})
                lines << QStringLiteral("                    d[%1] = $('#%2').val();")
                             .arg(js(id + end), id + end);
        }
        lines << QStringLiteral("                },") << QStringLiteral("            ") + errorEntry
              << QStringLiteral("            },");
    } else {
        // Without a filter the ajax option is just the URL string, and the error handler becomes a
        // separate top-level option.
        lines << QStringLiteral("            \"ajax\": %1,").arg(js(url))
              << QStringLiteral("            ") + errorEntry + u',';
    }
    lines << ListingPageText::dataTableClosingOptions(page, columns);
    return lines;
}

} // namespace

// Fields with LINHA 999 or more, and the CAMPOHASH field, are passed over. The answer depends only
// on the first remaining field. If no field remains, or there is no block, the answer is false.
bool ListagemASP::startsWithPrimaryKey(const PageSnapshot &page)
{
    const PageBlock *block = page.firstBlock();
    if (!block)
        return false;
    for (const RepositoryRow &field : block->fields) {
        if (field.integer(QStringLiteral("LINHA")) >= 999 ||
            field.trimmed(QStringLiteral("CAMPO")).toUpper() == QLatin1String("CAMPOHASH"))
            continue;
        return field.is(QStringLiteral("CHAVEPRIMARIA"), QStringLiteral("S"));
    }
    return false;
}

QString ListagemASP::text(const PageSnapshot &page, QString *refusal)
{
    auto refuse = [refusal](const QString &message) {
        if (refusal)
            *refusal = message;
        return QString();
    };
    // The checks run in order, so a page with no listed field reports that before any primary-key
    // or name problem.
    if (!ListagemPHP::hasListedField(page) || !page.firstBlock())
        return refuse(ListagemPHP::noListedFieldMessage);
    if (!startsWithPrimaryKey(page))
        return refuse(noPrimaryKeyMessage);
    const PageBlock &block = *page.firstBlock();
    GeneratedSqlNames names;
    names.require(block.name(), QStringLiteral("tabela"));
    names.require(block.keyOrId(), QStringLiteral("chave primária"));
    if (!names.valid())
        return refuse(names.message());

    const ListingColumns columns = ListingColumns::forPage(page);
    const QString table = block.name();
    const QString fileName = page.fileName();
    const QString key = block.keyOrId();
    // SEMMENU and ONLINE must be "S" to take effect, while the new-record button shows unless
    // BOTAOINSERT is exactly "N".
    const bool withMenu = !page.page.is(QStringLiteral("SEMMENU"), QStringLiteral("S"));
    const bool sideMenu = page.project.is(QStringLiteral("MENULATERAL"), QStringLiteral("S"));
    const bool online = page.page.is(QStringLiteral("ONLINE"), QStringLiteral("S"));
    const bool newButton = !block.row.is(QStringLiteral("BOTAOINSERT"), QStringLiteral("N"));
    const QString system = page.system.trimmed(QStringLiteral("INDICE"));

    TextLines lines;
    // conexao.asp and funcoes.asp are included before the page variables are set. rotina.asp is
    // included only after acesso, arquivo, nometab and retorno have values, followed by the
    // read-rights gate.
    lines << AspPageText::sessionGuard() << ListingPageText::head(page)
          << ListingPageText::headScript(page, QStringLiteral("asp"), key) << ListingPageText::footerStyle()
          // The session's token for the listing script's deletion (funcoes.asp's
          // procedures serve the whole page, the include below included).
          << QStringLiteral("    <meta name=\"csrf-token\" content=\"<%= KitH(KitTokenCsrf()) %>\">")
          << QStringLiteral("</head>") << QStringLiteral("<body>")
          << AspPageText::include(QStringLiteral("/conexao.asp"))
          << AspPageText::include(QStringLiteral("/funcoes.asp")) << QStringLiteral("<%")
          << QStringLiteral("Dim acesso, arquivo, nometab, retorno")
          << QStringLiteral("acesso = %1")
                 .arg(AspPageText::literal(page.page.text(QStringLiteral("CONTROLEACESSO"))))
          << QStringLiteral("arquivo = %1").arg(AspPageText::literal(fileName.toLower()))
          << QStringLiteral("nometab = %1").arg(AspPageText::literal(table))
          << QStringLiteral("retorno = %1 & arquivo")
                 .arg(AspPageText::literal(u'/' + page.page.trimmed(QStringLiteral("CAMINHO")).toLower() +
                                           u'/' + fileName.toLower() + u'/'))
          << QStringLiteral("%>") << AspPageText::include(QStringLiteral("/rotina.asp")) << QStringLiteral("<%")
          << AspPageText::readRightsGate(false) << QStringLiteral("%>");
    if (withMenu) {
        lines << AspPageText::include(QStringLiteral("/menu") + system + QStringLiteral(".asp"))
              << PhpPageFrame::openWith(sideMenu ? AspPageText::include(QStringLiteral("/menu_lateral") + system +
                                                                        QStringLiteral(".asp"))
                                                 : QString());
    }

    lines << QStringLiteral("    <div class=\"alert alert-info\">")
          << QStringLiteral("        <div class=\"row\">");
    // The button is written into the page only when BOTAOINSERT allows it, and it is shown only to
    // users whose rowAcessoIncluir is "S".
    if (newButton)
        lines << QStringLiteral("            <% If rowAcessoIncluir = \"S\" Then %>")
              << QStringLiteral("            <div class=\"col-md-4\">")
              << QStringLiteral("                <a class=\"btn btn-primary\" title=\"Novo Registro\" "
                                "href=\"<%=arquivo%>_tela.asp?atitude=0\">")
              << QStringLiteral("                    ") + AspPageText::include(QStringLiteral("/incluir.asp"))
              << QStringLiteral("                    <span class=\"d-none d-sm-inline\">Novo Registro</span>")
              << QStringLiteral("                </a>") << QStringLiteral("            </div>")
              << QStringLiteral("            <% End If %>");
    lines << ListingPageText::heading(newButton, online, QStringLiteral("<%=Server.HTMLEncode(acesso)%>"))
          << QStringLiteral("        </div>") << QStringLiteral("    </div>");

    // The filter starts at 30 days before today and ends today, both computed by the ASP server on
    // each request.
    if (columns.dateFilter()) {
        // Dates written dd/mm/aaaa whatever the browser's language or the server's locale.
        lines << ListingPageText::filterCard(ListingColumns::rangeFilterFields(block.fields),
                                             QStringLiteral("<%=FormatDate2(DateAdd(\"d\", -30, Date()))%>"),
                                             QStringLiteral("<%=FormatDate2(Date())%>"), true);
    }
    lines << ListingPageText::grid(page, columns)
          << ListingPageText::gridScript(page, columns, dataTableOptions(page, columns),
                                               ListingPageText::FooterSearch::EveryKey);

    if (withMenu)
        lines << PhpPageFrame::close();
    // The edit and view functions are written only for editable blocks, and each sits behind its
    // own access flag.
    if (block.row.is(QStringLiteral("EDITAVEL"), QStringLiteral("S")))
        lines << QStringLiteral("<% If rowAcessoAlterar = \"S\" Then %>")
              << ListingPageText::alterarFunction(fileName, QStringLiteral("asp"))
              << QStringLiteral("<% End If %>") << QStringLiteral("<% If rowAcessoVer = \"S\" Then %>")
              << ListingPageText::visualizarFunction(fileName, QStringLiteral("asp"))
              << QStringLiteral("<% End If %>");
    if (block.row.is(QStringLiteral("BOTAOEXCLUSAO"), QStringLiteral("S")))
        lines << QStringLiteral("<% If rowAcessoExcluir = \"S\" Then %>") << ListingPageText::exclusaoFunction(table)
              << QStringLiteral("<% End If %>");
    if (online)
        lines.addText(ScriptSinoASP(fileName));
    // The closing page-container tag is written only with the menu, matching the frame opened
    // above.
    if (withMenu)
        lines << QStringLiteral("</div> <!-- Fechamento do page-container -->");
    lines << AspPageText::include(QStringLiteral("/rodape.asp")) << QStringLiteral("</body>")
          << QStringLiteral("</html>") << AspPageText::signature();
    return lines.text();
}

// An empty text with a refusal message is passed on unchanged; writeListingFiles receives both,
// together with GeraCheckASP.
void GeraListagemASP(GenerationContext &context)
{
    const PageSnapshot page = context.page();
    QString refusal;
    const QString text = ListagemASP::text(page, &refusal);
    writeListingFiles(context, page, text, refusal, QStringLiteral("asp"), ListagemASP::failureMessage,
                      GeraCheckASP);
}
