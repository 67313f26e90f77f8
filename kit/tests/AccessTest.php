<?php
use PHPUnit\Framework\TestCase;

final class AccessTest extends TestCase
{
    private static array $usuarios = [];

    public static function setUpBeforeClass(): void
    {
        $pdo = KitDatabase::pdo();
        $rotina = (int) $pdo->query("SELECT ID FROM ROTINAS WHERE NOME = 'Cadastro de Clientes'")->fetchColumn();
        $inserir = $pdo->prepare('INSERT INTO USUARIOS (NOME, EMAIL, SENHA, ATIVO, SUPERADMIN, USER1, DATAUSER1) VALUES (?, ?, ?, ?, ?, 1, CURRENT_TIMESTAMP) RETURNING ID');
        foreach (['comum' => 'N', 'chefe' => 'S', 'leitor' => 'N', 'sem' => 'N'] as $nome => $super) {
            $inserir->execute([$nome, $nome . '@acesso.test', password_hash('x', PASSWORD_DEFAULT), 'S', $super]);
            self::$usuarios[$nome] = (int) $inserir->fetchColumn();
            $inserir->closeCursor();
        }
        $acesso = $pdo->prepare('INSERT INTO ACESSOS (USUARIO, ROTINAS, INCLUIR, ALTERAR, EXCLUIR, IMPRIMIR, VER, USER1, DATAUSER1) VALUES (?, ?, ?, ?, ?, ?, ?, 1, CURRENT_TIMESTAMP)');
        $acesso->execute([self::$usuarios['comum'], $rotina, 'S', 'S', 'N', 'N', 'S']);
        $acesso->execute([self::$usuarios['leitor'], $rotina, 'N', 'N', 'N', 'S', null]);
    }

    /** @dataProvider casos */
    public function testDireitos(string $quem, string $rotina, string $esperado): void
    {
        $usuario = $quem === 'um' ? 1 : ($quem === 'ninguém' ? 0 : self::$usuarios[$quem]);
        $direitos = kit_direitos(KitDatabase::pdo(), $usuario, $rotina);
        $this->assertSame($esperado, implode('', [$direitos['INCLUIR'], $direitos['ALTERAR'], $direitos['EXCLUIR'], $direitos['IMPRIMIR'], $direitos['VER']]));
    }

    public function casos(): array
    {
        return [
            'usuário 1 pode tudo, mesmo sem rotina' => ['um', 'Rotina que não existe', 'SSSSS'],
            'superadministrador pode tudo' => ['chefe', 'Cadastro de Clientes', 'SSSSS'],
            'direitos da linha de ACESSOS' => ['comum', 'Cadastro de Clientes', 'SSNNS'],
            'marca vazia conta como não' => ['leitor', 'Cadastro de Clientes', 'NNNSN'],
            'sem linha de ACESSOS' => ['sem', 'Cadastro de Clientes', 'NNNNN'],
            'rotina desconhecida' => ['comum', 'Outra', 'NNNNN'],
            'rotina vazia' => ['comum', '', 'NNNNN'],
            'sem usuário' => ['ninguém', 'Cadastro de Clientes', 'NNNNN'],
            'nome de rotina com aspas não quebra a consulta' => ['comum', "x' OR '1'='1", 'NNNNN'],
        ];
    }

    public function testRotinaPreencheAsVariaveisDaPagina(): void
    {
        $_SESSION = ['IDUSUARIO' => self::$usuarios['comum']];
        $this->assertSame(['S', 'S', 'S', 'N'], self::incluirRotina(KitDatabase::pdo(), 'Cadastro de Clientes'));
        $_SESSION = [];
        $this->assertSame(['N', 'N', 'N', 'N'], self::incluirRotina(KitDatabase::pdo(), 'Cadastro de Clientes'), 'sem usuário na sessão');
    }

    public function testRotinaSemConexaoNegaTudo(): void
    {
        $_SESSION = ['IDUSUARIO' => 1];
        $this->assertSame(['N', 'N', 'N', 'N'], self::incluirRotina(null, 'Cadastro de Clientes'));
    }

    // rotina.php as a page includes it: $pdo and $acesso in scope, results left in scope.
    private static function incluirRotina(?PDO $pdo, string $acesso): array
    {
        include dirname(__DIR__) . '/rotina.php';
        return [$rowAcessoIncluir, $rowAcessoAlterar, $rowAcessoVer, $rowAcessoExcluir];
    }

    private static function idPorEmail(string $email): int
    {
        $consulta = KitDatabase::pdo()->prepare('SELECT ID FROM USUARIOS WHERE EMAIL = ?');
        $consulta->execute([$email]);
        return (int) $consulta->fetchColumn();
    }
}
