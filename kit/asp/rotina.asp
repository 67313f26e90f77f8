<%
' Rights of the signed-in user on the routine named in acesso:
' rowAcessoIncluir, rowAcessoAlterar, rowAcessoVer, rowAcessoExcluir (and
' rowAcessoImprimir), each "S" or "N". User 1, and users with SUPERADMIN "S",
' get "S" for all; a missing routine, grant or flag gives "N".
' Requer da pagina: acesso
' Define: rowAcessoIncluir, rowAcessoAlterar, rowAcessoVer, rowAcessoExcluir, rowAcessoImprimir
Dim rowAcessoIncluir, rowAcessoAlterar, rowAcessoVer, rowAcessoExcluir, rowAcessoImprimir, kitDireitosRotina
rowAcessoIncluir = "N"
rowAcessoAlterar = "N"
rowAcessoVer = "N"
rowAcessoExcluir = "N"
rowAcessoImprimir = "N"
If IsObject(strConexao) Then
    On Error Resume Next
    Set kitDireitosRotina = KitDireitos(KitUsuarioSessao(), acesso)
    If Err.Number = 0 Then
        rowAcessoIncluir = kitDireitosRotina("INCLUIR")
        rowAcessoAlterar = kitDireitosRotina("ALTERAR")
        rowAcessoVer = kitDireitosRotina("VER")
        rowAcessoExcluir = kitDireitosRotina("EXCLUIR")
        rowAcessoImprimir = kitDireitosRotina("IMPRIMIR")
    End If
    Err.Clear
    On Error GoTo 0
    Set kitDireitosRotina = Nothing
End If
%>
