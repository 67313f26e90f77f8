<%
' Site-wide settings of an ASP site. The version stamped into the VERSAO
' columns is Application("VERSAO_SITE") (set it in global.asa), else
' "Palomir-1.0"; see KitVersaoSite in funcoes.asp.
' Requer da pagina: funcoes.asp
%>
