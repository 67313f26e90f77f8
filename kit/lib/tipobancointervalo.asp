<%
' Filter widget: filtrobancointervalo(title, table or name).
' Requer da pagina: funcoes.asp
%>
