<!--#include virtual="/conexao.asp"-->
<!--#include virtual="/funcoes.asp"-->
<%
' Changes the picture of a record: foto.asp?tabela=T&campo=C&registro=N[&retorno=...].
' A file goes to salvar_foto.asp, a photo from the camera to salvar_foto2.asp
' (as a form-encoded data URL: classic ASP reads no multipart fields).
Dim usuario, alvo, coluna, id, retorno, imagem, token

usuario = KitExigirSessao()
KitPedidoFoto usuario, Request.QueryString("tabela") & "", Request.QueryString("campo") & "", Request.QueryString("registro") & "", True, alvo, coluna, id
retorno = Request.QueryString("retorno") & ""
If retorno = "" Then retorno = Request.ServerVariables("HTTP_REFERER") & ""
retorno = KitRetornoLocal(retorno, "/selecaosistema.asp")
imagem = "/imagens.asp?campo=" & Server.URLEncode(coluna) & "&tabela=" & Server.URLEncode(alvo("tabela")) & "&chave=" & Server.URLEncode(alvo("chave")) & "&registro=" & id
token = KitTokenCsrf()
KitPaginaInicio "Foto"
%>
<div class="card mx-auto kit-foto-edicao" style="max-width: 40rem">
    <div class="card-body">
        <h1 class="h5 card-title">Foto do registro <%= KitH(id) %></h1>
        <div class="d-flex flex-wrap gap-3 align-items-start mb-3">
            <img src="<%= KitH(imagem) %>" id="fotoAtual" class="img-thumbnail" width="160" height="200" style="object-fit: cover" alt="Foto atual">
            <div>
                <video id="camera" width="240" height="180" autoplay playsinline class="border d-none"></video>
                <canvas id="quadro" width="480" height="360" class="d-none"></canvas>
                <div class="mt-2">
                    <button type="button" class="btn btn-outline-secondary btn-sm" id="btnCamera">Usar c&acirc;mera</button>
                    <button type="button" class="btn btn-primary btn-sm d-none" id="btnCapturar">Capturar e gravar</button>
                </div>
                <div id="mensagemCamera" class="form-text"></div>
            </div>
        </div>
        <form method="post" action="/salvar_foto.asp" enctype="multipart/form-data">
            <input type="hidden" name="csrf" value="<%= KitH(token) %>">
            <input type="hidden" name="tabela" value="<%= KitH(alvo("tabela")) %>">
            <input type="hidden" name="campo" value="<%= KitH(coluna) %>">
            <input type="hidden" name="registro" value="<%= KitH(id) %>">
            <input type="hidden" name="retorno" value="<%= KitH(retorno) %>">
            <label for="foto" class="form-label">Arquivo de imagem (JPG, PNG, GIF, WEBP ou BMP, at&eacute; 5 MB)</label>
            <input type="file" class="form-control mb-3" id="foto" name="foto" accept="image/*" capture="environment" required>
            <button type="submit" class="btn btn-success">Gravar</button>
            <a class="btn btn-secondary" href="<%= KitH(retorno) %>">Voltar</a>
        </form>
    </div>
</div>
<script>
(function () {
    var camera = document.getElementById('camera');
    var quadro = document.getElementById('quadro');
    var mensagem = document.getElementById('mensagemCamera');
    var capturar = document.getElementById('btnCapturar');
    document.getElementById('btnCamera').addEventListener('click', function () {
        if (!navigator.mediaDevices || !navigator.mediaDevices.getUserMedia) {
            mensagem.textContent = 'C\u00e2mera n\u00e3o dispon\u00edvel neste navegador.';
            return;
        }
        navigator.mediaDevices.getUserMedia({video: true}).then(function (fluxo) {
            camera.srcObject = fluxo;
            camera.classList.remove('d-none');
            capturar.classList.remove('d-none');
        }).catch(function () {
            mensagem.textContent = 'N\u00e3o foi poss\u00edvel abrir a c\u00e2mera.';
        });
    });
    capturar.addEventListener('click', function () {
        quadro.getContext('2d').drawImage(camera, 0, 0, quadro.width, quadro.height);
        var dados = new URLSearchParams();
        dados.append('tabela', <%= KitJson(alvo("tabela")) %>);
        dados.append('campo', <%= KitJson(coluna) %>);
        dados.append('registro', <%= KitJson(CStr(id)) %>);
        dados.append('imagem', quadro.toDataURL('image/jpeg', 0.9));
        fetch('/salvar_foto2.asp', {method: 'POST', body: dados, credentials: 'same-origin',
            headers: {'X-CSRF-Token': <%= KitJson(token) %>}})
            .then(function (r) { return r.json(); })
            .then(function (r) {
                mensagem.textContent = r.success ? 'Foto gravada.' : r.error;
                if (r.success) {
                    document.getElementById('fotoAtual').src = <%= KitJson(imagem) %> + '&t=' + Date.now();
                }
            })
            .catch(function () { mensagem.textContent = 'Falha ao gravar a foto.'; });
    });
})();
</script>
<%
KitPaginaFim
%>
