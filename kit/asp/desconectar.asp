<!--#include virtual="/funcoes.asp"-->
<%
' Sign-out (the menu's "Sair" posts here): the session ends and the visitor
' goes back to the sign-in page.
KitCabecalhosSeguranca
Session.Contents.RemoveAll
Session.Abandon
Response.Status = "303 See Other"
Response.AddHeader "Location", "/index.html"
Response.End
%>
