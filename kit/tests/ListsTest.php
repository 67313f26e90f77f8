<?php
use PHPUnit\Framework\TestCase;

final class ListsTest extends TestCase
{
    protected function tearDown(): void
    {
        unset($GLOBALS['rowAcessoAlterar'], $GLOBALS['rowAcessoExcluir'], $GLOBALS['podegravar']);
    }

    private const LINHAS = [
        ['NOME' => 'Ana <b>', 'DATA' => '2024-01-05', 'VALOR' => '10.50', 'SETOR' => 'A'],
        ['NOME' => 'Bia', 'DATA' => '2024-02-06', 'VALOR' => '2.25', 'SETOR' => 'A'],
        ['NOME' => 'Caio', 'DATA' => null, 'VALOR' => '100', 'SETOR' => 'B'],
    ];

    private static function celulas(string $html, string $linha): array
    {
        return array_map(static function ($c) {
            return trim($c->textContent);
        }, iterator_to_array(KitHtml::xpath($html)->query($linha . '/td')));
    }

    public function testListaComTotais(): void
    {
        $html = listatabela2(self::LINHAS, ['NOME', 'DATA', 'VALOR'], ['Nome', 'Data', 'Valor'], ['N', 'N', '2'], [0, 0, 0], ['TEXTO', 'DATA', 'DINHEIRO']);
        $this->assertSame(['Ana <b>', '05/01/2024', 'R$ 10,50'], self::celulas($html, '//tbody/tr[1]'));
        $this->assertSame(['Caio', '', 'R$ 100,00'], self::celulas($html, '//tbody/tr[3]'));
        $this->assertSame(['Total', '', 'R$ 112,75'], self::celulas($html, '//tfoot/tr'));
        $this->assertSame(0, KitHtml::contar($html, '//tbody//b'), 'valores escapados');
        $this->assertStringContainsString('Total de registros: 3', $html);
    }

    public function testQuintoArgumentoPodeSerOsTipos(): void
    {
        $html = listatabela2(self::LINHAS, ['DATA'], ['Data'], ['N'], ['DATA']);
        $this->assertSame(['05/01/2024'], self::celulas($html, '//tbody/tr[1]'));
        $this->assertSame(0, KitHtml::contar($html, '//tfoot'), 'sem colunas resumidas não há totais');
    }

    public function testSemColunasSoAContagem(): void
    {
        $html = listatabela2(self::LINHAS, [], [], [], [], []);
        $this->assertSame(0, KitHtml::contar($html, '//table'), 'uma tabela sem colunas não é HTML válido');
        $this->assertStringContainsString('Total de registros: 3', $html);
    }

    public function testAceitaUmaConsultaAbertaEColunasEmQualquerCaixa(): void
    {
        $pdo = KitDatabase::pdo();
        $consulta = $pdo->query('SELECT ID, NOME FROM CIDADES WHERE ID <= 2 ORDER BY ID');
        $html = listatabela2($consulta, ['id', 'nome'], ['ID', 'Nome'], ['N', 'N']);
        $this->assertSame(['1', 'Curitiba'], self::celulas($html, '//tbody/tr[1]'));
    }

    public function testListaAgrupadaComSubtotais(): void
    {
        $html = listatabela3(self::LINHAS, ['SETOR', 'NOME', 'VALOR'], ['Setor', 'Nome', 'Valor'], ['N', 'N', '2'], [1, 0, 0], ['TEXTO', 'TEXTO', 'NUMERO']);
        $linhas = array_map(static function ($tr) {
            return trim(preg_replace('/\s+/', ' ', $tr->textContent));
        }, iterator_to_array(KitHtml::xpath($html)->query('//tbody/tr')));
        $this->assertSame(['Setor: A', 'Ana <b>10,50', 'Bia2,25', 'Subtotal Setor12,75', 'Setor: B', 'Caio100,00', 'Subtotal Setor100,00'], $linhas);
        $this->assertSame(['Total geral', '112,75'], self::celulas($html, '//tfoot/tr'));
        $this->assertSame(['Nome', 'Valor'], array_map(static function ($th) {
            return $th->textContent;
        }, iterator_to_array(KitHtml::xpath($html)->query('//thead//th'))), 'a coluna de grupo sai do corpo');
    }

    public function testDetalheEditavelTemBotoesDoDialogoConformeDireitos(): void
    {
        $linhas = [['ID' => 15, 'NOME' => 'Item'], ['ID' => 16, 'NOME' => 'Outro']];
        $GLOBALS['rowAcessoAlterar'] = 'S';
        $GLOBALS['rowAcessoExcluir'] = 'N';
        $html = listatabelaD($linhas, 'itens', ['ID', 'NOME'], ['ID', 'Nome'], 2, 'cell-border', 'S', 'N');
        $tabela = KitHtml::um($html, '//table');
        $this->assertSame('itens', $tabela->getAttribute('id'));
        $this->assertStringContainsString('cell-border', $tabela->getAttribute('class'));
        $editar = KitHtml::um($html, "//tbody/tr[1]//button[@data-bs-target='#wModal2']");
        $this->assertSame(['x2_15', '15'], [$editar->getAttribute('id'), $editar->getAttribute('value')]);
        $this->assertSame(0, KitHtml::contar($html, "//button[contains(@onclick,'exclusao')]"), 'sem direito de excluir');
        $this->assertSame(2, KitHtml::contar($html, "//button[@onclick='window.print()']"));
        $this->assertSame(0, KitHtml::contar($html, "//button[contains(@onclick,'whatsapp')]"));
        $this->assertSame('auditoria(15, "itens")', KitHtml::um($html, "//tbody/tr[1]//button[@title='Auditoria']")->getAttribute('onclick'));

        $GLOBALS['rowAcessoExcluir'] = 'S';
        $html = listatabelaD($linhas, 'itens', ['ID', 'NOME'], ['ID', 'Nome'], 3, '', 'N', 'S');
        $excluir = KitHtml::um($html, "//tbody/tr[2]//button[@title='Excluir']");
        $this->assertSame('exclusao(16, "itens", this)', $excluir->getAttribute('onclick'));
        $this->assertSame('Outro', $excluir->getAttribute('data-descricao'), 'a confirmação nomeia a linha');
        $this->assertSame(2, KitHtml::contar($html, "//button[starts-with(@id,'x3')]"));
        $this->assertSame(2, KitHtml::contar($html, "//button[contains(@onclick,'whatsapp')]"));

        $GLOBALS['podegravar'] = 1;
        $this->assertSame(0, KitHtml::contar(listatabelaD($linhas, 'itens', ['ID'], ['ID'], 2, '', 'N', 'N'), "//button[starts-with(@id,'x2')]"),
            'só visualizando, não edita');
    }

    public function testNomeDeTabelaHostilNoBotaoNaoEscapaDoAtributo(): void
    {
        $GLOBALS['rowAcessoExcluir'] = 'S';
        $html = listatabelaD([['ID' => 1]], 'x"); alert(1); ("', ['ID'], ['ID'], 2, '', 'N', 'N');
        $clique = KitHtml::um($html, "//button[@title='Excluir']")->getAttribute('onclick');
        $this->assertSame('exclusao(1, "x\u0022); alert(1); (\u0022", this)', $clique);
    }

    // The row's name for the delete confirmation: a name-like column (looked
    // up or not) before the first text column; none but the key: no name.
    public function testDescricaoDaLinhaNaConfirmacaoDeExclusao(): void
    {
        $GLOBALS['rowAcessoExcluir'] = 'S';
        $casos = [
            'descrição buscada de outra tabela' => [['ID', 'SEQUENCIA', 'PROCEDIMENTO', 'PROCEDIMENTOS_NOME'], ['INTEIRO', 'INTEIRO', 'INTEIRO', 'TEXTO'],
                ['ID' => 7, 'SEQUENCIA' => 1, 'PROCEDIMENTO' => 3, 'PROCEDIMENTOS_NOME' => 'Consulta'], 'Consulta'],
            'nome depois de outro texto' => [['ID', 'OBS', 'NOME'], null, ['ID' => 7, 'OBS' => 'x', 'NOME' => 'Ana'], 'Ana'],
            'primeira coluna de texto' => [['ID', 'QUANTIDADE', 'OBS'], ['INTEIRO', 'INTEIRO', 'TEXTO'], ['ID' => 7, 'QUANTIDADE' => 2, 'OBS' => 'Retorno <b>'], 'Retorno <b>'],
            'só a chave' => [['ID', 'QUANTIDADE'], ['INTEIRO', 'INTEIRO'], ['ID' => 7, 'QUANTIDADE' => 2], null],
        ];
        foreach ($casos as $caso => [$campos, $tipos, $linha, $esperada]) {
            $html = listatabelaD([$linha], 'itens', $campos, $campos, 2, '', 'N', 'N', $tipos);
            $botao = KitHtml::um($html, "//button[@title='Excluir']");
            $this->assertSame($esperada, $botao->hasAttribute('data-descricao') ? $botao->getAttribute('data-descricao') : null, $caso);
        }
    }

    public function testDetalheDaFichaSoMostra(): void
    {
        $GLOBALS['rowAcessoAlterar'] = 'S';
        $html = listatabelaD([['ID' => 1, 'NOME' => 'A']], ['NOME'], ['Nome']);
        $this->assertSame(0, KitHtml::contar($html, '//button'));
        $this->assertSame(['A'], self::celulas($html, '//tbody/tr'));
    }

    /** @dataProvider tiposDeGrafico */
    public function testGrafico(string $tipo, string $tipoChart): void
    {
        $pdo = KitDatabase::pdo();
        $linhas = [['ROTULO' => 'Jan <1>', 'TOTAL' => '10'], ['ROTULO' => 'Fev', 'TOTAL' => '30']];
        $html = kit_grafico($tipo, $linhas, null, null, 'ROTULO', 'TOTAL');
        $this->assertTrue((bool) preg_match('#<script type="application/json" class="kit-grafico-dados"[^>]*>(.*?)</script>#s', $html, $m));
        $dados = json_decode($m[1], true);
        $this->assertSame($tipoChart, $dados['type']);
        $this->assertSame(['Jan <1>', 'Fev'], $dados['data']['labels']);
        $this->assertEquals([10, 30], $dados['data']['datasets'][0]['data']);
        $this->assertStringContainsString('Jan &lt;1&gt;', $html, 'a legenda impressa escapa o rótulo');
        $this->assertStringNotContainsString('<1>', $html);
        $segunda = kit_grafico($tipo, [], $pdo->query("SELECT NOME AS ROTULO, ID AS TOTAL FROM CIDADES"), null, 'ROTULO', 'TOTAL');
        $this->assertStringContainsString('Curitiba', $segunda, 'usa o primeiro conjunto com linhas');
        $this->assertStringContainsString('Nenhum dado', kit_grafico($tipo, [], [], [], 'ROTULO', 'TOTAL'));
    }

    public function tiposDeGrafico(): array
    {
        return ['pizza' => ['pizza', 'pie'], 'barras' => ['barras', 'bar'], 'linha' => ['linha', 'line']];
    }

    public function testPizzaComPercentuais(): void
    {
        $html = kit_grafico('pizza', [['R' => 'A', 'V' => 1], ['R' => 'B', 'V' => 3]], null, null, 'R', 'V');
        $this->assertStringContainsString('75,0%', $html);
    }
}
