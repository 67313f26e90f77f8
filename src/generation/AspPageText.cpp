/*
 * Builds reusable VBScript fragments for the generated classic ASP pages, which callers splice
 * into their own output. sessionGuard returns a complete <% %> block. readRightsGate and
 * helperFunctions return lines meant to sit inside an open <% %> block, and include, signature and
 * literal return single pieces of text. The functions keep no state and do not depend on each
 * other, except that literal relies on ScriptLiteral for escaping.
 */
#include "generation/AspPageText.h"

#include "generation/ScriptLiteral.h"

namespace AspPageText {

QStringList sessionGuard()
{
    // Both failed checks end the session in the same way: they clear it, abandon it, redirect and
    // stop the response. Reusing this list keeps the two exits identical.
    const QStringList endSession{
        QStringLiteral("    Session.Contents.RemoveAll()"),
        QStringLiteral("    Session.Abandon()"),
        QStringLiteral("    Response.Redirect \"/selecaosistema.asp\""),
        QStringLiteral("    Response.End"),
    };
    QStringList lines{
        QStringLiteral("<%"),
        QStringLiteral("' 1 - Verificação / Início de Sessão (Classic ASP)"),
        QStringLiteral(
            "Response.AddHeader \"Strict-Transport-Security\", \"max-age=31536000; includeSubDomains\""),
        QStringLiteral("Response.AddHeader \"X-Frame-Options\", \"DENY\""),
        QStringLiteral("Response.AddHeader \"X-Content-Type-Options\", \"nosniff\""),
        QStringLiteral("If IsEmpty(Session(\"USUARIO\")) Or Trim(Session(\"USUARIO\") & \"\") = \"\" Then"),
    };
    // Appending "" to Session("IP") turns an Empty or Null value into text, so a session with no
    // recorded address passes. Only a recorded address that differs from REMOTE_ADDR ends the
    // session.
    lines << endSession << QStringLiteral("End If") << QStringLiteral("Dim ipAtual")
          << QStringLiteral("ipAtual = Request.ServerVariables(\"REMOTE_ADDR\")")
          << QStringLiteral("If Trim(Session(\"IP\") & \"\") <> \"\" And Session(\"IP\") <> ipAtual Then")
          << endSession << QStringLiteral("End If") << QStringLiteral("%>");
    return lines;
}

QString include(const QString &siteFile)
{
    return QStringLiteral("<!--#include virtual=\"") + siteFile + QStringLiteral("\"-->");
}

QString signature()
{
    return QStringLiteral("<!-- Gerado por Palomir v 1.0.0.51 -->");
}

// With newRecordTest "id = 0", the condition becomes ((id = 0 And rowAcessoIncluir = "S") Or (Not
// (id = 0) And (rowAcessoVer = "S" Or rowAcessoAlterar = "S"))). A new record therefore needs only
// the insert right, and an existing one needs the view or change right.
QStringList readRightsGate(bool json, const QString &newRecordTest)
{
    QStringList lines;
    // kitRespostaJson is switched on just before the test and off right after it, so only a
    // refusal from this gate is answered as JSON.
    if (json)
        lines << QStringLiteral("kitRespostaJson = True");
    const QString canRead = QStringLiteral("(rowAcessoVer = \"S\" Or rowAcessoAlterar = \"S\")");
    const QString allowed = newRecordTest.isEmpty()
                                ? canRead
                                : QStringLiteral("((%1 And rowAcessoIncluir = \"S\") Or (Not (%1) And %2))")
                                      .arg(newRecordTest, canRead);
    lines << QStringLiteral("' Só quem pode ver (ou alterar) os registros da rotina os lê.")
          << QStringLiteral("If Not %1 Then KitRecusar KitTx(\"Acesso negado: voc\\u00ea n\\u00e3o tem "
                            "permiss\\u00e3o para ver os registros desta p\\u00e1gina.\"), \"403 Forbidden\"")
                 .arg(allowed);
    if (json)
        lines << QStringLiteral("kitRespostaJson = False");
    return lines;
}

QString literal(const QString &text)
{
    // The text is escaped by vbInside and then wrapped in double quotes, giving a literal ready to
    // paste into a VBScript expression.
    return u'"' + ScriptLiteral::vbInside(text) + u'"';
}

QStringList helperFunctions()
{
    return {
        QStringLiteral("' Um valor qualquer como texto JSON entre aspas."),
        QStringLiteral("Function JsonTexto(valor)"),
        QStringLiteral("    Dim texto, i, c, codigo, saida"),
        QStringLiteral("    If IsNull(valor) Then texto = \"\" Else texto = CStr(valor)"),
        QStringLiteral("    saida = \"\""),
        QStringLiteral("    For i = 1 To Len(texto)"),
        QStringLiteral("        c = Mid(texto, i, 1)"),
        QStringLiteral("        codigo = AscW(c)"),
        QStringLiteral("        If c = \"\"\"\" Then"),
        QStringLiteral("            saida = saida & \"\\\"\"\""),
        QStringLiteral("        ElseIf c = \"\\\" Then"),
        QStringLiteral("            saida = saida & \"\\\\\""),
        QStringLiteral(
            "        ElseIf codigo >= 0 And codigo < 32 Or c = \"<\" Or c = \">\" Or c = \"&\" Then"),
        QStringLiteral("            saida = saida & \"\\u\" & Right(\"000\" & Hex(codigo), 4)"),
        QStringLiteral("        Else"),
        QStringLiteral("            saida = saida & c"),
        QStringLiteral("        End If"),
        QStringLiteral("    Next"),
        QStringLiteral("    JsonTexto = \"\"\"\" & saida & \"\"\"\""),
        QStringLiteral("End Function"),
        QStringLiteral("' Uma data como aaaa-mm-dd (vazio quando não é data)."),
        QStringLiteral("Function DataISO(valor)"),
        QStringLiteral("    If IsNull(valor) Then"),
        QStringLiteral("        DataISO = \"\""),
        QStringLiteral("    ElseIf IsDate(valor) Then"),
        QStringLiteral(
            "        DataISO = Year(CDate(valor)) & \"-\" & Right(\"0\" & Month(CDate(valor)), 2) & \"-\" & "
            "Right(\"0\" & Day(CDate(valor)), 2)"),
        QStringLiteral("    Else"),
        QStringLiteral("        DataISO = \"\""),
        QStringLiteral("    End If"),
        QStringLiteral("End Function"),
        QStringLiteral("' Um comando com os valores como parâmetros, na ordem das marcas \"?\"."),
        QStringLiteral("Function Comando(sql, valores)"),
        QStringLiteral("    Dim cmd, i, tamanho"),
        QStringLiteral("    Set cmd = Server.CreateObject(\"ADODB.Command\")"),
        QStringLiteral("    Set cmd.ActiveConnection = strConexao"),
        QStringLiteral("    cmd.CommandText = sql"),
        QStringLiteral("    For i = 0 To UBound(valores)"),
        QStringLiteral(
            "        If IsNull(valores(i)) Then tamanho = 1 Else tamanho = Len(CStr(valores(i))) + 1"),
        QStringLiteral(
            "        cmd.Parameters.Append cmd.CreateParameter(\"p\" & i, 200, 1, tamanho, valores(i))"),
        QStringLiteral("    Next"),
        QStringLiteral("    Set Comando = cmd"),
        QStringLiteral("End Function"),
        QStringLiteral("' Acrescenta um valor ao fim de uma lista (Array())."),
        QStringLiteral("Sub Acrescenta(lista, valor)"),
        QStringLiteral("    ReDim Preserve lista(UBound(lista) + 1)"),
        QStringLiteral("    lista(UBound(lista)) = valor"),
        QStringLiteral("End Sub"),
    };
}

} // namespace AspPageText
