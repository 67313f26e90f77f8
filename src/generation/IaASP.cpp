/*
 * Writes the ASP page that answers a form's AI request with JSON. The generated script refuses a
 * caller whose session USUARIO is blank, reads each PERGUNTAIA field of the page from the posted
 * form, and refuses when all of them are empty. Otherwise it builds a prompt from their titles and
 * values and posts it to the model endpoint set on the project. It returns the extracted response
 * text or an error message, both through Responder.
 */
#include "generation/IaASP.h"

#include "generation/AspPageText.h"
#include "generation/FormFields.h"
#include "generation/FormScriptsPHP.h"
#include "generation/IaPHP.h"
#include "generation/PageSnapshot.h"
#include "generation/PhpPageText.h"
#include "generation/TextLines.h"

using namespace FormFields;

namespace {

// Reads the text of "response" out of the model's JSON answer; Null when the
// answer has none (a malformed or cut reply).
const char *const kReadAnswer = R"ASP(Function TextoDaResposta(corpo)
    Dim inicio, i, c, saida, codigo
    TextoDaResposta = Null
    inicio = InStr(corpo, """response""")
    If inicio = 0 Then Exit Function
    i = inicio + Len("""response""")
    Do While i <= Len(corpo) And (Mid(corpo, i, 1) = " " Or Mid(corpo, i, 1) = ":")
        i = i + 1
    Loop
    If Mid(corpo, i, 1) <> """" Then Exit Function
    i = i + 1
    saida = ""
    Do While i <= Len(corpo)
        c = Mid(corpo, i, 1)
        If c = """" Then
            TextoDaResposta = saida
            Exit Function
        ElseIf c = "\" Then
            i = i + 1
            c = Mid(corpo, i, 1)
            Select Case c
                Case "n": saida = saida & vbLf
                Case "r": saida = saida & vbCr
                Case "t": saida = saida & vbTab
                Case "u"
                    codigo = Mid(corpo, i + 1, 4)
                    If Len(codigo) < 4 Then Exit Function
                    saida = saida & ChrW(CLng("&H" & codigo))
                    i = i + 4
                Case Else: saida = saida & c
            End Select
        Else
            saida = saida & c
        End If
        i = i + 1
    Loop
End Function)ASP";

} // namespace

QString IaASP::text(const PageSnapshot &page)
{
    const QString charset = PhpPageText::phpCharset(page.charset());
    const QList<FormScriptsPHP::Element> questions = FormScriptsPHP::elements(page, "PERGUNTAIA");
    TextLines lines;
    lines << QStringLiteral("<%") << QStringLiteral("Response.ContentType = \"application/json\"")
          << QStringLiteral("Response.Charset = %1").arg(AspPageText::literal(charset));
    lines << AspPageText::helperFunctions();
    lines.addText(QString::fromUtf8(kReadAnswer));
    // Responder writes a one-key JSON object and calls Response.End, so every later check that
    // calls it stops the script; that is why the 403 branch needs no Else.
    lines << QStringLiteral("Sub Responder(sucesso, chave, texto)")
          << QStringLiteral("    Response.Write \"{\"\"success\"\": \" & LCase(CStr(sucesso)) & \", \" & "
                            "JsonTexto(chave) & "
                            "\": \" & JsonTexto(texto) & \"}\"")
          << QStringLiteral("    Response.End") << QStringLiteral("End Sub")
          << QStringLiteral("If Trim(Session(\"USUARIO\") & \"\") = \"\" Then")
          << QStringLiteral("    Response.Status = \"403 Forbidden\"")
          << QStringLiteral("    Responder False, \"error\", \"Acesso negado.\"") << QStringLiteral("End If");
    QStringList empties;
    QString data;
    for (const FormScriptsPHP::Element &question : questions) {
        // The VBScript variable and the form key both use the lower-cased field name: field CAMPO
        // is read from Request.Form("campo") into q_campo.
        const QString variable = QStringLiteral("q_") + question.campo.toLower();
        // At most 4000 characters of each question reach the model.
        lines << QStringLiteral("%1 = Left(Trim(Request.Form(%2) & \"\"), 4000)")
                     .arg(variable, AspPageText::literal(question.campo.toLower()));
        empties << variable + QStringLiteral(" = \"\"");
        // Each question adds one "title: value" line to the prompt expression, in the order the
        // elements are returned.
        data +=
            QStringLiteral(" & %1 & \": \" & %2 & vbLf").arg(AspPageText::literal(question.titulo), variable);
    }
    // With questions a and b the test is If q_a = "" And q_b = "" Then, so the request is refused
    // only when every answer is empty. With no questions it becomes If True Then, and the page
    // always refuses.
    if (empties.isEmpty())
        empties << QStringLiteral("True");
    // Because + binds before <<, data extends the prompt line itself. On Error Resume Next covers
    // only the creation and sending of the request, which is then checked through Err.Number. The
    // timeouts are 10 s to resolve and connect and 120 s to send and receive. Setting stream to
    // false asks for a single JSON reply that TextoDaResposta can parse.
    lines
        << QStringLiteral("If %1 Then").arg(empties.join(QStringLiteral(" And ")))
        << QStringLiteral("    Responder False, \"error\", \"Conteúdo do chamado insuficiente.\"")
        << QStringLiteral("End If") << QStringLiteral("Dim prompt, corpo, http, texto")
        << QStringLiteral(
               "prompt = \"Você é um assistente técnico profissional. Processar solicitação.\" & vbLf & vbLf "
               "& \"Dados fornecidos:\" & vbLf") +
               data
        << QStringLiteral(
               "corpo = \"{\"\"model\"\": \" & JsonTexto(%1) & \", \"\"prompt\"\": \" & JsonTexto(prompt) & "
               "\", \"\"stream\"\": false}\"")
               .arg(AspPageText::literal(trimmed(page.project, "MODELOIA")))
        << QStringLiteral("On Error Resume Next")
        << QStringLiteral("Set http = Server.CreateObject(\"MSXML2.ServerXMLHTTP.6.0\")")
        << QStringLiteral("http.setTimeouts 10000, 10000, 120000, 120000")
        << QStringLiteral("http.open \"POST\", %1, False")
               .arg(AspPageText::literal(IaPHP::endpoint(FormFields::text(page.project, "ENDPOINTIA"))))
        << QStringLiteral("http.setRequestHeader \"Content-Type\", \"application/json\"")
        << QStringLiteral("http.send corpo") << QStringLiteral("If Err.Number <> 0 Then")
        << QStringLiteral(
               "    Responder False, \"error\", \"Erro de Conexão com Ollama: \" & Err.Description")
        << QStringLiteral("End If") << QStringLiteral("On Error GoTo 0")
        << QStringLiteral("If http.status <> 200 Then")
        << QStringLiteral(
               "    Responder False, \"error\", \"Erro no servidor do Ollama (HTTP \" & http.status & \")\"")
        << QStringLiteral("End If") << QStringLiteral("texto = TextoDaResposta(http.responseText)")
        << QStringLiteral("If IsNull(texto) Then")
        << QStringLiteral("    Responder False, \"error\", \"Resposta inválida do Ollama.\"")
        << QStringLiteral("End If") << QStringLiteral("Responder True, \"texto\", Trim(texto)")
        << QStringLiteral("%>");
    return lines.text();
}
