<?php
use PHPUnit\Framework\TestCase;

final class FormattersTest extends TestCase
{
    /** @dataProvider casos */
    public function testFormata(string $funcao, $entrada, string $esperado): void
    {
        $this->assertSame($esperado, $funcao($entrada));
    }

    public function casos(): array
    {
        return [
            'data ISO' => ['FormatDate2', '2024-05-01', '01/05/2024'],
            'data de um timestamp' => ['FormatDate2', '2024-05-01 10:15:00', '01/05/2024'],
            'data já brasileira' => ['FormatDate2', '01/05/2024', '01/05/2024'],
            'data nula' => ['FormatDate2', null, ''],
            'data impossível fica como veio' => ['FormatDate2', '2024-02-30', '2024-02-30'],
            'data hostil é escapada' => ['FormatDate2', '<b>x</b>', '&lt;b&gt;x&lt;/b&gt;'],
            'hora com segundos' => ['FormataHora', '10:30:00', '10:30'],
            'hora com frações' => ['FormataHora', '08:05:07.1230', '08:05'],
            'hora de um timestamp' => ['FormataHora', '2024-05-01 23:59:59', '23:59'],
            'hora inválida' => ['FormataHora', '25:00', '25:00'],
            'timestamp' => ['FormatTimeStamp', '2024-05-01 10:15:30', '01/05/2024 10:15'],
            'timestamp só data' => ['FormatTimeStamp', '2024-05-01', '01/05/2024'],
            'timestamp de formulário' => ['FormatTimeStamp', '2024-05-01T10:15', '01/05/2024 10:15'],
            'celular' => ['FormataTelefone', '11987654321', '(11) 98765-4321'],
            'fixo' => ['FormataTelefone', '1134567890', '(11) 3456-7890'],
            'telefone já formatado' => ['FormataTelefone', '(41) 3333-4444', '(41) 3333-4444'],
            'telefone com país' => ['FormataTelefone', '5511987654321', '+55 (11) 98765-4321'],
            'telefone sem DDD' => ['FormataTelefone', '987654321', '98765-4321'],
            'telefone estranho' => ['FormataTelefone', '12<3', '12&lt;3'],
            'CEP' => ['formatarCEP', '80010000', '80010-000'],
            'CEP numérico sem zero' => ['formatarCEP', 1310100, '01310-100'],
            'CEP curto demais com letras' => ['formatarCEP', 'ABC', 'ABC'],
            'CPF' => ['formatarCPF', '12345678909', '123.456.789-09'],
            'CPF numérico sem zero à esquerda' => ['formatarCPF', 2345678909, '023.456.789-09'],
            'CPF formatado' => ['formatarCPF', '123.456.789-09', '123.456.789-09'],
            'CPF longo demais' => ['formatarCPF', '123456789012', '123456789012'],
            'CNPJ' => ['formatarCnpj', '11222333000181', '11.222.333/0001-81'],
            'CNPJ formatado' => ['formatarCnpj', '11.222.333/0001-81', '11.222.333/0001-81'],
            'CNPJ vazio' => ['formatarCnpj', '', ''],
            'procedimento SUS' => ['FormataCodProc', '0301010072', '03.01.01.007-2'],
            'procedimento TUSS' => ['FormataCodProc', '10101012', '1.01.01.01-2'],
            'procedimento outro' => ['FormataCodProc', 'A1', 'A1'],
            'dinheiro' => ['FormataDinheiro', '1234567.5', 'R$ 1.234.567,50'],
            'dinheiro negativo' => ['FormataDinheiro', -3, 'R$ -3,00'],
            'símbolos removidos' => ['remover_simbolos', '(11) 98765-4321', '11987654321'],
            'documento sem símbolos' => ['remover_simbolos', '11.222.333/0001-81', '11222333000181'],
            'data do formulário para o banco' => ['ConverterDataBanco3', '2024-05-01', '2024-05-01'],
            'data digitada para o banco' => ['ConverterDataBanco3', '01/05/2024', '2024-05-01'],
            'data com hora para o banco' => ['ConverterDataBanco3', '01/05/2024 10:00', '2024-05-01'],
            'data inválida não chega ao banco' => ['ConverterDataBanco3', "2024-05-01' OR 1=1 --", ''],
            'data vazia para o banco' => ['ConverterDataBanco3', '', ''],
        ];
    }

    /** @dataProvider celulas */
    public function testFormataCelulaPorTipo($valor, string $tipo, $decimais, string $esperado): void
    {
        $this->assertSame($esperado, FormataCelula($valor, $tipo, $decimais));
    }

    public function celulas(): array
    {
        return [
            'data' => ['2024-12-31', 'DATA', null, '31/12/2024'],
            'dinheiro' => ['10.5', 'DINHEIRO', null, 'R$ 10,50'],
            'número com casas' => ['3.14159', 'NUMERO', 3, '3,142'],
            'número sem casas' => ['3.5', 'NUMERO', null, '3,5'],
            'inteiro nulo é zero' => [null, 'INTEIRO', null, '0'],
            'texto nulo é vazio' => [null, 'TEXTO', null, ''],
            'liga/desliga' => ['S', 'ONOFF', null, 'Sim'],
            'liga/desliga desligado' => ['N', 'ONOFF', null, 'Não'],
            'sexo' => ['F', 'SEXO', null, 'Feminino'],
            'senha nunca aparece' => ['$2y$10$abc', 'SENHA', null, '••••••'],
            'texto hostil' => ['<script>alert(1)</script>', 'TEXTO', null, '&lt;script&gt;alert(1)&lt;/script&gt;'],
            'celular' => ['41999998888', 'CELULAR', null, '(41) 99999-8888'],
        ];
    }

    public function testTextoIso88591PassaSemSerTrocado(): void
    {
        $latin1 = "S\xE3o <Paulo>";
        $this->assertSame("S\xE3o &lt;Paulo&gt;", kit_h($latin1));
    }

    /** Errors of a real database become the user's message. */
    public function testMensagensDeErrosDoFirebird(): void
    {
        $pdo = KitDatabase::pdo();
        $pdo->prepare('INSERT INTO CLIENTES (ID, NOME) VALUES (?, ?)')->execute([9001, 'Com pedido']);
        $pdo->prepare('INSERT INTO PEDIDOS (ID, CLIENTE, VALOR) VALUES (?, ?, ?)')->execute([1, 9001, 10]);
        $casos = [
            ['INSERT INTO CLIENTES (ID, NOME) VALUES (?, ?)', [9001, 'Repetido'], 'Já existe um registro com este valor (chave duplicada).'],
            ['DELETE FROM CLIENTES WHERE ID = ?', [9001], 'O registro está ligado a outro cadastro e não pode ser excluído ou alterado.'],
            ['INSERT INTO CLIENTES (ID) VALUES (?)', [9002], 'Um campo obrigatório não foi preenchido ou tem valor inválido.'],
            ['INSERT INTO CLIENTES (ID, NOME) VALUES (?, ?)', [9002, null], 'Um campo obrigatório não foi preenchido ou tem valor inválido.'],
            ['INSERT INTO CLIENTES (ID, NOME) VALUES (?, ?)', [9003, str_repeat('x', 101)], 'Um valor é maior do que o campo permite.'],
        ];
        foreach ($casos as [$sql, $valores, $mensagem]) {
            try {
                $pdo->prepare($sql)->execute($valores);
                $this->fail('Esperava erro em ' . $sql);
            } catch (PDOException $e) {
                $this->assertSame($mensagem, handleFirebirdException($e), $sql);
            }
        }
    }

    /** Values typed the Brazilian way reach the database as it reads them. */
    public function testValoresDigitadosNoFormulario(): void
    {
        $numeros = [
            'milhar e centavos' => ['1.234,56', '1234.56'],
            'sem milhar' => ['1234,5', '1234.5'],
            'só milhar' => ['1.234', '1234'],
            'com o símbolo' => ['R$ 1.234,56', '1234.56'],
            'negativo' => ['-12,50', '-12.50'],
            'ponto decimal' => ['1234.56', '1234.56'],
            'vazio' => ['', ''],
            'não é número segue como veio' => ['12,3,4', '12,3,4'],
        ];
        $datas = [
            'brasileira' => ['10/03/2025 10:15', '2025-03-10 10:15:00'],
            'do navegador' => ['2025-03-10T10:15', '2025-03-10 10:15:00'],
            'só a data' => ['10/03/2025', '2025-03-10 00:00:00'],
            'impossível segue como veio' => ['31/02/2025 10:00', '31/02/2025 10:00'],
        ];
        foreach (['kit_numero_postado' => $numeros, 'kit_data_hora_postada' => $datas] as $funcao => $casos) {
            foreach ($casos as $caso => [$digitado, $gravado]) {
                $this->assertSame($gravado, $funcao($digitado), $caso);
            }
        }
        $this->assertNull(kit_numero_postado(null));
        $this->assertNull(kit_data_hora_postada('  '));
    }

    /** A required column left empty names the field the form marks. */
    public function testCampoDoErroDoBanco(): void
    {
        try {
            KitDatabase::pdo()->prepare('INSERT INTO CLIENTES (ID) VALUES (?)')->execute([9101]);
            $this->fail('Esperava o erro do campo obrigatório');
        } catch (PDOException $e) {
            $this->assertSame('NOME', kit_campo_do_erro($e->getMessage()));
        }
        $this->assertNull(kit_campo_do_erro('lock conflict on no wait transaction'));
    }

    public function testExcecaoDeGatilhoMostraAMensagemDoProjetista(): void
    {
        $pdo = KitDatabase::pdo();
        try {
            $pdo->query("EXECUTE BLOCK AS BEGIN EXCEPTION E_KIT_TESTE 'Paciente sem convênio ativo'; END");
        } catch (PDOException $e) {
            $this->assertSame('Paciente sem convênio ativo', handleFirebirdException($e));
            return;
        }
        $this->fail('Esperava a exceção do gatilho');
    }
}
