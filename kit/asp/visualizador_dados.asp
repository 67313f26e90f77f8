<%
' Viewing stamp of the record a form shows (USERVISUALIZADOR,
' DATAVISUALIZADOR, IP3, VERSAO3), from the page's nometab, chaveprimaria and
' atitude. The names are the page's own constants and must be plain
' identifiers; the values travel as parameters.
' Requer da pagina: nometab, chaveprimaria, atitude
If IsObject(strConexao) And KitTexto(atitude) <> "" And KitTexto(atitude) <> "0" And KitUsuarioSessao() > 0 Then
    If KitIdentificadorValido(nometab) And KitIdentificadorValido(chaveprimaria) And KitRegex("^\d{1,9}$", False).Test(KitTexto(atitude)) Then
        On Error Resume Next
        KitComando("UPDATE " & nometab & " SET USERVISUALIZADOR = ?, DATAVISUALIZADOR = CURRENT_TIMESTAMP, IP3 = ?, VERSAO3 = ? WHERE " & chaveprimaria & " = ?", Array(KitUsuarioSessao(), Left(KitIpCliente(), 45), Left(Session("VERSAO") & "", 20), CLng(KitTexto(atitude)))).Execute
        Err.Clear
        On Error GoTo 0
    End If
End If
%>
