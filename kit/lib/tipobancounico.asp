<%
' Filter widget: filtrobancounico(title, table, all, limiter), restricted to the company.
' Requer da pagina: funcoes.asp
kitFiltroEmpresa = True
%>
