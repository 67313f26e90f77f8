<!--#include virtual="/conexao.asp"-->
<!--#include virtual="/funcoes.asp"-->
<%
' Stores a picture sent by a script as a data URL (field "imagem"), e.g. from
' the camera; answers JSON. Needs the session token (field "csrf" or header
' X-CSRF-Token) and the ALTERAR right on the table's routine.
Dim kitRespostaJson, usuario, alvo, coluna, id, imagem, m, dados
kitRespostaJson = True

Response.ContentType = "application/json"
KitCabecalhosSeguranca
If KitUsuarioSessao() = 0 Or (Trim(Session("IP") & "") <> "" And Session("IP") & "" <> KitIpCliente()) Then
    Session.Contents.RemoveAll
    Session.Abandon
    KitRecusar KitTx("Sess\u00e3o expirada. Entre novamente."), "401 Unauthorized"
End If
usuario = KitUsuarioSessao()
If Request.ServerVariables("REQUEST_METHOD") <> "POST" Then
    Response.AddHeader "Allow", "POST"
    KitRecusar KitTx("M\u00e9todo n\u00e3o permitido."), "405 Method Not Allowed"
End If
If Not KitTokenValido() Then KitRecusar KitTx("Requisi\u00e7\u00e3o inv\u00e1lida: recarregue a p\u00e1gina e tente novamente."), "403 Forbidden"
KitPedidoFoto usuario, Request.Form("tabela") & "", Request.Form("campo") & "", Request.Form("registro") & "", True, alvo, coluna, id
imagem = Request.Form("imagem") & ""
Set m = KitRegex("^data:image/[a-z.+-]+;base64,([A-Za-z0-9+/=\s]+)$", False).Execute(imagem)
If m.Count <> 1 Then KitRecusar "Nenhuma imagem foi enviada.", "400 Bad Request"
On Error Resume Next
dados = KitBase64ParaBytes(m(0).SubMatches(0))
If Err.Number <> 0 Then dados = Null
Err.Clear
On Error GoTo 0
KitGravarFoto alvo, coluna, id, dados
Response.Write "{""success"":true}"
%>
