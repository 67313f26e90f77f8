<!--#include virtual="/funcoes.asp"-->
<%
' "Esqueci a senha" from the sign-in page. The site keeps passwords one-way
' and has no mail service, so it cannot send a password: it tells the user
' who can set a new one.
KitPaginaInicio "Esqueci a senha"
%>
<div class="card mx-auto kit-reenviarsenha" style="max-width: 32rem">
    <div class="card-body text-center">
        <h1 class="h4">Esqueci a senha</h1>
        <p>Por seguran&ccedil;a, as senhas deste sistema n&atilde;o s&atilde;o guardadas nem enviadas por e-mail.</p>
        <p>Pe&ccedil;a ao administrador do sistema que cadastre uma nova senha para o seu usu&aacute;rio.</p>
        <a class="btn btn-primary" href="/index.html">Voltar</a>
    </div>
</div>
<%
KitPaginaFim
%>
