<!--#include virtual="/funcoes.asp"-->
<%
' Where conexao.asp sends the visitor when the database cannot be opened. The
' error text of the request is not shown: it may carry server details.
Response.Status = "503 Service Unavailable"
KitPaginaInicio KitTx("Banco de dados indispon\u00edvel")
Response.Write "<div class=""alert alert-danger kit-recusa"" role=""alert"">" & KitH(KitTx("Banco de dados indispon\u00edvel. Tente novamente mais tarde.")) & "</div><a class=""btn btn-secondary"" href=""/index.html"">Voltar</a>"
KitPaginaFim
%>
