<?php
// Messages to a client's WhatsApp: the number in international form and the
// address of the conversation (wa.me), where the person's app takes over.

// A Brazilian phone as typed or stored ("(11) 98765-4321", "+55 11 98765-4321",
// "011987654321") → "5511987654321"; null when it cannot be a phone number.
function kit_whatsapp_numero($telefone): ?string
{
    $digitos = preg_replace('/\D+/', '', kit_texto($telefone));
    $digitos = ltrim($digitos, '0');
    if (strlen($digitos) === 10 || strlen($digitos) === 11) {
        $digitos = '55' . $digitos;
    }
    return preg_match('/^55[1-9][0-9]\d{8,9}$/D', $digitos) ? $digitos : null;
}

function kit_whatsapp_endereco(string $numero, string $mensagem = ''): string
{
    return 'https://wa.me/' . $numero . ($mensagem === '' ? '' : '?text=' . rawurlencode($mensagem));
}

// The confirmation of an appointment kept in a row: its date and hour when the
// row has them.
function kit_whatsapp_confirmacao(array $linha): string
{
    $texto = 'Olá! Confirmamos sua marcação';
    foreach (['DATA', 'DATAMARCACAO', 'DATAAGENDAMENTO'] as $coluna) {
        if (kit_texto($linha[$coluna] ?? '') !== '') {
            $texto .= ' para ' . html_entity_decode(FormatDate2($linha[$coluna]), ENT_QUOTES, 'UTF-8');
            break;
        }
    }
    foreach (['HORA', 'HORARIO'] as $coluna) {
        if (kit_texto($linha[$coluna] ?? '') !== '') {
            $texto .= ' às ' . html_entity_decode(FormataHora($linha[$coluna]), ENT_QUOTES, 'UTF-8');
            break;
        }
    }
    return $texto . '.';
}
