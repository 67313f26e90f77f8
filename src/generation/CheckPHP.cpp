/*
 * Builds the PHP text of an on-line listing's change-check endpoint and writes it beside the page.
 * CheckPHP::text assembles the script in order: a session gate that answers a bare 401, the
 * read-rights gate in its JSON form, then a try block that asks the site kit for the table's kept
 * total and write mark and answers a digest of both as JSON, or a 500 on a PDO failure.
 * writeCheckEndpoint checks the table name before writing, and the ASP flavour also writes through
 * it. ScriptSinoPHP gives the listing the polling script that asks for the file written here.
 */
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
    // The one table name feeds the cache key given to kit_grade_total and kit_grade_marca, the
    // fallback COUNT(*) statement and the error-log prefix, and each use is wrapped in
    // ScriptLiteral::php.
    const QString table = page.page.trimmed(QStringLiteral("TABELAPADRAO"));
    TextLines lines;
    // The 401 carries no redirect because the poller expects JSON, not a login page. The IP test
    // refuses only when the session stored an IP and the caller's differs. The hash joins total
    // and mark with '-', so a total of 42 with mark 'abc' hashes md5('42-abc'), and a change to
    // either part changes the answer.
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
        << QStringLiteral("require_once $_SERVER['DOCUMENT_ROOT'] . '/lib/core/grid.php';")
        << QStringLiteral("header('Content-Type: application/json');") << QStringLiteral("try {")
        << QStringLiteral("    if (!isset($pdo) || !($pdo instanceof PDO)) {")
        << QStringLiteral("        throw new PDOException('sem conexão');") << QStringLiteral("    }")
        << QStringLiteral("    // Sem ler a tabela a cada 5 segundos: o total guardado (contado de novo a cada")
        << QStringLiteral("    // minuto, ou logo após uma gravação do site) e a marca das gravações do site.")
        << QStringLiteral("    $total = kit_grade_total($pdo, %1, %2, []);")
               .arg(ScriptLiteral::php(table), ScriptLiteral::php(QStringLiteral("SELECT COUNT(*) FROM ") + table))
        << QStringLiteral("    $hash = md5($total . '-' . kit_grade_marca(%1));").arg(ScriptLiteral::php(table))
        << QStringLiteral("    echo json_encode(['total' => $total, 'hash' => $hash]);")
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
    // The name must pass GeneratedSqlNames before anything is written. An empty or unusable
    // TABELAPADRAO shows the validator's message as an error and leaves the page folder untouched.
    names.require(page.page.trimmed(QStringLiteral("TABELAPADRAO")), QStringLiteral("tabela"));
    if (!names.valid()) {
        context.dados.interaction().showMessage(names.message(), UserInteraction::MessageKind::Error);
        return;
    }
    // The page file name is lowercased, so page file "Clientes" with extension "php" writes
    // "clientes_check.php".
    PageFileWriter(context, page)
        .write(page.fileName().toLower() + QStringLiteral("_check.") + extension, text(page), failureMessage);
}

void GeraCheckPHP(GenerationContext &context, const PageSnapshot &page)
{
    // The text builder and failure message are passed in, so this flavour and the ASP one share
    // the name check and the write.
    writeCheckEndpoint(context, page, QStringLiteral("php"), CheckPHP::text, CheckPHP::failureMessage);
}

QString ScriptSinoPHP(const QString &nomeArquivo)
{
    // The name is lowercased the same way writeCheckEndpoint lowercases it, so nomeArquivo
    // "Clientes" polls "clientes_check.php", the file that was written.
    return ListingPageText::bellScript(nomeArquivo.toLower() + QStringLiteral("_check.php"));
}
