<%
' Filter widget: filtrobancointervalo(title, table or name), restricted to the company.
' Requer da pagina: funcoes.asp
kitFiltroEmpresa = True
%>
