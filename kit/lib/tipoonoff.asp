<%
' Filter widget: filtroOnOff(title, name).
' Requer da pagina: funcoes.asp
%>
