<!--#include virtual="/conexao.asp"-->
<!--#include virtual="/funcoes.asp"-->
<%
' Landing page of a system: principal.asp?banner=S|N&sistema=N. Classic ASP
' cannot include a file chosen at run time (menuN.asp), so the page lists
' the listing pages the site has (cadastros/X/X.asp, relatorios/X/X.asp)
' instead of the system's menu.
Dim sistema, banner, fso, pasta, sub_pasta, paginas, pagina, caminho

KitExigirSessao
sistema = Request.QueryString("sistema") & ""
If KitRegex("^[1-9]\d{0,8}$", False).Test(sistema) Then Session("IDSISTEMA") = CLng(sistema)
banner = (UCase(Request.QueryString("banner") & "") <> "N")
Set fso = Server.CreateObject("Scripting.FileSystemObject")
paginas = Array()
For Each pasta In Array("cadastros", "relatorios")
    If fso.FolderExists(Server.MapPath("/" & pasta)) Then
        For Each sub_pasta In fso.GetFolder(Server.MapPath("/" & pasta)).SubFolders
            caminho = "/" & pasta & "/" & sub_pasta.Name & "/" & sub_pasta.Name & ".asp"
            If KitRegex("^[A-Za-z0-9_\-]+$", False).Test(sub_pasta.Name) And fso.FileExists(Server.MapPath(caminho)) Then KitAcrescenta paginas, caminho
        Next
    End If
Next
KitPaginaInicio "Principal"
%>
<nav class="navbar navbar-dark bg-dark mb-3 px-3 rounded">
    <span class="navbar-brand">Sistema <%= KitH(Session("IDSISTEMA")) %></span>
    <span class="navbar-text"><%= formatarCnpj(Session("CNPJ")) %> - <%= KitH(Session("NOMEUSUARIO")) %></span>
    <form name="Desconectar" action="/desconectar.asp" method="post" class="d-flex">
        <button class="btn btn-outline-light btn-sm" type="submit">Sair</button>
    </form>
</nav>
<div class="kit-principal text-center">
<% If banner Then %>
    <img src="/imagens/logo.png" width="190" height="190" alt="" class="my-4">
<% End If %>
    <h1 class="h3">Bem-vindo(a), <%= KitH(Session("NOMEUSUARIO")) %></h1>
    <p class="text-muted">Escolha uma op&ccedil;&atilde;o.</p>
    <div class="list-group mx-auto kit-paginas" style="max-width: 28rem">
<% For Each pagina In paginas %>
        <a class="list-group-item list-group-item-action" href="<%= KitH(pagina) %>"><%= KitH(Split(pagina, "/")(2)) %></a>
<% Next %>
    </div>
</div>
<%
KitPaginaFim
%>
