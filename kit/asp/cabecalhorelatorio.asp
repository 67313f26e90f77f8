<%
' Letterhead of the reports and record sheets: the signed-in user's company.
' Requer da pagina: funcoes.asp
Dim kitEmpresa, kitEndereco, kitCidade, kitParte
Set kitEmpresa = Nothing
If IsObject(strConexao) And KitRegex("^[1-9]\d{0,8}$", False).Test(Session("IDEMPRESA") & "") Then
    On Error Resume Next
    Set kitEmpresa = KitComando("SELECT * FROM EMPRESAS WHERE ID = ?", Array(CLng(Session("IDEMPRESA")))).Execute
    If Err.Number <> 0 Then Set kitEmpresa = Nothing
    Err.Clear
    On Error GoTo 0
End If
If Not (kitEmpresa Is Nothing) Then
    If kitEmpresa.EOF Then Set kitEmpresa = Nothing
End If
kitEndereco = ""
kitCidade = ""
If Not (kitEmpresa Is Nothing) Then
    For Each kitParte In Array("ENDERECO", "NUMERO", "BAIRRO")
        If KitTexto(kitEmpresa(kitParte).Value) <> "" Then
            If kitEndereco <> "" Then kitEndereco = kitEndereco & ", "
            kitEndereco = kitEndereco & KitTexto(kitEmpresa(kitParte).Value)
        End If
    Next
    For Each kitParte In Array("CIDADE", "UF")
        If KitTexto(kitEmpresa(kitParte).Value) <> "" Then
            If kitCidade <> "" Then kitCidade = kitCidade & " - "
            kitCidade = kitCidade & KitTexto(kitEmpresa(kitParte).Value)
        End If
    Next
End If
%>
<div class="kit-cabecalho-relatorio d-flex align-items-center gap-3 border-bottom pb-2 mb-2">
    <img src="/imagens/logo.png" width="64" height="64" alt="">
    <div class="flex-grow-1">
<% If Not (kitEmpresa Is Nothing) Then %>
        <div class="fw-bold fs-5"><%= KitH(kitEmpresa("NOME").Value) %></div>
<% If KitTexto(kitEmpresa("CNPJ").Value) <> "" Then %>
        <div class="small">CNPJ: <%= formatarCnpj(kitEmpresa("CNPJ").Value) %></div>
<% End If %>
<% End If %>
<% If kitEndereco <> "" Or kitCidade <> "" Then %>
        <div class="small"><%= KitH(kitEndereco) %><% If kitCidade <> "" Then %> &mdash; <%= KitH(kitCidade) %><% End If %></div>
<% End If %>
    </div>
    <div class="small text-end text-muted">Emitido em <%= FormatTimeStamp(Now()) %><br><%= KitH(Session("NOMEUSUARIO")) %></div>
</div>
