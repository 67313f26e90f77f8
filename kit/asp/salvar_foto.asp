<!--#include virtual="/conexao.asp"-->
<!--#include virtual="/funcoes.asp"-->
<%
' Stores a picture sent by the form of foto.asp (multipart field "foto", with
' csrf, tabela, campo, registro and retorno) and goes back to retorno.
' Classic ASP does not read multipart bodies: the parts are cut here from the
' raw request (at most 6 MB).
Dim usuario, corpo, campos, arquivo, alvo, coluna, id

usuario = KitExigirSessao()
If Request.ServerVariables("REQUEST_METHOD") <> "POST" Then
    Response.AddHeader "Allow", "POST"
    KitRecusar KitTx("M\u00e9todo n\u00e3o permitido."), "405 Method Not Allowed"
End If
If Request.TotalBytes > 6291456 Then KitRecusar KitTx("A imagem deve ter at\u00e9 5 MB."), "413 Payload Too Large"
corpo = Request.BinaryRead(Request.TotalBytes)
Set campos = Server.CreateObject("Scripting.Dictionary")
arquivo = Null
LerPartes corpo, campos, arquivo
If campos("csrf") = "" Or campos("csrf") <> Session("CSRF") & "" Then KitRecusar KitTx("Requisi\u00e7\u00e3o inv\u00e1lida: recarregue a p\u00e1gina e tente novamente."), "403 Forbidden"
KitPedidoFoto usuario, campos("tabela"), campos("campo"), campos("registro"), True, alvo, coluna, id
KitGravarFoto alvo, coluna, id, arquivo
Response.Status = "303 See Other"
Response.AddHeader "Location", KitRetornoLocal(campos("retorno"), "/selecaosistema.asp")
Response.End

' The text fields of a multipart body (into campos) and the bytes of its file
' part "foto" (into arquivo).
Sub LerPartes(corpo, campos, arquivo)
    Dim tipo, m, separador, inicio, fim, cabecalho, fimCabecalho, nome, conteudo
    tipo = Request.ServerVariables("HTTP_CONTENT_TYPE") & ""
    Set m = KitRegex("boundary=""?([^"";]+)""?", True).Execute(tipo)
    If m.Count <> 1 Then KitRecusar "Nenhuma imagem foi enviada.", "400 Bad Request"
    separador = BytesDeTexto("--" & m(0).SubMatches(0))
    inicio = InStrB(1, corpo, separador)
    Do While inicio > 0
        inicio = inicio + LenB(separador) + 2
        fim = InStrB(inicio, corpo, separador)
        If fim = 0 Then Exit Do
        fimCabecalho = InStrB(inicio, corpo, BytesDeTexto(vbCrLf & vbCrLf))
        If fimCabecalho = 0 Or fimCabecalho > fim Then Exit Do
        cabecalho = TextoDeBytes(MidB(corpo, inicio, fimCabecalho - inicio))
        Set m = KitRegex("name=""([A-Za-z0-9_]{1,40})""", True).Execute(cabecalho)
        If m.Count = 1 Then
            nome = LCase(m(0).SubMatches(0))
            conteudo = MidB(corpo, fimCabecalho + 4, fim - fimCabecalho - 6)
            If nome = "foto" Then
                arquivo = ParaBytes(conteudo)
            Else
                campos(nome) = TextoDeBytes(conteudo)
            End If
        End If
        inicio = fim
    Loop
End Sub

' ASCII text as a byte string, to search the raw body.
Function BytesDeTexto(texto)
    Dim i
    BytesDeTexto = ""
    For i = 1 To Len(texto)
        BytesDeTexto = BytesDeTexto & ChrB(AscB(Mid(texto, i, 1)))
    Next
End Function

' A byte string as text (the fields are ASCII: keys, names, numbers, tokens, paths).
Function TextoDeBytes(bytes)
    Dim i
    TextoDeBytes = ""
    For i = 1 To LenB(bytes)
        TextoDeBytes = TextoDeBytes & Chr(AscB(MidB(bytes, i, 1)))
    Next
End Function

' A byte string as a byte array, for the blob parameter.
Function ParaBytes(bytes)
    Dim registro
    Set registro = Server.CreateObject("ADODB.Recordset")
    registro.Fields.Append "b", 205, LenB(bytes)
    registro.Open
    registro.AddNew
    registro("b").AppendChunk bytes & ChrB(0)
    registro.Update
    ParaBytes = registro("b").GetChunk(LenB(bytes))
    registro.Close
End Function
%>
