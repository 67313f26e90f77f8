<%
' Toolbar of a record form with the save button; leaves its div open for the
' page's buttons.
' Requer da pagina: atitude, podeGravar, titulo, nomearquivo, rowAcessoIncluir, rowAcessoAlterar
Response.Write KitBarraFerramentas(True)
%>
