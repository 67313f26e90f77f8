<%
' Filter widget: filtromutiplaselecao(title, table).
' Requer da pagina: funcoes.asp
%>
