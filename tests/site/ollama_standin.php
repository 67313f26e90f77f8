<?php
// Stand-in for a local Ollama server in the generated sites' tests: answers
// POST /api/generate as Ollama does with "stream": false. The model name
// picks the answer, so a test chooses it through the project's model:
//   modelo-ok         200, a normal answer (the prompt's last line after "Resposta:")
//   modelo-quebrado   200, a body cut in the middle of its JSON
//   modelo-sem-texto  200, JSON without "response"
//   anything else     404, {"error": "model '<name>' not found"}, as Ollama answers
// Every request body is appended to the file named by STANDIN_LOG, one per line.
$corpo = file_get_contents('php://input');
$registro = getenv('STANDIN_LOG');
if ($registro) {
    file_put_contents($registro, str_replace("\n", ' ', (string) $corpo) . "\n", FILE_APPEND | LOCK_EX);
}
header('Content-Type: application/json; charset=utf-8');
if (($_SERVER['REQUEST_METHOD'] ?? '') !== 'POST' || parse_url($_SERVER['REQUEST_URI'], PHP_URL_PATH) !== '/api/generate') {
    http_response_code(404);
    echo '404 page not found';
    return;
}
$pedido = json_decode((string) $corpo, true);
if (!is_array($pedido) || !isset($pedido['model'], $pedido['prompt'])) {
    http_response_code(400);
    echo json_encode(['error' => 'invalid request']);
    return;
}
$modelo = (string) $pedido['model'];
switch ($modelo) {
    case 'modelo-ok':
        $linhas = array_values(array_filter(explode("\n", (string) $pedido['prompt']), 'strlen'));
        echo json_encode([
            'model' => $modelo,
            'created_at' => gmdate('Y-m-d\TH:i:s.u\Z'),
            'response' => "  Resposta: " . end($linhas) . "\n",
            'done' => true,
            'done_reason' => 'stop',
            'context' => [1, 2, 3],
            'total_duration' => 1200000,
            'eval_count' => 12,
        ], JSON_UNESCAPED_UNICODE);
        return;
    case 'modelo-quebrado':
        echo '{"model":"modelo-quebrado","created_at":"2025-01-01T00:00:00Z","respo';
        return;
    case 'modelo-sem-texto':
        echo json_encode(['model' => $modelo, 'done' => true]);
        return;
}
http_response_code(404);
echo json_encode(['error' => "model '" . $modelo . "' not found"]);
