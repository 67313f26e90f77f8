<%
' listatabela2 live in funcoes.asp, which every page includes
' before this file: classic ASP has no include guard, and a function defined
' in two included files would stop the page. This file stays so that pages
' written for the PHP names keep their includes.
' Requer da pagina: funcoes.asp
%>
