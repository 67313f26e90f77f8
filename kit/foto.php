<?php
// Changes the picture of a record: foto.php?tabela=T&campo=C&registro=N[&retorno=...].
// A file (or a photo from the camera) goes to salvar_foto.php / salvar_foto2.php.
require_once __DIR__ . '/global.php';
require_once __DIR__ . '/lib/core/session.php';
require_once __DIR__ . '/lib/core/photos.php';

$usuario = kit_exigir_sessao();
try {
    $pdo = kit_conectar();
    [$alvo, $coluna, $chave] = kit_pedido_foto($pdo, $usuario, $_GET['tabela'] ?? null, $_GET['campo'] ?? null, $_GET['registro'] ?? null, true);
    $id = implode('-', $chave);
} catch (KitRecusa $recusa) {
    kit_recusar($recusa);
} catch (PDOException $e) {
    error_log('Foto indisponível: ' . $e->getMessage());
    kit_recusar(new KitRecusa(handleFirebirdException($e), 500));
}
$retorno = kit_retorno_local($_GET['retorno'] ?? ($_SERVER['HTTP_REFERER'] ?? ''), '/principal.php');
$imagem = '/imagens.php?' . http_build_query(['campo' => $coluna, 'tabela' => $alvo['tabela'], 'chave' => $alvo['chave'], 'registro' => $id]);
$token = kit_token_csrf();
kit_pagina_inicio('Foto');
?>
<div class="card mx-auto kit-foto-edicao" style="max-width: 40rem">
    <div class="card-body">
        <h1 class="h5 card-title">Foto do registro <?= kit_h($id) ?></h1>
        <div class="d-flex flex-wrap gap-3 align-items-start mb-3">
            <img src="<?= kit_h($imagem) ?>" id="fotoAtual" class="img-thumbnail" width="160" height="200" style="object-fit: cover" alt="Foto atual">
            <div>
                <video id="camera" width="240" height="180" autoplay playsinline class="border d-none"></video>
                <canvas id="quadro" width="480" height="360" class="d-none"></canvas>
                <div class="mt-2">
                    <button type="button" class="btn btn-outline-secondary btn-sm" id="btnCamera">Usar câmera</button>
                    <button type="button" class="btn btn-primary btn-sm d-none" id="btnCapturar">Capturar e gravar</button>
                </div>
                <div id="mensagemCamera" class="form-text"></div>
            </div>
        </div>
        <form method="post" action="/salvar_foto.php" enctype="multipart/form-data">
            <input type="hidden" name="csrf" value="<?= kit_h($token) ?>">
            <input type="hidden" name="tabela" value="<?= kit_h($alvo['tabela']) ?>">
            <input type="hidden" name="campo" value="<?= kit_h($coluna) ?>">
            <input type="hidden" name="registro" value="<?= kit_h($id) ?>">
            <input type="hidden" name="retorno" value="<?= kit_h($retorno) ?>">
            <label for="foto" class="form-label">Arquivo de imagem (JPG, PNG, GIF, WEBP ou BMP, até 5 MB)</label>
            <input type="file" class="form-control mb-3" id="foto" name="foto" accept="image/*" capture="environment" required>
            <button type="submit" class="btn btn-success">Gravar</button>
            <a class="btn btn-secondary" href="<?= kit_h($retorno) ?>">Voltar</a>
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
            mensagem.textContent = 'Câmera não disponível neste navegador.';
            return;
        }
        navigator.mediaDevices.getUserMedia({video: true}).then(function (fluxo) {
            camera.srcObject = fluxo;
            camera.classList.remove('d-none');
            capturar.classList.remove('d-none');
        }).catch(function () {
            mensagem.textContent = 'Não foi possível abrir a câmera.';
        });
    });
    capturar.addEventListener('click', function () {
        quadro.getContext('2d').drawImage(camera, 0, 0, quadro.width, quadro.height);
        var dados = new FormData();
        dados.append('tabela', <?= json_encode($alvo['tabela']) ?>);
        dados.append('campo', <?= json_encode($coluna) ?>);
        dados.append('registro', <?= json_encode((string) $id) ?>);
        dados.append('imagem', quadro.toDataURL('image/jpeg', 0.9));
        fetch('/salvar_foto2.php', {method: 'POST', body: dados, credentials: 'same-origin',
            headers: {'X-CSRF-Token': <?= json_encode($token) ?>}})
            .then(function (r) { return r.json(); })
            .then(function (r) {
                mensagem.textContent = r.success ? 'Foto gravada.' : r.error;
                if (r.success) {
                    document.getElementById('fotoAtual').src = <?= json_encode($imagem) ?> + '&t=' + Date.now();
                }
            })
            .catch(function () { mensagem.textContent = 'Falha ao gravar a foto.'; });
    });
})();
</script>
<?php
kit_pagina_fim();
