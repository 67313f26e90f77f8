<!--#include virtual="/conexao.asp"-->
<!--#include virtual="/funcoes.asp"-->
<%
' A picture kept in a blob column:
' imagens.asp?campo=C&tipo=JPG&tabela=T&chave=K&registro=N. The table must be
' in the site's allow-list and the column a blob of it; the key column is the
' allow-list's. Without a picture the placeholder is shown.
Dim usuario, alvo, coluna, id, rs, dados, tipo

usuario = KitExigirSessao()
KitPedidoFoto usuario, Request.QueryString("tabela") & "", Request.QueryString("campo") & "", Request.QueryString("registro") & "", False, alvo, coluna, id
On Error Resume Next
Set rs = KitComando("SELECT " & coluna & " FROM " & alvo("tabela") & " WHERE " & alvo("chave") & " = ?", Array(CLng(id))).Execute
If Err.Number <> 0 Then
    Err.Clear
    On Error GoTo 0
    Response.Status = "500 Internal Server Error"
    Response.End
End If
On Error GoTo 0
dados = Null
If Not rs.EOF Then dados = rs(0).Value
rs.Close
tipo = ""
If Not IsNull(dados) Then tipo = KitTipoImagem(dados)
If tipo = "" Then
    Response.Redirect "/imagens/semfoto.svg"
    Response.End
End If
Response.Clear
Response.ContentType = tipo
Response.AddHeader "Cache-Control", "private, no-cache"
Response.BinaryWrite dados
Response.End
%>
