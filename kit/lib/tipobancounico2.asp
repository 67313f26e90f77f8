<%
' Filter widget: filtrobancounico(title, table, all, limiter).
' Requer da pagina: funcoes.asp
%>
