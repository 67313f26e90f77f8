#include "generation/CheckPHP.h"

#include "generation/GeneratedSqlNames.h"
#include "generation/GenerationContext.h"
#include "generation/ListingPageText.h"
#include "generation/PageFileWriter.h"
#include "generation/PageSnapshot.h"
#include "generation/PhpPageText.h"
#include "generation/ScriptLiteral.h"
#include "generation/TextLines.h"
#include "platform/UserInteraction.h"
#include "repository/TDados.h"

const QString CheckPHP::failureMessage =
    QStringLiteral("O fragmento do Formulário não pôde ser Criado! Verifique as permissões da pasta.");

QString CheckPHP::text(const PageSnapshot &page)
{
    const QString table = page.page.trimmed(QStringLiteral("TABELAPADRAO"));
    TextLines lines;
    lines
        << QStringLiteral("<?php") << PhpPageText::sessionStart()
        << QStringLiteral("// Sem usuário na sessão (ou de outro endereço): 401, sem redirecionar.")
        << QStringLiteral("$ipAtual = $_SERVER['REMOTE_ADDR'] ?? '127.0.0.1';")
        << QStringLiteral("if (!isset($_SESSION['IDUSUARIO']) || empty($_SESSION['IDUSUARIO'])")
        << QStringLiteral("    || (isset($_SESSION['IP']) && $_SESSION['IP'] !== $ipAtual)) {")
        << QStringLiteral("    http_response_code(401);") << QStringLiteral("    exit;")
        << QStringLiteral("}")
        << PhpPageText::readRightsGate(ScriptLiteral::php(page.page.text(QStringLiteral("CONTROLEACESSO"))),
                                       PhpPageText::ReadGate::Json)
        << QStringLiteral("header('Content-Type: application/json');") << QStringLiteral("try {")
        << QStringLiteral("    if (!isset($pdo) || !($pdo instanceof PDO)) {")
        << QStringLiteral("        throw new PDOException('sem conexão');") << QStringLiteral("    }")
        << QStringLiteral("    $sql = \"SELECT \" .") << QStringLiteral("        \"COUNT(*) AS TOTAL, \" .")
        << QStringLiteral("        \"MAX(ID) AS MAX_ID, \" .")
        << QStringLiteral("        \"SUM(ID) AS SOMA_IDS, \" .")
        << QStringLiteral("        \"MAX(DATAUSER1) AS MAX_DATA1, \" .")
        << QStringLiteral("        \"MAX(DATAUSER2) AS MAX_DATA2 \" .")
        << QStringLiteral("        %1;").arg(ScriptLiteral::php(QStringLiteral("FROM ") + table))
        << QStringLiteral("    $consulta = $pdo->query($sql);")
        << QStringLiteral("    $linha = $consulta->fetch(PDO::FETCH_ASSOC) ?: [];")
        << QStringLiteral("    $consulta->closeCursor();")
        << QStringLiteral("    $total = $linha['TOTAL'] ?? $linha['total'] ?? 0;")
        << QStringLiteral("    $maxId = $linha['MAX_ID'] ?? $linha['max_id'] ?? 0;")
        << QStringLiteral("    $somaIds = $linha['SOMA_IDS'] ?? $linha['soma_ids'] ?? 0;")
        << QStringLiteral("    $maxData1 = $linha['MAX_DATA1'] ?? $linha['max_data1'] ?? '';")
        << QStringLiteral("    $maxData2 = $linha['MAX_DATA2'] ?? $linha['max_data2'] ?? '';")
        << QStringLiteral(
               "    $hash = md5($total . '-' . $maxId . '-' . $somaIds . '-' . $maxData1 . '-' . $maxData2);")
        << QStringLiteral("    echo json_encode(['total' => (int) $total, 'hash' => $hash]);")
        << QStringLiteral("} catch (PDOException $e) {") << QStringLiteral("    http_response_code(500);")
        << QStringLiteral("    error_log(%1 . $e->getMessage());")
               .arg(ScriptLiteral::php(QStringLiteral("Firebird Error (") + table +
                                       QStringLiteral("_check.php): ")))
        << QStringLiteral("    echo json_encode(['error' => 'Erro no banco de dados: a verificação falhou.'], "
                          "JSON_UNESCAPED_UNICODE | JSON_INVALID_UTF8_SUBSTITUTE);")
        << QStringLiteral("}");
    return lines.text();
}

void writeCheckEndpoint(GenerationContext &context, const PageSnapshot &page, const QString &extension,
                        QString (*text)(const PageSnapshot &), const QString &failureMessage)
{
    GeneratedSqlNames names;
    names.require(page.page.trimmed(QStringLiteral("TABELAPADRAO")), QStringLiteral("tabela"));
    if (!names.valid()) {
        context.dados.interaction().showMessage(names.message(), UserInteraction::MessageKind::Error);
        return;
    }
    PageFileWriter(context, page)
        .write(page.fileName().toLower() + QStringLiteral("_check.") + extension, text(page), failureMessage);
}

void GeraCheckPHP(GenerationContext &context, const PageSnapshot &page)
{
    writeCheckEndpoint(context, page, QStringLiteral("php"), CheckPHP::text, CheckPHP::failureMessage);
}

QString ScriptSinoPHP(const QString &nomeArquivo)
{
    return ListingPageText::bellScript(nomeArquivo.toLower() + QStringLiteral("_check.php"));
}
