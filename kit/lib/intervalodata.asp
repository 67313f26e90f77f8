<%
' Date interval (DATA1, DATA2) drawn where it is included.
' Requer da pagina: funcoes.asp
Response.Write KitIntervaloData()
%>
