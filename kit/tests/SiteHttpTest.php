<?php
use PHPUnit\Framework\TestCase;

// The kit served by PHP's web server against the test database: sign-in,
// protected pages, and the refusals of the pages that take a table name.
final class SiteHttpTest extends TestCase
{
    private static KitSiteServer $site;
    private const SENHA = 'Segredo#2024';

    public static function setUpBeforeClass(): void
    {
        $pdo = KitDatabase::pdo();
        $pdo->prepare('UPDATE USUARIOS SET SENHA = ? WHERE ID = 1')->execute([password_hash(self::SENHA, PASSWORD_DEFAULT)]);
        $rotina = (int) $pdo->query("SELECT ID FROM ROTINAS WHERE NOME = 'Cadastro de Clientes'")->fetchColumn();
        $usuario = $pdo->prepare('INSERT INTO USUARIOS (NOME, EMAIL, SENHA, ATIVO, USER1, DATAUSER1) VALUES (?, ?, ?, ?, 1, CURRENT_TIMESTAMP) RETURNING ID');
        $acesso = $pdo->prepare("INSERT INTO ACESSOS (USUARIO, ROTINAS, INCLUIR, ALTERAR, EXCLUIR, VER, USER1, DATAUSER1) VALUES (?, ?, 'N', 'N', 'S', 'S', 1, CURRENT_TIMESTAMP)");
        foreach ([['Gerente', 'gerente@kit.test', 'S'], ['Visitante', 'visitante@kit.test', 'S'], ['Inativo', 'inativo@kit.test', 'N']] as [$nome, $email, $ativo]) {
            $usuario->execute([$nome, $email, password_hash(self::SENHA, PASSWORD_DEFAULT), $ativo]);
            $id = (int) $usuario->fetchColumn();
            $usuario->closeCursor();
            if ($nome === 'Gerente') {
                $acesso->execute([$id, $rotina]);
            }
        }
        self::$site = KitSiteServer::iniciar([
            'CLIENTES' => ['chave' => 'ID', 'rotina' => 'Cadastro de Clientes'],
            'PEDIDOS' => ['ID', 'Cadastro de Clientes'],
            'clientes; drop table x' => ['chave' => 'ID', 'rotina' => 'x'],
        ]);
    }

    public static function tearDownAfterClass(): void
    {
        self::$site->parar();
    }

    protected function setUp(): void
    {
        self::$site->esquecerSessao();
    }

    private static function entrar(string $email, string $senha = self::SENHA): array
    {
        return self::$site->pedir('POST', '/loginx.php', ['email' => $email, 'senha' => $senha, 'latitude' => '-25.4', 'longitude' => '-49.2', 'botao' => '0']);
    }

    private static function novoCliente(string $nome): int
    {
        $comando = KitDatabase::pdo()->prepare('INSERT INTO CLIENTES (NOME, CIDADE, USER1, DATAUSER1, IP1, VERSAO1) VALUES (?, 1, 1, CURRENT_TIMESTAMP, ?, ?) RETURNING ID');
        $comando->execute([$nome, '10.0.0.9', 'Palomir-teste']);
        $id = (int) $comando->fetchColumn();
        $comando->closeCursor();
        return $id;
    }

    private static function existe(int $id): bool
    {
        $consulta = KitDatabase::nova()->prepare('SELECT COUNT(*) FROM CLIENTES WHERE ID = ?');
        $consulta->execute([$id]);
        return (int) $consulta->fetchColumn() === 1;
    }

    private static function token(string $html): string
    {
        return KitHtml::um($html, "//input[@name='csrf']")->getAttribute('value');
    }

    public function testEntrarAbreUmaSessaoNovaEProtegida(): void
    {
        [$status, $cabecalhos] = self::$site->pedir('GET', '/principal.php');
        $this->assertSame([302, '/index.html'], [$status, $cabecalhos['location'][0] ?? null], 'sem sessão volta ao início');
        self::$site->pedir('GET', '/loginx.php');
        $anterior = self::$site->cookie('PHPSESSID');
        $this->assertNotNull($anterior);

        [$status, $cabecalhos] = self::entrar('GERENTE@Kit.Test');
        $this->assertSame(303, $status);
        $this->assertSame('/principal.php?banner=S&sistema=1', $cabecalhos['location'][0]);
        $cookie = implode("\n", $cabecalhos['set-cookie']);
        $this->assertStringContainsString('HttpOnly', $cookie);
        $this->assertStringContainsString('SameSite=Lax', $cookie);
        $this->assertNotSame($anterior, self::$site->cookie('PHPSESSID'), 'o id da sessão muda ao entrar');

        [$status, $cabecalhos, $corpo] = self::$site->pedir('GET', '/principal.php?banner=N&sistema=1');
        $this->assertSame(200, $status);
        $this->assertStringContainsString("frame-ancestors 'none'", $cabecalhos['content-security-policy'][0] ?? '');
        $this->assertArrayNotHasKey('x-powered-by', $cabecalhos, 'o servidor não anuncia o PHP');
        $this->assertStringContainsString('Bem-vindo(a), Gerente', $corpo);

        $id = self::novoCliente('Cliente <Visto>');
        [$status, , $corpo] = self::$site->pedir('GET', '/cadastros/clientes/clientes_tela.php', ['atitude' => $id]);
        $this->assertSame(200, $status);
        $this->assertSame('Cliente <Visto>', KitHtml::um($corpo, "//input[@id='NOME']")->getAttribute('value'));
        $this->assertSame('Curitiba', KitHtml::um($corpo, "//select[@id='cpCIDADE']/option[@selected]")->textContent);
        $this->assertSame('NNSS', KitHtml::um($corpo, "//p[@id='direitos']")->textContent, 'direitos da rotina da página');
        $this->assertSame(0, KitHtml::contar($corpo, "//button[@id='btnGravar']"), 'sem direito de alterar, sem botão Gravar');
        $visto = KitDatabase::nova()->query('SELECT USERVISUALIZADOR, IP3 FROM CLIENTES WHERE ID = ' . $id)->fetch(PDO::FETCH_NUM);
        $this->assertSame('127.0.0.1', $visto[1], 'visualizador_dados marca quem viu');
        $this->assertGreaterThan(1, (int) $visto[0]);
    }

    /** @dataProvider entradasRecusadas */
    public function testEntradaRecusada(string $email, string $senha): void
    {
        [$status, , $corpo] = self::entrar($email, $senha);
        $this->assertSame(401, $status);
        $this->assertStringContainsString('E-mail ou senha inválidos.', $corpo);
        // The user stays where the sign-in form is (a link back to it where the site has none).
        $this->assertStringContainsString('/index.html', $corpo);
        [$status] = self::$site->pedir('GET', '/principal.php');
        $this->assertSame(302, $status);
    }

    public function entradasRecusadas(): array
    {
        return [
            'senha errada' => ['gerente@kit.test', 'errada'],
            'senha vazia' => ['gerente@kit.test', ''],
            'e-mail desconhecido' => ['ninguem@kit.test', self::SENHA],
            'usuário inativo' => ['inativo@kit.test', self::SENHA],
            'injeção no e-mail' => ["' OR 1=1 --", self::SENHA],
        ];
    }

    // Failed sign-ins of one account wait longer each time and then are
    // refused for a while, whatever the password; another account is not
    // affected, and a success clears the count.
    public function testTentativasSeguidasBloqueiamAConta(): void
    {
        $pdo = KitDatabase::pdo();
        $pdo->prepare('INSERT INTO USUARIOS (NOME, EMAIL, SENHA, ATIVO, USER1, DATAUSER1) VALUES (?, ?, ?, ?, 1, CURRENT_TIMESTAMP)')
            ->execute(['Alvo', 'alvo@kit.test', password_hash(self::SENHA, PASSWORD_DEFAULT), 'S']);
        [$status] = self::entrar('alvo@kit.test', 'errada-1');
        $this->assertSame(401, $status);
        [$status] = self::entrar('alvo@kit.test');
        $this->assertSame(303, $status, 'um acerto zera a contagem');
        self::$site->esquecerSessao();
        $tempos = [];
        for ($i = 1; $i <= KIT_ENTRADA_BLOQUEIO_CONTA; $i++) {
            $inicio = microtime(true);
            [$status] = self::entrar('alvo@kit.test', 'errada-' . $i);
            $tempos[] = microtime(true) - $inicio;
            $this->assertSame(401, $status, 'tentativa ' . $i);
        }
        $this->assertGreaterThan(1.0, $tempos[KIT_ENTRADA_ESPERA_A_PARTIR - 1], 'a terceira falha já espera');
        [$status, $cabecalhos, $corpo] = self::entrar('alvo@kit.test');
        $this->assertSame(429, $status, 'bloqueada, mesmo com a senha certa');
        $this->assertStringContainsString('Muitas tentativas de entrada sem sucesso. Tente novamente em 15 minutos.', $corpo);
        $this->assertArrayHasKey('retry-after', $cabecalhos);
        [$status] = self::entrar('gerente@kit.test');
        $this->assertSame(303, $status, 'outra conta entra normalmente');
    }

    // The counter per address blocks a client that tries many accounts.
    public function testContagemPorEndereco(): void
    {
        $pasta = KitDatabase::pasta() . '/tentativas-' . bin2hex(random_bytes(4));
        mkdir($pasta);
        for ($i = 0; $i < KIT_ENTRADA_BLOQUEIO_ENDERECO; $i++) {
            $this->assertSame(0, kit_entrada_bloqueada('conta' . $i . '@kit.test', '10.0.0.7', $pasta));
            kit_registrar_falha_entrada('conta' . $i . '@kit.test', '10.0.0.7', $pasta);
        }
        $this->assertSame(15, kit_entrada_bloqueada('outra@kit.test', '10.0.0.7', $pasta), 'o endereço está bloqueado');
        $this->assertSame(0, kit_entrada_bloqueada('outra@kit.test', '10.0.0.8', $pasta), 'outro endereço não');
        kit_limpar_falhas_entrada('conta1@kit.test', '10.0.0.7', $pasta);
        $this->assertSame(15, kit_entrada_bloqueada('conta1@kit.test', '10.0.0.7', $pasta), 'um acerto não libera o endereço');
    }

    public function testGetNoLoginVoltaAoInicio(): void
    {
        [$status, $cabecalhos] = self::$site->pedir('GET', '/loginx.php', ['email' => 'gerente@kit.test', 'senha' => self::SENHA]);
        $this->assertSame([303, '/index.html'], [$status, $cabecalhos['location'][0]]);
    }

    public function testSenhaComCustoAntigoERefeitaAoEntrar(): void
    {
        $pdo = KitDatabase::pdo();
        $pdo->prepare('INSERT INTO USUARIOS (NOME, EMAIL, SENHA, ATIVO, USER1, DATAUSER1) VALUES (?, ?, ?, ?, 1, CURRENT_TIMESTAMP)')
            ->execute(['Antigo', 'antigo@kit.test', password_hash(self::SENHA, PASSWORD_BCRYPT, ['cost' => 4]), 'S']);
        [$status] = self::entrar('antigo@kit.test');
        $this->assertSame(303, $status);
        $hash = KitDatabase::nova()->query("SELECT SENHA FROM USUARIOS WHERE EMAIL = 'antigo@kit.test'")->fetchColumn();
        $this->assertFalse(password_needs_rehash($hash, PASSWORD_DEFAULT));
        $this->assertTrue(password_verify(self::SENHA, $hash));
    }

    public function testExclusaoRecusada(): void
    {
        $id = self::novoCliente('Não excluir');
        [$status, $cabecalhos] = self::$site->pedir('GET', '/excluir.php', ['id' => $id, 'tabela' => 'CLIENTES']);
        $this->assertSame([302, '/index.html'], [$status, $cabecalhos['location'][0]], 'sem sessão');

        self::entrar('visitante@kit.test');
        [$status, , $corpo] = self::$site->pedir('GET', '/excluir.php', ['id' => $id, 'tabela' => 'CLIENTES']);
        $this->assertSame(403, $status, 'sem direito de excluir');
        $this->assertStringContainsString('Você não tem permissão para excluir', $corpo);

        self::$site->esquecerSessao();
        self::entrar('gerente@kit.test');
        [$status, , $corpo] = self::$site->pedir('GET', '/excluir.php', ['id' => $id, 'tabela' => 'clientes'], ['Referer: http://127.0.0.1/cadastros/clientes/clientes.php']);
        $this->assertSame(200, $status, 'o GET só pede confirmação');
        $token = self::token($corpo);
        $this->assertSame('/cadastros/clientes/clientes.php', KitHtml::um($corpo, "//input[@name='retorno']")->getAttribute('value'));
        $this->assertTrue(self::existe($id));

        $recusas = [
            'sem token' => ['POST', ['id' => $id, 'tabela' => 'CLIENTES'], 403],
            'token errado' => ['POST', ['id' => $id, 'tabela' => 'CLIENTES', 'csrf' => str_repeat('0', 64)], 403],
            'tabela fora da lista' => ['POST', ['id' => $id, 'tabela' => 'USUARIOS', 'csrf' => $token], 404],
            'nome de tabela com SQL' => ['POST', ['id' => $id, 'tabela' => 'CLIENTES WHERE 1=1 --', 'csrf' => $token], 404],
            'entrada inválida da lista' => ['POST', ['id' => $id, 'tabela' => 'clientes; drop table x', 'csrf' => $token], 404],
            'chave que não é número' => ['POST', ['id' => $id . ' OR 1=1', 'tabela' => 'CLIENTES', 'csrf' => $token], 400],
            'outro método' => ['PUT', ['id' => $id, 'tabela' => 'CLIENTES', 'csrf' => $token], 405],
            'GET com token' => ['GET', ['id' => $id, 'tabela' => 'CLIENTES', 'csrf' => $token], 200],
        ];
        foreach ($recusas as $caso => [$metodo, $campos, $esperado]) {
            [$status] = self::$site->pedir($metodo, '/excluir.php', $campos);
            $this->assertSame($esperado, $status, $caso);
            $this->assertTrue(self::existe($id), $caso);
        }
    }

    public function testExclusaoConfirmadaApagaERegistraNaAuditoria(): void
    {
        $id = self::novoCliente('Excluir');
        self::entrar('gerente@kit.test');
        [, , $corpo] = self::$site->pedir('GET', '/excluir.php', ['id' => $id, 'tabela' => 'CLIENTES'], ['Referer: http://outro.example/roubo']);
        $this->assertSame('/principal.php', KitHtml::um($corpo, "//input[@name='retorno']")->getAttribute('value'), 'retorno só para o próprio site');
        [$status, $cabecalhos] = self::$site->pedir('POST', '/excluir.php', ['id' => $id, 'tabela' => 'CLIENTES', 'csrf' => self::token($corpo),
            'retorno' => '/cadastros/clientes/clientes.php']);
        $this->assertSame([303, '/cadastros/clientes/clientes.php'], [$status, $cabecalhos['location'][0]]);
        $this->assertFalse(self::existe($id));
        $log = KitDatabase::nova()->query("SELECT OPERACAO, TABELA, CHAVEPRIMARIA, IP FROM AUDITORIA WHERE REGISTRO = '$id'")->fetch(PDO::FETCH_NUM);
        $this->assertSame(['E', 'CLIENTES', 'ID', '127.0.0.1'], $log);

        [$status, , $corpo] = self::$site->pedir('GET', '/auditoria.php', ['id' => $id, 'tabela' => 'CLIENTES', 'titulo' => 'Clientes']);
        $this->assertSame(200, $status);
        $this->assertStringContainsString('O registro não existe mais.', $corpo);
        $this->assertSame('Exclusão', KitHtml::um($corpo, "//table[contains(@class,'kit-auditoria-historico')]//tbody/tr/td[1]")->textContent);
        $this->assertSame('Gerente', KitHtml::um($corpo, "//table[contains(@class,'kit-auditoria-historico')]//tbody/tr/td[2]")->textContent);
    }

    public function testExclusaoDeRegistroEmUsoMostraOMotivo(): void
    {
        $id = self::novoCliente('Com pedido');
        KitDatabase::pdo()->prepare('INSERT INTO PEDIDOS (ID, CLIENTE, VALOR) VALUES (?, ?, 1)')->execute([$id + 100000, $id]);
        self::entrar('gerente@kit.test');
        [, , $corpo] = self::$site->pedir('GET', '/excluir.php', ['id' => $id, 'tabela' => 'CLIENTES']);
        [$status, , $corpo] = self::$site->pedir('POST', '/excluir.php', ['id' => $id, 'tabela' => 'CLIENTES', 'csrf' => self::token($corpo)]);
        $this->assertSame(409, $status);
        $this->assertStringContainsString('está ligado a outro cadastro', $corpo);
        $this->assertTrue(self::existe($id));
    }

    public function testDeletarParaScripts(): void
    {
        $id = self::novoCliente('Por script');
        self::entrar('gerente@kit.test');
        [, , $corpo] = self::$site->pedir('GET', '/excluir.php', ['id' => $id, 'tabela' => 'CLIENTES']);
        $token = self::token($corpo);
        [$status, , $corpo] = self::$site->pedir('GET', '/deletar.php', ['id' => $id, 'tabela' => 'CLIENTES', 'csrf' => $token]);
        $this->assertSame(405, $status);
        [$status] = self::$site->pedir('POST', '/deletar.php', ['id' => $id, 'tabela' => 'CLIENTES']);
        $this->assertSame(403, $status);
        $this->assertTrue(self::existe($id));
        [$status, , $corpo] = self::$site->pedir('POST', '/deletar.php', ['id' => $id, 'tabela' => 'CLIENTES'], ['X-CSRF-Token: ' . $token]);
        $this->assertSame([200, ['success' => true]], [$status, json_decode($corpo, true)]);
        $this->assertFalse(self::existe($id));
    }

    public function testAuditoriaMostraOsCarimbosComDireitoDeVer(): void
    {
        $id = self::novoCliente('Auditado');
        [$status] = self::$site->pedir('GET', '/auditoria.php', ['id' => $id, 'tabela' => 'CLIENTES']);
        $this->assertSame(302, $status);

        self::entrar('visitante@kit.test');
        [$status] = self::$site->pedir('GET', '/auditoria.php', ['id' => $id, 'tabela' => 'CLIENTES']);
        $this->assertSame(403, $status);

        self::$site->esquecerSessao();
        self::entrar('gerente@kit.test');
        foreach ([
            [['id' => $id, 'tabela' => 'USUARIOS'], 404],
            [['id' => $id, 'tabela' => 'CLIENTES', 'chaveprimaria' => 'NOME'], 400],
            [['id' => 'x', 'tabela' => 'CLIENTES'], 400],
            [['id' => 999999, 'tabela' => 'CLIENTES'], 404],
        ] as [$campos, $esperado]) {
            [$status] = self::$site->pedir('GET', '/auditoria.php', $campos);
            $this->assertSame($esperado, $status, json_encode($campos));
        }
        [$status, , $corpo] = self::$site->pedir('GET', '/auditoria.php', ['id' => $id, 'tabela' => 'CLIENTES', 'chaveprimaria' => 'id', 'titulo' => '<i>Clientes</i>']);
        $this->assertSame(200, $status);
        $this->assertSame('Auditoria - <i>Clientes</i>', KitHtml::um($corpo, '//h1')->textContent);
        $inclusao = array_map(static function ($c) {
            return $c->textContent;
        }, iterator_to_array(KitHtml::xpath($corpo)->query("//table[contains(@class,'kit-auditoria')]/tbody/tr[1]/*")));
        $this->assertSame('Inclusão', $inclusao[0]);
        $this->assertSame('Administrador', $inclusao[1]);
        $this->assertSame(['10.0.0.9', 'Palomir-teste'], array_slice($inclusao, 3));
    }

    public function testWhatsappLevaAConversaDoNumeroOuRecusa(): void
    {
        [$status] = self::$site->pedir('GET', '/whatsapp.php', ['celular' => '11987654321']);
        $this->assertSame(302, $status, 'sem sessão volta ao início');
        $id = self::novoCliente('Sem Celular');
        self::entrar('gerente@kit.test');
        foreach ([
            'celular com máscara' => [['celular' => '(11) 98765-4321'], 303, 'https://wa.me/5511987654321'],
            'celular com país' => [['celular' => '+55 41 3333-4444'], 303, 'https://wa.me/554133334444'],
            'número curto' => [['celular' => '98765'], 400, null],
            'texto no lugar do número' => [['celular' => '<script>'], 400, null],
            'mensagem desconhecida' => [['mensagem' => 'outra', 'id' => $id, 'tabela' => 'CLIENTES'], 400, null],
            'tabela fora da lista' => [['mensagem' => 'confirmamarcacao', 'id' => 1, 'tabela' => 'USUARIOS'], 404, null],
            'registro sem telefone' => [['mensagem' => 'confirmamarcacao', 'id' => $id, 'tabela' => 'CLIENTES'], 404, null],
        ] as $caso => [$campos, $esperado, $destino]) {
            [$status, $cabecalhos, $corpo] = self::$site->pedir('GET', '/whatsapp.php', $campos);
            $this->assertSame($esperado, $status, $caso);
            $this->assertSame($destino, $cabecalhos['location'][0] ?? null, $caso);
            if ($destino === null) {
                $this->assertStringContainsString('kit-recusa', $corpo, $caso);
            }
        }
    }

    public function testFotoGravadaEServida(): void
    {
        $id = self::novoCliente('Com foto');
        $png = base64_decode('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==');
        self::entrar('gerente@kit.test');
        [, , $corpo] = self::$site->pedir('GET', '/excluir.php', ['id' => $id, 'tabela' => 'CLIENTES']);
        $token = self::token($corpo);
        $pedido = ['tabela' => 'CLIENTES', 'campo' => 'FOTO', 'registro' => $id, 'imagem' => 'data:image/png;base64,' . base64_encode($png)];
        [$status] = self::$site->pedir('POST', '/salvar_foto2.php', $pedido, ['X-CSRF-Token: ' . $token]);
        $this->assertSame(403, $status, 'gravar foto exige direito de alterar');

        self::$site->esquecerSessao();
        self::entrar('admin@kit.test');
        [, , $corpo] = self::$site->pedir('GET', '/foto.php', ['tabela' => 'CLIENTES', 'campo' => 'FOTO', 'registro' => $id]);
        $token = self::token($corpo);
        [$status] = self::$site->pedir('POST', '/salvar_foto2.php', ['imagem' => 'data:image/png;base64,' . base64_encode('<?php echo 1;')] + $pedido, ['X-CSRF-Token: ' . $token]);
        $this->assertSame(415, $status, 'só imagens');
        [$status] = self::$site->pedir('POST', '/salvar_foto2.php', ['campo' => 'NOME'] + $pedido, ['X-CSRF-Token: ' . $token]);
        $this->assertSame(404, $status, 'só colunas de imagem');
        [$status, , $corpo] = self::$site->pedir('POST', '/salvar_foto2.php', $pedido, ['X-CSRF-Token: ' . $token]);
        $this->assertSame([200, ['success' => true]], [$status, json_decode($corpo, true)]);

        [$status, $cabecalhos, $corpo] = self::$site->pedir('GET', '/imagens.php', ['campo' => 'FOTO', 'tipo' => 'PNG', 'tabela' => 'CLIENTES', 'chave' => 'ID', 'registro' => $id]);
        $this->assertSame([200, 'image/png', $png], [$status, $cabecalhos['content-type'][0], $corpo]);
        [$status, $cabecalhos] = self::$site->pedir('GET', '/imagens.php', ['campo' => 'FOTO', 'tabela' => 'CLIENTES', 'registro' => self::novoCliente('Sem foto')]);
        $this->assertSame([302, '/imagens/semfoto.svg'], [$status, $cabecalhos['location'][0]]);
        [$status] = self::$site->pedir('GET', '/imagens.php', ['campo' => 'NOME', 'tabela' => 'CLIENTES', 'registro' => $id]);
        $this->assertSame(404, $status);
        [$status] = self::$site->pedir('GET', '/imagens.php', ['campo' => 'SENHA', 'tabela' => 'USUARIOS', 'registro' => 1]);
        $this->assertSame(404, $status);
    }

    public function testSairEncerraASessao(): void
    {
        self::entrar('gerente@kit.test');
        [$status] = self::$site->pedir('GET', '/sobre.php');
        $this->assertSame(200, $status);
        // Signing out is a POST with the session's token: a link or another
        // site's form cannot end the session.
        [, , $corpo] = self::$site->pedir('GET', '/excluir.php', ['id' => self::novoCliente('Token'), 'tabela' => 'CLIENTES']);
        $token = self::token($corpo);
        foreach (['GET' => [[], 405], 'POST sem token' => [[], 403], 'POST com token errado' => [['csrf' => str_repeat('0', 64)], 403]] as $caso => [$campos, $esperado]) {
            [$status] = self::$site->pedir($caso === 'GET' ? 'GET' : 'POST', '/desconectar.php', $campos);
            $this->assertSame($esperado, $status, $caso);
            [$status] = self::$site->pedir('GET', '/sobre.php');
            $this->assertSame(200, $status, $caso . ': a sessão continua');
        }
        [$status, $cabecalhos] = self::$site->pedir('POST', '/desconectar.php', ['csrf' => $token]);
        $this->assertSame([303, '/index.html'], [$status, $cabecalhos['location'][0]]);
        self::$site->pedir('GET', '/sobre.php');
        [$status] = self::$site->pedir('GET', '/principal.php');
        $this->assertSame(302, $status);
    }

    // The sign-in page's "Esqueci a senha" leads to a page open to everyone.
    public function testEsqueciASenhaAbreSemSessao(): void
    {
        [$status, , $corpo] = self::$site->pedir('GET', '/reenviarsenha.php');
        $this->assertSame(200, $status);
        $this->assertStringContainsString('Peça ao administrador do sistema', $corpo);
    }
}
