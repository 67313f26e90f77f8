<%
' Toolbar of a record form without the save button; leaves its div open for
' the page's buttons.
' Requer da pagina: titulo, nomearquivo
Response.Write KitBarraFerramentas(False)
%>
