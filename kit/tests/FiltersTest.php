<?php
use PHPUnit\Framework\TestCase;

final class FiltersTest extends TestCase
{
    protected function setUp(): void
    {
        $GLOBALS['pdo'] = KitDatabase::pdo();
        kit_filtros_multiempresa(false);
    }

    protected function tearDown(): void
    {
        unset($GLOBALS['pdo']);
        kit_filtros_multiempresa(false);
    }

    private static function nomes(string $html): array
    {
        return array_values(array_unique(array_map(static function ($n) {
            return $n->getAttribute('name');
        }, iterator_to_array(KitHtml::xpath($html)->query('//*[@name]')))));
    }

    public function testNomesPostadosQueORelatorioLe(): void
    {
        $this->assertSame(['xNOME'], self::nomes(filtrotexto('Nome', 'NOME', 'width: 50%')));
        $this->assertSame(['xCIDADES'], self::nomes(filtrobancounico('Cidade', 'CIDADES', 'S', '')));
        $this->assertSame(['xCIDADES[]'], self::nomes(filtroSP('Cidade', 'CIDADES')));
        $this->assertSame(['xATIVO'], self::nomes(filtroOnOff('Ativo', 'ATIVO')));
        $this->assertSame(['xCIDADES1', 'xCIDADES2'], self::nomes(filtrobancointervalo('Cidade', 'CIDADES')));
        $this->assertSame(['xVALOR1', 'xVALOR2'], self::nomes(filtrobancointervalo('Valor', 'VALOR')));
        $this->assertSame(['ckCIDADES_ID_2', 'ckCIDADES_ID_1', 'ckCIDADES_ID_4', 'ckCIDADES_ID_3'], self::nomes(filtromutiplaselecao('Cidades', 'CIDADES')));
        $this->assertSame(['DATA1', 'DATA2'], self::nomes(kit_intervalo_data()));
    }

    public function testValorUnicoComTodosELimitador(): void
    {
        $html = filtrobancounico('Cidade', 'CIDADES', 'S', "ATIVO='S'");
        $opcoes = array_map(static function ($o) {
            return $o->getAttribute('value');
        }, iterator_to_array(KitHtml::xpath($html)->query('//option')));
        $this->assertSame(['0', '2', '1', '3'], $opcoes, '"Todos" vale 0; a cidade inativa fica de fora');
        $this->assertStringContainsString('&lt;SP&gt;', $html);
    }

    public function testNomeQueNaoETabelaViraCaixaDeTexto(): void
    {
        $this->assertSame(1, KitHtml::contar(filtrobancounico('Código', 'CODIGO', 'S', null), "//input[@type='text' and @name='xCODIGO']"));
        $this->assertSame(0, KitHtml::contar(filtromutiplaselecao('X', 'CIDADES; DROP TABLE CIDADES'), '//input'));
        $this->assertSame(4, (int) KitDatabase::pdo()->query('SELECT COUNT(*) FROM CIDADES')->fetchColumn());
    }

    public function testTituloHostilEscapado(): void
    {
        $html = filtroOnOff('<img src=x onerror=alert(1)>', 'ATIVO') . filtrotexto('<b>', 'NOME', '" onclick="x');
        $this->assertSame(0, KitHtml::contar($html, '//img | //b | //*[@onclick]'));
    }
}
