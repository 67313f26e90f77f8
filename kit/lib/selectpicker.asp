<%
' Filter widget: filtroSP(title, table).
' Requer da pagina: funcoes.asp
%>
