<?php
// Pictures kept in blob columns of the site's tables.
require_once __DIR__ . '/records.php';

const KIT_TIPOS_IMAGEM = ['image/jpeg', 'image/png', 'image/gif', 'image/webp', 'image/bmp', 'image/x-ms-bmp'];
const KIT_TAMANHO_MAXIMO_FOTO = 5 * 1024 * 1024;

// Checks of a picture request: known table, a blob column of it, a whole-number
// key and the user's right on that routine: to see (or alter) the record for
// reading, to alter it for changes.
function kit_pedido_foto(PDO $pdo, int $usuario, $tabela, $campo, $registro, bool $alterar): array
{
    $alvo = kit_alvo_requisicao($tabela);
    $coluna = strtoupper(kit_texto($campo));
    $colunas = kit_colunas_tabela($pdo, $alvo['tabela']);
    if (!kit_identificador_valido($coluna) || ($colunas[$coluna]['tipo'] ?? null) !== 261) {
        throw new KitRecusa('Campo de imagem inválido.', 404);
    }
    $id = kit_registro_requisicao($registro, $alvo);
    if ($alterar) {
        kit_exigir_direito($pdo, $usuario, $alvo, ['ALTERAR'], 'Você não tem permissão para alterar registros desta tabela.');
    } else {
        kit_exigir_direito($pdo, $usuario, $alvo, ['VER', 'ALTERAR'], 'Você não tem permissão para ver registros desta tabela.');
    }
    return [$alvo, $coluna, $id];
}

function kit_ler_foto(PDO $pdo, array $alvo, string $coluna, array $chave): ?string
{
    $consulta = $pdo->prepare('SELECT ' . $coluna . ' FROM ' . $alvo['tabela'] . ' WHERE ' . kit_condicao_chave($alvo));
    $consulta->execute($chave);
    $dados = $consulta->fetchColumn();
    $consulta->closeCursor();
    if (is_resource($dados)) {
        $dados = stream_get_contents($dados);
    }
    return is_string($dados) && $dados !== '' ? $dados : null;
}

// The picture's media type when the bytes are an accepted image, else null.
function kit_tipo_imagem(string $dados): ?string
{
    $tipo = (new finfo(FILEINFO_MIME_TYPE))->buffer($dados);
    return in_array($tipo, KIT_TIPOS_IMAGEM, true) ? ($tipo === 'image/x-ms-bmp' ? 'image/bmp' : $tipo) : null;
}

function kit_gravar_foto(PDO $pdo, array $alvo, string $coluna, array $chave, string $dados): void
{
    if ($dados === '') {
        throw new KitRecusa('Nenhuma imagem foi enviada.', 400);
    }
    if (strlen($dados) > KIT_TAMANHO_MAXIMO_FOTO) {
        throw new KitRecusa('A imagem deve ter até 5 MB.', 413);
    }
    if (kit_tipo_imagem($dados) === null) {
        throw new KitRecusa('O arquivo enviado não é uma imagem (JPG, PNG, GIF, WEBP ou BMP).', 415);
    }
    try {
        $comando = $pdo->prepare('UPDATE ' . $alvo['tabela'] . ' SET ' . $coluna . ' = ? WHERE ' . kit_condicao_chave($alvo));
        $comando->bindValue(1, $dados, PDO::PARAM_LOB);
        foreach (array_values($chave) as $i => $valor) {
            $comando->bindValue($i + 2, $valor, PDO::PARAM_INT);
        }
        $comando->execute();
    } catch (PDOException $e) {
        throw new KitRecusa(handleFirebirdException($e), 409);
    }
    if ($comando->rowCount() === 0) {
        throw new KitRecusa('Registro não encontrado.', 404);
    }
}
