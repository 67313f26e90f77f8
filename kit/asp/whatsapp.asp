<!--#include virtual="/conexao.asp"-->
<!--#include virtual="/funcoes.asp"-->
<%
' Opens a WhatsApp conversation from the site:
'   whatsapp.asp?celular=N                               the number of a page button
'   whatsapp.asp?mensagem=confirmamarcacao&id=K&tabela=T the confirmation of the
'        record K of an allow-listed table T, to the phone kept in the record
' The answer is a redirect to wa.me; a number that is not a phone, or a record
' without one, is refused inside the site's layout.
Dim usuario, numero, destino, alvo, id, linha, coluna, valor

usuario = KitExigirSessao()
If Request.QueryString("celular").Count > 0 Then
    numero = KitWhatsappNumero(Request.QueryString("celular") & "")
    If IsNull(numero) Then KitRecusar KitTx("N\u00famero de celular inv\u00e1lido."), "400 Bad Request"
    destino = KitWhatsappEndereco(numero, "")
ElseIf Request.QueryString("mensagem") & "" = "confirmamarcacao" Then
    Set alvo = KitTabelaPermitida(Request.QueryString("tabela") & "")
    If alvo Is Nothing Then KitRecusar KitTx("Tabela n\u00e3o permitida."), "404 Not Found"
    id = KitIdRequisicao(Request.QueryString("id") & "")
    If IsNull(id) Then KitRecusar KitTx("Registro inv\u00e1lido."), "400 Bad Request"
    KitExigirDireito usuario, alvo, Array("VER", "ALTERAR"), KitTx("Voc\u00ea n\u00e3o tem permiss\u00e3o para consultar registros desta tabela.")
    Set linha = KitComando("SELECT * FROM " & alvo("tabela") & " WHERE " & alvo("chave") & " = ?", Array(CLng(id))).Execute
    If linha.EOF Then KitRecusar KitTx("Registro n\u00e3o encontrado."), "404 Not Found"
    numero = Null
    For Each coluna In Array("CELULAR", "WHATSAPP", "TELEFONE")
        If IsNull(numero) Then
            If KitColunaDaLinha(linha, coluna, valor) Then numero = KitWhatsappNumero(valor)
        End If
    Next
    If IsNull(numero) Then KitRecusar KitTx("O registro n\u00e3o tem um n\u00famero de celular."), "404 Not Found"
    destino = KitWhatsappEndereco(numero, KitWhatsappConfirmacao(linha))
    linha.Close
Else
    KitRecusar KitTx("Mensagem desconhecida."), "400 Bad Request"
End If
Response.Status = "303 See Other"
Response.AddHeader "Location", destino
Response.End
%>
