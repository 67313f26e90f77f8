<%
' The field renderers and formatters the printable pages call (campopuro,
' campopuro2, FormatDate2, formatarCnpj) live in funcoes.asp, which every
' page includes before this file: classic ASP has no include guard. This
' file stays so that pages written for the PHP names keep their includes.
' Requer da pagina: funcoes.asp
%>
