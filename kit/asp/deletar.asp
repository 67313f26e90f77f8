<!--#include virtual="/conexao.asp"-->
<!--#include virtual="/funcoes.asp"-->
<%
' Exclusion for scripts: POST tabela, id and the session token (field "csrf"
' or header X-CSRF-Token); answers JSON. Same checks as excluir.asp.
Dim kitRespostaJson, usuario, alvo, id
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
Set alvo = KitTabelaPermitida(Request.Form("tabela") & "")
If alvo Is Nothing Then KitRecusar KitTx("Tabela n\u00e3o permitida."), "404 Not Found"
id = KitIdRequisicao(Request.Form("id") & "")
If IsNull(id) Then KitRecusar KitTx("Registro inv\u00e1lido."), "400 Bad Request"
KitExigirDireito usuario, alvo, Array("EXCLUIR"), KitTx("Voc\u00ea n\u00e3o tem permiss\u00e3o para excluir registros desta tabela.")
If Not KitTokenValido() Then KitRecusar KitTx("Requisi\u00e7\u00e3o inv\u00e1lida: recarregue a p\u00e1gina e tente novamente."), "403 Forbidden"
If Not KitExcluirRegistro(alvo, id) Then KitRecusar KitTx("Registro n\u00e3o encontrado."), "404 Not Found"
Response.Write "{""success"":true}"
%>
