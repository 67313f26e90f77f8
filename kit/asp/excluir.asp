<!--#include virtual="/conexao.asp"-->
<!--#include virtual="/funcoes.asp"-->
<%
' Exclusion of one record: excluir.asp?id=N&tabela=T asks for confirmation;
' the deletion is a POST carrying the session's token. Only tables of the
' site's allow-list, only for users with the EXCLUIR right on the table's
' routine, only whole-number keys; logged in AUDITORIA.
Dim usuario, metodo, tabela, id, alvo, retorno

usuario = KitExigirSessao()
metodo = Request.ServerVariables("REQUEST_METHOD") & ""
If metodo <> "GET" And metodo <> "POST" Then
    Response.AddHeader "Allow", "GET, POST"
    KitRecusar KitTx("M\u00e9todo n\u00e3o permitido."), "405 Method Not Allowed"
End If
If metodo = "POST" Then
    tabela = Request.Form("tabela") & ""
    id = Request.Form("id") & ""
Else
    tabela = Request.QueryString("tabela") & ""
    id = Request.QueryString("id") & ""
End If
Set alvo = KitTabelaPermitida(tabela)
If alvo Is Nothing Then KitRecusar KitTx("Tabela n\u00e3o permitida."), "404 Not Found"
id = KitIdRequisicao(id)
If IsNull(id) Then KitRecusar KitTx("Registro inv\u00e1lido."), "400 Bad Request"
KitExigirDireito usuario, alvo, Array("EXCLUIR"), KitTx("Voc\u00ea n\u00e3o tem permiss\u00e3o para excluir registros desta tabela.")

If metodo = "POST" Then
    If Not KitTokenValido() Then KitRecusar KitTx("Requisi\u00e7\u00e3o inv\u00e1lida: recarregue a p\u00e1gina e tente novamente."), "403 Forbidden"
    If Not KitExcluirRegistro(alvo, id) Then KitRecusar KitTx("Registro n\u00e3o encontrado."), "404 Not Found"
    Response.Status = "303 See Other"
    Response.AddHeader "Location", KitRetornoLocal(Request.Form("retorno"), "/selecaosistema.asp")
    Response.End
End If

' GET: the confirmation form. The return address is the page that asked.
retorno = KitRetornoLocal(Request.ServerVariables("HTTP_REFERER"), "/selecaosistema.asp")
KitPaginaInicio KitTx("Confirmar exclus\u00e3o")
%>
<div class="card mx-auto kit-exclusao" style="max-width: 32rem">
    <div class="card-body">
        <h1 class="h5 card-title">Confirmar exclus&atilde;o</h1>
        <p>Tem certeza que deseja excluir o registro <strong><%= KitH(id) %></strong> de <strong><%= KitH(alvo("tabela")) %></strong>?</p>
        <form method="post" action="/excluir.asp">
            <input type="hidden" name="csrf" value="<%= KitH(KitTokenCsrf()) %>">
            <input type="hidden" name="tabela" value="<%= KitH(alvo("tabela")) %>">
            <input type="hidden" name="id" value="<%= KitH(id) %>">
            <input type="hidden" name="retorno" value="<%= KitH(retorno) %>">
            <button type="submit" class="btn btn-danger">Excluir</button>
            <a class="btn btn-secondary" href="<%= KitH(retorno) %>">Cancelar</a>
        </form>
    </div>
</div>
<%
KitPaginaFim
%>
