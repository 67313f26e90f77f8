<!--#include virtual="/funcoes.asp"-->
<%
' Sign-out: a POST carrying the session's token (the menu's "Sair" form), so
' no other site can end a user's session with a link or an image. The
' session ends and the visitor goes back to the sign-in page.
KitCabecalhosSeguranca
If Request.ServerVariables("REQUEST_METHOD") <> "POST" Then
    Response.AddHeader "Allow", "POST"
    KitRecusar KitTx("M\u00e9todo n\u00e3o permitido: use o bot\u00e3o Sair do menu."), "405 Method Not Allowed"
End If
If KitUsuarioSessao() <> 0 And Not KitTokenValido() Then
    KitRecusar KitTx("Requisi\u00e7\u00e3o inv\u00e1lida: recarregue a p\u00e1gina e tente novamente."), "403 Forbidden"
End If
Session.Contents.RemoveAll
Session.Abandon
Response.Status = "303 See Other"
Response.AddHeader "Location", "/index.html"
Response.End
%>
