<%
' Footer of every page.
' Requer da pagina: funcoes.asp
%>
<footer class="kit-rodape text-center text-muted small py-3 d-print-none">
    &copy; <%= Year(Now()) %> &middot; <%= KitH(KitVersaoSite()) %>
</footer>
