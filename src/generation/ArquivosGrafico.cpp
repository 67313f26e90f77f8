/*
 * Generates an ASP bar chart page. At run time the page connects to the project's database, runs
 * the first block's query, collects the first field as labels and the second as values into
 * arrays, and draws them with a VBScript BarChart sub as an HTML table of stretched images.
 * GeraArquivosGrafico prepares the grafico.jpg figure in the figuras folder that the page's
 * grafimagem names, shows the text under "Saida", and writes the page, using failureMessage when
 * the write fails.
 */
#include "generation/ArquivosGrafico.h"

#include "generation/AspPageText.h"
#include "generation/GenerationContext.h"
#include "generation/GenerationSurface.h"
#include "generation/PageSnapshot.h"
#include "generation/PreparaFigura.h"
#include "generation/TextLines.h"

// This is public so callers can recognise or show the same text that tree.write reports.
const QString ArquivosGrafico::failureMessage =
    QStringLiteral("Página de Gráfico não pode ser Criada! Arquivo pode estar protegido (Somente Leitura)");

namespace {

QString vb(const QString &text)
{
    return AspPageText::literal(text);
}

// The bar height is Int(value / largest * grafaltura): with a largest value of 50, a value of 20
// gives 120 pixels. The column width is Int(100 / (columns + 1)) percent, so 4 values give 20%.
// When no value is above 0, every height is 0 and no division happens.
QStringList barChartSub()
{
    return {
        QStringLiteral("' Desenha as barras numa tabela de graflargura pixels: o maior valor no alto,"),
        QStringLiteral("' uma coluna por valor, a linha do zero e os rótulos embaixo."),
        QStringLiteral("Sub BarChart(data, rotulos, titulo, eixos)"),
        QStringLiteral("    Dim maior, i, altura, largura, colunas"),
        QStringLiteral("    maior = 0"),
        QStringLiteral("    For i = 0 To UBound(data)"),
        QStringLiteral("        If data(i) > maior Then maior = data(i)"),
        QStringLiteral("    Next"),
        QStringLiteral("    colunas = UBound(data) + 1"),
        QStringLiteral("    largura = Int(100 / (colunas + 1))"),
        QStringLiteral("    Response.Write \"<table width=\"\"\" & graflargura & \"\"\" border=\"\"0\"\" cellspacing=\"\"2\"\" cellpadding=\"\"0\"\">\""),
        QStringLiteral("    Response.Write \"<tr><th colspan=\"\"\" & (colunas + 2) & \"\"\">\" & Server.HTMLEncode(titulo) & \"</th></tr>\""),
        QStringLiteral("    Response.Write \"<tr><td valign=\"\"top\"\" align=\"\"right\"\">\" & maior & \"</td>\""),
        QStringLiteral("    For i = 0 To UBound(data)"),
        QStringLiteral("        If maior > 0 Then altura = Int(data(i) / maior * grafaltura) Else altura = 0"),
        QStringLiteral("        Response.Write \"<td valign=\"\"bottom\"\" align=\"\"center\"\" width=\"\"\" & largura & \"%\"\">\" & data(i) & \"<br><img src=\"\"\" & grafimagem & \"\"\" height=\"\"\" & altura & \"\"\" width=\"\"80%\"\" alt=\"\"\" & data(i) & \"\"\"></td>\""),
        QStringLiteral("    Next"),
        QStringLiteral("    Response.Write \"<td></td></tr>\""),
        QStringLiteral("    Response.Write \"<tr><td align=\"\"right\"\">0</td><td colspan=\"\"\" & (colunas + 1) & \"\"\"><hr></td></tr>\""),
        QStringLiteral("    Response.Write \"<tr><td align=\"\"right\"\"><i>\" & Server.HTMLEncode(eixos) & \"</i></td>\""),
        QStringLiteral("    For i = 0 To UBound(rotulos)"),
        QStringLiteral("        Response.Write \"<td align=\"\"center\"\" valign=\"\"top\"\">\" & Server.HTMLEncode(rotulos(i)) & \"</td>\""),
        QStringLiteral("    Next"),
        QStringLiteral("    Response.Write \"<td></td></tr></table>\""),
        QStringLiteral("End Sub"),
    };
}

} // namespace

QString ArquivosGrafico::text(const PageSnapshot &page)
{
    const PageBlock *block = page.firstBlock();
    // Without a block the query is empty.
    const QString query = block ? block->row.text(QStringLiteral("STRINGSQL")).trimmed() : QString();
    // The label column is the block's first field and the value column its second. With fewer
    // fields these names are empty.
    const QString labelColumn =
        block && !block->fields.isEmpty() ? block->fields.at(0).trimmed(QStringLiteral("CAMPO")) : QString();
    const QString valueColumn =
        block && block->fields.size() > 1 ? block->fields.at(1).trimmed(QStringLiteral("CAMPO")) : QString();
    // The connection text is fixed into the page when it is generated, from the project row's
    // USUARIO, SENHA and BANCO. The password is taken untrimmed, while the other two are trimmed.
    const QString connection = QStringLiteral("DRIVER=Firebird/InterBase(r) driver; UID=") +
                               page.project.trimmed(QStringLiteral("USUARIO")) + QStringLiteral("; PWD=") +
                               page.project.text(QStringLiteral("SENHA")) + QStringLiteral("; DBNAME=") +
                               page.project.trimmed(QStringLiteral("BANCO")) + u';';

    TextLines lines;
    lines << QStringLiteral("<%@ LANGUAGE=\"VBSCRIPT\" %>") << QStringLiteral("<% Option Explicit %>")
          << QStringLiteral("<!--#include file=\"Common.asp\"-->")
          << QStringLiteral("<html>") << QStringLiteral("<head>")
          << QStringLiteral("<title>%1</title>").arg(page.page.trimmed(QStringLiteral("TITULO")).toHtmlEscaped())
          << QStringLiteral("</head>") << QStringLiteral("<body>")
          << QStringLiteral("<!--#include file=\"Header.html\"-->")
          << QStringLiteral("<%") << QStringLiteral("Const grafaltura = 300") << QStringLiteral("Const graflargura = 600")
          << QStringLiteral("Const grafimagem = \"figuras/grafico.jpg\"") << barChartSub()
          << QStringLiteral("Dim conexao, rs, numRegistros, VetorNomes, VetorQuantidade")
          << QStringLiteral("Set conexao = Server.CreateObject(\"ADODB.Connection\")")
          << QStringLiteral("conexao.Open %1").arg(vb(connection))
          << QStringLiteral("Set rs = conexao.Execute(%1)").arg(vb(query))
          << QStringLiteral("' Quantas linhas a consulta devolve agora, não quando a página foi gerada.")
          << QStringLiteral("numRegistros = 0") << QStringLiteral("VetorNomes = Array()")
          << QStringLiteral("VetorQuantidade = Array()") << QStringLiteral("Do While Not rs.EOF")
          << QStringLiteral("    ReDim Preserve VetorNomes(numRegistros)")
          << QStringLiteral("    ReDim Preserve VetorQuantidade(numRegistros)")
          << QStringLiteral("    VetorNomes(numRegistros) = rs(%1).Value & \"\"").arg(vb(labelColumn))
          << QStringLiteral("    If IsNull(rs(%1).Value) Then VetorQuantidade(numRegistros) = 0 Else "
                            "VetorQuantidade(numRegistros) = CDbl(rs(%1).Value)")
                 .arg(vb(valueColumn))
          << QStringLiteral("    numRegistros = numRegistros + 1") << QStringLiteral("    rs.MoveNext")
          << QStringLiteral("Loop") << QStringLiteral("rs.Close") << QStringLiteral("conexao.Close")
          << QStringLiteral("BarChart VetorQuantidade, VetorNomes, %1, \"Tipo\"")
                 .arg(vb(page.page.trimmed(QStringLiteral("TITULO"))))
          << QStringLiteral("%>")
          << QStringLiteral("<!--#include file=\"Footer.asp\"-->")
          << QStringLiteral("</body>") << QStringLiteral("</html>");
    return lines.text();
}

void GeraArquivosGrafico(GenerationContext &context)
{
    const PageSnapshot page = context.page();
    OutputTree tree = context.tree();
    // The figure is prepared before the page is written, so the image the bars use is in place
    // when the page is served.
    PreparaFigura(tree.root(), context.installationFolder, QStringLiteral("grafico.jpg"), QString(),
                  QStringLiteral("figuras"));
    const QString text = ArquivosGrafico::text(page);
    context.surface.showText(QStringLiteral("Saida"), text);
    // It is written with write and its message, unlike the report page's writeOrThrow.
    tree.write(tree.classicFile(page.fileName() + QStringLiteral(".asp"), text), ArquivosGrafico::failureMessage);
}
