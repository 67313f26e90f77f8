/*
 * Generates a classic ASP dashboard page from the page's dashboard blocks. The server part refuses
 * users without the read right, defines VBScript helpers, and turns the period filter into
 * dataInicio and dataFim. It then runs each block's query into that block's own label and value
 * arrays and error flag. The HTML part renders one card per block, either a ranked table or a
 * chart canvas, plus a script that passes each chart its arrays as JSON unless the block failed.
 * The names labels, values and failed build these per-block variables, so the data code and the
 * markup must both use them.
 */
#include "generation/DashboardASP.h"

#include "generation/AspPageText.h"
#include "generation/CodeText.h"
#include "generation/DashboardBlocks.h"
#include "generation/DashboardPHP.h"
#include "generation/DashboardPageText.h"
#include "generation/GenerationContext.h"
#include "generation/PageSnapshot.h"
#include "generation/TextLines.h"

namespace {

// Every repository text placed in VBScript code goes through AspPageText::literal via this short
// name.
QString vb(const QString &text)
{
    return AspPageText::literal(text);
}

// Values shown in the markup pass through KitH at run time; escaped("periodo") yields <%=
// KitH(periodo) %>.
QString escaped(const QString &expression)
{
    return QStringLiteral("<%= KitH(") + expression + QStringLiteral(") %>");
}

// PainelData returns the default for an empty text and raises vbObjectError + 1 for a text
// KitPartesDataHora cannot split or one that has a time part. PainelNumero rounds and replaces the
// separator KitSeparadorDecimal returns with a comma for display. PainelJsonNumeros replaces it
// with a dot so the JSON parses. PainelPercentual gives "0%" when the total is not positive; 25 of
// 200 gives PainelNumero(12.5, 1) and "12,5%".
QStringList helperFunctions()
{
    // PainelAcrescenta grows an array by one with ReDim Preserve. An Array() starts with UBound
    // -1, so the first value lands at index 0. PainelSoma and the JSON loops run 0 To -1 on an
    // empty array, giving 0 or "[]".
    return {
        QStringLiteral("' Uma data dd/mm/aaaa (ou aaaa-mm-dd) do pedido; vazia vale o padrão; outra coisa é erro."),
        QStringLiteral("Function PainelData(texto, padrao)"),
        QStringLiteral("    Dim t, d, h, partes"),
        QStringLiteral("    t = Trim(texto & \"\")"),
        QStringLiteral("    If t = \"\" Then"),
        QStringLiteral("        PainelData = padrao"),
        QStringLiteral("        Exit Function"),
        QStringLiteral("    End If"),
        QStringLiteral("    If Not KitPartesDataHora(t, d, h) Then d = \"\""),
        QStringLiteral("    If d = \"\" Or h <> \"\" Then Err.Raise vbObjectError + 1, \"painel\", \"data inválida (\" & t & \")\""),
        QStringLiteral("    partes = Split(d, \"-\")"),
        QStringLiteral("    PainelData = DateSerial(CInt(partes(0)), CInt(partes(1)), CInt(partes(2)))"),
        QStringLiteral("End Function"),
        QStringLiteral("Function PainelDataBR(d)"),
        QStringLiteral("    PainelDataBR = Right(\"0\" & Day(d), 2) & \"/\" & Right(\"0\" & Month(d), 2) & \"/\" & Year(d)"),
        QStringLiteral("End Function"),
        QStringLiteral("Function PainelValor(v)"),
        QStringLiteral("    If IsNull(v) Or IsEmpty(v) Then PainelValor = 0 Else PainelValor = CDbl(v)"),
        QStringLiteral("End Function"),
        QStringLiteral("Function PainelNumero(valor, casas)"),
        QStringLiteral("    PainelNumero = Replace(CStr(Round(CDbl(valor), casas)), KitSeparadorDecimal(), \",\")"),
        QStringLiteral("End Function"),
        QStringLiteral("Function PainelPercentual(parte, total)"),
        QStringLiteral("    If total > 0 Then PainelPercentual = PainelNumero(parte * 100 / total, 1) & \"%\" Else PainelPercentual = \"0%\""),
        QStringLiteral("End Function"),
        QStringLiteral("Sub PainelAcrescenta(lista, valor)"),
        QStringLiteral("    ReDim Preserve lista(UBound(lista) + 1)"),
        QStringLiteral("    lista(UBound(lista)) = valor"),
        QStringLiteral("End Sub"),
        QStringLiteral("' Textos e números como listas JSON para os gráficos."),
        QStringLiteral("Function PainelJsonTextos(lista)"),
        QStringLiteral("    Dim i, saida"),
        QStringLiteral("    saida = \"\""),
        QStringLiteral("    For i = 0 To UBound(lista)"),
        QStringLiteral("        If i > 0 Then saida = saida & \",\""),
        QStringLiteral("        saida = saida & JsonTexto(lista(i))"),
        QStringLiteral("    Next"),
        QStringLiteral("    PainelJsonTextos = \"[\" & saida & \"]\""),
        QStringLiteral("End Function"),
        QStringLiteral("Function PainelJsonNumeros(lista)"),
        QStringLiteral("    Dim i, saida"),
        QStringLiteral("    saida = \"\""),
        QStringLiteral("    For i = 0 To UBound(lista)"),
        QStringLiteral("        If i > 0 Then saida = saida & \",\""),
        QStringLiteral("        saida = saida & Replace(CStr(CDbl(lista(i))), KitSeparadorDecimal(), \".\")"),
        QStringLiteral("    Next"),
        QStringLiteral("    PainelJsonNumeros = \"[\" & saida & \"]\""),
        QStringLiteral("End Function"),
        QStringLiteral("Function PainelSoma(lista)"),
        QStringLiteral("    Dim i, total"),
        QStringLiteral("    total = 0"),
        QStringLiteral("    For i = 0 To UBound(lista)"),
        QStringLiteral("        total = total + lista(i)"),
        QStringLiteral("    Next"),
        QStringLiteral("    PainelSoma = total"),
        QStringLiteral("End Function"),
    };
}

// Both dates are parsed under On Error Resume Next, and dataFim only when dataInicio succeeded.
// Any failure records erroDatas, resets both dates to today and clears periodo. A preset then
// overrides the dates: "7d" runs from seven days before today to today, and "ano" from January 1
// of the current year. Any other value clears periodo, and the label shows the given range.
QStringList periodCode()
{
    return {
        QStringLiteral("Dim hoje, periodo, erroDatas, dataInicio, dataFim, sqlDataTexto"),
        QStringLiteral("hoje = Date()"),
        QStringLiteral("periodo = Request.QueryString(\"periodo\") & \"\""),
        QStringLiteral("erroDatas = \"\""),
        QStringLiteral("On Error Resume Next"),
        QStringLiteral("dataInicio = PainelData(Request.QueryString(\"data_inicio\"), hoje)"),
        QStringLiteral("If Err.Number = 0 Then dataFim = PainelData(Request.QueryString(\"data_fim\"), hoje)"),
        QStringLiteral("If Err.Number <> 0 Then"),
        QStringLiteral("    erroDatas = \"Erro ao processar datas: \" & Err.Description"),
        QStringLiteral("    dataInicio = hoje"),
        QStringLiteral("    dataFim = hoje"),
        QStringLiteral("    periodo = \"\""),
        QStringLiteral("End If"),
        QStringLiteral("Err.Clear"),
        QStringLiteral("On Error GoTo 0"),
        QStringLiteral("Select Case periodo"),
        QStringLiteral("    Case \"7d\""),
        QStringLiteral("        dataInicio = DateAdd(\"d\", -7, hoje)"),
        QStringLiteral("        dataFim = hoje"),
        QStringLiteral("        sqlDataTexto = \"últimos 7 dias\""),
        QStringLiteral("    Case \"30d\""),
        QStringLiteral("        dataInicio = DateAdd(\"d\", -30, hoje)"),
        QStringLiteral("        dataFim = hoje"),
        QStringLiteral("        sqlDataTexto = \"últimos 30 dias\""),
        QStringLiteral("    Case \"90d\""),
        QStringLiteral("        dataInicio = DateAdd(\"d\", -90, hoje)"),
        QStringLiteral("        dataFim = hoje"),
        QStringLiteral("        sqlDataTexto = \"últimos 90 dias\""),
        QStringLiteral("    Case \"ano\""),
        QStringLiteral("        dataInicio = DateSerial(Year(hoje), 1, 1)"),
        QStringLiteral("        dataFim = hoje"),
        QStringLiteral("        sqlDataTexto = \"este ano\""),
        QStringLiteral("    Case Else"),
        QStringLiteral("        periodo = \"\""),
        QStringLiteral("        sqlDataTexto = \"de \" & PainelDataBR(dataInicio) & \" até \" & PainelDataBR(dataFim)"),
        QStringLiteral("End Select"),
    };
}

// Block "Vendas" gets rotulosVendas, valoresVendas and erroVendas; the data code, the cards and
// the chart script all find its variables through these three names.
QString labels(const DashboardBlock &block)
{
    return QStringLiteral("rotulos") + block.name;
}
QString values(const DashboardBlock &block)
{
    return QStringLiteral("valores") + block.name;
}
QString failed(const DashboardBlock &block)
{
    return QStringLiteral("erro") + block.name;
}

// Each :DATA_INICIO marker passes dataInicio and any other marker passes dataFim, in marker order.
// Markers :DATA_INICIO, :DATA_FIM, :DATA_INICIO give Array(dataInicio, dataFim, dataInicio).
QStringList blockData(const DashboardBlock &block)
{
    QStringList parameters;
    for (const QString &marker : block.periodParameters)
        parameters << (marker == QLatin1String(":DATA_INICIO") ? QStringLiteral("dataInicio")
                                                                 : QStringLiteral("dataFim"));
    // The read loop stops at EOF or at the first error. An error from Execute or from any read
    // sets the block's flag. Null values count as 0 through PainelValor, and labels become text by
    // concatenation. Err.Clear and On Error GoTo 0 keep one block's error from reaching the next
    // block.
    return {
        QStringLiteral("' --- %1 - %2 ---").arg(block.number).arg(DashboardPageText::commentText(block.title)),
        QStringLiteral("Dim %1, %2, %3").arg(labels(block), values(block), failed(block)),
        QStringLiteral("%1 = Array()").arg(labels(block)),
        QStringLiteral("%1 = Array()").arg(values(block)),
        QStringLiteral("%1 = False").arg(failed(block)),
        QStringLiteral("painelSql = %1").arg(vb(block.positionalQuery())),
        QStringLiteral("On Error Resume Next"),
        QStringLiteral("Set painelRs = KitComando(painelSql, Array(%1)).Execute").arg(parameters.join(QStringLiteral(", "))),
        QStringLiteral("Do Until Err.Number <> 0"),
        QStringLiteral("    If painelRs.EOF Then Exit Do"),
        QStringLiteral("    PainelAcrescenta %1, painelRs(%2).Value & \"\"").arg(labels(block), vb(block.labelColumn)),
        QStringLiteral("    PainelAcrescenta %1, PainelValor(painelRs(%2).Value)").arg(values(block), vb(block.valueColumn)),
        QStringLiteral("    painelRs.MoveNext"),
        QStringLiteral("Loop"),
        QStringLiteral("If Err.Number <> 0 Then %1 = True").arg(failed(block)),
        QStringLiteral("painelRs.Close"),
        QStringLiteral("Set painelRs = Nothing"),
        QStringLiteral("Err.Clear"),
        QStringLiteral("On Error GoTo 0"),
    };
}

// Shows the item count and the value sum, then one row per item with rank, label, value, its share
// and the running share. Values 50, 30 and 20 give shares 50%, 30% and 20% and running shares 50%,
// 80% and 100%.
QStringList rankedList(const DashboardBlock &block)
{
    // The total variable is declared in text() only for list blocks and is assigned here in the
    // markup, before the rows use it.
    const QString total = QStringLiteral("total") + block.name;
    QStringList lines{
        QStringLiteral("            <% ") + total + QStringLiteral(" = PainelSoma(") + values(block) + QStringLiteral(") %>"),
        QStringLiteral("            <h3 class=\"h6\">Mais Frequentes</h3>"),
        QStringLiteral("            <div class=\"metricas\">"),
        QStringLiteral("                <div class=\"metrica\">Itens<strong><%= UBound(%1) + 1 %></strong></div>").arg(labels(block)),
        QStringLiteral("                <div class=\"metrica\">Total<strong><%= PainelNumero(%1, 2) %></strong></div>").arg(total),
        QStringLiteral("            </div>"),
    };
    lines << DashboardPageText::rankedListHead(block) << QStringLiteral("                <tbody>")
          << QStringLiteral("                <% painelAcumulado = 0")
          << QStringLiteral("                For painelI = 0 To UBound(%1)").arg(labels(block))
          << QStringLiteral("                    painelAcumulado = painelAcumulado + %1(painelI) %>").arg(values(block))
          << QStringLiteral("                <tr><td class=\"td\"><%= painelI + 1 %></td><td class=\"td\">%1</td><td "
                            "class=\"td\"><%= PainelNumero(%2(painelI), 2) %></td><td class=\"td\"><%= "
                            "PainelPercentual(%2(painelI), %3) %></td><td class=\"td\"><%= "
                            "PainelPercentual(painelAcumulado, %3) %></td></tr>")
                 .arg(escaped(labels(block) + QStringLiteral("(painelI)")), values(block), total)
          << QStringLiteral("                <% Next %>") << QStringLiteral("                </tbody>")
          << QStringLiteral("            </table>");
    return lines;
}

// A failed block shows the error alert in place of its contents. A chart block with no rows still
// draws its canvas and adds the empty text below it.
QStringList blockCard(const DashboardBlock &block)
{
    QStringList lines = DashboardPageText::chartCardOpening(block);
    lines << QStringLiteral("            <% If %1 Then %>").arg(failed(block))
          << QStringLiteral("            <div class=\"alert alert-danger painel-erro\" role=\"alert\">%1</div>")
                 .arg(CodeText::html(DashboardPageText::blockErrorText))
          << QStringLiteral("            <% Else %>");
    if (block.isList())
        lines << rankedList(block);
    else
        lines << DashboardPageText::chartCanvas(block)
              << QStringLiteral("            <% If UBound(%1) < 0 Then %><p class=\"text-muted painel-vazio\">%2</p><% End If %>")
                     .arg(labels(block), CodeText::html(DashboardPageText::emptyText));
    lines << QStringLiteral("            <% End If %>") << QStringLiteral("        </div>");
    return lines;
}

} // namespace

QString DashboardASP::text(const PageSnapshot &page)
{
    const QList<DashboardBlock> blocks = DashboardBlocks::of(page);
    const QString title = page.page.trimmed(QStringLiteral("TITULO"));
    const QString charset = page.charset();
    // The menu is included unless SEMMENU is "S".
    const bool withMenu = !page.page.is(QStringLiteral("SEMMENU"), QStringLiteral("S"));
    const QString system = page.system.trimmed(QStringLiteral("INDICE"));

    TextLines lines;
    // acesso is set before /rotina.asp is included, and rowAcessoVer is then tested. Any value but
    // "S" ends the response with a 403 and a standalone refusal page. The refusal page declares
    // UTF-8 when the page has no charset.
    lines << AspPageText::sessionGuard() << AspPageText::include(QStringLiteral("/conexao.asp"))
          << AspPageText::include(QStringLiteral("/funcoes.asp")) << QStringLiteral("<%")
          << QStringLiteral("Dim acesso")
          << QStringLiteral("acesso = %1").arg(vb(page.page.text(QStringLiteral("CONTROLEACESSO"))))
          << QStringLiteral("%>") << AspPageText::include(QStringLiteral("/rotina.asp")) << QStringLiteral("<%")
          << QStringLiteral("' Só quem pode ver os registros da rotina vê o painel.")
          << QStringLiteral("If rowAcessoVer <> \"S\" Then")
          << QStringLiteral("    Response.Status = \"403 Forbidden\"")
          << QStringLiteral("    Response.Write \"<!DOCTYPE html><html lang=\"\"pt-BR\"\"><head><meta charset=\"\"%1\"\"><title>Acesso negado</title>"
                            "<link rel=\"\"stylesheet\"\" href=\"\"/bootstrap-5.1.3-dist/css/bootstrap.min.css\"\"></head>"
                            "<body class=\"\"container py-4\"\"><div class=\"\"alert alert-danger\"\" role=\"\"alert\"\">%2</div>"
                            "<a class=\"\"btn btn-secondary\"\" href=\"\"/principal.asp\"\">Voltar ao início</a></body></html>\"")
                 .arg(CodeText::html(charset.isEmpty() ? QStringLiteral("UTF-8") : charset),
                      CodeText::html(DashboardPageText::refusedText))
          << QStringLiteral("    Response.End") << QStringLiteral("End If") << AspPageText::helperFunctions()
          << helperFunctions() << periodCode() << QStringLiteral("Dim painelSql, painelRs, painelI, painelAcumulado");
    // Every block query runs before any HTML is written, so the markup only reads the filled
    // arrays and flags.
    for (const DashboardBlock &block : blocks)
        lines << blockData(block);
    // The total variables are declared only for list blocks, since only rankedList assigns them.
    for (const DashboardBlock &block : blocks)
        if (block.isList())
            lines << QStringLiteral("Dim total") + block.name;
    lines << QStringLiteral("%>") << QStringLiteral("<!DOCTYPE html>") << QStringLiteral("<html lang=\"pt-BR\">")
          << QStringLiteral("<head>") << DashboardPageText::head(charset, title) << QStringLiteral("</head>")
          << QStringLiteral("<body>");
    // The menu first: its style sheet must open the body.
    if (withMenu)
        lines << AspPageText::include(QStringLiteral("/menu") + system + QStringLiteral(".asp"))
              << QStringLiteral("<br><br>");
    lines << DashboardPageText::loadingOverlay();
    // The filter panel is given the current range, the preset and the range label, each escaped
    // through KitH.
    lines << QStringLiteral("<main class=\"dashboard\">") << DashboardPageText::header(title)
          << QStringLiteral("    <% If erroDatas <> \"\" Then %><div class=\"alert alert-warning\" role=\"alert\">%1</div><% End If %>")
                 .arg(escaped(QStringLiteral("erroDatas")))
          << DashboardPageText::filterPanel(escaped(QStringLiteral("PainelDataBR(dataInicio)")),
                                            escaped(QStringLiteral("PainelDataBR(dataFim)")),
                                            escaped(QStringLiteral("periodo")),
                                            escaped(QStringLiteral("sqlDataTexto")));
    lines << DashboardPageText::sections(blocks, blockCard);
    lines << DashboardPageText::footer(QStringLiteral("<%= PainelDataBR(Now()) & \" \" & FormatDateTime(Now(), 4) %>"))
          << QStringLiteral("</main>") << DashboardPageText::scripts();
    // The chart call of a failed block sits inside an If Not on its flag, so no chart is drawn
    // from a failed query.
    lines << DashboardPageText::chartsScript(blocks, [](const DashboardBlock &block) {
        return QStringList{QStringLiteral("<% If Not %1 Then %>").arg(failed(block)),
                           DashboardPageText::chartCall(
                               block, QStringLiteral("<%= PainelJsonTextos(%1) %>").arg(labels(block)),
                               QStringLiteral("<%= PainelJsonNumeros(%1) %>").arg(values(block))),
                           QStringLiteral("<% End If %>")};
    });
    // The footer include and closing tags come after the chart script, so the charts are defined
    // before the page ends.
    lines << AspPageText::include(QStringLiteral("/rodape.asp")) << QStringLiteral("</body>")
          << QStringLiteral("</html>") << AspPageText::signature();
    return lines.text();
}

void GeraDashboardASP(GenerationContext &context)
{
    const PageSnapshot page = context.page();
    // The text is built first and then passed to writeDashboard with the "asp" extension.
    writeDashboard(context, page, DashboardASP::text(page), QStringLiteral("asp"));
}
