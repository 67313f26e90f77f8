/*
 * Writes the PHP dashboard page and saves it under extensao. `text` lays the page out in a fixed
 * order: session guard and includes, an access check, the helper functions, the period code, one
 * data section per block, and only after all the PHP, the HTML with filter panel, cards and chart
 * script. That order matters because the period code calls painel_data and fills $periodoSql,
 * which every block's query reads. The cards and charts in turn read each block's arrays, its _js
 * strings and its $erro flag. `writeDashboard` shows the text and writes it, and
 * `GeraDashboardPHP` feeds it the page and the session's version text.
 */
#include "generation/DashboardPHP.h"

#include "generation/CodeText.h"
#include "generation/DashboardBlocks.h"
#include "generation/DashboardPageText.h"
#include "generation/GenerationContext.h"
#include "generation/GenerationSurface.h"
#include "generation/PageSnapshot.h"
#include "generation/PhpPageFrame.h"
#include "generation/PhpNames.h"
#include "generation/PhpPageText.h"
#include "generation/TextLines.h"
#include "repository/TDados.h"

// Passed to the output tree's write, which reports it when the file cannot be written.
const QString DashboardPHP::failureMessage =
    QStringLiteral("Paginá _dashboard não pode ser Criada! Arquivo pode estar protegido (Somente Leitura)");

namespace {

QString php(const QString &text)
{
    // Gives the text as PHP source, as in the query literal assigned to $sql.
    return CodeText::php(text);
}

QString escaped(const QString &expression, const QString &charset)
{
    // Wraps the escaped expression in a short echo tag, so the value prints escaped for the page
    // charset.
    return QStringLiteral("<?= ") + PhpPageText::escaped(expression, charset) + QStringLiteral(" ?>");
}

// The page's own helpers: strict dates (dd/mm/aaaa, or aaaa-mm-dd, read by
// the kit's reader), numbers and percents as people read
// them, labels and values as JSON for the charts (ASCII only, so it reads
// the same in every page charset).
QStringList helperFunctions(bool utf8)
{
    // painel_data turns a non-string, such as an array from the query string, into '?'; that is
    // not empty, so it goes to the reader instead of taking the default, and a value with a time
    // part is refused. painel_numero drops decimals for whole numbers: 1234.0 prints "1.234" and
    // 1234.5 prints "1.234,50". painel_percentual gives "0%" on a zero total, and part 1 of 3
    // rounds to 33.3 and prints "33,3%".
    QStringList lines{
        QStringLiteral("function painel_data($texto, DateTimeImmutable $padrao): DateTimeImmutable"),
        QStringLiteral("{"),
        QStringLiteral("    $texto = is_string($texto) ? trim($texto) : '?';"),
        QStringLiteral("    if ($texto === '') {"),
        QStringLiteral("        return $padrao;"),
        QStringLiteral("    }"),
        QStringLiteral("    $partes = kit_partes_data_hora($texto);"),
        QStringLiteral("    if ($partes === null || $partes['d'] === null || $partes['t'] !== null) {"),
        QStringLiteral("        throw new InvalidArgumentException('data inválida (' . $texto . ')');"),
        QStringLiteral("    }"),
        QStringLiteral("    return new DateTimeImmutable($partes['d']);"),
        QStringLiteral("}"),
        QStringLiteral("function painel_numero(float $valor): string"),
        QStringLiteral("{"),
        QStringLiteral("    return number_format($valor, floor($valor) == $valor ? 0 : 2, ',', '.');"),
        QStringLiteral("}"),
        QStringLiteral("function painel_percentual(float $parte, float $total): string"),
        QStringLiteral("{"),
        QStringLiteral("    $valor = $total > 0 ? round($parte * 100 / $total, 1) : 0.0;"),
        QStringLiteral("    return number_format($valor, floor($valor) == $valor ? 0 : 1, ',', '.') . '%';"),
        QStringLiteral("}"),
        QStringLiteral("function painel_json(array $valores): string"),
        QStringLiteral("{"),
    };
    // json_encode needs UTF-8, so in other charsets the strings are first read as Windows-1252
    // when mbstring is available.
    if (!utf8)
        lines << QStringLiteral("    if (function_exists('mb_convert_encoding')) {")
              << QStringLiteral("        $valores = array_map(function ($v) {")
              << QStringLiteral("            return is_string($v) ? mb_convert_encoding($v, 'UTF-8', 'Windows-1252') : $v;")
              << QStringLiteral("        }, $valores);") << QStringLiteral("    }");
    lines << QStringLiteral("    return (string) json_encode(array_values($valores), JSON_HEX_TAG | JSON_HEX_AMP | "
                            "JSON_HEX_APOS | JSON_HEX_QUOT | JSON_INVALID_UTF8_SUBSTITUTE);")
          << QStringLiteral("}");
    return lines;
}

QStringList periodCode()
{
    // A bad date sets $erroDatas, falls back to today for both ends and clears $periodo, so the
    // default branch writes the range text. A quick period overrides the dates: '7d' runs from
    // seven days before today to today, and 'ano' from 1 January of this year to today. Any
    // unknown value is cleared in the default branch. $periodoSql holds both ends as Y-m-d, keyed
    // by the markers the blocks list.
    return {
        QStringLiteral("// Período: datas do pedido (dd/mm/aaaa ou aaaa-mm-dd), vazias valem hoje; os períodos rápidos terminam hoje."),
        QStringLiteral("$hoje = new DateTimeImmutable('today');"),
        QStringLiteral("$periodo = is_string($_GET['periodo'] ?? null) ? $_GET['periodo'] : '';"),
        QStringLiteral("$erroDatas = '';"),
        QStringLiteral("try {"),
        QStringLiteral("    $dataInicio = painel_data($_GET['data_inicio'] ?? '', $hoje);"),
        QStringLiteral("    $dataFim = painel_data($_GET['data_fim'] ?? '', $hoje);"),
        QStringLiteral("} catch (InvalidArgumentException $e) {"),
        QStringLiteral("    $erroDatas = 'Erro ao processar datas: ' . $e->getMessage();"),
        QStringLiteral("    $dataInicio = $hoje;"),
        QStringLiteral("    $dataFim = $hoje;"),
        QStringLiteral("    $periodo = '';"),
        QStringLiteral("}"),
        QStringLiteral("switch ($periodo) {"),
        QStringLiteral("    case '7d':"),
        QStringLiteral("        $dataInicio = $hoje->modify('-7 days');"),
        QStringLiteral("        $dataFim = $hoje;"),
        QStringLiteral("        $sqlDataTexto = 'últimos 7 dias';"),
        QStringLiteral("        break;"),
        QStringLiteral("    case '30d':"),
        QStringLiteral("        $dataInicio = $hoje->modify('-30 days');"),
        QStringLiteral("        $dataFim = $hoje;"),
        QStringLiteral("        $sqlDataTexto = 'últimos 30 dias';"),
        QStringLiteral("        break;"),
        QStringLiteral("    case '90d':"),
        QStringLiteral("        $dataInicio = $hoje->modify('-90 days');"),
        QStringLiteral("        $dataFim = $hoje;"),
        QStringLiteral("        $sqlDataTexto = 'últimos 90 dias';"),
        QStringLiteral("        break;"),
        QStringLiteral("    case 'ano':"),
        QStringLiteral("        $dataInicio = $hoje->setDate((int) $hoje->format('Y'), 1, 1);"),
        QStringLiteral("        $dataFim = $hoje;"),
        QStringLiteral("        $sqlDataTexto = 'este ano';"),
        QStringLiteral("        break;"),
        QStringLiteral("    default:"),
        QStringLiteral("        $periodo = '';"),
        QStringLiteral("        $sqlDataTexto = 'de ' . $dataInicio->format('d/m/Y') . ' até ' . $dataFim->format('d/m/Y');"),
        QStringLiteral("}"),
        QStringLiteral("// As consultas dos blocos recebem o período só como parâmetros."),
        QStringLiteral("$periodoSql = [':DATA_INICIO' => $dataInicio->format('Y-m-d'), ':DATA_FIM' => $dataFim->format('Y-m-d')];"),
    };
}

QString variable(const DashboardBlock &block, const QString &column)
{
    // The "tab" + name + "_" prefix keeps each block's label and value arrays apart from those of
    // other blocks.
    return PhpNames::variable(QStringLiteral("tab") + block.name + u'_', column);
}

QStringList blockData(const DashboardBlock &block)
{
    const QString labels = variable(block, block.labelColumn);
    const QString values = variable(block, block.valueColumn);
    // One argument per marker, in the order the markers occur, to match the "?" of
    // positionalQuery. [":DATA_INICIO", ":DATA_FIM"] becomes execute([$periodoSql[':DATA_INICIO'],
    // $periodoSql[':DATA_FIM']]), and a query with no marker runs with execute([]).
    QStringList parameters;
    for (const QString &marker : block.periodParameters)
        parameters << QStringLiteral("$periodoSql['%1']").arg(marker);
    // Row keys are turned to upper case to meet the upper-case columns, and a missing column gives
    // '' or 0. Any PDOException from prepare, execute or fetch is logged and sets $erro<name>. The
    // arrays then stay empty, since they are filled only after fetchAll. The _js lines run in both
    // cases, so the chart script always finds them.
    return {
        QStringLiteral("// --- %1 - %2 ---").arg(block.number).arg(DashboardPageText::commentText(block.title)),
        QStringLiteral("$sql = %1;").arg(php(block.positionalQuery())),
        labels + QStringLiteral(" = [];"),
        values + QStringLiteral(" = [];"),
        QStringLiteral("$erro%1 = false;").arg(block.name),
        QStringLiteral("try {"),
        QStringLiteral("    $consulta = $pdo->prepare($sql);"),
        QStringLiteral("    $consulta->execute([%1]);").arg(parameters.join(QStringLiteral(", "))),
        QStringLiteral("    $tabela = $consulta->fetchAll(PDO::FETCH_ASSOC);"),
        QStringLiteral("    foreach ($tabela as $linha) {"),
        QStringLiteral("        $linha = array_change_key_case($linha, CASE_UPPER);"),
        QStringLiteral("        %1[] = (string) ($linha[%2] ?? '');").arg(labels, php(block.labelColumn)),
        QStringLiteral("        %1[] = (float) ($linha[%2] ?? 0);").arg(values, php(block.valueColumn)),
        QStringLiteral("    }"),
        QStringLiteral("} catch (PDOException $e) {"),
        QStringLiteral("    error_log('Painel, bloco ' . %1 . ': ' . $e->getMessage());").arg(php(block.name)),
        QStringLiteral("    $erro%1 = true;").arg(block.name),
        QStringLiteral("}"),
        labels + QStringLiteral("_js = painel_json(") + labels + QStringLiteral(");"),
        values + QStringLiteral("_js = painel_json(") + values + QStringLiteral(");"),
    };
}

QStringList rankedList(const DashboardBlock &block, const QString &charset)
{
    const QString labels = variable(block, block.labelColumn);
    const QString values = variable(block, block.valueColumn);
    // The total is the sum of the values shown. Each row gives rank, escaped label, value, its
    // share and the running share. Values 5, 3, 2 give a total of 10, shares of 50%, 30% and 20%,
    // and running shares of 50%, 80% and 100%.
    const QString total = QStringLiteral("$total") + block.name;
    QStringList lines{
        QStringLiteral("            <?php %1 = array_sum(%2); ?>").arg(total, values),
        QStringLiteral("            <h3 class=\"h6\">Mais Frequentes</h3>"),
        QStringLiteral("            <div class=\"metricas\">"),
        QStringLiteral("                <div class=\"metrica\">Itens<strong><?= count(%1) ?></strong></div>").arg(labels),
        QStringLiteral("                <div class=\"metrica\">Total<strong><?= painel_numero(%1) ?></strong></div>").arg(total),
        QStringLiteral("            </div>"),
    };
    lines << DashboardPageText::rankedListHead(block)
          << QStringLiteral("                <tbody>")
          << QStringLiteral("                <?php $acumulado = 0.0; foreach (%1 as $i => $rotulo) { $valor = %2[$i]; $acumulado += $valor; ?>")
                 .arg(labels, values)
          << QStringLiteral("                <tr><td class=\"td\"><?= $i + 1 ?></td><td class=\"td\">%1</td><td "
                            "class=\"td\"><?= painel_numero($valor) ?></td><td class=\"td\"><?= "
                            "painel_percentual($valor, %2) ?></td><td class=\"td\"><?= "
                            "painel_percentual($acumulado, %2) ?></td></tr>")
                 .arg(escaped(QStringLiteral("$rotulo"), charset), total)
          << QStringLiteral("                <?php } ?>") << QStringLiteral("                </tbody>")
          << QStringLiteral("            </table>");
    return lines;
}

QStringList blockCard(const DashboardBlock &block, const QString &charset)
{
    QStringList lines = DashboardPageText::chartCardOpening(block);
    // A failed query shows only the error alert. Otherwise a list gets the ranked table, and a
    // chart gets its canvas plus the empty note when the query returned no rows.
    lines << QStringLiteral("            <?php if ($erro%1) { ?>").arg(block.name)
          << QStringLiteral("            <div class=\"alert alert-danger painel-erro\" role=\"alert\">%1</div>")
                 .arg(CodeText::html(DashboardPageText::blockErrorText))
          << QStringLiteral("            <?php } else { ?>");
    if (block.isList()) {
        lines << rankedList(block, charset);
    } else {
        lines << DashboardPageText::chartCanvas(block)
              << QStringLiteral("            <?php if (count(%1) === 0) { ?><p class=\"text-muted painel-vazio\">%2</p><?php } ?>")
                     .arg(variable(block, block.labelColumn), CodeText::html(DashboardPageText::emptyText));
    }
    lines << QStringLiteral("            <?php } ?>") << QStringLiteral("        </div>");
    return lines;
}

} // namespace

QString DashboardPHP::text(const PageSnapshot &page, const QString &versionText)
{
    const QList<DashboardBlock> blocks = DashboardBlocks::of(page);
    const QString title = page.page.trimmed(QStringLiteral("TITULO"));
    const QString charset = page.charset();
    // The menu is left out only when SEMMENU is "S". utf8 decides whether painel_json converts
    // strings first.
    const bool withMenu = !page.page.is(QStringLiteral("SEMMENU"), QStringLiteral("S"));
    const bool utf8 = PhpPageText::phpCharset(charset).compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0;

    TextLines lines;
    // $acesso is set before rotina.php is included, and $rowAcessoVer is tested only after it.
    // Anyone without 'S' is refused before any query runs.
    lines << PhpPageText::sessionGuard() << QStringLiteral("<?php")
          << PhpPageText::include(QStringLiteral("/conexao.php"))
          << PhpPageText::include(QStringLiteral("/funcoes.php"))
          << QStringLiteral("$acesso = %1;").arg(php(page.page.text(QStringLiteral("CONTROLEACESSO"))))
          << PhpPageText::include(QStringLiteral("/rotina.php"))
          << QStringLiteral("// Só quem pode ver os registros da rotina vê o painel.")
          << QStringLiteral("if ($rowAcessoVer !== 'S') {")
          << QStringLiteral("    kit_acesso_negado(false, %1);").arg(php(DashboardPageText::refusedText))
          << QStringLiteral("}") << helperFunctions(utf8) << periodCode();
    // All block data is fetched here, before any HTML, so a block's error flag and arrays exist
    // when its card and chart are written.
    for (const DashboardBlock &block : blocks)
        lines << blockData(block);
    lines << QStringLiteral("?>") << QStringLiteral("<!DOCTYPE html>") << QStringLiteral("<html lang=\"pt-BR\">")
          << QStringLiteral("<head>") << DashboardPageText::head(charset, title) << QStringLiteral("</head>")
          << QStringLiteral("<body>");
    // The menu first: its style sheet must open the body.
    if (withMenu)
        lines << QStringLiteral("<?php ") + PhpPageFrame::topMenuInclude() + QStringLiteral(" ?>")
              << QStringLiteral("<br><br>");
    lines << DashboardPageText::loadingOverlay();
    // The date fields, period and range text are written back escaped, so the filter shows what
    // was used, including today after a bad date.
    lines << QStringLiteral("<main class=\"dashboard\">") << DashboardPageText::header(title)
          << QStringLiteral("    <?php if ($erroDatas !== '') { ?><div class=\"alert alert-warning\" role=\"alert\">%1</div><?php } ?>")
                 .arg(escaped(QStringLiteral("$erroDatas"), charset))
          << DashboardPageText::filterPanel(escaped(QStringLiteral("$dataInicio->format('d/m/Y')"), charset),
                                            escaped(QStringLiteral("$dataFim->format('d/m/Y')"), charset),
                                            escaped(QStringLiteral("$periodo"), charset),
                                            escaped(QStringLiteral("$sqlDataTexto"), charset));
    lines << DashboardPageText::sections(
        blocks, [&charset](const DashboardBlock &block) { return blockCard(block, charset); });
    lines << DashboardPageText::footer(QStringLiteral("<?= date('d/m/Y H:i:s') ?>"))
          << QStringLiteral("</main>") << DashboardPageText::scripts();
    // A block whose query failed gets no chart call, since its card already shows the error.
    lines << DashboardPageText::chartsScript(blocks, [](const DashboardBlock &block) {
        return QStringList{
            QStringLiteral("<?php if (!$erro%1) { ?>").arg(block.name),
            DashboardPageText::chartCall(block, QStringLiteral("<?= %1_js ?>").arg(variable(block, block.labelColumn)),
                                         QStringLiteral("<?= %1_js ?>").arg(variable(block, block.valueColumn))),
            QStringLiteral("<?php } ?>")};
    });
    lines << QStringLiteral("<?php ") + PhpPageText::include(QStringLiteral("/rodape.php")) + QStringLiteral(" ?>")
          << QStringLiteral("</body>") << QStringLiteral("</html>") << PhpPageText::htmlSignature(versionText);
    return lines.text();
}

void writeDashboard(GenerationContext &context, const PageSnapshot &page, const QString &text,
                    const QString &extension)
{
    // The text is shown under "Saida" before it is written, so it appears even if the write fails.
    // Page file "Vendas" gives extensao/vendas_dashboard.php, written without a byte order mark.
    context.surface.showText(QStringLiteral("Saida"), text);
    OutputTree tree = context.tree();
    tree.ensureFolder(QStringLiteral("extensao"));
    tree.write(tree.bootstrapFile(QStringLiteral("extensao/") + page.fileName().toLower() +
                                      QStringLiteral("_dashboard.") + extension,
                                  text, OutputTree::ByteOrderMark::Without),
               DashboardPHP::failureMessage);
}

void GeraDashboardPHP(GenerationContext &context)
{
    // The snapshot is taken once and used for both the text and the file name.
    const PageSnapshot page = context.page();
    writeDashboard(context, page, DashboardPHP::text(page, context.dados.session().versionText),
                   QStringLiteral("php"));
}
