/*
 * Builds the PHP source of a form's AI answer endpoint as text, assembling it line by line in a
 * TextLines buffer. The generated script runs in this order: it starts the session, defines its
 * helper functions, refuses visitors who are not signed in and requests that are not POST, then
 * reads and cleans each posted question field. It then writes the model call, assembles the
 * instruction and the titled answers into one prompt, and finally relays the model's reply as
 * JSON. Project settings (charset, model address and name, temperature, threads) are resolved
 * here, at generation time, and written into the script as literals.
 */
#include "generation/IaPHP.h"

#include "generation/CodeText.h"
#include "generation/FormFields.h"
#include "generation/FormScriptsPHP.h"
#include "generation/PageSnapshot.h"
#include "generation/PhpPageText.h"
#include "generation/TextLines.h"

#include <QUrl>

using namespace FormFields;

// Used whenever PROJETO.ENDPOINTIA is not a usable http(s) address.
const QString IaPHP::defaultEndpoint = QStringLiteral("http://localhost:11434/api/generate");

namespace {

// The instruction every question goes with.
const QString kInstruction = QStringLiteral(
    "Você é um técnico de suporte do sistema clínico e hospitalar do cliente. Sua função é processar as "
    "informações fornecidas e gerar uma resposta técnica profissional. Seja direto, claro e conciso, "
    "respondendo "
    "apenas o texto da solução sem saudações extras.");

// The project's TEMPERATURA with a decimal comma accepted, so "0,5" gives "0.5". Text that does
// not parse, or a negative value such as "-1", falls back to 0.7.
QString temperature(const RepositoryRow &project)
{
    bool ok = false;
    const double value = trimmed(project, "TEMPERATURA").replace(u',', u'.').toDouble(&ok);
    return QString::number(ok && value >= 0 ? value : 0.7);
}

// The project's THREAD count; zero or a negative value becomes 1, so the model option is always at
// least one thread.
QString threads(const RepositoryRow &project)
{
    const int value = integer(project, "THREAD", 1);
    return QString::number(value > 0 ? value : 1);
}

// The HTTP call without the curl extension: a plain socket, so that the
// connection and the whole exchange each have their own time limit, and a
// reply larger than any answer is cut off.
const char *const kCallModel =
    R"PHP(function chamarModelo(string $endereco, string $corpo, int $tempoConexao, int $tempoTotal): array
{
    $partes = parse_url($endereco);
    $esquema = strtolower($partes['scheme'] ?? 'http');
    $host = $partes['host'] ?? '';
    if ($host === '' || ($esquema !== 'http' && $esquema !== 'https')) {
        return [0, '', 'endereço do modelo inválido'];
    }
    $porta = (int) ($partes['port'] ?? ($esquema === 'https' ? 443 : 80));
    $caminho = ($partes['path'] ?? '/') . (isset($partes['query']) ? '?' . $partes['query'] : '');
    $inicio = microtime(true);
    $conexao = @stream_socket_client(($esquema === 'https' ? 'tls://' : 'tcp://') . $host . ':' . $porta,
        $codigoErro, $mensagemErro, $tempoConexao);
    if ($conexao === false) {
        return [0, '', $mensagemErro !== '' ? $mensagemErro : 'falha na conexão'];
    }
    $pedido = 'POST ' . $caminho . " HTTP/1.0\r\nHost: " . $host . ':' . $porta
        . "\r\nContent-Type: application/json\r\nAccept: application/json\r\nContent-Length: " . strlen($corpo)
        . "\r\nConnection: close\r\n\r\n" . $corpo;
    $resposta = '';
    while ($pedido !== '' || !feof($conexao)) {
        $restante = $tempoTotal - (microtime(true) - $inicio);
        if ($restante <= 0) {
            fclose($conexao);
            return [0, '', 'tempo esgotado'];
        }
        stream_set_timeout($conexao, (int) ceil($restante));
        if ($pedido !== '') {
            $enviados = fwrite($conexao, $pedido);
            if ($enviados === false || $enviados === 0) {
                fclose($conexao);
                return [0, '', 'falha ao enviar a pergunta'];
            }
            $pedido = (string) substr($pedido, $enviados);
            continue;
        }
        $pedaco = fread($conexao, 65536);
        if (stream_get_meta_data($conexao)['timed_out']) {
            fclose($conexao);
            return [0, '', 'tempo esgotado'];
        }
        if ($pedaco === false) {
            break;
        }
        $resposta .= $pedaco;
        if (strlen($resposta) > 4194304) {
            fclose($conexao);
            return [0, '', 'resposta grande demais'];
        }
    }
    fclose($conexao);
    $fimCabecalho = strpos($resposta, "\r\n\r\n");
    if ($fimCabecalho === false || !preg_match('#^HTTP/\d(?:\.\d)?\s+(\d{3})#', $resposta, $situacao)) {
        return [0, '', 'resposta HTTP inválida'];
    }
    return [(int) $situacao[1], (string) substr($resposta, $fimCabecalho + 4), ''];
})PHP";

// The PHP helpers written near the top of the script, before the access checks, because those
// checks already answer through responder(). textoModelo keeps tab, line feed and carriage return,
// drops every other control character, and cuts the text to 4000 characters by default. responder
// converts only top-level string values to UTF-8, sends the status code and ends the script with
// exit, so nothing after a call to it runs.
const char *const kReadQuestion =
    R"PHP(// Textos em UTF-8: a página pode ter sido gravada em outra codificação.
function paraUtf8($valor): string
{
    $texto = is_string($valor) ? $valor : '';
    return mb_check_encoding($texto, 'UTF-8') ? $texto : mb_convert_encoding($texto, 'UTF-8', 'Windows-1252');
}

// Texto para o modelo e do modelo: sem caracteres de controle e com tamanho limitado.
function textoModelo($valor, int $limite = 4000): string
{
    $texto = (string) preg_replace('/[\x00-\x08\x0B\x0C\x0E-\x1F\x7F]/u', '', paraUtf8($valor));
    return mb_substr(trim($texto), 0, $limite, 'UTF-8');
}

function responder(array $resposta, int $status = 200): void
{
    foreach ($resposta as $chave => $valor) {
        if (is_string($valor)) {
            $resposta[$chave] = paraUtf8($valor);
        }
    }
    http_response_code($status);
    echo json_encode($resposta, JSON_INVALID_UTF8_SUBSTITUTE);
    exit;
})PHP";

} // namespace

QString IaPHP::endpoint(const QString &endpointIa)
{
    const QUrl url(endpointIa.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return defaultEndpoint;
    return url.toString(QUrl::FullyEncoded);
}

// The charset falls back to UTF-8 when TIPOCHARSET is blank. The questions are the page's
// PERGUNTAIA elements. Each question becomes a PHP variable named after its field in lower case,
// so the posted name and the variable name always match.
QString IaPHP::text(const PageSnapshot &page)
{
    const QString charset = trimmed(page.project, "TIPOCHARSET").isEmpty()
                                ? QStringLiteral("UTF-8")
                                : trimmed(page.project, "TIPOCHARSET");
    const QList<FormScriptsPHP::Element> questions = FormScriptsPHP::elements(page, "PERGUNTAIA");

    TextLines lines;
    lines << QStringLiteral("<?php") << PhpPageText::sessionStart();
    lines.addText(QString::fromUtf8(kReadQuestion));
    // In the refusal branch the header is sent before responder() is called, because responder
    // exits; the header line written after this branch would otherwise never be reached.
    lines << QStringLiteral("// Garante que só usuários logados possam acessar")
          << QStringLiteral("if (!isset($_SESSION['IDUSUARIO']) || empty($_SESSION['IDUSUARIO'])) {")
          << QStringLiteral("    header('Content-Type: application/json; charset=' . %1);")
                 .arg(CodeText::php(charset))
          << QStringLiteral("    responder(['success' => false, 'error' => 'Acesso negado.'], 403);")
          << QStringLiteral("}")
          << QStringLiteral("header('Content-Type: application/json; charset=' . %1);")
                 .arg(CodeText::php(charset))
          << QStringLiteral("if (($_SERVER['REQUEST_METHOD'] ?? '') !== 'POST') {")
          << QStringLiteral("    responder(['success' => false, 'error' => 'Método não permitido.'], 405);")
          << QStringLiteral("}");
    // The generated script refuses the request only when every question came back empty; one
    // answered question is enough to go on. For example, with fields A and B it writes "if ($a ===
    // '' && $b === '')".
    QStringList empties;
    for (const FormScriptsPHP::Element &question : questions) {
        const QString variable = QStringLiteral("$") + question.campo.toLower();
        lines << QStringLiteral("%1 = textoModelo(filter_input(INPUT_POST, %2, FILTER_UNSAFE_RAW));")
                     .arg(variable, CodeText::php(question.campo.toLower()));
        empties << variable + QStringLiteral(" === ''");
    }
    // With no question fields at all the generated condition is "if (true)", so every request is
    // answered with the insufficient-content error.
    if (empties.isEmpty())
        empties << QStringLiteral("true");
    lines << QStringLiteral("if (%1) {").arg(empties.join(QStringLiteral(" && ")))
          << QStringLiteral(
                 "    responder(['success' => false, 'error' => 'Conteúdo do chamado insuficiente.']);")
          << QStringLiteral("}");
    // The socket helper is written after the input checks. It is a function declaration, so PHP
    // can call it from anywhere in the script.
    lines.addText(QString::fromUtf8(kCallModel));
    // The endpoint is checked once, here at generation time. The model name and the instruction
    // still pass through textoModelo, so they obey the same control-character and length rules as
    // posted text.
    lines
        << QStringLiteral("$endpoint = %1;")
               .arg(CodeText::php(endpoint(FormFields::text(page.project, "ENDPOINTIA"))))
        << QStringLiteral("$modelo = textoModelo(%1);").arg(CodeText::php(trimmed(page.project, "MODELOIA")))
        << QStringLiteral("$prompt = textoModelo(%1) . \"\\n\\nDados fornecidos:\\n\";")
               .arg(CodeText::php(kInstruction));
    // Each prompt line pairs a question's title with its cleaned answer, in field order, for
    // example "Problema: não imprime".
    for (const FormScriptsPHP::Element &question : questions)
        lines << QStringLiteral("$prompt .= textoModelo(%1) . ': ' . $%2 . \"\\n\";")
                     .arg(CodeText::php(question.titulo), question.campo.toLower());
    // The limits are 10 seconds to connect and 120 seconds for the whole exchange. The reply must
    // be a JSON object whose "response" is a string, and that text is returned cut to 100000
    // characters.
    lines
        << QStringLiteral("$corpo = json_encode([") << QStringLiteral("    'model' => $modelo,")
        << QStringLiteral("    'prompt' => $prompt,") << QStringLiteral("    'stream' => false,")
        << QStringLiteral("    'options' => ['temperature' => %1, 'num_thread' => %2],")
               .arg(temperature(page.project), threads(page.project))
        << QStringLiteral("], JSON_UNESCAPED_UNICODE | JSON_INVALID_UTF8_SUBSTITUTE);")
        << QStringLiteral("[$status, $texto, $erro] = chamarModelo($endpoint, $corpo, 10, 120);")
        << QStringLiteral("if ($erro !== '') {")
        << QStringLiteral(
               "    responder(['success' => false, 'error' => 'Erro de conexão com o Ollama local: ' . $erro "
               ". '. Verifique se o serviço está rodando.']);")
        << QStringLiteral("}") << QStringLiteral("if ($status !== 200) {")
        << QStringLiteral("    responder(['success' => false, 'error' => 'Erro no servidor do Ollama (HTTP ' "
                          ". $status . ')']);")
        << QStringLiteral("}")
        // Only a JSON object with a text "response" is an answer.
        << QStringLiteral("$dados = json_decode($texto, true);")
        << QStringLiteral(
               "if (!is_array($dados) || !isset($dados['response']) || !is_string($dados['response'])) {")
        << QStringLiteral("    responder(['success' => false, 'error' => 'Resposta inválida do Ollama.']);")
        << QStringLiteral("}")
        << QStringLiteral(
               "responder(['success' => true, 'texto' => textoModelo($dados['response'], 100000)]);");
    return lines.text();
}
