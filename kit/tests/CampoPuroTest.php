<?php
use PHPUnit\Framework\TestCase;

final class CampoPuroTest extends TestCase
{
    protected function setUp(): void
    {
        $GLOBALS['pdo'] = KitDatabase::pdo();
        unset($GLOBALS['podegravar'], $GLOBALS['chaveprimaria'], $GLOBALS['kit_campos_desenhados']);
    }

    protected function tearDown(): void
    {
        unset($GLOBALS['pdo'], $GLOBALS['podegravar'], $GLOBALS['chaveprimaria'], $GLOBALS['kit_campos_desenhados']);
    }

    private static function campo(string $tipo, $linha, array $extra = []): string
    {
        $d = $extra + ['CAMPO' => 'CAMPO1', 'CAPTION' => 'Rótulo', 'TAMANHO' => 20, 'OBRIGATORIO' => 'N', 'TABELAORIGEM' => null,
            'CHAVE' => null, 'LISTAR' => null, 'LEITURA' => 'N', 'PESQUISA' => '', 'EVENTO' => '', 'VALORPADRAO' => '', 'PROPRIEDADE' => '', 'SEXO' => 'A'];
        return campopuro($tipo, $linha, $d['CAMPO'], $d['CAPTION'], $d['TAMANHO'], $d['OBRIGATORIO'], $d['TABELAORIGEM'], $d['CHAVE'],
            $d['LISTAR'], $d['LEITURA'], $d['PESQUISA'], $d['EVENTO'], $d['VALORPADRAO'], $d['PROPRIEDADE'], $d['SEXO']);
    }

    /**
     * Each kind: the stored value, the element that must carry it, and the value it shows.
     * @dataProvider tipos
     */
    public function testCadaTipoMostraOValorGuardado(string $tipo, $guardado, string $elemento, string $mostrado): void
    {
        $html = self::campo($tipo, ['CAMPO1' => $guardado]);
        $no = KitHtml::um($html, $elemento);
        $valor = $no->nodeName === 'textarea' ? $no->textContent
            : ($no->nodeName === 'select' ? KitHtml::um($html, '//select/option[@selected]')->getAttribute('value') : $no->getAttribute('value'));
        $this->assertSame($mostrado, $valor, $html);
        $rotulo = KitHtml::um($html, '//label');
        $this->assertSame($no->getAttribute('id'), $rotulo->getAttribute('for'), 'o rótulo aponta para o seu campo');
        $this->assertSame('lbl_campo1', $rotulo->getAttribute('id'), 'os scripts acham o rótulo pelo nome em minúsculas');
    }

    public function tipos(): array
    {
        return [
            'texto' => ['TEXTO', 'Maria', "//input[@type='text' and @id='CAMPO1' and @name='CAMPO1' and @maxlength='20']", 'Maria'],
            'memo' => ['MEMO', "linha 1\nlinha 2", "//textarea[@id='CAMPO1' and @name='CAMPO1']", "linha 1\nlinha 2"],
            'memo formatado' => ['MEMOFORMATADO', '<p>x</p>', "//textarea[contains(@class,'kit-memoformatado')]", '<p>x</p>'],
            // Decimals, dates and times the Brazilian way, whatever the browser's language.
            'número' => ['NUMERO', '1234.5', "//input[@type='text' and @inputmode='decimal' and contains(@class,'kit-numero')]", '1.234,5'],
            'inteiro' => ['INTEIRO', 7, "//input[@type='number' and @step='1']", '7'],
            'dinheiro' => ['DINHEIRO', '1234.5', "//div[contains(@class,'input-group')]/input[@type='text' and @data-decimais='2']", '1.234,50'],
            'data' => ['DATA', '2024-05-01', "//input[@type='text' and @placeholder='dd/mm/aaaa' and contains(@class,'kit-data')]", '01/05/2024'],
            'calendário' => ['CALENDARIO', '2024-05-01', "//input[contains(@class,'kit-calendario')]", '2024-05-01'],
            'hora' => ['HORA', '10:30:00', "//input[@type='text' and @placeholder='hh:mm']", '10:30'],
            'timestamp' => ['TIMESTAMP', '2024-05-01 10:15:00', "//input[@type='text' and contains(@class,'kit-data-hora')]", '01/05/2024 10:15'],
            'CEP' => ['CEP', '80010000', "//input[@maxlength='9' and @inputmode='numeric']", '80010-000'],
            'CPF' => ['CPF', '12345678909', "//input[@maxlength='14']", '123.456.789-09'],
            'CNPJ' => ['CNPJ', '11222333000181', "//input[@maxlength='18']", '11.222.333/0001-81'],
            'e-mail' => ['EMAIL', 'a@b.com', "//input[@type='email']", 'a@b.com'],
            'celular' => ['TELEFONE', '11987654321', "//input[@type='tel']", '(11) 98765-4321'],
            'telefone fixo' => ['TELEFONEFIXO', '1134567890', "//input[@type='tel']", '(11) 3456-7890'],
            'combo' => ['COMBO', 'Casado', "//select[@id='CAMPO1' and @name='cpCAMPO1']", 'Casado'],
            'sexo' => ['SEXO', 'F', "//select[@id='cpCAMPO1' and @name='cpCAMPO1']", 'F'],
            'sexo com ambos' => ['SEXO(M/F/A)', 'A', "//select[@id='cpCAMPO1']", 'A'],
            'liga/desliga' => ['ONOFF', 'S', "//input[@type='checkbox' and @role='switch' and @checked]", 'S'],
            'faixa' => ['RANGE', 40, "//input[@type='range' and @id='CAMPO1' and @name='cpCAMPO1' and @max='100']", '40'],
            'virtual' => ['VIRTUAL', 'calculado', "//input[@type='text']", 'calculado'],
            'desconhecido vira texto' => ['QUALQUER', 'x', "//input[@type='text']", 'x'],
        ];
    }

    public function testComboTemAsOpcoesDaLista(): void
    {
        $html = self::campo('COMBO', [], ['TABELAORIGEM' => '[Solteiro,Casado,Viúvo]']);
        $opcoes = array_map(static function ($o) {
            return $o->getAttribute('value');
        }, iterator_to_array(KitHtml::xpath($html)->query('//option')));
        $this->assertSame(['', 'Solteiro', 'Casado', 'Viúvo'], $opcoes);
    }

    public function testInclusaoUsaOValorPadrao(): void
    {
        $this->assertSame('Padrão', KitHtml::um(self::campo('TEXTO', '', ['VALORPADRAO' => 'Padrão']), '//input')->getAttribute('value'));
        $this->assertSame(date('d/m/Y'), KitHtml::um(self::campo('DATA', '', ['VALORPADRAO' => 'AGORA']), '//input')->getAttribute('value'));
        $this->assertTrue(KitHtml::um(self::campo('ONOFF', '', ['VALORPADRAO' => 'S']), "//input[@type='checkbox']")->hasAttribute('checked'));
        $this->assertFalse(KitHtml::um(self::campo('ONOFF', ['CAMPO1' => 'N']), "//input[@type='checkbox']")->hasAttribute('checked'));
    }

    /**
     * A long text is limited only by a real column length; the 6 older
     * repositories kept for memos (rows) and the 0 of a text blob set none.
     * @dataProvider limitesMemo
     */
    public function testMemoNaoCortaOTextoLongo(string $tipo, int $tamanho, ?string $limite): void
    {
        $memo = KitHtml::um(self::campo($tipo, ['CAMPO1' => str_repeat('a', 2000)], ['TAMANHO' => $tamanho]), '//textarea');
        $this->assertSame($limite, $memo->hasAttribute('maxlength') ? $memo->getAttribute('maxlength') : null);
        $this->assertSame(2000, mb_strlen($memo->textContent));
    }

    public function limitesMemo(): array
    {
        return [
            'linhas de um repositório antigo' => ['MEMO', 6, null],
            'texto sem tamanho (blob)' => ['MEMO', 0, null],
            'coluna VARCHAR(4000)' => ['MEMO', 4000, '4000'],
            'memo formatado antigo' => ['MEMOFORMATADO', 6, null],
        ];
    }

    public function testEdicaoComColunaNulaNaoUsaOPadrao(): void
    {
        $html = self::campo('TEXTO', ['CAMPO1' => null, 'OUTRO' => 1], ['VALORPADRAO' => 'Padrão']);
        $this->assertSame('', KitHtml::um($html, '//input')->getAttribute('value'));
    }

    public function testCampoDesenhadoDeNovoNaMesmaPaginaTemIdsProprios(): void
    {
        $ids = [];
        foreach (['TEXTO', 'TEXTO', 'LISTA'] as $tipo) {
            $html = self::campo($tipo, ['CAMPO1' => 1], ['TABELAORIGEM' => 'CIDADES', 'CHAVE' => 'ID', 'LISTAR' => 'NOME']);
            $rotulo = KitHtml::um($html, '//label');
            $controle = KitHtml::um($html, '//input|//select');
            $this->assertSame($controle->getAttribute('id'), $rotulo->getAttribute('for'));
            $this->assertSame($rotulo->getAttribute('id'), $controle->getAttribute('aria-labelledby'));
            $ids[] = [$controle->getAttribute('id'), $rotulo->getAttribute('id'), $controle->getAttribute('name')];
        }
        $this->assertSame([['CAMPO1', 'lbl_campo1', 'CAMPO1'], ['CAMPO1_2', 'lbl_campo1_2', 'CAMPO1'], ['cpCAMPO1_3', 'lbl_campo1_3', 'cpCAMPO1']], $ids);
    }

    public function testColunaAchadaSemDiferencaDeCaixa(): void
    {
        $html = self::campo('TEXTO', ['NOME' => 'Ana'], ['CAMPO' => 'Nome']);
        $this->assertSame('Ana', KitHtml::um($html, "//input[@id='Nome']")->getAttribute('value'));
        $this->assertSame(['Nome', 'lbl_nome'], [KitHtml::um($html, '//label')->getAttribute('for'), KitHtml::um($html, '//label')->getAttribute('id')]);
    }

    /** @dataProvider tiposObrigatorios */
    public function testObrigatorio(string $tipo, string $elemento): void
    {
        $html = self::campo($tipo, [], ['OBRIGATORIO' => 'S', 'TABELAORIGEM' => $tipo === 'LISTA' ? 'CIDADES' : '[A,B]', 'CHAVE' => 'ID', 'LISTAR' => 'NOME']);
        $this->assertTrue(KitHtml::um($html, $elemento)->hasAttribute('required'), $html);
        $this->assertSame(1, KitHtml::contar($html, "//label/span[@class='text-danger']"));
        $this->assertFalse(KitHtml::um(self::campo($tipo, [], ['TABELAORIGEM' => '[A]']), $elemento)->hasAttribute('required'));
    }

    public function tiposObrigatorios(): array
    {
        return [['TEXTO', '//input'], ['DATA', '//input'], ['MEMO', '//textarea'], ['CPF', '//input'], ['COMBO', '//select'], ['LISTA', '//select']];
    }

    public function testSomenteLeitura(): void
    {
        $texto = KitHtml::um(self::campo('TEXTO', ['CAMPO1' => 'x'], ['LEITURA' => 'S', 'OBRIGATORIO' => 'S']), '//input');
        $this->assertTrue($texto->hasAttribute('readonly'));
        $this->assertFalse($texto->hasAttribute('required'), 'um campo que não se edita não pode barrar o envio');

        $html = self::campo('LISTA', ['CAMPO1' => 2], ['LEITURA' => 'S', 'TABELAORIGEM' => 'CIDADES', 'CHAVE' => 'ID', 'LISTAR' => 'NOME']);
        $this->assertTrue(KitHtml::um($html, '//select')->hasAttribute('disabled'));
        $oculto = KitHtml::um($html, "//input[@type='hidden']");
        $this->assertSame(['cpCAMPO1', '2'], [$oculto->getAttribute('name'), $oculto->getAttribute('value')], 'o valor ainda é enviado');

        $chave = KitHtml::um(self::campo('ONOFF', ['CAMPO1' => 'S'], ['LEITURA' => 'S']), "//input[@type='checkbox']");
        $this->assertSame('return false;', $chave->getAttribute('onclick'));
        $this->assertTrue($chave->hasAttribute('checked'));
    }

    // A switch left off must still be posted (as ''), so a save tells it from
    // a field the form did not send: an empty value of the same name goes first.
    public function testInterruptorEnviaVazioQuandoDesligado(): void
    {
        $html = self::campo('ONOFF', ['CAMPO1' => 'N']);
        $nomes = array_map(static function ($no) {
            return [$no->getAttribute('type'), $no->getAttribute('name'), $no->getAttribute('value')];
        }, iterator_to_array(KitHtml::xpath($html)->query('//input')));
        $this->assertSame([['hidden', 'CAMPO1', ''], ['checkbox', 'CAMPO1', 'S']], $nomes);
    }

    public function testModoVisualizarDeixaTudoSomenteLeitura(): void
    {
        $GLOBALS['podegravar'] = 1;
        $this->assertTrue(KitHtml::um(self::campo('TEXTO', ['CAMPO1' => 'x']), '//input')->hasAttribute('readonly'));
        $this->assertTrue(KitHtml::um(self::campo('COMBO', ['CAMPO1' => 'A'], ['TABELAORIGEM' => '[A,B]']), '//select')->hasAttribute('disabled'));
    }

    /** @dataProvider tiposComTexto */
    public function testValorHostilEEscapado(string $tipo): void
    {
        $hostil = '"><script>alert(1)</script><x a=\'';
        $html = self::campo($tipo, ['CAMPO1' => $hostil], ['CAPTION' => '<b>Rótulo</b>', 'PROPRIEDADE' => 'color:red" onmouseover="alert(2)',
            'TABELAORIGEM' => '[' . $hostil . ']']);
        $x = KitHtml::xpath($html);
        $this->assertSame(0, $x->query("//script[contains(., 'alert')]")->length, $html);
        $this->assertSame(0, $x->query('//b')->length, $html);
        $this->assertSame(0, $x->query('//*[@onmouseover]')->length, $html);
        $this->assertStringNotContainsString('<script>alert', $html);
    }

    public function tiposComTexto(): array
    {
        return [['TEXTO'], ['MEMO'], ['MEMOFORMATADO'], ['EMAIL'], ['CEP'], ['CPF'], ['CNPJ'], ['TELEFONE'], ['DATA'], ['HORA'],
            ['TIMESTAMP'], ['NUMERO'], ['DINHEIRO'], ['COMBO'], ['OCULTO'], ['RANGE'], ['ONOFF'], ['SEXO'], ['CALENDARIO']];
    }

    public function testEventosDoProjetistaVaoParaOElemento(): void
    {
        $html = self::campo('TEXTO', [], ['EVENTO' => ' onblur="validaCampo(this)" onchange="calcula()"']);
        $input = KitHtml::um($html, '//input');
        $this->assertSame('validaCampo(this)', $input->getAttribute('onblur'));
        $this->assertSame('calcula()', $input->getAttribute('onchange'));
    }

    public function testSenhaNuncaVoltaAoNavegador(): void
    {
        $html = self::campo('SENHA', ['CAMPO1' => '$2y$10$hashguardado']);
        $this->assertSame('', KitHtml::um($html, "//input[@type='password']")->getAttribute('value'));
        $this->assertStringNotContainsString('hashguardado', $html);
    }

    public function testOcultoSemRotuloNemEnvoltorio(): void
    {
        $this->assertSame('<input type="hidden" id="CAMPO1" name="CAMPO1" value="7">', self::campo('OCULTO', ['CAMPO1' => 7]));
    }

    public function testListaLidaDoBancoComLimitador(): void
    {
        $html = self::campo('LISTA', ['CAMPO1' => 1], ['TABELAORIGEM' => 'CIDADES', 'CHAVE' => 'ID', 'LISTAR' => 'NOME', 'PESQUISA' => "ATIVO='S'"]);
        $x = KitHtml::xpath($html);
        $textos = array_map(static function ($o) {
            return $o->textContent;
        }, iterator_to_array($x->query('//option')));
        $this->assertSame(['Selecione...', 'Araraquara', 'Curitiba', 'São Paulo <SP> & "Capital"'], $textos, 'ordenadas pelo texto, sem a inativa');
        $this->assertSame('1', KitHtml::um($html, '//option[@selected]')->getAttribute('value'));
        $this->assertSame('cpCAMPO1', KitHtml::um($html, '//select')->getAttribute('id'));
        $this->assertStringContainsString('São Paulo &lt;SP&gt; &amp; &quot;Capital&quot;', $html);
    }

    public function testSelectPickerEPacienteUsamBusca(): void
    {
        foreach (['SELECTPICKER' => 'cpCAMPO1', 'LISTAPAC' => 'CAMPO1'] as $tipo => $id) {
            unset($GLOBALS['kit_campos_desenhados']); // each kind on a page of its own
            $html = self::campo($tipo, ['CAMPO1' => 2], ['TABELAORIGEM' => 'CIDADES', 'CHAVE' => 'ID', 'LISTAR' => 'NOME']);
            $select = KitHtml::um($html, "//select[contains(@class,'selectpicker')]");
            $this->assertSame([$id, 'cpCAMPO1', 'true'], [$select->getAttribute('id'), $select->getAttribute('name'), $select->getAttribute('data-live-search')]);
            $this->assertSame('Araraquara', KitHtml::um($html, '//option[@selected]')->textContent);
        }
    }

    public function testValorGuardadoForaDaListaNaoSePerde(): void
    {
        $html = self::campo('LISTA', ['CAMPO1' => 4], ['TABELAORIGEM' => 'CIDADES', 'CHAVE' => 'ID', 'LISTAR' => 'NOME', 'PESQUISA' => "ATIVO='S'"]);
        $this->assertSame('4', KitHtml::um($html, '//option[@selected]')->getAttribute('value'));
    }

    public function testListaDeProcedimentoRecebeOArgumento(): void
    {
        $html = self::campo('LISTAPROC', [], ['TABELAORIGEM' => 'PROCEDIMENTOS_CONVENIO', 'CHAVE' => 'ID', 'LISTAR' => 'NOME', 'VALORPADRAO' => 3]);
        $valores = array_map(static function ($o) {
            return $o->getAttribute('value') . '=' . $o->textContent;
        }, iterator_to_array(KitHtml::xpath($html)->query('//option')));
        $this->assertSame(['=Selecione...', '31=Consulta 3', '32=Retorno 3'], $valores);
        $this->assertSame(0, KitHtml::contar($html, '//option[@selected]'), 'o argumento não é o valor do campo');
    }

    /** @dataProvider nomesRuins */
    public function testNomesQueNaoSaoIdentificadoresNaoViramSql(array $descritor): void
    {
        $html = self::campo('LISTA', ['CAMPO1' => 1], $descritor + ['TABELAORIGEM' => 'CIDADES', 'CHAVE' => 'ID', 'LISTAR' => 'NOME']);
        $this->assertStringContainsString('Lista indisponível', $html);
        $this->assertSame(1, KitHtml::contar($html, '//option[@value!=""]'), 'só o valor guardado');
    }

    public function nomesRuins(): array
    {
        return [
            'tabela com comando' => [['TABELAORIGEM' => 'CIDADES; DELETE FROM CIDADES']],
            'coluna com subconsulta' => [['LISTAR' => '(SELECT SENHA FROM USUARIOS)']],
            'chave com aspas' => [['CHAVE' => 'ID"']],
            'tabela inexistente' => [['TABELAORIGEM' => 'NAO_EXISTE']],
        ];
    }

    public function testLimitadorQueNaoEComparacaoSimplesEIgnorado(): void
    {
        $html = self::campo('LISTA', [], ['TABELAORIGEM' => 'CIDADES', 'CHAVE' => 'ID', 'LISTAR' => 'NOME', 'PESQUISA' => "ATIVO='S' OR 1=1) --"]);
        $this->assertSame(5, KitHtml::contar($html, '//option'), 'lista completa, sem o texto como SQL');
    }

    public function testFotoApontaParaOServidorDeImagens(): void
    {
        $GLOBALS['chaveprimaria'] = 'ID';
        $html = self::campo('FOTO', ['ID' => 15, 'FOTO' => 'bytes'], ['CAMPO' => 'FOTO', 'TABELAORIGEM' => 'CLIENTES', 'CHAVE' => 'JPG']);
        parse_str(parse_url(KitHtml::um($html, "//img[@id='FOTO']")->getAttribute('src'), PHP_URL_QUERY), $parametros);
        $this->assertSame(['campo' => 'FOTO', 'tipo' => 'JPG', 'tabela' => 'CLIENTES', 'chave' => 'ID', 'registro' => '15'], $parametros);
        $this->assertStringStartsWith('/foto.php?', KitHtml::um($html, '//a')->getAttribute('href'));
        $this->assertSame(0, KitHtml::contar(self::campo('FOTO', '', ['CAMPO' => 'FOTO', 'TABELAORIGEM' => 'CLIENTES']), '//a'), 'sem registro não há o que alterar');
    }

    public function testIncludeSoDeArquivosDoSite(): void
    {
        foreach (['../../../etc/passwd', '/etc/passwd', 'http://x/y.php', 'lib/../../fora.php', 'nao_existe.php'] as $caminho) {
            $this->assertSame('', self::campo('INCLUDE', [], ['VALORPADRAO' => $caminho]), $caminho);
        }
        $this->assertStringContainsString('kit-icone-incluir', self::campo('INCLUDE', [], ['VALORPADRAO' => 'incluir.php']));
    }

    public function testFichaMostraTextoFormatadoEDescricaoDaLista(): void
    {
        $html = campopuro2('LISTA', ['CIDADE' => 3], 'CIDADE', 'Cidade', 0, 'N', 'CIDADES', 'ID', 'NOME');
        $this->assertSame('São Paulo <SP> & "Capital"', KitHtml::um($html, "//div[@id='CIDADE']")->textContent);
        $this->assertSame('123.456.789-09', KitHtml::um(campopuro2('CPF', ['CPF' => '12345678909'], 'CPF', 'CPF'), "//div[@id='CPF']")->textContent);
        $this->assertSame(0, KitHtml::contar(campopuro2('TEXTO', '', 'X', 'X'), '//input'), 'a ficha não tem campos de edição');
    }

    public function testTextobasetelaImprimeOCabecalhoUmaVez(): void
    {
        ob_start();
        $retorno = textobasetela('Dados <pessoais>');
        $saida = ob_get_clean();
        $this->assertSame('', $retorno);
        $this->assertSame('Dados <pessoais>', KitHtml::um($saida, '//strong')->textContent);
        ob_start();
        textobasetela('  ');
        $this->assertSame('', ob_get_clean());
    }
}
