/*
 * Generates the _serv.asp endpoint that feeds a page's listing grid with JSON. ServASP::text
 * builds the VBScript from the page's first block, the listing columns and a ListingQuery, and
 * GeraServASP writes it to a file or shows the refusal. The script checks the session and read
 * rights, and builds a WHERE condition with ? placeholders whose values collect in valores. It
 * fetches up to 20001 rows newest first and writes up to 20000 of them, each as an array of the
 * action buttons followed by one value per listing cell. A second query counts the rows left out.
 * The helpers return either VBScript expressions (valueCell, itemCell) or whole lines (flagLines,
 * actionLines, rangeFilterLines).
 */
#include "generation/ServASP.h"

#include "generation/AspPageText.h"
#include "generation/GeneratedSqlNames.h"
#include "generation/GenerationContext.h"
#include "generation/ListingColumns.h"
#include "generation/ListingQuery.h"
#include "generation/PageFileWriter.h"
#include "generation/PageSnapshot.h"
#include "generation/TextLines.h"
#include "platform/UserInteraction.h"
#include "repository/TDados.h"

const QString ServASP::failureMessage =
    QStringLiteral("Página _serv.asp não pode ser criada! O arquivo pode estar protegido (Somente Leitura).");

namespace {

QString vb(const QString &text)
{
    return AspPageText::literal(text);
}

QString name(const RepositoryRow &field)
{
    return field.trimmed(QStringLiteral("CAMPO"));
}

// Reads a recordset field by its upper-cased name, such as rs("NOME").
QString column(const QString &name)
{
    return QStringLiteral("rs(%1)").arg(vb(name.toUpper()));
}

// Appending "" turns a Null into empty text before HTMLEncode.
QString encoded(const QString &expression)
{
    return QStringLiteral("Server.HTMLEncode(%1 & \"\")").arg(expression);
}

// Picks the cell expression by kind first, then by name. Money and decimal kinds go through
// Dinheiro and Decimais. FOTO becomes an image tag, and the flag names return the per-row
// variables set by flagLines. Any other field is HTML-encoded only when its name is ID, INDICE,
// NOME or CODIGO, its kind is in formatted, or VISIVEL is S; otherwise the cell is empty text.
QString valueCell(const PageBlock &block, const QString &key, const RepositoryRow &field)
{
    const QString n = name(field);
    const QString upper = n.toUpper();
    const QString kind = ListingColumns::kind(field);
    const QString v = column(n);
    if (kind == QLatin1String("DINHEIRO"))
        return QStringLiteral("Dinheiro(%1)").arg(v);
    if (kind == QLatin1String("CO") || kind == QLatin1String("CH") || kind == QLatin1String("TOTAL"))
        return QStringLiteral("Decimais(%1)").arg(v);
    if (kind == QLatin1String("FOTO")) {
        // CAMPOCHAVE is passed as the image type, with BMP when it is blank.
        QString type = field.trimmed(QStringLiteral("CAMPOCHAVE"));
        if (type.isEmpty())
            type = QStringLiteral("BMP");
        // The tag is split into two literals so the row's key in chave can be spliced in,
        // URL-encoded, at run time.
        return vb(QStringLiteral(
                      "<img src='/imagens.asp?campo=%1&amp;tipo=%2&amp;tabela=%3&amp;chave=%4&amp;registro=")
                      .arg(n, type, block.name(), key)) +
               QStringLiteral(" & Server.URLEncode(chave) & ") +
               vb(QStringLiteral(
                   "' width='80' height='100' style='border-radius: 11%; object-fit: cover;' alt=''>"));
    }
    if (kind == QLatin1String("SEXO") || kind == QLatin1String("SEXO(M/F/A)"))
        return QStringLiteral("sexo");
    // Shows the encoded abbreviation, a line break, and then the state image that flagLines puts
    // in uf.
    if (upper == QLatin1String("UF") || upper == QLatin1String("UFCR"))
        return encoded(v) + QStringLiteral(" & \"<br>\" & uf");
    if (upper == QLatin1String("ATIVO") || upper == QLatin1String("A_ATIVO"))
        return QStringLiteral("ativo");
    // A field named INCLUIR, for example, returns the variable incluir.
    for (const char *flag : {"INCLUIR", "ALTERAR", "EXCLUIR", "ONLINE"})
        if (upper == QLatin1String(flag))
            return upper.toLower();
    if (upper == QLatin1String("LEITODISPONIVEL"))
        return QStringLiteral("LeitoDisponivel");
    // The PHP endpoint's formatted kinds are written as text here.
    static const QStringList formatted{
        QStringLiteral("DATA"),         QStringLiteral("HORA"),     QStringLiteral("INTEIRO"),
        QStringLiteral("TIMESTAMP"),    QStringLiteral("CNPJ"),     QStringLiteral("CPF"),
        QStringLiteral("CEP"),          QStringLiteral("TELEFONE"), QStringLiteral("CELULAR"),
        QStringLiteral("EMAIL"),        QStringLiteral("TEXTO"),    QStringLiteral("LISTA"),
        QStringLiteral("SELECTPICKER"), QStringLiteral("LISTAPAC"), QStringLiteral("LISTAPROC"),
        QStringLiteral("LISTAPROC2")};
    const bool shown = upper == QLatin1String("ID") || upper == QLatin1String("INDICE") ||
                       upper == QLatin1String("NOME") || upper == QLatin1String("CODIGO") ||
                       formatted.contains(kind) || field.is(QStringLiteral("VISIVEL"), QStringLiteral("S"));
    return shown ? encoded(v) : QStringLiteral("\"\"");
}

// Description items show the lookup's alias column when the query has a lookup for the field, and
// the field itself otherwise. Other items go to valueCell.
QString itemCell(const PageBlock &block, const ListingQuery &query, const QString &key,
                 const ListingColumns::Item &item)
{
    if (!item.description)
        return valueCell(block, key, item.field);
    const ListingQuery::Lookup *lookup = query.lookupOf(item.field);
    return encoded(column(lookup ? lookup->alias : name(item.field)));
}

// These functions are written once, before the row loop. Ligado is true only for the trimmed text
// S. Imagem maps that to the on or off image. Dinheiro and Decimais give empty text for Null and
// two decimals otherwise.
QStringList cellFunctions()
{
    return {
        QStringLiteral("Function Dinheiro(valor)"),
        QStringLiteral(
            "    If IsNull(valor) Then Dinheiro = \"\" Else Dinheiro = Server.HTMLEncode(\"R$ \" & "
            "FormatNumber(valor, 2))"),
        QStringLiteral("End Function"),
        QStringLiteral("Function Decimais(valor)"),
        QStringLiteral("    If IsNull(valor) Then Decimais = \"\" Else Decimais = FormatNumber(valor, 2)"),
        QStringLiteral("End Function"),
        QStringLiteral("Function Imagem(ligado)"),
        QStringLiteral(
            "    If ligado Then Imagem = \"<img src='/imagens/ativo_s.png' alt='S'>\" Else Imagem = "
            "\"<img src='/imagens/ativo_n.png' alt='N'>\""),
        QStringLiteral("End Function"),
        QStringLiteral("Function Ligado(valor)"),
        QStringLiteral("    Ligado = (Trim(valor & \"\") = \"S\")"),
        QStringLiteral("End Function"),
    };
}

// Writes the per-row assignments of the variables that valueCell returns. ATIVO is used over
// A_ATIVO when both are listed. Only the first listed of UF and UFCR, and only the first SEXO
// field, get lines, so any later such field shows that same image.
QStringList flagLines(const ListingColumns &columns)
{
    QStringList lines;
    QStringList names;
    for (const RepositoryRow &field : columns.listedFields())
        names << name(field).toUpper();
    if (names.contains(QStringLiteral("ATIVO")) || names.contains(QStringLiteral("A_ATIVO"))) {
        const QString a =
            names.contains(QStringLiteral("ATIVO")) ? QStringLiteral("ATIVO") : QStringLiteral("A_ATIVO");
        lines << QStringLiteral("    ativo = Imagem(Ligado(%1))").arg(column(a));
    }
    for (const char *flag : {"INCLUIR", "ALTERAR", "EXCLUIR", "ONLINE"})
        if (names.contains(QLatin1String(flag)))
            lines << QStringLiteral("    %1 = Imagem(Ligado(%2))")
                         .arg(QString::fromLatin1(flag).toLower(), column(QString::fromLatin1(flag)));
    for (const QString &uf : {QStringLiteral("UF"), QStringLiteral("UFCR")}) {
        if (!names.contains(uf))
            continue;
        // An empty abbreviation, or one that is neither numeric nor two characters long, gets the
        // off image; otherwise the abbreviation names the image file.
        lines
            << QStringLiteral("    siglaUf = %1 & \"\"").arg(column(uf))
            << QStringLiteral("    If siglaUf = \"\" Or Not IsNumeric(siglaUf) And Len(siglaUf) <> 2 Then")
            << QStringLiteral("        uf = \"<img src='/imagens/ativo_n.png' alt=''>\"")
            << QStringLiteral("    Else")
            << QStringLiteral(
                   "        uf = \"<img src='/imagens/uf/\" & Server.URLEncode(siglaUf) & \".png' width='35' "
                   "alt=''>\"")
            << QStringLiteral("    End If");
        break;
    }
    for (const RepositoryRow &field : columns.listedFields()) {
        const QString kind = ListingColumns::kind(field);
        if (kind != QLatin1String("SEXO") && kind != QLatin1String("SEXO(M/F/A)"))
            continue;
        lines << QStringLiteral("    Select Case Trim(%1 & \"\")").arg(column(name(field)))
              << QStringLiteral("        Case \"M\": sexo = \"<img src='/imagens/sexom2.png' alt='M'>\"")
              << QStringLiteral("        Case \"A\": sexo = \"<img src='/imagens/sexomf2.png' alt='A'>\"")
              << QStringLiteral("        Case Else: sexo = \"<img src='/imagens/sexof2.png' alt='F'>\"")
              << QStringLiteral("    End Select");
        break;
    }
    if (names.contains(QStringLiteral("LEITODISPONIVEL")))
        lines << QStringLiteral(
                     "    If Ligado(%1) Then LeitoDisponivel = \"<img src='/imagens/leito_livre.png' "
                     "alt='Livre'>\" "
                     "Else LeitoDisponivel = \"<img src='/imagens/leito_ocupado.png' alt='Ocupado'>\"")
                     .arg(column(QStringLiteral("LEITODISPONIVEL")));
    return lines;
}

// Builds the acoes HTML for a row. Edit is shown unless BOTAOEDICAO is N, falling back to a view
// button without the alter right. Delete is shown unless BOTAOEXCLUSAO is N. Execute and call are
// shown only when their flags are S. The audit button is added unconditionally.
QStringList actionLines(const PageBlock &block)
{
    const QString table = block.name();
    auto button = [](const QString &title, const QString &call, const QString &content) {
        // The literal is closed and reopened around chaveJs, which is the key passed through
        // JsonTexto and HTML-encoded, so it sits inside the onclick call.
        return QStringLiteral("\"<button type='button' class='botao' title='%1' onclick='%2(\" & chaveJs & "
                              "\")'>%3</button>\"")
            .arg(title, call, content);
    };
    auto image = [](const QString &file, const QString &alt) {
        return QStringLiteral("<img src='/imagens/%1' width='16' height='16' alt='%2'>").arg(file, alt);
    };
    QStringList lines{QStringLiteral("    acoes = \"<div class='btn-group'>\"")};
    if (!block.row.is(QStringLiteral("BOTAOEDICAO"), QStringLiteral("N")))
        lines << QStringLiteral("    If pode_alterar Then")
              << QStringLiteral("        acoes = acoes & ") +
                     button(QStringLiteral("Editar"), QStringLiteral("alterar"),
                            image(QStringLiteral("editar.png"), QStringLiteral("Editar")))
              << QStringLiteral("    ElseIf pode_visualizar Then")
              << QStringLiteral("        acoes = acoes & ") +
                     button(QStringLiteral("Visualizar"), QStringLiteral("visualizar"),
                            image(QStringLiteral("editar2.png"), QStringLiteral("Visualizar")))
              << QStringLiteral("    End If");
    if (!block.row.is(QStringLiteral("BOTAOEXCLUSAO"), QStringLiteral("N")))
        lines << QStringLiteral("    If pode_excluir Then acoes = acoes & ") +
                     button(QStringLiteral("Excluir"), QStringLiteral("Exclusao") + table,
                            image(QStringLiteral("lixeira.png"), QStringLiteral("Excluir")));
    if (block.row.is(QStringLiteral("BOTAOEXECUTAR"), QStringLiteral("S")))
        lines << QStringLiteral("    acoes = acoes & ") +
                     button(QStringLiteral("Executar"), QStringLiteral("Exec") + table,
                            QStringLiteral("<i class='bi bi-cart'></i>"));
    if (block.row.is(QStringLiteral("BOTAOCHAMAR"), QStringLiteral("S")))
        lines << QStringLiteral("    acoes = acoes & ") +
                     button(QStringLiteral("Chamar"), QStringLiteral("BtChamar") + table,
                            QStringLiteral("<i class='bi bi-megaphone'></i>"));
    lines << QStringLiteral("    acoes = acoes & ") +
                 button(QStringLiteral("Auditoria"), QStringLiteral("audit") + table, QStringLiteral("❓"))
          << QStringLiteral("    acoes = acoes & \"</div>\"");
    return lines;
}

QStringList rangeFilterLines(const PageBlock &block)
{
    QStringList lines;
    for (const RepositoryRow &field : ListingColumns::rangeFilterFields(block.fields)) {
        const QString kind = ListingColumns::kind(field);
        if (kind == QLatin1String("VIRTUAL") || kind == QLatin1String("INCLUDE"))
            continue;
        const bool date = field.is(QStringLiteral("PESQUISA"), QStringLiteral("D")) ||
                          kind == QLatin1String("DATA") || kind == QLatin1String("TIMESTAMP");
        for (const auto &bound : {qMakePair(QStringLiteral("_inicial"), QStringLiteral(">=")),
                                  qMakePair(QStringLiteral("_final"), QStringLiteral("<="))}) {
            lines << QStringLiteral("filtro = Left(Trim(Request.QueryString(%1) & \"\"), 250)")
                         .arg(vb(name(field).toLower() + bound.first));
            // A date comes dd/mm/aaaa (or aaaa-mm-dd), read without the server's locale.
            if (date)
                lines << QStringLiteral("filtro = KitDataPostada(filtro)");
            lines << (date ? QStringLiteral("If KitRegex(\"^\\d{4}-\\d{2}-\\d{2}$\", False).Test(filtro & \"\") Then")
                           : QStringLiteral("If filtro <> \"\" Then"))
                  << QStringLiteral("    condicao = condicao & %1")
                         .arg(vb(QStringLiteral(" AND A.%1 %2 ?").arg(name(field), bound.second)))
                  << QStringLiteral("    Acrescenta valores, filtro")
                  << QStringLiteral("End If");
        }
    }
    return lines;
}

} // namespace

// Returns empty text when the page has no block, or when query.check finds invalid SQL names. Only
// the second case sets refusal, and only when a pointer is given.
QString ServASP::text(const PageSnapshot &page, QString *refusal)
{
    const PageBlock *block = page.firstBlock();
    if (!block)
        return QString();
    const ListingColumns columns = ListingColumns::forPage(page);
    const QString key = block->keyOrId();
    const ListingQuery query(*block, columns, page.page.trimmed(QStringLiteral("TABELAPADRAO")), key);
    GeneratedSqlNames names;
    query.check(names);
    if (!names.valid()) {
        if (refusal)
            *refusal = names.message();
        return QString();
    }
    const QString base = query.baseCondition().trimmed();
    QString body = query.selectBody();
    // Each SQL part goes into a single-line VBScript literal, which cannot hold a line break.
    body.replace(u'\n', u' ');
    QString from = query.fromClause();
    from.replace(u'\n', u' ');
    // The leading space is added only when there is a tail, so nothing is added otherwise.
    const QString groupTail = query.groupTail().isEmpty() ? QString() : u' ' + query.groupTail();

    TextLines lines;
    // draw is the only request value echoed back: a numeric value under 10 characters becomes its
    // absolute integer, and anything else becomes 1. The base condition is wrapped in parentheses,
    // or is (1=1) when empty, so every later " AND ..." stays valid. Session user 1 has every
    // right.
    lines
        << AspPageText::sessionGuard() << AspPageText::include(QStringLiteral("/conexao.asp"))
        << AspPageText::include(QStringLiteral("/funcoes.asp")) << QStringLiteral("<%")
        << QStringLiteral("Dim acesso")
        << QStringLiteral("acesso = %1").arg(vb(page.page.text(QStringLiteral("CONTROLEACESSO"))))
        << QStringLiteral("%>") << AspPageText::include(QStringLiteral("/rotina.asp")) << QStringLiteral("<%")
        << QStringLiteral("Dim kitRespostaJson") << AspPageText::readRightsGate(true)
        << QStringLiteral("Response.ContentType = \"application/json\"") << AspPageText::helperFunctions()
        << cellFunctions()
        << QStringLiteral(
               "Dim draw, condicao, valores, filtro, sql, rs, linhas, omitidos, primeira, chave, chaveJs, acoes")
        << QStringLiteral("Dim ativo, incluir, alterar, excluir, online, sexo, uf, siglaUf, LeitoDisponivel")
        << QStringLiteral("Dim pode_alterar, pode_excluir, pode_visualizar")
        << QStringLiteral("pode_alterar = (Session(\"USUARIO\") & \"\" = \"1\" Or rowAcessoAlterar = \"S\")")
        << QStringLiteral("pode_excluir = (Session(\"USUARIO\") & \"\" = \"1\" Or rowAcessoExcluir = \"S\")")
        << QStringLiteral("pode_visualizar = (Session(\"USUARIO\") & \"\" = \"1\" Or rowAcessoVer = \"S\")")
        << QStringLiteral("' Só o número do pedido vem da requisição; o navegador pagina e pesquisa.")
        << QStringLiteral("draw = Request.QueryString(\"draw\") & \"\"")
        << QStringLiteral("If IsNumeric(draw) And Len(draw) < 10 Then draw = Abs(CLng(draw)) Else draw = 1")
        << QStringLiteral("condicao = %1")
               .arg(vb(base.isEmpty() ? QStringLiteral("(1=1)") : u'(' + base + u')'))
        << QStringLiteral("valores = Array()");
    // MULTIEMPRESA restricts the rows to the session's CNPJ through a placeholder.
    if (block->row.is(QStringLiteral("MULTIEMPRESA"), QStringLiteral("S")))
        lines << QStringLiteral("' A empresa da sessão (IDEMPRESA e CNPJ do acesso).")
              << QStringLiteral("condicao = condicao & \" AND (A.EMPRESACNPJ = ?)\"")
              << QStringLiteral("Acrescenta valores, Session(\"CNPJ\") & \"\"");
    // SEMMENU pages restrict the rows to the session's patient; a non-numeric session value binds
    // 0.
    if (page.page.is(QStringLiteral("SEMMENU"), QStringLiteral("S")))
        lines << QStringLiteral("condicao = condicao & \" AND (A.ATENDIMENTO = ?)\"")
              << QStringLiteral("If IsNumeric(Session(\"CLPPACIENTE\")) Then Acrescenta valores, "
                                "CLng(Session(\"CLPPACIENTE\")) "
                                "Else Acrescenta valores, 0");
    // Fetching 20001 rows, one more than are written, lets the loop end with rs not at EOF when
    // more rows exist. A failed query answers 500 with a JSON error, and every row after the first
    // is preceded by a comma.
    lines << rangeFilterLines(*block)
          << QStringLiteral("' O navegador recebe os 20.000 registros mais recentes; um a mais diz se ficaram outros.")
          << QStringLiteral("sql = \"SELECT FIRST 20001 \" & %1 & \" WHERE \" & condicao & %2 & %3")
                 .arg(vb(body), vb(groupTail), vb(QStringLiteral(" ORDER BY A.") + key + QStringLiteral(" DESC")))
          << QStringLiteral("On Error Resume Next")
          << QStringLiteral("Set rs = Comando(sql, valores).Execute")
          << QStringLiteral("If Err.Number <> 0 Then")
          << QStringLiteral("    Response.Status = \"500 Internal Server Error\"")
          << QStringLiteral("    Response.Write \"{\"\"error\"\":\" & JsonTexto(\"Erro no banco de dados: \" "
                            "& Err.Description) & "
                            "\"}\"")
          << QStringLiteral("    Response.End") << QStringLiteral("End If")
          << QStringLiteral("On Error GoTo 0")
          << QStringLiteral("Response.Write \"{\"\"draw\"\":\" & draw & \",\"\"data\"\":[\"")
          << QStringLiteral("linhas = 0") << QStringLiteral("Do While Not rs.EOF And linhas < 20000")
          << QStringLiteral("    chave = %1 & \"\"").arg(column(key))
          << QStringLiteral("    chaveJs = Server.HTMLEncode(JsonTexto(chave))") << flagLines(columns)
          << actionLines(*block);
    // Each listed field's CODIGO_BACKEND text goes into the row loop as written, after the flags
    // and actions and before the cells.
    for (const RepositoryRow &field : columns.listedFields())
        if (!field.trimmed(QStringLiteral("CODIGO_BACKEND")).isEmpty())
            lines.addText(field.text(QStringLiteral("CODIGO_BACKEND")));
    lines << QStringLiteral("    If linhas > 0 Then Response.Write \",\"")
          << QStringLiteral("    Response.Write \"[\" & JsonTexto(acoes)");
    // A cell with several items joins them with |, after replacing any | inside a part with
    // &#124;. For example, items X and Y give X|Y, which can be split apart again.
    for (const ListingColumns::Cell &cell : columns.cells()) {
        QStringList parts;
        for (const ListingColumns::Item &item : cell.items) {
            const QString part = itemCell(*block, query, key, item);
            parts << (cell.items.size() > 1 ? QStringLiteral("Replace(%1, \"|\", \"&#124;\")").arg(part)
                                            : part);
        }
        lines << QStringLiteral("    Response.Write \",\" & JsonTexto(%1)")
                     .arg(parts.join(QStringLiteral(" & \"|\" & ")));
    }
    // With rows left over, the count reuses condicao and valores over the FROM clause and group
    // tail. For example, 25000 matching rows give 20000 written, omitidos 5000, and recordsTotal
    // 25000.
    lines << QStringLiteral("    Response.Write \"]\"") << QStringLiteral("    linhas = linhas + 1")
          << QStringLiteral("    rs.MoveNext") << QStringLiteral("Loop")
          << QStringLiteral("' Ficaram registros de fora: quantos, para a grade dizer.")
          << QStringLiteral("omitidos = 0") << QStringLiteral("If Not rs.EOF Then")
          << QStringLiteral("    rs.Close")
          << QStringLiteral("    Set rs = Comando(\"SELECT COUNT(*) FROM (SELECT 1 AS UM \" & %1 & \" WHERE \" & "
                            "condicao & %2 & \")\", valores).Execute")
                 .arg(vb(from), vb(groupTail))
          << QStringLiteral("    omitidos = CLng(rs(0)) - linhas") << QStringLiteral("End If")
          << QStringLiteral("rs.Close")
          << QStringLiteral("Response.Write \"],\"\"recordsTotal\"\":\" & (linhas + omitidos) & "
                            "\",\"\"recordsFiltered\"\":\" & (linhas + omitidos) & \",\"\"registrosOmitidos\"\":\" & "
                            "omitidos & \"}\"")
          << QStringLiteral("' Gerado por Palomir v 1.0.0.51") << QStringLiteral("%>");
    return lines.text();
}

// A refusal is shown as an error and nothing is written, and empty text writes nothing. Otherwise
// the file is the page's lower-cased file name followed by _serv.asp.
void GeraServASP(GenerationContext &context)
{
    const PageSnapshot page = context.page();
    QString refusal;
    const QString text = ServASP::text(page, &refusal);
    if (!refusal.isEmpty()) {
        context.dados.interaction().showMessage(refusal, UserInteraction::MessageKind::Error);
        return;
    }
    if (text.isEmpty())
        return;
    PageFileWriter(context, page)
        .writeMain(page.fileName().toLower() + QStringLiteral("_serv.asp"), text, ServASP::failureMessage);
}
