<!--#include virtual="/conexao.asp"-->
<!--#include virtual="/funcoes.asp"-->
<%
' Audit stamps of one record: auditoria.asp?id=N&tabela=T&chaveprimaria=K&titulo=...
' Only allow-listed tables; the key column is the allow-list's (a different
' chaveprimaria is refused); the user needs the VER or ALTERAR right.
Dim usuario, alvo, id, chavePedida, titulo, existentes, grupos, grupo, colunas, rs, eventos, operacao, i

usuario = KitExigirSessao()
Set alvo = KitTabelaPermitida(Request.QueryString("tabela") & "")
If alvo Is Nothing Then KitRecusar KitTx("Tabela n\u00e3o permitida."), "404 Not Found"
id = KitIdRequisicao(Request.QueryString("id") & "")
If IsNull(id) Then KitRecusar KitTx("Registro inv\u00e1lido."), "400 Bad Request"
chavePedida = KitTexto(Request.QueryString("chaveprimaria"))
If chavePedida <> "" And UCase(chavePedida) <> alvo("chave") Then KitRecusar KitTx("Chave prim\u00e1ria inv\u00e1lida para esta tabela."), "400 Bad Request"
KitExigirDireito usuario, alvo, Array("VER", "ALTERAR"), KitTx("Voc\u00ea n\u00e3o tem permiss\u00e3o para consultar registros desta tabela.")

' The stamp groups the table carries: caption, user, date, address, version.
Set existentes = KitColunasTabela(alvo("tabela"))
grupos = Array()
For Each grupo In Array( _
        Array(KitTx("Inclus\u00e3o"), "USER1", Array("DATAUSER1", "DATA1"), "IP1", "VERSAO1"), _
        Array(KitTx("\u00daltima altera\u00e7\u00e3o"), "USER2", Array("DATAUSER2", "DATA2"), "IP2", "VERSAO2"), _
        Array(KitTx("\u00daltima visualiza\u00e7\u00e3o"), "USERVISUALIZADOR", Array("DATAVISUALIZADOR"), "IP3", "VERSAO3"))
    colunas = Array(Null, Null, Null, Null)
    If existentes.Exists(grupo(1)) Then colunas(0) = grupo(1)
    For Each i In grupo(2)
        If IsNull(colunas(1)) And existentes.Exists(i) Then colunas(1) = i
    Next
    If existentes.Exists(grupo(3)) Then colunas(2) = grupo(3)
    If existentes.Exists(grupo(4)) Then colunas(3) = grupo(4)
    If Not (IsNull(colunas(0)) And IsNull(colunas(1)) And IsNull(colunas(2)) And IsNull(colunas(3))) Then KitAcrescenta grupos, Array(grupo(0), colunas)
Next

' The record's stamps (column names come from the catalogue, the key from the allow-list).
Set rs = KitComando("SELECT * FROM " & alvo("tabela") & " WHERE " & alvo("chave") & " = ?", Array(CLng(id))).Execute
Set eventos = Nothing
If KitTabelaExiste("AUDITORIA") Then Set eventos = KitComando("SELECT OPERACAO, USUARIO, DATAHORA, IP, VERSAO FROM AUDITORIA WHERE TABELA = ? AND REGISTRO = ? ORDER BY DATAHORA, ID", Array(alvo("tabela"), CStr(id))).Execute
If rs.EOF And (eventos Is Nothing) Then KitRecusar KitTx("Registro n\u00e3o encontrado."), "404 Not Found"
If rs.EOF And Not (eventos Is Nothing) Then
    If eventos.EOF Then KitRecusar KitTx("Registro n\u00e3o encontrado."), "404 Not Found"
End If

' A user's name, or the number when there is none.
Function NomeUsuario(valor)
    Dim nome
    NomeUsuario = KitTexto(valor)
    If Not KitRegex("^\d{1,9}$", False).Test(NomeUsuario) Then Exit Function
    nome = KitValorUnico("SELECT NOME FROM USUARIOS WHERE ID = ?", Array(CLng(NomeUsuario)))
    If Not IsNull(nome) Then NomeUsuario = KitTexto(nome)
End Function

Function Coluna(registro, nome)
    If IsNull(nome) Then Coluna = Null Else Coluna = registro(nome).Value
End Function

titulo = KitTexto(Request.QueryString("titulo"))
KitPaginaInicio "Auditoria"
Response.Write "<h1 class=""h4 kit-auditoria-titulo"">Auditoria"
If titulo <> "" Then Response.Write " - " & KitH(titulo)
Response.Write "</h1><p class=""text-muted"">Tabela " & KitH(alvo("tabela")) & ", registro " & KitH(id) & "</p>"
If rs.EOF Then
    Response.Write "<div class=""alert alert-warning"">" & KitH(KitTx("O registro n\u00e3o existe mais.")) & "</div>"
ElseIf UBound(grupos) < 0 Then
    Response.Write "<div class=""alert alert-info"">" & KitH(KitTx("Esta tabela n\u00e3o guarda dados de auditoria.")) & "</div>"
Else
    Response.Write "<table class=""table table-bordered table-sm kit-auditoria""><thead class=""table-light""><tr><th>Evento</th><th>" & KitH(KitTx("Usu\u00e1rio")) & "</th><th>Data</th><th>IP</th><th>" & KitH(KitTx("Vers\u00e3o")) & "</th></tr></thead><tbody>"
    For Each grupo In grupos
        Response.Write "<tr><th scope=""row"">" & KitH(grupo(0)) & "</th><td>" & KitH(NomeUsuario(Coluna(rs, grupo(1)(0)))) & "</td><td>" & FormatTimeStamp(Coluna(rs, grupo(1)(1))) & "</td><td>" & KitH(Coluna(rs, grupo(1)(2))) & "</td><td>" & KitH(Coluna(rs, grupo(1)(3))) & "</td></tr>"
    Next
    Response.Write "</tbody></table>"
End If
rs.Close
If Not (eventos Is Nothing) Then
    If Not eventos.EOF Then
        Response.Write "<h2 class=""h5"">" & KitH(KitTx("Hist\u00f3rico")) & "</h2><table class=""table table-bordered table-sm kit-auditoria-historico""><thead class=""table-light""><tr><th>" & KitH(KitTx("Opera\u00e7\u00e3o")) & "</th><th>" & KitH(KitTx("Usu\u00e1rio")) & "</th><th>Data</th><th>IP</th><th>" & KitH(KitTx("Vers\u00e3o")) & "</th></tr></thead><tbody>"
        Do While Not eventos.EOF
            Select Case KitTexto(eventos("OPERACAO").Value)
                Case "I"
                    operacao = KitTx("Inclus\u00e3o")
                Case "A"
                    operacao = KitTx("Altera\u00e7\u00e3o")
                Case "E"
                    operacao = KitTx("Exclus\u00e3o")
                Case "V"
                    operacao = KitTx("Visualiza\u00e7\u00e3o")
                Case Else
                    operacao = KitTexto(eventos("OPERACAO").Value)
            End Select
            Response.Write "<tr><td>" & KitH(operacao) & "</td><td>" & KitH(NomeUsuario(eventos("USUARIO").Value)) & "</td><td>" & FormatTimeStamp(eventos("DATAHORA").Value) & "</td><td>" & KitH(eventos("IP").Value) & "</td><td>" & KitH(eventos("VERSAO").Value) & "</td></tr>"
            eventos.MoveNext
        Loop
        Response.Write "</tbody></table>"
    End If
    eventos.Close
End If
Response.Write "<button type=""button"" class=""btn btn-secondary"" onclick=""history.back()"">Voltar</button>"
KitPaginaFim
%>
