<?php
// A test site served by PHP's built-in web server on a free local port: the
// kit's own files, a conexao.php and tabelas_site.php pointing at the test
// database, and the pages of tests/fixtures/site. Keeps the session cookie.
final class KitSiteServer
{
    public string $raiz;
    public int $porta;
    private $processo;
    private array $cookies = [];

    public static function iniciar(array $tabelasSite): self
    {
        $site = new self();
        $site->raiz = KitDatabase::pasta() . '/site-' . bin2hex(random_bytes(4));
        $kit = dirname(__DIR__, 2);
        exec(escapeshellarg($kit . '/assemble.sh') . ' --sem-pacotes ' . escapeshellarg($site->raiz) . ' 2>&1', $saida, $codigo);
        if ($codigo !== 0) {
            throw new RuntimeException('assemble.sh falhou: ' . implode("\n", $saida));
        }
        exec('cp -R ' . escapeshellarg($kit . '/tests/fixtures/site/.') . ' ' . escapeshellarg($site->raiz . '/'));
        file_put_contents($site->raiz . '/conexao.php', "<?php\ntry {\n    \$pdo = new PDO(\"firebird:dbname="
            . KitDatabase::arquivo() . ";charset=UTF8\", \"SYSDBA\", \"\");\n} catch (PDOException \$e) {\n"
            . "    echo 'Erro de conexão: ' . \$e->getMessage();\n}\n");
        file_put_contents($site->raiz . '/tabelas_site.php', '<?php return ' . var_export($tabelasSite, true) . ";\n");
        $site->porta = self::portaLivre();
        $ambiente = array_merge(getenv(), KitDatabase::ambiente());
        $site->processo = proc_open(['php', '-S', '127.0.0.1:' . $site->porta, '-t', $site->raiz],
            [0 => ['file', '/dev/null', 'r'], 1 => ['file', $site->raiz . '/../servidor.log', 'a'], 2 => ['file', $site->raiz . '/../servidor.log', 'a']],
            $canais, $site->raiz, $ambiente);
        $limite = microtime(true) + 10;
        while (!($conexao = @fsockopen('127.0.0.1', $site->porta, $erro, $texto, 0.2))) {
            if (microtime(true) > $limite) {
                $site->parar();
                throw new RuntimeException('O servidor PHP não respondeu na porta ' . $site->porta);
            }
            usleep(50000);
        }
        fclose($conexao);
        return $site;
    }

    private static function portaLivre(): int
    {
        $socket = stream_socket_server('tcp://127.0.0.1:0', $erro, $texto);
        $nome = stream_socket_get_name($socket, false);
        fclose($socket);
        return (int) substr($nome, strrpos($nome, ':') + 1);
    }

    public function parar(): void
    {
        if (is_resource($this->processo)) {
            proc_terminate($this->processo);
            proc_close($this->processo);
        }
    }

    public function esquecerSessao(): void
    {
        $this->cookies = [];
    }

    public function cookie(string $nome): ?string
    {
        return $this->cookies[$nome] ?? null;
    }

    // [status, headers (lower-case name => list of values), body]
    public function pedir(string $metodo, string $caminho, array $campos = [], array $cabecalhos = []): array
    {
        $linhas = $cabecalhos;
        if ($this->cookies) {
            $linhas[] = 'Cookie: ' . implode('; ', array_map(static function ($n, $v) {
                return $n . '=' . $v;
            }, array_keys($this->cookies), $this->cookies));
        }
        $opcoes = ['method' => $metodo, 'ignore_errors' => true, 'follow_location' => 0, 'timeout' => 20];
        if ($metodo === 'POST') {
            $linhas[] = 'Content-Type: application/x-www-form-urlencoded';
            $opcoes['content'] = http_build_query($campos);
        } elseif ($campos) {
            $caminho .= (strpos($caminho, '?') === false ? '?' : '&') . http_build_query($campos);
        }
        $opcoes['header'] = implode("\r\n", $linhas);
        $corpo = file_get_contents('http://127.0.0.1:' . $this->porta . $caminho, false, stream_context_create(['http' => $opcoes]));
        $status = 0;
        $resposta = [];
        foreach ($http_response_header ?? [] as $linha) {
            if (preg_match('#^HTTP/\S+\s+(\d+)#', $linha, $m)) {
                $status = (int) $m[1];
                continue;
            }
            [$nome, $valor] = array_map('trim', explode(':', $linha, 2) + [1 => '']);
            $resposta[strtolower($nome)][] = $valor;
        }
        foreach ($resposta['set-cookie'] ?? [] as $cookie) {
            [$par] = explode(';', $cookie, 2);
            [$nome, $valor] = explode('=', $par, 2);
            if ($valor === '' || $valor === 'deleted' || stripos($cookie, 'expires=Thu, 01 Jan 1970') !== false || preg_match('/Max-Age=0\b/i', $cookie)) {
                unset($this->cookies[$nome]);
            } else {
                $this->cookies[$nome] = $valor;
            }
        }
        return [$status, $resposta, (string) $corpo];
    }
}
