<?php
// Opens a WhatsApp conversation from the site:
//   whatsapp.php?celular=N                              the number of a page button
//   whatsapp.php?mensagem=confirmamarcacao&id=K&tabela=T the confirmation of the
//        record K of an allow-listed table T, to the phone kept in the record
// The answer is a redirect to wa.me; a number that is not a phone, or a record
// without one, is refused inside the site's layout.
require_once __DIR__ . '/global.php';
require_once __DIR__ . '/lib/core/session.php';
require_once __DIR__ . '/lib/core/records.php';
require_once __DIR__ . '/lib/core/format.php';
require_once __DIR__ . '/lib/core/whatsapp.php';

$usuario = kit_exigir_sessao();
try {
    if (isset($_GET['celular'])) {
        $numero = kit_whatsapp_numero($_GET['celular']);
        if ($numero === null) {
            throw new KitRecusa('Número de celular inválido.', 400);
        }
        $destino = kit_whatsapp_endereco($numero);
    } elseif (kit_texto($_GET['mensagem'] ?? '') === 'confirmamarcacao') {
        $pdo = kit_conectar();
        $alvo = kit_alvo_requisicao($_GET['tabela'] ?? null);
        $chave = kit_registro_requisicao($_GET['id'] ?? null, $alvo);
        kit_exigir_direito($pdo, $usuario, $alvo, ['VER', 'ALTERAR'], 'Você não tem permissão para consultar registros desta tabela.');
        $consulta = $pdo->prepare('SELECT * FROM ' . $alvo['tabela'] . ' WHERE ' . kit_condicao_chave($alvo));
        $consulta->execute($chave);
        $linha = $consulta->fetch(PDO::FETCH_ASSOC);
        $consulta->closeCursor();
        if ($linha === false) {
            throw new KitRecusa('Registro não encontrado.', 404);
        }
        $linha = array_change_key_case($linha, CASE_UPPER);
        $numero = null;
        foreach (['CELULAR', 'WHATSAPP', 'TELEFONE'] as $coluna) {
            $numero = $numero ?? kit_whatsapp_numero($linha[$coluna] ?? '');
        }
        if ($numero === null) {
            throw new KitRecusa('O registro não tem um número de celular.', 404);
        }
        $destino = kit_whatsapp_endereco($numero, kit_whatsapp_confirmacao($linha));
    } else {
        throw new KitRecusa('Mensagem desconhecida.', 400);
    }
} catch (KitRecusa $recusa) {
    kit_pagina_recusada($recusa->getCode() ?: 400, $recusa->getMessage());
} catch (PDOException $e) {
    error_log('WhatsApp falhou: ' . $e->getMessage());
    kit_pagina_recusada(500, 'Não foi possível ler o registro.');
}
header('Location: ' . $destino, true, 303);
