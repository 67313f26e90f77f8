<!--#include virtual="/funcoes.asp"-->
<%
' About the site.
KitExigirSessao
KitPaginaInicio "Sobre"
%>
<div class="card mx-auto kit-sobre" style="max-width: 32rem">
    <div class="card-body text-center">
        <img src="/imagens/logo.png" width="96" height="96" alt="" class="mb-3">
        <h1 class="h4">Sobre o sistema</h1>
        <p>Aplica&ccedil;&atilde;o gerada pelo Palomir.</p>
        <p class="text-muted mb-1">Vers&atilde;o: <%= KitH(KitVersaoSite()) %></p>
        <p class="text-muted">Usu&aacute;rio: <%= KitH(Session("NOMEUSUARIO")) %></p>
        <a class="btn btn-primary" href="/selecaosistema.asp">Voltar</a>
    </div>
</div>
<%
KitPaginaFim
%>
