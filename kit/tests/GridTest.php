<?php
use PHPUnit\Framework\TestCase;

require_once dirname(__DIR__) . '/lib/core/grid.php';

// The listing grids' search and counts over GRADE_PESSOAS and its plans.
final class GridTest extends TestCase
{
    private const COLUNAS = [
        ['expressao' => 'A.NOME', 'tabela' => 'GRADE_PESSOAS', 'coluna' => 'NOME'],
        ['expressao' => 'A.APELIDO', 'tabela' => 'GRADE_PESSOAS', 'coluna' => 'APELIDO'],
        ['expressao' => 'A.CPF', 'tabela' => 'GRADE_PESSOAS', 'coluna' => 'CPF', 'digitos' => true],
        ['expressao' => 'A.CELULAR', 'tabela' => 'GRADE_PESSOAS', 'coluna' => 'CELULAR', 'digitos' => true],
        ['expressao' => 'A.NASCIMENTO', 'tabela' => 'GRADE_PESSOAS', 'coluna' => 'NASCIMENTO'],
        ['expressao' => 'A.PESO', 'tabela' => 'GRADE_PESSOAS', 'coluna' => 'PESO'],
        ['expressao' => 'A.PLANO', 'tabela' => 'GRADE_PLANOS', 'coluna' => 'NOME', 'chave' => 'ID'],
        ['expressao' => 'A.OBS', 'tabela' => 'GRADE_PESSOAS', 'coluna' => 'OBS'],
        ['expressao' => 'A.FOTO', 'tabela' => 'GRADE_PESSOAS', 'coluna' => 'FOTO'],
    ];

    protected function tearDown(): void
    {
        KitDatabase::pdo()->exec('DELETE FROM GRADE_PLANOS WHERE ID = 3');
        kit_grade_esquecer_total('GRADE_PLANOS');
    }

    // The keys of the people the search finds, and the condition it wrote.
    private static function achados(array $colunas, string $valor): array
    {
        $pdo = KitDatabase::pdo();
        $params = [];
        $condicao = kit_grade_busca($pdo, $colunas, $valor, $params);
        $consulta = $pdo->prepare('SELECT A.ID FROM GRADE_PESSOAS A WHERE ' . $condicao . ' ORDER BY A.ID');
        $consulta->execute($params);
        return [array_map('intval', $consulta->fetchAll(PDO::FETCH_COLUMN)), $condicao];
    }

    public static function buscas(): array
    {
        return [
            'nome com índice de busca: pelo início, sem caixa nem acentos' => ['JOSE', [1, 2]],
            'nome com índice de busca: acento digitado' => ['josé da', [1]],
            'nome com índice de busca: o meio do nome não é o início' => ['Silva', []],
            'apelido sem índice: qualquer parte, sem caixa' => ['zé', [1, 3]],
            'documento digitado com pontuação acha os dígitos guardados' => ['123.456', [1]],
            'documento sem índice: qualquer parte dos dígitos' => ['456.789', [1]],
            'telefone com índice: pelos primeiros dígitos' => ['(21) 93456', [2]],
            'telefone com índice: o meio dos dígitos não é o início' => ['34567888', []],
            'mais dígitos do que o telefone guarda' => ['219345678881', []],
            'data digitada' => ['01/05/1990', [1]],
            'mês e ano' => ['05/1990', [1, 4]],
            'ano' => ['1990', [1, 4]],
            'dia que não existe' => ['31/02/1990', []],
            'número com vírgula decimal' => ['70,5', [1]],
            'descrição do plano, lida na tabela de origem' => ['saúde', [1, 4]],
            'descrição presente em muitos planos: perguntada dentro do comando' => ['plano empresa', [5]],
            'texto longo' => ['dipirona', [1]],
            'aspas e comentário são só texto' => ["' OR 1=1 --", []],
        ];
    }

    /** @dataProvider buscas */
    public function testBuscaAchaOsRegistrosCertos(string $valor, array $esperados): void
    {
        [$achados] = self::achados(self::COLUNAS, $valor);
        $this->assertSame($esperados, $achados);
    }

    public function testColunasQueNaoPodemTerOTextoFicamDeFora(): void
    {
        [, $condicao] = self::achados(self::COLUNAS, 'Josefa');
        foreach (['A.CPF', 'A.NASCIMENTO', 'A.PESO', 'A.FOTO', 'A.PLANO'] as $fora) {
            $this->assertStringNotContainsString($fora, $condicao);
        }
        $this->assertStringContainsString('A.NOME COLLATE UNICODE_CI_AI STARTING WITH ?', $condicao);
        $this->assertStringContainsString('A.APELIDO CONTAINING CAST(? AS VARCHAR(', $condicao);

        // Numbers and dates by value, so that their indexes serve.
        [, $condicao] = self::achados(self::COLUNAS, '05/1990');
        $this->assertStringContainsString('(A.NASCIMENTO >= CAST(? AS DATE) AND A.NASCIMENTO < CAST(? AS DATE))', $condicao);
        [, $condicao] = self::achados(self::COLUNAS, '62');
        $this->assertStringContainsString('A.PESO = CAST(? AS NUMERIC(18,4))', $condicao);
        // A document by its first digits where an index can find them.
        $this->assertStringContainsString('A.CELULAR STARTING WITH ?', $condicao);
        $this->assertStringContainsString('A.CPF CONTAINING CAST(? AS VARCHAR(', $condicao);

        [$achados, $condicao] = self::achados(array_slice(self::COLUNAS, 3, 2), 'abc');
        $this->assertSame('(1=0)', $condicao, 'nem data nem número: nenhuma coluna');
        $this->assertSame([], $achados);
    }

    public function testNomesQueNaoSaoIdentificadoresSaoIgnorados(): void
    {
        $params = [];
        $condicao = kit_grade_busca(KitDatabase::pdo(), [
            ['expressao' => 'A.NOME; DELETE FROM GRADE_PESSOAS', 'tabela' => 'GRADE_PESSOAS', 'coluna' => 'NOME'],
            ['expressao' => 'A.PLANO', 'tabela' => 'GRADE_PLANOS', 'coluna' => 'NOME', 'chave' => 'ID OR 1=1'],
        ], 'x', $params);
        $this->assertSame('(1=0)', $condicao);
        $this->assertSame([], $params);
    }

    public static function semJuncoes(): array
    {
        return [
            'só colunas da tabela' => [' WHERE (1=1) AND (A.NOME CONTAINING ?) A.ID DESC', true],
            'descrição procurada na tabela de origem' => [' WHERE A.CONVENIO IN (SELECT ID FROM CONVENIOS WHERE NOME CONTAINING ?) A.ID', true],
            'texto longo ordenado pelo início' => ['CAST(SUBSTRING(A.OBS FROM 1 FOR 255) AS VARCHAR(255)) DESC, A.ID', true],
            'ordem pela descrição juntada' => [' WHERE 1=1 T2.NOME ASC, A.ID', false],
            'condição do bloco sobre a junção' => [' WHERE (T1.SIGLA = ?) A.ID DESC', false],
        ];
    }

    /** @dataProvider semJuncoes */
    public function testSaltoDispensaAsJuncoesSoQuandoNadaAsCita(string $texto, bool $soTabela): void
    {
        $this->assertSame($soTabela, kit_grade_so_tabela($texto));
    }

    public function testContagemFiltradaParaNoLimite(): void
    {
        $pdo = KitDatabase::pdo();
        $this->assertSame([4, false], kit_grade_filtrados($pdo, '1 AS UM FROM GRADE_PESSOAS A WHERE A.PESO > ?', [60]));
        $this->assertSame([KIT_GRADE_LIMITE, true], kit_grade_filtrados($pdo, '1 AS UM FROM GRADE_PLANOS A CROSS JOIN GRADE_PLANOS B', []));
    }

    public function testTotalGuardadoAteOSiteGravarNaTabela(): void
    {
        $pdo = KitDatabase::pdo();
        $sql = 'SELECT COUNT(*) FROM GRADE_PLANOS WHERE ID < ?';
        $this->assertSame(2, kit_grade_total($pdo, 'GRADE_PLANOS', $sql, [5]));
        $pdo->exec("INSERT INTO GRADE_PLANOS (ID, NOME) VALUES (3, 'Novo')");
        $this->assertSame(2, kit_grade_total($pdo, 'GRADE_PLANOS', $sql, [5]), 'guardado');
        $this->assertSame(3, kit_grade_total($pdo, 'GRADE_PLANOS', $sql, [6]), 'outros valores, outra contagem');
        kit_grade_esquecer_total('grade_planos');
        $this->assertSame(3, kit_grade_total($pdo, 'GRADE_PLANOS', $sql, [5]));
    }
}
