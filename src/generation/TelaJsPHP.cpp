/*
 * Builds a PHP endpoint that answers one row of a detail block as JSON. text composes a SELECT of
 * the block's key with the DetailQuery columns and joins, filtered on the key through a bound
 * parameter. It then wraps that query in a session check, a rights gate, a database check and an
 * id check, each answering through the generated responderJson helper. fileName gives the output
 * name, used both for writing and as the prefix of the logged database error. GeraTelaJsPHP writes
 * the text into the page folder through PageFileWriter.
 */
#include "generation/TelaJsPHP.h"

#include "generation/CodeText.h"
#include "generation/DetailQuery.h"
#include "generation/FormFields.h"
#include "generation/FormScan.h"
#include "generation/PageFileWriter.h"
#include "generation/PageSnapshot.h"
#include "generation/PhpPageText.h"
#include "generation/TextLines.h"

using namespace FormFields;

// Shown by the writer when the file cannot be written.
const QString TelaJsPHP::failureMessage =
    QStringLiteral("Paginá de Cadastro não pode ser Criada! Arquivo pode estar protegido (Somente Leitura)");

QString TelaJsPHP::fileName(const PageBlock &block)
{
    return block.name().toLower() + QStringLiteral("_tela_js.php");
}

QString TelaJsPHP::text(const PageSnapshot &page, const PageBlock &block)
{
    // The key from FormScan is both the first selected column and the WHERE column. For key ID and
    // block Itens the query reads "SELECT A.ID, <columns> FROM Itens A", then the joins on their
    // own lines, then "WHERE A.ID=?".
    const QString key = FormScan::keyOf(block);
    const DetailQuery query = DetailQuery::forRecord(block, key);
    QStringList columns{QStringLiteral("A.") + key};
    columns << query.columns;
    // Lines are joined with CR LF. When there are no joins, the FROM clause goes straight to the
    // WHERE line.
    const QString sql =
        QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
        block.name() + QStringLiteral(" A") +
        (query.joins.isEmpty() ? QString()
                               : QStringLiteral("\r\n") + query.joins.join(QStringLiteral("\r\n"))) +
        QStringLiteral("\r\nWHERE A.") + key + QStringLiteral("=?");
    // The charset PHP sees is compared case-insensitively with UTF-8. Only UTF-8 pages get
    // JSON_UNESCAPED_UNICODE; the substitute flag is always set.
    const bool utf8 =
        PhpPageText::phpCharset(page.charset()).compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0;
    // JSON is UTF-8: text read in another encoding is converted, and without
    // UTF-8 pages the answer escapes every non-ASCII character.
    const QString flags = utf8 ? QStringLiteral("JSON_UNESCAPED_UNICODE | JSON_INVALID_UTF8_SUBSTITUTE")
                               : QStringLiteral("JSON_INVALID_UTF8_SUBSTITUTE");

    // Every error answer goes through responderJson, which converts strings that are not valid
    // UTF-8 from Windows-1252, sets the status and exits. A missing session or a changed client IP
    // gives 401 and a missing PDO connection 503. A missing id becomes 0 through the filter
    // default, and a non-integer id becomes false; both give 400. A row not found gives 404 and a
    // database error 500. The output buffer around the rights gate discards anything written while
    // it runs, so the answer holds only JSON.
    TextLines lines;
    lines << QStringLiteral("<?php") << QStringLiteral("// Configurar o cabeçalho HTTP")
          << QStringLiteral("header('Content-Type: application/json; charset=' . %1);")
                 .arg(CodeText::php(PhpPageText::phpCharset(page.charset())))
          << QStringLiteral("function responderJson(array $resposta, int $status = 200): void")
          << QStringLiteral("{") << QStringLiteral("    foreach ($resposta as $coluna => $valor) {")
          << QStringLiteral("        if (is_string($valor) && !mb_check_encoding($valor, 'UTF-8')) {")
          << QStringLiteral(
                 "            $resposta[$coluna] = mb_convert_encoding($valor, 'UTF-8', 'Windows-1252');")
          << QStringLiteral("        }") << QStringLiteral("    }")
          << QStringLiteral("    http_response_code($status);")
          << QStringLiteral("    echo json_encode($resposta, %1);").arg(flags) << QStringLiteral("    exit;")
          << QStringLiteral("}")
          // Only the record form of a signed-in user asks for child rows.
          << PhpPageText::sessionStart()
          << QStringLiteral("$ipAtual = $_SERVER['REMOTE_ADDR'] ?? '127.0.0.1';")
          << QStringLiteral("if (empty($_SESSION['IDUSUARIO']) || (isset($_SESSION['IP']) && $_SESSION['IP'] "
                            "!== $ipAtual)) {")
          << QStringLiteral("    responderJson(['error' => 'Sessão expirada. Entre novamente.'], 401);")
          << QStringLiteral("}") << QStringLiteral("// Conexão com o banco de dados e direitos na rotina da página")
          << QStringLiteral("ob_start();")
          << PhpPageText::readRightsGate(CodeText::php(page.page.text(QStringLiteral("CONTROLEACESSO"))),
                                         PhpPageText::ReadGate::Json)
          << QStringLiteral("ob_end_clean();")
          << QStringLiteral("if (!isset($pdo) || !($pdo instanceof PDO)) {")
          << QStringLiteral("    responderJson(['error' => 'Banco de dados indisponível.'], 503);")
          << QStringLiteral("}") << QStringLiteral("// Construir a consulta SQL")
          << QStringLiteral(
                 "$id = filter_input(INPUT_GET, 'id', FILTER_VALIDATE_INT, ['options' => ['default' => 0]]);")
          << QStringLiteral("if ($id === false || $id <= 0) {")
          << QStringLiteral("    responderJson(['error' => 'Registro inválido.'], 400);")
          << QStringLiteral("}") << QStringLiteral("$sql = %1;").arg(CodeText::php(sql))
          << QStringLiteral("try {") << QStringLiteral("    $consulta = $pdo->prepare($sql);")
          << QStringLiteral("    $consulta->execute([$id]);")
          << QStringLiteral("    $registro = $consulta->fetch(PDO::FETCH_ASSOC);")
          << QStringLiteral("} catch (PDOException $e) {")
          << QStringLiteral("    error_log('%1: ' . $e->getMessage());").arg(fileName(block))
          << QStringLiteral("    responderJson(['error' => 'Erro ao ler o registro.'], 500);")
          << QStringLiteral("}") << QStringLiteral("if ($registro === false) {")
          << QStringLiteral("    responderJson(['error' => 'Registro não encontrado.'], 404);")
          << QStringLiteral("}") << QStringLiteral("// Retornar o resultado em JSON")
          << QStringLiteral("responderJson($registro);") << QStringLiteral("?>");
    // The text ends with CR LF after the closing PHP tag.
    return lines.text();
}

// Returns the writer's result, so the caller learns whether the file was written.
bool GeraTelaJsPHP(GenerationContext &context, const PageSnapshot &page, const PageBlock &block)
{
    PageFileWriter writer(context, page);
    return writer.write(TelaJsPHP::fileName(block), TelaJsPHP::text(page, block), TelaJsPHP::failureMessage);
}
