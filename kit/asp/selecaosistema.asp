<%
' Home of an ASP site (the menus' brand and system links, and the pages'
' guard when there is no session): without a signed-in user the sign-in
' page, else the system's landing page with the same query string.
If Trim(Session("USUARIO") & "") = "" Then
    Response.Redirect "/index.html"
    Response.End
End If
Server.Transfer "/principal.asp"
%>
