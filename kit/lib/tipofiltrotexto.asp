<%
' Filter widget: filtrotexto(title, name, style).
' Requer da pagina: funcoes.asp
%>
