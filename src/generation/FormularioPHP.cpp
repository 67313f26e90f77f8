/*
 * Builds a PHP record page that reads one row through a PDO prepared statement, and writes it with
 * its detail endpoints, event files and optional AI endpoint. FormularioPHP::text emits the
 * session guard and the record rights gate before any output. It then adds the head, bodyPrologue
 * (request values, CSRF token, record query, field descriptor array), the form with its toolbar,
 * the detail lists, an optional timeline column, the dialogs of editable details, and the scripts.
 * A master with more than one key column switches the page to a composite key, bound from
 * $chaveRegistro instead of the validated integer atitude. GeraFormularioPHP builds every text
 * inside one try block, so a FormRefusal shows an error and writes nothing.
 */
#include "generation/FormularioPHP.h"

#include "generation/CodeText.h"
#include "generation/DetailDialogPHP.h"
#include "generation/DetailListPHP.h"
#include "generation/EventFunctions.h"
#include "generation/FieldDescriptorPHP.h"
#include "generation/FormFields.h"
#include "generation/FormHead.h"
#include "generation/FormLayoutPHP.h"
#include "generation/FormScan.h"
#include "generation/FormScriptsPHP.h"
#include "generation/GenerationContext.h"
#include "generation/Global.h"
#include "generation/IaPHP.h"
#include "generation/JavaScriptLibraryFiles.h"
#include "generation/PageButtonsPHP.h"
#include "generation/PageFileWriter.h"
#include "generation/PageSnapshot.h"
#include "generation/PhpNames.h"
#include "generation/PhpPageFrame.h"
#include "generation/PhpPageText.h"
#include "generation/SelectableProcedures.h"
#include "generation/TelaJsPHP.h"
#include "generation/TextLines.h"
#include "platform/UserInteraction.h"
#include "repository/TDados.h"

using namespace FormFields;

// Used for the main page, the JavaScript library files, the event files and the AI page. The
// detail endpoints use TelaJsPHP's own message.
const QString FormularioPHP::failureMessage =
    QStringLiteral("Paginá de Cadastro não pode ser Criada! Arquivo pode estar protegido (Somente Leitura)");

namespace {

QString include(const char *file)
{
    return PhpPageText::include(QString::fromLatin1(file));
}

bool withMenu(const PageSnapshot &page)
{
    return !is(page.page, "SEMMENU", "S");
}

// Returns pointers into block.fields in their order, so the list is valid only while the block
// lives.
QList<const RepositoryRow *> formFields(const PageBlock &block)
{
    QList<const RepositoryRow *> fields;
    for (const RepositoryRow &campo : block.fields) {
        if (onForm(campo))
            fields << &campo;
    }
    return fields;
}

// The columns of the master's record key: the key the pre-scan found, or all
// of a composite key.
QStringList recordKeys(const PageSnapshot &page, const FormScan &scan)
{
    // For example, keys {EMPRESA, CODIGO} are used as they are, while a single key or none falls
    // back to {scan.primaryKey}.
    const QStringList keys = page.firstBlock()->keyColumns();
    return keys.size() > 1 ? keys : QStringList{scan.primaryKey};
}

// Conditions are joined with AND, and get the A. prefix only with the stored SQL. For example,
// with no stored SQL and keys {EMPRESA, CODIGO}, the result is SELECT * FROM <table> WHERE
// EMPRESA=? AND CODIGO=?. With stored SQL, everything from its first "WHERE" on is replaced.
QString recordQuery(const PageBlock &master, const QStringList &keys)
{
    const bool own = is(master.row, "NAOMUDARSTRINGSQL", "S");
    QStringList conditions;
    for (const QString &key : keys)
        conditions << (own ? QStringLiteral("A.") : QString()) + key + QStringLiteral("=?");
    const QString where = QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    if (!own)
        return QStringLiteral("SELECT * FROM ") + master.name() + where;
    const QString select = text(master.row, "STRINGSQL");
    const int at = int(select.indexOf(QStringLiteral("WHERE"), 0, Qt::CaseInsensitive));
    return (at < 0 ? select : select.left(at)).trimmed() + where;
}

// Emits the PHP that runs before any record markup. $atitudePedida and $chaveRegistro are used
// here but not set, so the gate code emitted earlier must define them for a composite key.
QStringList bodyPrologue(const PageSnapshot &page, const FormScan &scan, const FormularioPHP::Facts &facts)
{
    const PageBlock &master = *page.firstBlock();
    const QStringList keys = recordKeys(page, scan);
    const bool composite = keys.size() > 1;
    // The record query's parameters (a new record reads nothing).
    const QString keyValues =
        composite ? QStringLiteral("($chaveRegistro === [] ? array_fill(0, %1, 0) : $chaveRegistro)").arg(keys.size())
                  : QStringLiteral("[$atitude]");
    QStringList lines{QStringLiteral("<body>"), QStringLiteral("<?php"),
                      QStringLiteral("date_default_timezone_set('America/Sao_Paulo');"),
                      include("/commondados.php")};
    const QList<const PageBlock *> details = page.activeDetails();
    if (!details.isEmpty())
        lines << include(isEditable(*details.first()) ? "/tabelaslistD.php" : "/tabelaslist2.php");
    lines << QStringLiteral("$nometab = %1;").arg(CodeText::php(master.name()))
          << QStringLiteral("$nomearquivo = %1; // Utilizado em sub-rotinas")
                 .arg(CodeText::php(trimmed(page.page, "NOMEARQUIVO")))
          << QStringLiteral("$chaveprimaria = %1;").arg(CodeText::php(scan.primaryKey))
          << QStringLiteral("$titulo = %1;").arg(CodeText::php(text(page.page, "TITULO")))
          << (composite ? QStringLiteral("$atitude = $atitudePedida; // a chave composta, como veio (validada)")
                        : QStringLiteral("$atitude = filter_input(INPUT_GET, 'atitude', FILTER_VALIDATE_INT, "
                                         "['options' => ['default' => 0]]);"))
          << QStringLiteral("$podegravar = filter_input(INPUT_GET, 'ver', FILTER_VALIDATE_INT, ['options' => "
                            "['default' => 0]]);")
          // The token the save endpoints check on every post of this session.
          << QStringLiteral("if (empty($_SESSION['CSRF'])) {")
          << QStringLiteral("    $_SESSION['CSRF'] = bin2hex(random_bytes(32));") << QStringLiteral("}");
    // A date is accepted only if formatting it back gives the same text. DD/MM/YYYY becomes
    // YYYY-MM-DD, while an impossible day that DateTime would roll into the next month fails the
    // comparison and leaves $dataFiltro empty. The '!' resets the fields the format does not give.
    if (!details.isEmpty())
        // The date a page was opened with (Y-m-d or d/m/Y); nothing else is taken.
        lines
            << QStringLiteral("$dataFiltro = '';")
            << QStringLiteral("$dataPedida = filter_input(INPUT_GET, 'data');")
            << QStringLiteral("foreach (['Y-m-d', 'd/m/Y'] as $formatoData) {")
            << QStringLiteral(
                   "    $dataLida = is_string($dataPedida) ? DateTime::createFromFormat('!' . $formatoData, "
                   "$dataPedida) : false;")
            << QStringLiteral("    if ($dataLida && $dataLida->format($formatoData) === $dataPedida) {")
            << QStringLiteral("        $dataFiltro = $dataLida->format('Y-m-d');")
            << QStringLiteral("        break;") << QStringLiteral("    }") << QStringLiteral("}");
    // The viewer include is skipped for composite keys.
    if (facts.viewerStamp && !composite)
        lines << include("/visualizador_dados.php");
    lines << QStringLiteral("$SQL = %1;").arg(CodeText::php(recordQuery(master, keys)))
          << QStringLiteral("$stmt = $pdo->prepare($SQL);")
          << QStringLiteral("$stmt->execute(%1);").arg(keyValues)
          << QStringLiteral("$tabela = $stmt->fetchAll(PDO::FETCH_ASSOC);");
    // ONLOAD code runs after $tabela holds the record, so it can use it.
    if (!blank(page.page, "ONLOAD"))
        lines << codeLines(text(page.page, "ONLOAD"));
    // The CONVENIO lookup re-runs the record query. The last row's CONVENIO wins, and a missing
    // row or null value leaves 0.
    lines << QStringLiteral("$xConvenio = 0;");
    for (const RepositoryRow *campo : formFields(master)) {
        if (name(*campo) == QLatin1String("CONVENIO")) {
            lines << QStringLiteral("$stmt1 = $pdo->prepare($SQL);")
                  << QStringLiteral("$stmt1->execute(%1);").arg(keyValues)
                  << QStringLiteral("$tabela1 = $stmt1->fetchAll(PDO::FETCH_ASSOC);")
                  << QStringLiteral("foreach ($tabela1 as $row1) {")
                  << QStringLiteral("    $xConvenio = $row1['CONVENIO'] ?? 0;") << QStringLiteral("}");
            break;
        }
    }
    QStringList descriptors;
    for (const RepositoryRow *campo : formFields(master))
        descriptors << FieldDescriptorPHP::form(master, *campo);
    lines << FieldDescriptorPHP::array(QStringLiteral("$campos"), descriptors);
    // On insert, each field flagged INCLUIR = "N" is removed from $campos by its CAMPO name, one
    // array_filter per field.
    if (scan.insertFilter) {
        lines << QStringLiteral("if ($atitude==\"0\") {");
        for (const RepositoryRow *campo : formFields(master)) {
            if (is(*campo, "INCLUIR", "N"))
                lines
                    << QStringLiteral(
                           "    $campos = array_filter($campos, function ($item) { return $item['CAMPO'] != "
                           "%1; });")
                           .arg(CodeText::php(name(*campo)));
        }
        lines << QStringLiteral("}");
    }
    if (withMenu(page))
        lines << PhpPageFrame::topMenuInclude();
    lines << QStringLiteral("?>");
    return lines;
}

// A dropdown style for #resultadoPAC plus the buscapacientes.js script. text() adds it once when
// any active block has the LISTAPAC kind.
QStringList patientSearch()
{
    return {QStringLiteral("<style>"),
            QStringLiteral(
                "#resultadoPAC { max-height: 400px; overflow-y: auto; border: 2px solid #ccc; position: "
                "absolute; z-index: 9999; background: #fff; border-bottom-left-radius: 10px; "
                "border-bottom-right-radius: 10px; }"),
            QStringLiteral(".item { padding: 3px; cursor: pointer; }"),
            QStringLiteral(".item:hover { border: 1px solid #ccc; background: #ccffdd; }"),
            QStringLiteral("</style>"),
            QStringLiteral("<script src=\"/buscapacientes.js\"></script>")};
}

// The toolbar with the save button, or without it: the first block decides,
// or, when the page has several active blocks, its first active detail.
bool saveToolbar(const PageSnapshot &page)
{
    int active = 0;
    for (const PageBlock &block : page.blocks)
        active += block.isActive() ? 1 : 0;
    const QList<const PageBlock *> details = page.activeDetails();
    // For example, a master with one active detail counts 2 active blocks, so the detail decides;
    // with only the master active, the master decides.
    const PageBlock *decides = active > 1 && !details.isEmpty() ? details.first() : page.firstBlock();
    return !is(decides->row, "BOTAOGRAVAR", "N");
}

// The distinct hidden link fields of the details: each carries a column of
// the master row into its detail's query and dialog.
QList<FormScan::Link> hiddenLinks(const PageSnapshot &page, const FormScan &scan)
{
    // The first detail to use a link field wins; later details with the same campo are skipped, as
    // are details with no link or a visible one.
    QList<FormScan::Link> links;
    QStringList seen;
    for (const PageBlock *block : page.activeDetails()) {
        const FormScan::Link *link = scan.linkOf(block);
        if (!link || !link->hidden || seen.contains(link->campo))
            continue;
        seen << link->campo;
        links << *link;
    }
    return links;
}

// The statements run for each record row before its fields are drawn.
QStringList rowPrologue(const PageSnapshot &page, const FormScan &scan)
{
    QStringList lines;
    for (const FormScan::Link &link : hiddenLinks(page, scan))
        lines << QStringLiteral("%1 = $row[%2] ?? null;")
                     .arg(PhpNames::variable(QStringLiteral("xl_"), link.campo), CodeText::php(link.ligacao));
    // The timeline reads the EVOLUCAO rows of the row's ATENDIMENTO, ordered by date and then
    // time, with 0 when the column is missing.
    if (isTimeline(page))
        lines << QStringLiteral(
                     "$stmtt = $pdo->prepare(\"SELECT ID, DATA, HORA, EVOLUCAO \" . \"FROM EVOLUCAO \" . "
                     "\"WHERE ATENDIMENTO=?\" . \" ORDER BY DATA, HORA\");")
              << QStringLiteral("$stmtt->execute([$row['ATENDIMENTO'] ?? 0]);")
              << QStringLiteral("$tabt = $stmtt->fetchAll(PDO::FETCH_ASSOC);");
    return lines;
}

// Their values before any record row is read (none in insert mode).
QStringList rowPrologueDefaults(const PageSnapshot &page, const FormScan &scan)
{
    // Sets the same variables up front, so the details and the timeline find them defined even
    // when no record row is drawn.
    QStringList lines;
    for (const FormScan::Link &link : hiddenLinks(page, scan))
        lines << PhpNames::variable(QStringLiteral("xl_"), link.campo) + QStringLiteral(" = null;");
    if (isTimeline(page))
        lines << QStringLiteral("$tabt = [];");
    return lines;
}

// Builds the form from its opening tag through the success message, with the toolbar and buttons,
// the record or insert layout, and the hidden fields the save endpoint reads.
QStringList formSection(const PageSnapshot &page, const FormScan &scan)
{
    const PageBlock &master = *page.firstBlock();
    const bool menu = withMenu(page);
    const bool save = saveToolbar(page);
    const bool sticky = save && menu;
    QStringList lines{
        QStringLiteral("<form class='needs-validation' name='%1' action='%2' method='post'>")
            .arg(CodeText::html(master.name()),
                 CodeText::html(trimmed(page.page, "NOMEARQUIVO").toLower() + QStringLiteral("_dados.php"))),
        QStringLiteral(
            "<input type='hidden' name='registro' value='<?php echo htmlspecialchars((string) $atitude, "
            "ENT_QUOTES); ?>'>"),
        // The save endpoint reads the record key as OPCAO, and the version of
        // the record the form shows as versao.
        QStringLiteral("<input type='hidden' name='OPCAO' value='<?php echo htmlspecialchars((string) $atitude, "
                       "ENT_QUOTES); ?>'>"),
        QStringLiteral("<input type='hidden' name='versao' value='<?php echo htmlspecialchars($versaoRegistro, "
                       "ENT_QUOTES); ?>'>"),
        QStringLiteral(
            "<input type='hidden' name='csrf' value='<?php echo htmlspecialchars($_SESSION['CSRF'], "
            "ENT_QUOTES); ?>'>"),
    };
    if (sticky)
        lines << QStringLiteral("<div class=\"sticky-top w-100\" style=\"top: 40px; z-index: 1020;\">");
    lines << QStringLiteral("<?php") << include(save ? "/topotela.php" : "/topotela1.php");
    lines << PageButtonsPHP::statements(page.buttons);
    if (sticky)
        lines << QStringLiteral("echo \"</div>\";");
    lines << QStringLiteral("echo \"</div>\";");
    // The timeline opens a row and a col-md-7 column here. text() closes the column, adds
    // timelineColumn and then closes the row, so those steps must stay in that order.
    if (isTimeline(page))
        lines << QStringLiteral("echo \"<div class='row'>\";")
              << QStringLiteral("echo \"<div class='col-md-7'>\";");
    // The defaults must come before the layout so that the per-row prologue only overwrites them.
    lines << rowPrologueDefaults(page, scan);
    lines << FormLayoutPHP::recordAndInsert(scan, !is(master.row, "BOTAOINSERT", "N"),
                                            rowPrologue(page, scan));
    lines << QStringLiteral("?>") << QStringLiteral("</form>")
          << QStringLiteral("<div id=\"msgSucesso\"></div>")
          << QStringLiteral("<?php $sucesso = filter_input(INPUT_GET, 'sucesso'); if ($sucesso === 'A' || "
                            "$sucesso === 'I') { ?>")
          << QStringLiteral("<script>")
          << QStringLiteral("document.getElementById('msgSucesso').innerHTML = \"<div class='alert "
                            "alert-success'>Gravação "
                            "realizada com sucesso!</div>\";")
          << QStringLiteral(
                 "setTimeout(function () { document.getElementById('msgSucesso').innerHTML = ''; }, 2000);")
          << QStringLiteral("</script>") << QStringLiteral("<?php } ?>");
    return lines;
}

// Cards alternate between timeline-left and timeline-right by position. A DATA in YYYY-MM-DD form
// is shown as DD/MM/YYYY, and an HH:MM:SS time as HH:MM; values in other forms are shown as read.
// The text is escaped, its newlines become <br>, and the ID is cast to int.
QStringList timelineColumn()
{
    return {
        QStringLiteral("<div class='col-md-5'>"),
        QStringLiteral("<h5 class='mt-2'>Linha do Tempo de Evoluções</h5>"),
        QStringLiteral("<?php"),
        QStringLiteral("$posicao = 0;"),
        QStringLiteral("foreach ($tabt as $evolucao) {"),
        QStringLiteral("    $lado = ($posicao % 2 == 0) ? 'timeline-left' : 'timeline-right';"),
        QStringLiteral("    $dataTexto = (string) ($evolucao['DATA'] ?? '');"),
        QStringLiteral("    $dataLida = DateTime::createFromFormat('!Y-m-d', $dataTexto);"),
        QStringLiteral("    if ($dataLida) {"),
        QStringLiteral("        $dataTexto = $dataLida->format('d/m/Y');"),
        QStringLiteral("    }"),
        QStringLiteral("    $horaTexto = (string) ($evolucao['HORA'] ?? '');"),
        QStringLiteral("    $horaLida = DateTime::createFromFormat('!H:i:s', $horaTexto);"),
        QStringLiteral("    if ($horaLida) {"),
        QStringLiteral("        $horaTexto = $horaLida->format('H:i');"),
        QStringLiteral("    }"),
        QStringLiteral("    echo \"<div class='card mb-3 \" . $lado . \"'>\";"),
        QStringLiteral(
            "    echo \"<div class='card-header'>\" . htmlspecialchars($dataTexto . ' ' . $horaTexto) . "
            "\"</div>\";"),
        QStringLiteral(
            "    echo \"<div class='card-body'>\" . nl2br(htmlspecialchars((string) ($evolucao['EVOLUCAO'] "
            "?? ''))) . \"</div>\";"),
        QStringLiteral(
            "    echo \"<div class='card-footer'>ID da Evolução: \" . (int) $evolucao['ID'] . \"</div>\";"),
        QStringLiteral("    echo \"</div>\";"),
        QStringLiteral("    $posicao++;"),
        QStringLiteral("}"),
        QStringLiteral("?>"),
        QStringLiteral("</div>")};
}

} // namespace

// The main page's name is the lowercase NOMEARQUIVO plus _tela.php; the AI name below uses
// _ia.php.
QString FormularioPHP::fileName(const PageSnapshot &page)
{
    return trimmed(page.page, "NOMEARQUIVO").toLower() + QStringLiteral("_tela.php");
}

QString FormularioPHP::iaFileName(const PageSnapshot &page)
{
    return trimmed(page.page, "NOMEARQUIVO").toLower() + QStringLiteral("_ia.php");
}

QString FormularioPHP::text(const PageSnapshot &page, const FormScan &scan, const Facts &facts,
                            const QString &versionText)
{
    const bool menu = withMenu(page);
    TextLines lines;
    // The rights gate comes before any output: a refusal is a 403 page of its own.
    QStringList guard = PhpPageText::sessionGuard();
    guard.removeLast();
    lines << guard
          << PhpPageText::recordGate(CodeText::php(FormFields::text(page.page, "CONTROLEACESSO")),
                                     page.firstBlock()->name(), recordKeys(page, scan))
          << QStringLiteral("?>") << FormHead::lines(page, scan, QStringLiteral("php"))
          << bodyPrologue(page, scan, facts);
    // The patient search is added once, however many active blocks list patients.
    for (const PageBlock &block : page.blocks) {
        if (block.isActive() && hasKind(block, "LISTAPAC", true)) {
            lines << patientSearch();
            break;
        }
    }
    if (menu)
        lines << PhpPageFrame::open(is(page.project, "MENULATERAL", "S"));
    lines << formSection(page, scan);

    const QList<const PageBlock *> details = page.activeDetails();
    if (!details.isEmpty()) {
        lines << QStringLiteral("<?php");
        int n = 1;
        // Details are numbered from 2. Each one gets the selectable-procedures option when its
        // name is in facts.procedures.
        for (const PageBlock *block : details)
            lines << DetailListPHP::section(page, scan, *block, ++n,
                                            facts.procedures.contains(block->name()));
        lines << QStringLiteral("?>");
    }
    if (isTimeline(page))
        lines << QStringLiteral("</div>") << timelineColumn() << QStringLiteral("</div>");
    if (menu)
        lines << PhpPageFrame::close();

    // n is advanced for every detail, including those skipped, so each dialog keeps the number of
    // its list. The DataTables scripts are emitted once, after the first editable detail's dialog.
    bool dataTablesLoaded = false;
    int n = 1;
    for (const PageBlock *block : details) {
        ++n;
        if (!isEditable(*block))
            continue;
        lines << DetailDialogPHP::dialog(scan, *block, n) << DetailDialogPHP::script(*block, n);
        if (!dataTablesLoaded) {
            lines << DetailDialogPHP::dataTablesScripts(PhpPageText::phpCharset(page.charset()));
            dataTablesLoaded = true;
        }
    }
    lines << facts.eventScripts << FormScriptsPHP::pageScript(page) << FormScriptsPHP::upperCaseScript(page);
    if (scan.selectStyling)
        lines << FormHead::selectPickerScript();
    if (menu)
        lines << QStringLiteral("</div> <!-- Fechamento do page-container -->")
              << QStringLiteral("<?php ") + include("/rodape.php") + QStringLiteral(" ?>");
    lines << QStringLiteral("</body>") << QStringLiteral("</html>")
          << PhpPageText::htmlSignature(versionText);
    return lines.text();
}

// Gathers the Facts, the page text, one endpoint per editable detail and the AI text inside the
// try block. A refusal shows an error and returns before any write.
void GeraFormularioPHP(GenerationContext &context)
{
    TDados &dados = context.dados;
    UserInteraction &interaction = dados.interaction();
    const PageSnapshot page = context.page();
    if (!page.firstBlock())
        return;

    QString pageText;
    QString iaText;
    QList<QPair<QString, QString>> endpoints;
    std::unique_ptr<EventFunctions> events;
    try {
        const FormScan scan = FormScan::of(page);
        scan.requireSqlNames(page);

        FormularioPHP::Facts facts;
        facts.viewerStamp =
            ExisteCampo(&dados.BancoOrigem(), page.firstBlock()->name(), QStringLiteral("USERVISUALIZADOR"));
        facts.procedures = selectableProcedures(dados, page);
        // events is set inside the try block, so it is never null when writeFiles runs after the
        // block.
        events = std::make_unique<EventFunctions>(dados, page);
        facts.eventScripts = events->scriptTags(PhpPageText::phpCharset(page.charset()));
        pageText = FormularioPHP::text(page, scan, facts, dados.session().versionText);
        for (const PageBlock *block : page.activeDetails()) {
            if (isEditable(*block))
                endpoints << qMakePair(TelaJsPHP::fileName(*block), TelaJsPHP::text(page, *block));
        }
        if (scan.aiQuestions)
            iaText = IaPHP::text(page);
    } catch (const FormRefusal &refusal) {
        interaction.showMessage(refusal.message(), UserInteraction::MessageKind::Error);
        return;
    }

    PageFileWriter writer(context, page);
    OutputTree tree = context.tree();
    // Writes the main page first, then the library scripts, the endpoints, the event files and, if
    // it was built, the AI page.
    writer.writeMain(FormularioPHP::fileName(page), pageText, FormularioPHP::failureMessage);
    JavaScriptLibraryFiles::write(tree, interaction, page.javaScripts, FormularioPHP::failureMessage);
    for (const auto &endpoint : endpoints)
        writer.write(endpoint.first, endpoint.second, TelaJsPHP::failureMessage);
    events->writeFiles(tree, FormularioPHP::failureMessage);
    if (!iaText.isEmpty())
        writer.write(FormularioPHP::iaFileName(page), iaText, FormularioPHP::failureMessage);
}
