/*
 * Builds the PHP listing page and writes it with its companion files. ListagemPHP::text refuses
 * when no field is listed, the page has no first block, or the table or key name fails
 * GeneratedSqlNames. Otherwise it appends the page section by section into a TextLines buffer:
 * session and read-rights guard, head, body prologue with PHP variables, optional menu frame,
 * title bar, optional filter card, grid and its DataTables script, and the access-gated action
 * functions. GeraListagemPHP hands the text or the refusal to writeListingFiles, which shows the
 * refusal or writes the main file, the JavaScript files and, on-line, the check endpoint.
 */
#include "generation/ListagemPHP.h"

#include "generation/CheckPHP.h"
#include "generation/GeneratedSqlNames.h"
#include "generation/GenerationContext.h"
#include "generation/JavaScriptLibraryFiles.h"
#include "generation/JavaScriptLiteral.h"
#include "generation/ListingColumns.h"
#include "generation/ListingExtras.h"
#include "generation/ListingPageText.h"
#include "generation/PageFileWriter.h"
#include "generation/PageSnapshot.h"
#include "generation/PhpPageFrame.h"
#include "generation/PhpPageText.h"
#include "generation/ScriptLiteral.h"
#include "generation/ServPHP.h"
#include "generation/TextLines.h"
#include "platform/UserInteraction.h"
#include "repository/TDados.h"

const QString ListagemPHP::failureMessage =
    QStringLiteral("Página de Listagem não pode ser Criada! Arquivo pode estar protegido (Somente Leitura)");
const QString ListagemPHP::noListedFieldMessage =
    QStringLiteral("Impossivel gerar nenhum campo foi selecionado na coluna marcado");

namespace {

// Quotes text as a JavaScript literal for values placed inside the generated script.
QString js(const QString &text)
{
    return JavaScriptLiteral::quoted(text);
}

// Quotes text as a PHP literal for values placed inside the generated PHP code.
QString php(const QString &text)
{
    return ScriptLiteral::php(text);
}

// The DataTables options, in their fixed order.
QStringList dataTableOptions(const PageSnapshot &page, const ListingColumns &columns)
{
    // The block is dereferenced unchecked; text calls this only after confirming that firstBlock()
    // is non-null.
    const PageBlock &block = *page.firstBlock();
    // The endpoint name is the lowered file name plus a suffix: "Clientes" gives
    // "clientes_serv.php".
    const QString url = page.fileName().toLower() + QStringLiteral("_serv.php");
    QStringList lines = ListingExtras::configureScript(block.name(), columns, block.keyOrId(),
                                                       ServPHP::exportFileName(page),
                                                       page.page.text(QStringLiteral("TITULO")));
    lines << QStringLiteral("        var table = $('#tablemodel').DataTable({")
          << QStringLiteral("            \"processing\": true,")
          << QStringLiteral("            \"serverSide\": true,");
    // With a date or interval filter, each ajax request runs a data callback that adds both ends
    // of every filter; without one, the request is a plain GET to the same URL.
    if (columns.dateFilter()) {
        lines << QStringLiteral("            \"ajax\": {")
              << QStringLiteral("                \"url\": %1,").arg(js(url))
              << QStringLiteral("                \"data\": function (d) {");
        for (const RepositoryRow &field : ListingColumns::rangeFilterFields(block.fields)) {
            const QString id = field.trimmed(QStringLiteral("CAMPO")).toLower();
            // A field whose CAMPO is "DtCadastro" sends d['dtcadastro_inicial'] and
            // d['dtcadastro_final'], read from the inputs #dtcadastro_inicial and
            // #dtcadastro_final that the filter card draws.
            for (const QString &end : {QStringLiteral("_inicial"), QStringLiteral("_final")})
                lines << QStringLiteral("                    d[%1] = $('#%2').val();")
                             .arg(js(id + end), id + end);
        }
        lines << QStringLiteral("                }") << QStringLiteral("            },");
    } else {
        lines << QStringLiteral("            \"ajax\": {")
              << QStringLiteral("                \"url\": %1,").arg(js(url))
              << QStringLiteral("                \"type\": \"GET\"") << QStringLiteral("            },");
    }
    // ListingPageText supplies the remaining options and closes the DataTable option object opened
    // above.
    lines << ListingPageText::dataTableClosingOptions(page, columns, true);
    return lines;
}

} // namespace

// Checks every block, not just the first, and ignores candidacy: a field with MARCADO "N" never
// counts, but any other value does, even an empty one. A page with no fields returns false.
bool ListagemPHP::hasListedField(const PageSnapshot &page)
{
    for (const PageBlock &block : page.blocks)
        for (const RepositoryRow &field : block.fields)
            if (!field.is(QStringLiteral("MARCADO"), QStringLiteral("N")))
                return true;
    return false;
}

QString ListagemPHP::text(const PageSnapshot &page, const QString &versionText, QString *refusal)
{
    // Both failures give the same message; hasListedField is tested first, so a page with no
    // blocks is refused through it.
    if (!hasListedField(page) || !page.firstBlock()) {
        if (refusal)
            *refusal = noListedFieldMessage;
        return QString();
    }
    const PageBlock &block = *page.firstBlock();
    GeneratedSqlNames names;
    // Each name is registered with a label, and names.message() uses these labels to explain which
    // name was rejected.
    names.require(block.name(), QStringLiteral("tabela"));
    names.require(block.keyOrId(), QStringLiteral("chave primária"));
    if (!names.valid()) {
        if (refusal)
            *refusal = names.message();
        return QString();
    }
    const ListingColumns columns = ListingColumns::forPage(page);
    const QString table = block.name();
    const QString fileName = page.fileName();
    // SEMMENU "S" drops the top-menu include, the page frame and the container close; all three
    // are tied to withMenu.
    const bool withMenu = !page.page.is(QStringLiteral("SEMMENU"), QStringLiteral("S"));
    const bool sideMenu = page.project.is(QStringLiteral("MENULATERAL"), QStringLiteral("S"));
    const bool online = page.page.is(QStringLiteral("ONLINE"), QStringLiteral("S"));
    const bool newButton = !block.row.is(QStringLiteral("BOTAOINSERT"), QStringLiteral("N"));
    const QString destino = block.row.trimmed(QStringLiteral("DESTINO"));
    // A non-empty DESTINO sends the edit, view and new-record links to another page's forms
    // instead of this page's own.
    const QString formTarget = destino.isEmpty() ? fileName : destino;
    const QString charset = PhpPageText::phpCharset(page.charset());

    TextLines lines;
    // 1. Session guard and the right to read the routine's records (before
    // any output, so a refusal is a 403 page of its own); 2. head; 3. head
    // script; 4. style.
    QStringList guard = PhpPageText::sessionGuard();
    // The guard's last line is dropped before the read-rights gate is appended; the "?>" after the
    // gate ends that PHP section.
    guard.removeLast();
    lines << guard
          << PhpPageText::readRightsGate(php(page.page.text(QStringLiteral("CONTROLEACESSO"))),
                                         PhpPageText::ReadGate::Page)
          << QStringLiteral("?>") << ListingPageText::head(page)
          << ListingPageText::headScript(page, QStringLiteral("php"), block.keyColumns().join(u','))
          << ListingPageText::footerStyle()
          << QStringLiteral("    <meta name=\"csrf-token\" content=\"<?= htmlspecialchars(kit_token_csrf(), "
                            "ENT_QUOTES) ?>\">")
          << QStringLiteral("</head>");

    // 5. Body prologue.
    lines << QStringLiteral("<body>") << QStringLiteral("<?php")
          << PhpPageText::include(QStringLiteral("/tabelaslist.php"))
          << PhpPageText::include(QStringLiteral("/funcoes.php"))
          << QStringLiteral("$arquivo = %1;").arg(php(fileName))
          << QStringLiteral("$nometab = %1;").arg(php(table))
          << QStringLiteral("$retorno = %1 . $arquivo;")
                 .arg(php(QStringLiteral("/") + page.page.trimmed(QStringLiteral("CAMINHO")).toLower() +
                          u'/' + fileName.toLower() + u'/'));
    if (withMenu)
        lines << PhpPageFrame::topMenuInclude();
    lines << QStringLiteral("?>");

    // 6. Page frame.
    if (withMenu)
        lines << PhpPageFrame::open(sideMenu);

    // 7. Title bar.
    lines << QStringLiteral("    <div class=\"alert alert-info\">")
          << QStringLiteral("        <div class=\"row\">");
    // The button is on unless BOTAOINSERT is "N". At run time it also needs $rowAcessoIncluir to
    // be 'S'. With DESTINO "Pedidos" the link is "pedidos_tela.php?atitude=0"; without DESTINO it
    // is built in PHP from the lowered $arquivo.
    if (newButton) {
        const QString href = destino.isEmpty()
                                 ? QStringLiteral("<?=strtolower($arquivo)?>_tela.php?atitude=0")
                                 : destino.toLower() + QStringLiteral("_tela.php?atitude=0");
        lines << QStringLiteral("            <?php if ($rowAcessoIncluir=='S') { ?>")
              << QStringLiteral("            <div class=\"col-md-4\">")
              << QStringLiteral(
                     "                <a class=\"btn btn-primary\" title=\"Novo Registro\" href=\"%1\">")
                     .arg(href)
              << QStringLiteral("                    <?php ") +
                     PhpPageText::include(QStringLiteral("/incluir.php")) + QStringLiteral(" ?>")
              << QStringLiteral("                    <span class=\"d-none d-sm-inline\">Novo Registro</span>")
              << QStringLiteral("                </a>") << QStringLiteral("            </div>")
              << QStringLiteral("            <?php } ?>");
    }
    // $acesso is escaped at run time with the page's charset.
    lines << ListingPageText::heading(
                 newButton, online,
                 QStringLiteral("<?= htmlspecialchars($acesso, ENT_QUOTES, %1) ?>").arg(php(charset)))
          << QStringLiteral("        </div>") << QStringLiteral("    </div>");

    // 8. Filter card.
    if (columns.dateFilter())
        lines << ListingPageText::filterCard(ListingColumns::rangeFilterFields(block.fields),
                                             QStringLiteral("<?=date('d/m/Y', strtotime('-30 days'))?>"),
                                             QStringLiteral("<?=date('d/m/Y')?>"), true);

    // 9. Grid; 10. grid script.
    lines << ListingPageText::grid(page, columns)
          << ListingPageText::gridScript(page, columns, dataTableOptions(page, columns),
                                               ListingPageText::FooterSearch::Debounced);

    // 11. Closing.
    if (withMenu)
        lines << PhpPageFrame::close();
    // An editable block gets both the edit and the view functions, and each one is emitted only
    // for users holding its own access flag.
    if (block.row.is(QStringLiteral("EDITAVEL"), QStringLiteral("S"))) {
        lines << QStringLiteral("<?php if ($rowAcessoAlterar=='S') { ?>")
              << ListingPageText::alterarFunction(formTarget, QStringLiteral("php"))
              << QStringLiteral("<?php } ?>") << QStringLiteral("<?php if ($rowAcessoVer=='S') { ?>")
              << ListingPageText::visualizarFunction(formTarget, QStringLiteral("php"))
              << QStringLiteral("<?php } ?>");
    }
    if (block.row.is(QStringLiteral("BOTAOEXCLUSAO"), QStringLiteral("S")))
        lines << QStringLiteral("<?php if ($rowAcessoExcluir=='S') { ?>") << ListingPageText::exclusaoFunction(table)
              << QStringLiteral("<?php } ?>");
    // An on-line page appends the bell script here; writeListingFiles later writes the check
    // endpoint that goes with it.
    if (online)
        lines.addText(ScriptSinoPHP(fileName));
    if (withMenu)
        lines << QStringLiteral("</div> <!-- Fechamento do page-container -->");
    // The footer include comes before the closing tags; the signature carries versionText after
    // </html>.
    lines << QStringLiteral("<?php ") + PhpPageText::include(QStringLiteral("/rodape.php")) +
                 QStringLiteral(" ?>")
          << QStringLiteral("</body>") << QStringLiteral("</html>")
          << PhpPageText::htmlSignature(versionText);
    return lines.text();
}

void GeraListagemPHP(GenerationContext &context)
{
    const PageSnapshot page = context.page();
    QString refusal;
    // The version text comes from the session, so every generated page carries the same signature.
    const QString text = ListagemPHP::text(page, context.dados.session().versionText, &refusal);
    writeListingFiles(context, page, text, refusal, QStringLiteral("php"), ListagemPHP::failureMessage,
                      GeraCheckPHP);
}

void writeListingFiles(GenerationContext &context, const PageSnapshot &page, const QString &text,
                       const QString &refusal, const QString &extension, const QString &failureMessage,
                       void (*writeCheck)(GenerationContext &, const PageSnapshot &))
{
    // A refusal writes nothing, not even the check endpoint, and marks the context so later steps
    // can see that the page was refused.
    if (!refusal.isEmpty()) {
        context.dados.interaction().showMessage(refusal, UserInteraction::MessageKind::Error);
        context.pageRefused = true;
        return;
    }
    PageFileWriter writer(context, page);
    // The JavaScript library files are written only if the main file was written. The check
    // endpoint below depends only on ONLINE, so it is written even when the main write fails.
    if (writer.writeMain(page.fileName().toLower() + u'.' + extension, text, failureMessage)) {
        OutputTree tree = context.tree();
        JavaScriptLibraryFiles::write(tree, context.dados.interaction(), page.javaScripts, failureMessage);
    }
    if (page.page.is(QStringLiteral("ONLINE"), QStringLiteral("S")))
        writeCheck(context, page);
}
