<%
' Site library of the classic ASP pages: escaping, commands with parameters,
' formatters, the field renderers (campopuro, campopuro2, textobasetela), the
' lists (listatabela2, listatabela3, listatabelaD), the posted-value helpers
' (remover_simbolos, ConverterDataBanco3, handleFirebirdException), access
' rights, the site's table allow-list, the session guard of the support
' pages, and what the printable pages call (the filter readers and widgets,
' the report statement, the layout of sheets, KitGrafico of the charts).
'
' Classic ASP has no include guard: a name declared twice in one page stops
' it. So the whole library lives in this one file, declares no page-level
' variable and names its own helpers Kit...; the other support includes
' (funcoesbanco.asp, tabelaslist*.asp, commondados.asp) only document that
' the page includes this file. Pages include /conexao.asp (strConexao) and
' then /funcoes.asp.

' ---------------------------------------------------------------- texts

' The kit's files are plain ASCII, so they read the same in a UTF-8 site and
' in a windows-1252 one: texts with accents are written with \uXXXX escapes
' and decoded here into the page's own characters.
Function KitTx(texto)
    Dim re, m, saida, inicio
    Set re = KitRegex("\\u([0-9A-Fa-f]{4})", False)
    re.Global = True
    saida = ""
    inicio = 1
    For Each m In re.Execute(texto)
        saida = saida & Mid(texto, inicio, m.FirstIndex + 1 - inicio) & ChrW(CLng("&H" & m.SubMatches(0)))
        inicio = m.FirstIndex + m.Length + 1
    Next
    KitTx = saida & Mid(texto, inicio)
End Function

' A value as trimmed text; Null and Empty give "".
Function KitTexto(valor)
    If IsObject(valor) Then
        KitTexto = Trim(valor.Value & "")
    Else
        KitTexto = Trim(valor & "")
    End If
End Function

' HTML text: the five characters that matter, the same entities on every page.
Function KitH(valor)
    Dim texto
    If IsObject(valor) Then texto = valor.Value & "" Else texto = valor & ""
    texto = Replace(texto, "&", "&amp;")
    texto = Replace(texto, "<", "&lt;")
    texto = Replace(texto, ">", "&gt;")
    texto = Replace(texto, """", "&quot;")
    KitH = Replace(texto, "'", "&apos;")
End Function

' One attribute name="value", always written.
Function KitAttr(nome, valor)
    KitAttr = " " & nome & "=""" & KitH(valor) & """"
End Function

' One attribute, left out when the value is Null.
Function KitAttrSe(nome, valor)
    If IsNull(valor) Then KitAttrSe = "" Else KitAttrSe = KitAttr(nome, valor)
End Function

' A bare attribute (required, readonly, ...) when ligado.
Function KitAttrFlag(nome, ligado)
    If ligado Then KitAttrFlag = " " & nome Else KitAttrFlag = ""
End Function

Function KitSim(flag)
    KitSim = (UCase(KitTexto(flag)) = "S")
End Function

' A JSON string literal, safe inside a script or an HTML attribute.
Function KitJson(valor)
    Dim texto, i, c, codigo, saida
    texto = KitValorSimples(valor) & ""
    saida = ""
    For i = 1 To Len(texto)
        c = Mid(texto, i, 1)
        codigo = AscW(c)
        If codigo < 0 Then codigo = codigo + 65536
        If codigo < 32 Or c = """" Or c = "\" Or c = "<" Or c = ">" Or c = "&" Or c = "'" Then
            saida = saida & "\u" & Right("000" & Hex(codigo), 4)
        Else
            saida = saida & c
        End If
    Next
    KitJson = """" & saida & """"
End Function

' The value of a field object, or the value itself.
Function KitValorSimples(valor)
    If IsObject(valor) Then KitValorSimples = valor.Value Else KitValorSimples = valor
End Function

Function KitRegex(padrao, maiusculas)
    Dim re
    Set re = New RegExp
    re.Pattern = padrao
    re.IgnoreCase = maiusculas
    re.Global = False
    Set KitRegex = re
End Function

' Unquoted Firebird identifiers only: names that reach SQL text must look like names.
Function KitIdentificadorValido(nome)
    If IsNull(nome) Or IsEmpty(nome) Or IsObject(nome) Then
        KitIdentificadorValido = False
    Else
        KitIdentificadorValido = KitRegex("^[A-Za-z][A-Za-z0-9_$]{0,62}$", False).Test(nome & "")
    End If
End Function

Function KitDigitos(valor)
    Dim re
    Set re = KitRegex("\D+", False)
    re.Global = True
    KitDigitos = re.Replace(KitTexto(valor), "")
End Function

' ---------------------------------------------------------------- commands

' An ADODB.Command on strConexao whose "?" markers take the values of the
' array, in order, as typed parameters. Every value that reaches SQL goes
' through here; table and column names come only from the allow-list or the
' catalogue, never from the request.
Function KitComando(sql, valores)
    Dim cmd, i, v, tamanho
    Set cmd = Server.CreateObject("ADODB.Command")
    Set cmd.ActiveConnection = strConexao
    cmd.CommandType = 1
    cmd.CommandText = sql
    If IsArray(valores) Then
        For i = 0 To UBound(valores)
            v = KitValorSimples(valores(i))
            Select Case VarType(v)
                Case 2, 3, 11, 17
                    cmd.Parameters.Append cmd.CreateParameter("p" & i, 3, 1, 4, CLng(v))
                Case 4, 5, 14
                    cmd.Parameters.Append cmd.CreateParameter("p" & i, 5, 1, 8, CDbl(v))
                Case 6
                    cmd.Parameters.Append cmd.CreateParameter("p" & i, 6, 1, 8, v)
                Case 7
                    cmd.Parameters.Append cmd.CreateParameter("p" & i, 135, 1, 16, v)
                Case 8209
                    cmd.Parameters.Append cmd.CreateParameter("p" & i, 205, 1, LenB(v) + 1, v)
                Case 0, 1
                    cmd.Parameters.Append cmd.CreateParameter("p" & i, 202, 1, 1, Null)
                Case Else
                    tamanho = Len(CStr(v)) + 1
                    cmd.Parameters.Append cmd.CreateParameter("p" & i, 202, 1, tamanho, CStr(v))
            End Select
        Next
    End If
    Set KitComando = cmd
End Function

' The first column of the first row, or Null.
Function KitValorUnico(sql, valores)
    Dim rs
    Set rs = KitComando(sql, valores).Execute
    If rs.EOF Then KitValorUnico = Null Else KitValorUnico = rs(0).Value
    rs.Close
End Function

' ---------------------------------------------------------------- numbers and dates

Function KitSeparadorDecimal()
    KitSeparadorDecimal = Mid(CStr(1.5), 2, 1)
End Function

' A number from a numeric value or from a text such as "1234.5"; Null otherwise.
' The text is read without the server's locale.
Function KitNumero(valor)
    Dim v, texto
    v = KitValorSimples(valor)
    KitNumero = Null
    Select Case VarType(v)
        Case 2, 3, 4, 5, 6, 14, 17
            KitNumero = CDbl(v)
        Case 8
            texto = Trim(v)
            If KitRegex("^-?\d+(\.\d+)?$", False).Test(texto) Then KitNumero = CDbl(Replace(texto, ".", KitSeparadorDecimal()))
    End Select
End Function

' 1234.5 with 2 decimals -> "1.234,50" (half away from zero, as the PHP pages).
Function KitFormataNumero(valor, decimais)
    Dim n, escala, inteiro, fracao, texto, saida, sinal
    n = KitNumero(valor)
    If IsNull(n) Then
        KitFormataNumero = KitH(KitTexto(valor))
        Exit Function
    End If
    sinal = ""
    If n < 0 Then
        sinal = "-"
        n = -n
    End If
    escala = 10 ^ decimais
    n = Fix(n * escala + 0.5 + 0.0000001)
    inteiro = Fix(n / escala)
    fracao = n - inteiro * escala
    texto = CStr(inteiro)
    saida = ""
    Do While Len(texto) > 3
        saida = "." & Right(texto, 3) & saida
        texto = Left(texto, Len(texto) - 3)
    Loop
    saida = texto & saida
    If inteiro = 0 And fracao = 0 Then sinal = ""
    If decimais > 0 Then saida = saida & "," & Right(String(decimais, "0") & CStr(fracao), decimais)
    KitFormataNumero = sinal & saida
End Function

' A number with the decimals it has, the Brazilian way (1.234,5; 12).
Function KitNumeroBr(valor)
    Dim texto
    texto = KitFormataNumero(valor, 6)
    If InStr(texto, ",") > 0 Then
        Do While Right(texto, 1) = "0"
            texto = Left(texto, Len(texto) - 1)
        Loop
        If Right(texto, 1) = "," Then texto = Left(texto, Len(texto) - 1)
    End If
    KitNumeroBr = texto
End Function

' What the forms post, as the database reads it. A number typed "1.234,56"
' (or "1234,56", "1234.56", "R$ 1.234,56") becomes "1234.56"; Null stays
' Null and an empty text ""; a text that is no number comes back as it came.
Function KitNumeroPostado(texto)
    Dim limpo
    KitNumeroPostado = texto
    If IsNull(texto) Then Exit Function
    limpo = Trim(Replace(Replace(Replace(texto & "", "R$", ""), " ", ""), ChrW(160), ""))
    If limpo = "" Then
        KitNumeroPostado = ""
    ElseIf KitRegex("^-?\d{1,3}(\.\d{3})+(,\d+)?$", False).Test(limpo) Or KitRegex("^-?\d+(,\d+)?$", False).Test(limpo) Then
        KitNumeroPostado = Replace(Replace(limpo, ".", ""), ",", ".")
    ElseIf KitRegex("^-?\d*\.?\d+$", False).Test(limpo) Then
        KitNumeroPostado = limpo
    Else
        KitNumeroPostado = Trim(texto)
    End If
End Function

' A date typed dd/mm/aaaa (or aaaa-mm-dd) as aaaa-mm-dd; Null when empty.
Function KitDataPostada(texto)
    Dim d, h
    KitDataPostada = Null
    If IsNull(texto) Then Exit Function
    If Trim(texto & "") = "" Then Exit Function
    If KitPartesDataHora(Trim(texto), d, h) And d <> "" Then KitDataPostada = d Else KitDataPostada = Trim(texto)
End Function

' A date and time typed "10/03/2025 10:15" (or 2025-03-10T10:15) as
' "2025-03-10 10:15:00"; Null when empty.
Function KitDataHoraPostada(texto)
    Dim d, h
    KitDataHoraPostada = Null
    If IsNull(texto) Then Exit Function
    If Trim(texto & "") = "" Then Exit Function
    If Not KitPartesDataHora(Replace(Trim(texto), "T", " "), d, h) Or d = "" Then
        KitDataHoraPostada = Trim(texto)
        Exit Function
    End If
    If h = "" Then h = "00:00:00"
    KitDataHoraPostada = d & " " & h
End Function

Function KitIsoData(d)
    KitIsoData = Year(d) & "-" & Right("0" & Month(d), 2) & "-" & Right("0" & Day(d), 2)
End Function

Function KitIsoHora(d)
    KitIsoHora = Right("0" & Hour(d), 2) & ":" & Right("0" & Minute(d), 2) & ":" & Right("0" & Second(d), 2)
End Function

' Splits a date, time or timestamp (a date value, or a text "2024-05-01",
' "01/05/2024", "10:30:00", "2024-05-01 10:30:00") into data (yyyy-mm-dd or
' "") and hora (hh:mm:ss or ""); False when it is none of them.
Function KitPartesDataHora(valor, data, hora)
    Dim v, texto, m, ano, mes, dia
    KitPartesDataHora = False
    data = ""
    hora = ""
    v = KitValorSimples(valor)
    If VarType(v) = 7 Then
        If DateValue(v) <> DateSerial(1899, 12, 30) Then data = KitIsoData(v)
        If data = "" Or TimeValue(v) <> 0 Then hora = KitIsoHora(v)
        KitPartesDataHora = True
        Exit Function
    End If
    texto = KitTexto(v)
    If texto = "" Then Exit Function
    Set m = KitRegex("^(\d{4})-(\d{2})-(\d{2})(?:[ T](\d{2}):(\d{2})(?::(\d{2})(?:\.\d+)?)?)?$", False).Execute(texto)
    If m.Count = 1 Then
        ano = m(0).SubMatches(0) : mes = m(0).SubMatches(1) : dia = m(0).SubMatches(2)
    Else
        Set m = KitRegex("^(\d{2})/(\d{2})/(\d{4})(?: (\d{2}):(\d{2})(?::(\d{2}))?)?$", False).Execute(texto)
        If m.Count = 1 Then
            dia = m(0).SubMatches(0) : mes = m(0).SubMatches(1) : ano = m(0).SubMatches(2)
        Else
            Set m = KitRegex("^(\d{1,2}):(\d{2})(?::(\d{2})(?:\.\d+)?)?$", False).Execute(texto)
            If m.Count <> 1 Then Exit Function
            hora = KitHoraValida(m(0).SubMatches(0), m(0).SubMatches(1), m(0).SubMatches(2))
            KitPartesDataHora = (hora <> "")
            Exit Function
        End If
    End If
    If CInt(mes) < 1 Or CInt(mes) > 12 Or CInt(dia) < 1 Then Exit Function
    If CInt(dia) > Day(DateSerial(CInt(ano), CInt(mes) + 1, 0)) Then Exit Function
    data = ano & "-" & mes & "-" & dia
    If m(0).SubMatches(3) & "" <> "" Then
        hora = KitHoraValida(m(0).SubMatches(3), m(0).SubMatches(4), m(0).SubMatches(5))
        If hora = "" Then
            data = ""
            Exit Function
        End If
    End If
    KitPartesDataHora = True
End Function

Function KitHoraValida(h, mi, s)
    If s & "" = "" Then s = "00"
    KitHoraValida = ""
    If CInt(h) > 23 Or CInt(mi) > 59 Or CInt(s) > 59 Then Exit Function
    KitHoraValida = Right("0" & h, 2) & ":" & mi & ":" & s
End Function

' ---------------------------------------------------------------- formatters
' Every formatter returns HTML-safe text: a value it cannot read comes back
' escaped as it was.

Function FormatDate2(data)
    Dim d, h
    If Not KitPartesDataHora(data, d, h) Or d = "" Then
        FormatDate2 = KitH(KitTexto(data))
    Else
        FormatDate2 = Mid(d, 9, 2) & "/" & Mid(d, 6, 2) & "/" & Left(d, 4)
    End If
End Function

Function FormataHora(hora)
    Dim d, h
    If Not KitPartesDataHora(hora, d, h) Or h = "" Then
        FormataHora = KitH(KitTexto(hora))
    Else
        FormataHora = Left(h, 5)
    End If
End Function

Function FormatTimeStamp(momento)
    Dim d, h
    If Not KitPartesDataHora(momento, d, h) Or d = "" Then
        FormatTimeStamp = KitH(KitTexto(momento))
    ElseIf h = "" Then
        FormatTimeStamp = FormatDate2(d)
    Else
        FormatTimeStamp = FormatDate2(d) & " " & Left(h, 5)
    End If
End Function

Function FormataTelefone(telefone)
    Dim d
    d = KitDigitos(telefone)
    If Len(d) >= 12 And Len(d) <= 13 And Left(d, 2) = "55" Then
        FormataTelefone = "+55 " & FormataTelefone(Mid(d, 3))
        Exit Function
    End If
    Select Case Len(d)
        Case 11
            FormataTelefone = "(" & Left(d, 2) & ") " & Mid(d, 3, 5) & "-" & Mid(d, 8)
        Case 10
            FormataTelefone = "(" & Left(d, 2) & ") " & Mid(d, 3, 4) & "-" & Mid(d, 7)
        Case 9
            FormataTelefone = Left(d, 5) & "-" & Mid(d, 6)
        Case 8
            FormataTelefone = Left(d, 4) & "-" & Mid(d, 5)
        Case Else
            FormataTelefone = KitH(KitTexto(telefone))
    End Select
End Function

' Documents kept in numeric columns lose their leading zeros: they come back
' when the value holds only digits and is shorter than the document.
Function KitDocumento(valor, tamanho)
    Dim texto, d
    KitDocumento = Null
    texto = KitTexto(valor)
    If texto = "" Then Exit Function
    d = KitDigitos(texto)
    If Len(d) = tamanho Then
        KitDocumento = d
    ElseIf KitRegex("^\d+$", False).Test(texto) And Len(d) < tamanho Then
        KitDocumento = String(tamanho - Len(d), "0") & d
    End If
End Function

Function formatarCEP(cep)
    Dim d
    d = KitDocumento(cep, 8)
    If IsNull(d) Then formatarCEP = KitH(KitTexto(cep)) Else formatarCEP = Left(d, 5) & "-" & Mid(d, 6)
End Function

Function formatarCPF(cpf)
    Dim d
    d = KitDocumento(cpf, 11)
    If IsNull(d) Then
        formatarCPF = KitH(KitTexto(cpf))
    Else
        formatarCPF = Left(d, 3) & "." & Mid(d, 4, 3) & "." & Mid(d, 7, 3) & "-" & Mid(d, 10)
    End If
End Function

Function formatarCnpj(cnpj)
    Dim d
    d = KitDocumento(cnpj, 14)
    If IsNull(d) Then
        formatarCnpj = KitH(KitTexto(cnpj))
    Else
        formatarCnpj = Left(d, 2) & "." & Mid(d, 3, 3) & "." & Mid(d, 6, 3) & "/" & Mid(d, 9, 4) & "-" & Mid(d, 13)
    End If
End Function

' Procedure codes: ten digits (public table) and eight digits (private table).
Function FormataCodProc(codigo)
    Dim texto
    texto = KitTexto(codigo)
    If KitRegex("^\d{10}$", False).Test(texto) Then
        FormataCodProc = Left(texto, 2) & "." & Mid(texto, 3, 2) & "." & Mid(texto, 5, 2) & "." & Mid(texto, 7, 3) & "-" & Mid(texto, 10)
    ElseIf KitRegex("^\d{8}$", False).Test(texto) Then
        FormataCodProc = Left(texto, 1) & "." & Mid(texto, 2, 2) & "." & Mid(texto, 4, 2) & "." & Mid(texto, 6, 2) & "-" & Mid(texto, 8)
    Else
        FormataCodProc = KitH(texto)
    End If
End Function

Function FormataDinheiro(valor)
    If IsNull(KitNumero(valor)) Then
        FormataDinheiro = KitH(KitTexto(valor))
    Else
        FormataDinheiro = "R$ " & KitFormataNumero(valor, 2)
    End If
End Function

Function KitNomeSexo(valor)
    Select Case UCase(KitTexto(valor))
        Case "M"
            KitNomeSexo = "Masculino"
        Case "F"
            KitNomeSexo = "Feminino"
        Case "A"
            KitNomeSexo = "Ambos"
        Case Else
            KitNomeSexo = KitTexto(valor)
    End Select
End Function

' One list cell by field kind.
Function FormataCelula(valor, tipo, decimais)
    Dim v
    v = KitValorSimples(valor)
    tipo = UCase(KitTexto(tipo))
    If IsNull(v) Or IsEmpty(v) Then
        If tipo = "INTEIRO" Then FormataCelula = "0" Else FormataCelula = ""
        Exit Function
    End If
    Select Case tipo
        Case "DATA", "CALENDARIO"
            FormataCelula = FormatDate2(v)
        Case "HORA"
            FormataCelula = FormataHora(v)
        Case "TIMESTAMP"
            FormataCelula = FormatTimeStamp(v)
        Case "CEP"
            FormataCelula = formatarCEP(v)
        Case "CPF"
            FormataCelula = formatarCPF(v)
        Case "CNPJ"
            FormataCelula = formatarCnpj(v)
        Case "TELEFONE", "TELEFONEFIXO", "CELULAR"
            FormataCelula = FormataTelefone(v)
        Case "DINHEIRO"
            FormataCelula = FormataDinheiro(v)
        Case "CO", "CH", "TOTAL"
            FormataCelula = KitFormataNumero(v, 2)
        Case "NUMERO", "SOMA"
            If IsNumeric(decimais & "") And Not IsEmpty(decimais) Then
                FormataCelula = KitFormataNumero(v, CInt(decimais))
            Else
                FormataCelula = KitH(Replace(KitTexto(KitNumeroComoTexto(v)), ".", ","))
            End If
        Case "ONOFF"
            Select Case UCase(KitTexto(v))
                Case "", "N", "0"
                    FormataCelula = KitTx("N\u00e3o")
                Case Else
                    FormataCelula = "Sim"
            End Select
        Case "SEXO", "SEXO(M/F/A)"
            FormataCelula = KitH(KitNomeSexo(v))
        Case "SENHA", "PASSWORD"
            If KitTexto(v) = "" Then FormataCelula = "" Else FormataCelula = KitTx("\u2022\u2022\u2022\u2022\u2022\u2022")
        Case "FOTO", "IMAGE"
            FormataCelula = ""
        Case Else
            FormataCelula = KitH(KitTexto(KitNumeroComoTexto(v)))
    End Select
End Function

' Numbers as the database writes them (point as decimal separator).
Function KitNumeroComoTexto(v)
    Select Case VarType(v)
        Case 4, 5, 6, 14
            KitNumeroComoTexto = Replace(CStr(v), KitSeparadorDecimal(), ".")
        Case Else
            KitNumeroComoTexto = v
    End Select
End Function

Function KitTipoNumerico(tipo)
    Select Case UCase(KitTexto(tipo))
        Case "NUMERO", "INTEIRO", "DINHEIRO", "CO", "CH", "TOTAL", "SOMA", "CONTAGEM"
            KitTipoNumerico = True
        Case Else
            KitTipoNumerico = False
    End Select
End Function

' ---------------------------------------------------------------- posted values

' Telephone, CPF, CNPJ and CEP are stored as their digits only.
Function remover_simbolos(valor)
    remover_simbolos = KitDigitos(valor)
End Function

' A posted date (yyyy-mm-dd or dd/mm/yyyy, with or without a time) as
' yyyy-mm-dd; "" when it is not a date.
Function ConverterDataBanco3(data)
    Dim d, h
    If KitPartesDataHora(data, d, h) Then ConverterDataBanco3 = d Else ConverterDataBanco3 = ""
End Function

' The user's message for a database error (plain text: escape it where it is
' printed). erro is the error description (Err.Description) or an ADO Error.
Function handleFirebirdException(e)
    Dim texto, m
    If IsObject(e) Then texto = e.Description & "" Else texto = e & ""
    texto = Trim(texto)
    Set m = KitRegex("exception \d+\s+\S+\s+([\s\S]*?)(?:\s+At (?:trigger|procedure|block)\b[\s\S]*)?$", True).Execute(texto)
    If m.Count = 1 Then
        If Trim(m(0).SubMatches(0) & "") <> "" Then
            handleFirebirdException = Trim(m(0).SubMatches(0))
            Exit Function
        End If
    End If
    If KitRegex("violation of (PRIMARY or UNIQUE KEY|unique)", True).Test(texto) Then
        handleFirebirdException = KitTx("J\u00e1 existe um registro com este valor (chave duplicada).")
    ElseIf KitRegex("violation of FOREIGN KEY", True).Test(texto) Then
        handleFirebirdException = KitTx("O registro est\u00e1 ligado a outro cadastro e n\u00e3o pode ser exclu\u00eddo ou alterado.")
    ElseIf KitRegex("lock conflict|deadlock", True).Test(texto) Then
        handleFirebirdException = KitTx("O registro est\u00e1 sendo alterado por outro usu\u00e1rio. Tente novamente.")
    ElseIf KitRegex("string right truncation|numeric overflow", True).Test(texto) Then
        handleFirebirdException = KitTx("Um valor \u00e9 maior do que o campo permite.")
    ElseIf KitRegex("conversion error", True).Test(texto) Then
        handleFirebirdException = KitTx("Um valor n\u00e3o p\u00f4de ser convertido (verifique n\u00fameros e datas).")
    ElseIf KitRegex("validation error|requires non-null|cannot be NULL", True).Test(texto) Then
        handleFirebirdException = KitTx("Um campo obrigat\u00f3rio n\u00e3o foi preenchido ou tem valor inv\u00e1lido.")
    Else
        handleFirebirdException = "Erro no banco de dados: " & texto
    End If
End Function

' ---------------------------------------------------------------- rows

' The value of a column of a row (an open Recordset on a row, or a
' Dictionary), whatever the case of its name. False when the row has no such
' column.
Function KitColunaDaLinha(linha, coluna, valor)
    Dim f, k
    KitColunaDaLinha = False
    valor = Null
    If Not IsObject(linha) Then Exit Function
    Select Case TypeName(linha)
        Case "Recordset"
            If linha.State = 0 Then Exit Function
            If linha.EOF Or linha.BOF Then Exit Function
            For Each f In linha.Fields
                If UCase(f.Name) = UCase(coluna) Then
                    valor = f.Value
                    KitColunaDaLinha = True
                    Exit Function
                End If
            Next
        Case "Dictionary"
            For Each k In linha.Keys
                If UCase(CStr(k)) = UCase(coluna) Then
                    valor = linha(k)
                    KitColunaDaLinha = True
                    Exit Function
                End If
            Next
    End Select
End Function

Function KitTemLinha(linha)
    KitTemLinha = False
    If Not IsObject(linha) Then Exit Function
    Select Case TypeName(linha)
        Case "Recordset"
            If linha.State <> 0 Then KitTemLinha = Not (linha.EOF Or linha.BOF)
        Case "Dictionary"
            KitTemLinha = (linha.Count > 0)
    End Select
End Function

' Rows for the lists: a Recordset (read to its end) or an array of
' Dictionaries, as an array of Dictionaries keyed by upper-cased column.
Function KitLinhas(tabela)
    Dim linhas, linha, f, i
    linhas = Array()
    If IsArray(tabela) Then
        KitLinhas = tabela
        Exit Function
    End If
    If IsObject(tabela) Then
        If TypeName(tabela) = "Recordset" Then
            If tabela.State <> 0 Then
                Do While Not tabela.EOF
                    Set linha = Server.CreateObject("Scripting.Dictionary")
                    For Each f In tabela.Fields
                        linha(UCase(f.Name)) = f.Value
                    Next
                    i = UBound(linhas) + 1
                    ReDim Preserve linhas(i)
                    Set linhas(i) = linha
                    tabela.MoveNext
                Loop
            End If
        End If
    End If
    KitLinhas = linhas
End Function

' ---------------------------------------------------------------- lookups

' A limiter "COLUMN='value'" or "COLUMN=123" (several joined by AND or ";")
' narrows a lookup list; anything else is ignored. Gives the WHERE text and
' fills valores.
Function KitLimitador(limitador, valores)
    Dim texto, partes, parte, m, condicoes, separa
    KitLimitador = ""
    valores = Array()
    texto = KitTexto(limitador)
    If texto = "" Then Exit Function
    Set separa = KitRegex("\s+AND\s+|;", True)
    separa.Global = True
    partes = Split(separa.Replace(texto, Chr(31)), Chr(31))
    condicoes = Array()
    For Each parte In partes
        Set m = KitRegex("^\s*([A-Za-z][A-Za-z0-9_$]{0,62})\s*=\s*(?:'([^']*)'|(-?\d{1,9}))\s*$", False).Execute(parte)
        If m.Count <> 1 Then
            valores = Array()
            Exit Function
        End If
        KitAcrescenta condicoes, m(0).SubMatches(0) & " = ?"
        If m(0).SubMatches(2) & "" <> "" Then
            KitAcrescenta valores, CLng(m(0).SubMatches(2))
        Else
            KitAcrescenta valores, m(0).SubMatches(1) & ""
        End If
    Next
    KitLimitador = " WHERE " & Join(condicoes, " AND ")
End Function

Sub KitAcrescenta(lista, valor)
    ReDim Preserve lista(UBound(lista) + 1)
    lista(UBound(lista)) = valor
End Sub

' [[value, text], ...] of a lookup table (or selectable procedure), ordered by
' text; Null when the names are not identifiers or the query fails.
Function KitOpcoesLista(tabela, chave, listar, limitador, argumento)
    Dim onde, valores, origem, entradas, argumentos, i, rs, opcoes
    KitOpcoesLista = Null
    tabela = KitTexto(tabela)
    chave = KitTexto(chave)
    If chave = "" Then chave = "ID"
    listar = KitTexto(listar)
    If listar = "" Then listar = "NOME"
    If Not (KitIdentificadorValido(tabela) And KitIdentificadorValido(chave) And KitIdentificadorValido(listar)) Then Exit Function
    On Error Resume Next
    onde = KitLimitador(limitador, valores)
    origem = tabela
    entradas = KitValorUnico("SELECT RDB$PROCEDURE_INPUTS FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = ?", Array(UCase(tabela)))
    If Err.Number = 0 And Not IsNull(entradas) Then
        If CLng(entradas) > 0 Then
            argumentos = Array()
            For i = 1 To CLng(entradas)
                KitAcrescenta argumentos, "?"
            Next
            origem = tabela & "(" & Join(argumentos, ", ") & ")"
            argumentos = Array()
            If KitTexto(argumento) = "" Then KitAcrescenta argumentos, Null Else KitAcrescenta argumentos, KitTexto(argumento)
            For i = 2 To CLng(entradas)
                KitAcrescenta argumentos, Null
            Next
            For i = 0 To UBound(valores)
                KitAcrescenta argumentos, valores(i)
            Next
            valores = argumentos
        End If
    End If
    Err.Clear
    Set rs = KitComando("SELECT " & chave & ", " & listar & " FROM " & origem & onde & " ORDER BY 2", valores).Execute
    If Err.Number <> 0 Then
        Err.Clear
        On Error GoTo 0
        Exit Function
    End If
    opcoes = Array()
    Do While Not rs.EOF
        KitAcrescenta opcoes, Array(KitTexto(rs(0).Value), KitTexto(rs(1).Value))
        rs.MoveNext
    Loop
    rs.Close
    On Error GoTo 0
    KitOpcoesLista = opcoes
End Function

' Options of a fixed list written by the generator as "[A,B,C]".
Function KitOpcoesCombo(lista)
    Dim texto, item, opcoes
    texto = KitTexto(lista)
    If Len(texto) >= 2 And Left(texto, 1) = "[" And Right(texto, 1) = "]" Then texto = Mid(texto, 2, Len(texto) - 2)
    opcoes = Array()
    For Each item In Split(texto, ",")
        If Trim(item) <> "" Then KitAcrescenta opcoes, Array(Trim(item), Trim(item))
    Next
    KitOpcoesCombo = opcoes
End Function

Function KitHtmlOpcoes(opcoes, selecionado, vazio)
    Dim valor, html, achou, par
    valor = KitTexto(selecionado)
    html = ""
    If Not IsNull(vazio) Then html = "<option value="""">" & KitH(vazio) & "</option>"
    achou = False
    For Each par In opcoes
        If par(0) = valor Then achou = True
    Next
    ' A stored value missing from the list stays selectable.
    If valor <> "" And Not achou Then html = html & "<option" & KitAttr("value", valor) & " selected>" & KitH(valor) & "</option>"
    For Each par In opcoes
        html = html & "<option" & KitAttr("value", par(0)) & KitAttrFlag("selected", valor <> "" And par(0) = valor) & ">" & KitH(par(1)) & "</option>"
    Next
    KitHtmlOpcoes = html
End Function

' The shown text of one key of a lookup table (the key itself when not found).
Function KitDescricaoLista(tabela, chave, listar, valor)
    Dim texto
    KitDescricaoLista = KitTexto(valor)
    tabela = KitTexto(tabela)
    chave = KitTexto(chave)
    If chave = "" Then chave = "ID"
    listar = KitTexto(listar)
    If listar = "" Then listar = "NOME"
    If KitTexto(valor) = "" Or Not (KitIdentificadorValido(tabela) And KitIdentificadorValido(chave) And KitIdentificadorValido(listar)) Then Exit Function
    On Error Resume Next
    texto = KitValorUnico("SELECT FIRST 1 " & listar & " FROM " & tabela & " WHERE " & chave & " = ?", Array(KitTexto(valor)))
    If Err.Number = 0 And Not IsNull(texto) Then KitDescricaoLista = KitTexto(texto)
    Err.Clear
    On Error GoTo 0
End Function

' ---------------------------------------------------------------- field renderers

' Kinds whose select element has the id "cp" + name.
Function KitSelectComCp(tipo)
    Select Case tipo
        Case "LISTA", "SELECTPICKER", "LISTAPROC", "LISTAPROC2", "SEXO", "SEXO(M/F/A)"
            KitSelectComCp = True
        Case Else
            KitSelectComCp = False
    End Select
End Function

' "AGORA" and "HOJE" as a default value mean the current date and time.
Function KitValorPadrao(tipo, padrao)
    Select Case UCase(KitTexto(padrao))
        Case "AGORA", "HOJE", "NOW", "CURRENT_DATE", "CURRENT_TIMESTAMP"
            Select Case tipo
                Case "HORA"
                    KitValorPadrao = Left(KitIsoHora(Now()), 5)
                Case "TIMESTAMP"
                    KitValorPadrao = KitIsoData(Now()) & " " & Left(KitIsoHora(Now()), 5)
                Case Else
                    KitValorPadrao = KitIsoData(Now())
            End Select
        Case Else
            KitValorPadrao = KitValorSimples(padrao)
    End Select
End Function

' The descriptor of one field as the renderers read it.
Function KitDescritor(tipo, linha, campo, rotulo, tamanho, obrigatorio, origem, chave, listar, leitura, pesquisa, evento, padrao, estilo)
    Dim c, valor, somenteVer
    Set c = Server.CreateObject("Scripting.Dictionary")
    campo = KitTexto(campo)
    tipo = UCase(KitTexto(tipo))
    If tipo = "" Then tipo = "TEXTO"
    If Not KitColunaDaLinha(linha, campo, valor) Then
        ' For procedure lists the default value is the procedure's argument.
        If tipo = "LISTAPROC" Or tipo = "LISTAPROC2" Then valor = Null Else valor = KitValorPadrao(tipo, padrao)
    End If
    ' "ver=1" opens the form for viewing only.
    somenteVer = (KitTexto(podeGravar) = "1")
    c("tipo") = tipo
    c("campo") = campo
    c("rotulo") = KitTexto(rotulo)
    If IsNumeric(KitTexto(tamanho)) And KitTexto(tamanho) <> "" Then c("tamanho") = CLng(KitTexto(tamanho)) Else c("tamanho") = 0
    c("obrigatorio") = KitSim(obrigatorio)
    c("origem") = KitValorSimples(origem)
    c("chave") = KitValorSimples(chave)
    c("listar") = KitValorSimples(listar)
    c("leitura") = KitSim(leitura) Or somenteVer
    c("pesquisa") = KitValorSimples(pesquisa)
    ' Event attributes are written by the designer as markup (quotes included).
    If KitTexto(evento) = "" Then c("evento") = "" Else c("evento") = " " & KitTexto(evento)
    c("padrao") = KitValorSimples(padrao)
    If KitTexto(estilo) = "" Then c("estilo") = Null Else c("estilo") = KitTexto(estilo)
    c("valor") = valor
    c("temlinha") = KitTemLinha(linha)
    Set KitDescritor = c
End Function

Function KitRotulo(c, classe)
    Dim para
    KitRotulo = ""
    If c("rotulo") = "" Then Exit Function
    para = LCase(c("campo"))
    KitRotulo = "<label" & KitAttrSe("for", KitCampoId(c)) & KitAttr("id", "lbl_" & para) & KitAttr("class", classe) & ">" & KitH(c("rotulo"))
    If c("obrigatorio") Then KitRotulo = KitRotulo & " <span class=""text-danger"" aria-hidden=""true"">*</span>"
    KitRotulo = KitRotulo & "</label>"
End Function

' The id of the field's control, which its label names (Null for a picture);
' scripts find the label by its own id, "lbl_" + the lower-cased name.
Function KitCampoId(c)
    If c("tipo") = "FOTO" Or c("tipo") = "IMAGE" Then
        KitCampoId = Null
    ElseIf KitSelectComCp(c("tipo")) Then
        KitCampoId = "cp" & c("campo")
    Else
        KitCampoId = c("campo")
    End If
End Function

Function KitEnvolver(c, controle)
    Dim aviso
    aviso = ""
    If c("obrigatorio") Then aviso = KitTx("<div class=""invalid-feedback"">Campo obrigat\u00f3rio.</div>")
    KitEnvolver = "<div class=""mb-2 kit-campo"">" & KitRotulo(c, "form-label") & controle & aviso & "</div>"
End Function

' id, name, aria-labelledby, required and style, in this order; a name of Null is left out.
Function KitAtributosComuns(c, id, nome, jaTem)
    Dim html
    html = ""
    If InStr(jaTem, "|id|") = 0 Then html = html & KitAttr("id", id)
    If InStr(jaTem, "|name|") = 0 Then html = html & KitAttrSe("name", nome)
    If c("rotulo") <> "" Then html = html & KitAttr("aria-labelledby", "lbl_" & LCase(c("campo")))
    If InStr(jaTem, "|required|") = 0 Then html = html & KitAttrFlag("required", c("obrigatorio") And Not c("leitura"))
    html = html & KitAttrSe("style", c("estilo"))
    KitAtributosComuns = html
End Function

Function KitMaximo(c)
    If IsNumeric(KitTexto(c("chave"))) And KitTexto(c("chave")) <> "" Then KitMaximo = KitTexto(c("chave")) Else KitMaximo = Null
End Function

' One-line inputs: the kind gives the input type, the shown value and its limits.
Function KitCampoEntrada(c)
    Dim valor, extra, antes, d, h, numero, controle
    valor = c("valor")
    antes = ""
    extra = KitAttr("type", "text") & KitAttr("class", "form-control")
    If c("tamanho") > 0 Then extra = extra & KitAttr("maxlength", c("tamanho"))
    ' Dates, times and numbers are written the Brazilian way whatever the
    ' browser's language (its own date and number inputs follow it);
    ' formulario.js types the separators.
    Select Case c("tipo")
        Case "DATA"
            If KitPartesDataHora(valor, d, h) And d <> "" Then valor = FormatDate2(d) Else valor = KitTexto(valor)
            extra = KitAttr("type", "text") & KitAttr("class", "form-control kit-data") & KitAttr("maxlength", 10) & KitAttr("inputmode", "numeric") _
                & KitAttr("pattern", "\d{2}/\d{2}/\d{4}") & KitAttr("placeholder", "dd/mm/aaaa") & KitAttr("autocomplete", "off")
        Case "CALENDARIO"
            If KitPartesDataHora(valor, d, h) And d <> "" Then valor = d Else valor = KitTexto(valor)
            extra = KitAttr("type", "text") & KitAttr("class", "form-control kit-calendario") & KitAttr("placeholder", "dd/mm/aaaa")
        Case "HORA"
            If KitPartesDataHora(valor, d, h) And h <> "" Then valor = Left(h, 5) Else valor = KitTexto(valor)
            extra = KitAttr("type", "text") & KitAttr("class", "form-control kit-hora") & KitAttr("maxlength", 5) & KitAttr("inputmode", "numeric") _
                & KitAttr("pattern", "([01]\d|2[0-3]):[0-5]\d") & KitAttr("placeholder", "hh:mm") & KitAttr("autocomplete", "off")
        Case "TIMESTAMP"
            If KitPartesDataHora(valor, d, h) And d <> "" Then
                If h = "" Then h = "00:00"
                valor = FormatDate2(d) & " " & Left(h, 5)
            Else
                valor = KitTexto(valor)
            End If
            extra = KitAttr("type", "text") & KitAttr("class", "form-control kit-data-hora") & KitAttr("maxlength", 16) & KitAttr("inputmode", "numeric") _
                & KitAttr("pattern", "\d{2}/\d{2}/\d{4} ([01]\d|2[0-3]):[0-5]\d") & KitAttr("placeholder", "dd/mm/aaaa hh:mm") & KitAttr("autocomplete", "off")
        Case "INTEIRO", "CONTAGEM"
            extra = KitAttr("type", "number") & KitAttr("class", "form-control text-end") & KitAttr("step", "1") & KitAttrSe("max", KitMaximo(c)) & KitAttr("inputmode", "numeric")
            valor = KitTexto(KitNumeroComoTexto(KitValorSimples(valor)))
        Case "NUMERO", "DINHEIRO", "SOMA"
            ' Decimal comma and thousands dots, as the listings show them (1.234,56).
            extra = KitAttr("type", "text") & KitAttr("class", "form-control text-end kit-numero") & KitAttr("inputmode", "decimal") _
                & KitAttr("pattern", "-?[\d.]*(,\d*)?") & KitAttrSe("data-maximo", KitMaximo(c)) & KitAttr("autocomplete", "off")
            valor = KitNumeroComoTexto(KitValorSimples(valor))
            numero = KitNumero(valor)
            If c("tipo") = "DINHEIRO" Then
                antes = "<span class=""input-group-text"">R$</span>"
                extra = extra & KitAttr("data-decimais", "2")
                If Not IsNull(numero) Then valor = KitFormataNumero(numero, 2)
            ElseIf Not IsNull(numero) Then
                valor = KitNumeroBr(numero)
            End If
            valor = KitTexto(valor)
        Case "CEP"
            valor = KitSemHtml(formatarCEP(valor))
            extra = KitAttr("type", "text") & KitAttr("class", "form-control") & KitAttr("maxlength", 9) & KitAttr("inputmode", "numeric") & KitAttr("pattern", "\d{5}-?\d{3}") & KitAttr("placeholder", "00000-000")
        Case "CPF"
            valor = KitSemHtml(formatarCPF(valor))
            extra = KitAttr("type", "text") & KitAttr("class", "form-control") & KitAttr("maxlength", 14) & KitAttr("inputmode", "numeric") & KitAttr("pattern", "\d{3}\.?\d{3}\.?\d{3}-?\d{2}") & KitAttr("placeholder", "000.000.000-00")
        Case "CNPJ"
            valor = KitSemHtml(formatarCnpj(valor))
            extra = KitAttr("type", "text") & KitAttr("class", "form-control") & KitAttr("maxlength", 18) & KitAttr("inputmode", "numeric") & KitAttr("pattern", "\d{2}\.?\d{3}\.?\d{3}/?\d{4}-?\d{2}") & KitAttr("placeholder", "00.000.000/0000-00")
        Case "TELEFONE", "TELEFONEFIXO", "CELULAR"
            valor = KitSemHtml(FormataTelefone(valor))
            extra = KitAttr("type", "tel") & KitAttr("class", "form-control") & KitAttr("maxlength", 19) & KitAttr("inputmode", "tel")
            If c("tipo") = "TELEFONEFIXO" Then extra = extra & KitAttr("placeholder", "(00) 0000-0000") Else extra = extra & KitAttr("placeholder", "(00) 00000-0000")
        Case "EMAIL"
            extra = KitAttr("type", "email") & KitAttr("class", "form-control")
            If c("tamanho") > 0 Then extra = extra & KitAttr("maxlength", c("tamanho"))
            extra = extra & KitAttr("inputmode", "email")
        Case "SENHA", "PASSWORD"
            ' A stored password (or its hash) never goes back to the browser.
            valor = ""
            extra = KitAttr("type", "password") & KitAttr("class", "form-control") & KitAttr("autocomplete", "new-password")
            If c("tamanho") > 0 Then extra = extra & KitAttr("maxlength", c("tamanho"))
    End Select
    controle = "<input" & extra & KitAtributosComuns(c, c("campo"), c("campo"), "") & KitAttr("value", KitTexto(valor)) & KitAttrFlag("readonly", c("leitura")) & c("evento") & ">"
    If antes <> "" Then controle = "<div class=""input-group has-validation"">" & antes & controle & "</div>"
    If c("tipo") = "CALENDARIO" And Not c("leitura") Then
        controle = controle & "<script>if (window.flatpickr) { flatpickr(document.getElementById(" & KitJson(c("campo")) & "), {dateFormat: ""Y-m-d"", altInput: true, altFormat: ""d/m/Y"", allowInput: true, locale: (flatpickr.l10ns && flatpickr.l10ns.pt) ? ""pt"" : ""default""}); }</script>"
    End If
    KitCampoEntrada = KitEnvolver(c, controle)
End Function

' Formatters answer HTML; an input's value wants the plain text back.
Function KitSemHtml(texto)
    texto = Replace(texto, "&lt;", "<")
    texto = Replace(texto, "&gt;", ">")
    texto = Replace(texto, "&quot;", """")
    texto = Replace(texto, "&apos;", "'")
    KitSemHtml = Replace(texto, "&amp;", "&")
End Function

Function KitCampoMemo(c)
    Dim atributos
    If c("tipo") = "MEMOFORMATADO" Then
        atributos = KitAttr("class", "form-control kit-memoformatado") & KitAttr("rows", 8)
    Else
        atributos = KitAttr("class", "form-control") & KitAttr("rows", 4)
    End If
    If c("tamanho") > 1 Then atributos = atributos & KitAttr("maxlength", c("tamanho"))
    atributos = atributos & KitAtributosComuns(c, c("campo"), c("campo"), "") & KitAttrFlag("readonly", c("leitura"))
    KitCampoMemo = KitEnvolver(c, "<textarea" & atributos & c("evento") & ">" & KitH(KitTexto(c("valor"))) & "</textarea>")
End Function

Function KitCampoOnOff(c)
    Dim ligado, atributos
    Select Case UCase(KitTexto(c("valor")))
        Case "", "N", "0", "NULL"
            ligado = False
        Case Else
            ligado = True
    End Select
    atributos = KitAttr("class", "form-check-input") & KitAttr("type", "checkbox") & KitAttr("role", "switch") & KitAttr("value", "S") & KitAttrFlag("checked", ligado)
    ' A read-only switch is still posted, so saving keeps its value.
    If c("leitura") Then atributos = atributos & KitAttr("onclick", "return false;") & KitAttr("aria-readonly", "true")
    atributos = atributos & KitAtributosComuns(c, c("campo"), c("campo"), "|required|")
    KitCampoOnOff = "<div class=""mb-2 kit-campo""><div class=""form-check form-switch mt-4""><input" & atributos & c("evento") & ">" & KitRotulo(c, "form-check-label") & "</div></div>"
End Function

Function KitCampoRange(c)
    Dim maximo, valor, controle
    maximo = KitMaximo(c)
    If IsNull(maximo) Then maximo = "100"
    valor = KitTexto(c("valor"))
    If Not IsNumeric(valor) Or valor = "" Then valor = "0"
    controle = "<div class=""d-flex align-items-center gap-2""><input" & KitAttr("type", "range") & KitAttr("class", "form-range") & KitAttr("min", "0") & KitAttr("max", maximo) & KitAttr("step", "1") & KitAttr("value", valor) & KitAttrFlag("disabled", c("leitura")) & KitAtributosComuns(c, c("campo"), "cp" & c("campo"), "") & c("evento") & " oninput=""this.nextElementSibling.value = this.value""><output class=""badge bg-secondary"">" & KitH(valor) & "</output></div>"
    If c("leitura") Then controle = controle & "<input type=""hidden""" & KitAttr("name", "cp" & c("campo")) & KitAttr("value", valor) & ">"
    KitCampoRange = KitEnvolver(c, controle)
End Function

Function KitCampoSelect(c, opcoes)
    Dim id, nome, picker, atributos, vazio, controle
    id = KitCampoId(c)
    nome = "cp" & c("campo")
    picker = (c("tipo") = "SELECTPICKER" Or c("tipo") = "LISTAPAC")
    If picker Then
        atributos = KitAttr("class", "form-control selectpicker") & KitAttr("data-live-search", "true") & KitAttr("title", KitTx("Escolha uma op\u00e7\u00e3o"))
        vazio = KitTx("Escolha uma op\u00e7\u00e3o")
    Else
        atributos = KitAttr("class", "form-select")
        vazio = "Selecione..."
    End If
    atributos = atributos & KitAttrFlag("disabled", c("leitura"))
    If c("leitura") Then
        atributos = atributos & KitAtributosComuns(c, id, Null, "")
    Else
        atributos = atributos & KitAtributosComuns(c, id, nome, "")
    End If
    If IsNull(opcoes) Then
        controle = "<select" & atributos & c("evento") & ">" & KitHtmlOpcoes(Array(), c("valor"), vazio) & "</select>"
    Else
        controle = "<select" & atributos & c("evento") & ">" & KitHtmlOpcoes(opcoes, c("valor"), vazio) & "</select>"
    End If
    ' A disabled select is not posted: the value travels in a hidden input.
    If c("leitura") Then controle = controle & "<input type=""hidden""" & KitAttr("name", nome) & KitAttr("value", KitTexto(c("valor"))) & ">"
    If IsNull(opcoes) Then controle = controle & KitTx("<div class=""form-text text-danger"">Lista indispon\u00edvel.</div>")
    KitCampoSelect = KitEnvolver(c, controle)
End Function

' A picture kept in a column of the record's table, served by imagens.asp.
Function KitCampoFoto(c, linha)
    Dim tabela, chave, registro, titulo, tipo, endereco, retorno, controle
    tabela = KitTexto(c("origem"))
    chave = KitTexto(chaveprimaria)
    If Not KitIdentificadorValido(chave) Then chave = "ID"
    If c("rotulo") = "" Then titulo = c("campo") Else titulo = c("rotulo")
    If Not KitColunaDaLinha(linha, chave, registro) Then registro = Null
    If KitTexto(registro) = "" Then
        KitCampoFoto = KitEnvolver(c, "<div><img src=""/imagens/semfoto.svg"" class=""img-thumbnail kit-foto"" width=""120"" height=""150"" alt=""" & KitH(titulo) & """><div class=""form-text"">Grave o registro para incluir a foto.</div></div>")
        Exit Function
    End If
    tipo = KitTexto(c("chave"))
    If tipo = "" Then tipo = "BMP"
    endereco = "/imagens.asp?campo=" & Server.URLEncode(c("campo")) & "&tipo=" & Server.URLEncode(tipo) & "&tabela=" & Server.URLEncode(tabela) & "&chave=" & Server.URLEncode(chave) & "&registro=" & Server.URLEncode(KitTexto(registro))
    controle = "<div><img" & KitAttr("src", endereco) & KitAttr("id", c("campo")) & KitAttr("class", "img-thumbnail kit-foto") & KitAttr("width", "120") & KitAttr("height", "150") & KitAttr("alt", titulo) & KitAttr("style", "object-fit: cover;") & ">"
    If Not c("leitura") Then
        retorno = Request.ServerVariables("URL") & ""
        If Request.ServerVariables("QUERY_STRING") & "" <> "" Then retorno = retorno & "?" & Request.ServerVariables("QUERY_STRING")
        controle = controle & " <a" & KitAttr("href", "/foto.asp?tabela=" & Server.URLEncode(tabela) & "&campo=" & Server.URLEncode(c("campo")) & "&registro=" & Server.URLEncode(KitTexto(registro)) & "&retorno=" & Server.URLEncode(retorno)) & KitAttr("class", "btn btn-sm btn-outline-secondary align-bottom") & ">Alterar foto</a>"
    End If
    KitCampoFoto = KitEnvolver(c, controle & "</div>")
End Function

' Another ASP page of the site run at the field's place. Its path (from the
' site root) is the field's default value; nothing outside the site runs.
Function KitCampoInclude(c)
    Dim caminho
    KitCampoInclude = ""
    caminho = KitTexto(c("padrao"))
    If Not KitRegex("^/?[A-Za-z0-9_\-]+(/[A-Za-z0-9_\-]+)*\.asp$", True).Test(caminho) Then Exit Function
    If Left(caminho, 1) <> "/" Then caminho = "/" & caminho
    If Not Server.CreateObject("Scripting.FileSystemObject").FileExists(Server.MapPath(caminho)) Then Exit Function
    Server.Execute caminho
End Function

' One field of a record form: label and Bootstrap 5 control. Value: the row's
' column CAMPO when the row has it, else VALORPADRAO.
Function campopuro(TIPO, row, CAMPO, CAPTION, TAMANHO, OBRIGATORIO, TABELAORIGEM, CHAVE, LISTAR, LEITURA, PESQUISA, EVENTO, VALORPADRAO, PROPRIEDADE, SEXO)
    Dim c
    Set c = KitDescritor(TIPO, row, CAMPO, CAPTION, TAMANHO, OBRIGATORIO, TABELAORIGEM, CHAVE, LISTAR, LEITURA, PESQUISA, EVENTO, VALORPADRAO, PROPRIEDADE)
    Select Case c("tipo")
        Case "OCULTO"
            campopuro = "<input type=""hidden""" & KitAttr("id", c("campo")) & KitAttr("name", c("campo")) & KitAttr("value", KitTexto(c("valor"))) & ">"
        Case "INCLUDE"
            campopuro = KitCampoInclude(c)
        Case "MEMO", "MEMOFORMATADO"
            campopuro = KitCampoMemo(c)
        Case "ONOFF"
            campopuro = KitCampoOnOff(c)
        Case "RANGE"
            campopuro = KitCampoRange(c)
        Case "FOTO", "IMAGE"
            campopuro = KitCampoFoto(c, row)
        Case "COMBO"
            campopuro = KitCampoSelect(c, KitOpcoesCombo(c("origem")))
        Case "SEXO"
            campopuro = KitCampoSelect(c, Array(Array("M", "Masculino"), Array("F", "Feminino")))
        Case "SEXO(M/F/A)"
            campopuro = KitCampoSelect(c, Array(Array("M", "Masculino"), Array("F", "Feminino"), Array("A", "Ambos")))
        Case "LISTA", "SELECTPICKER"
            campopuro = KitCampoSelect(c, KitOpcoesLista(c("origem"), c("chave"), c("listar"), c("pesquisa"), Null))
        Case "LISTAPAC"
            campopuro = KitCampoSelect(c, KitOpcoesLista(c("origem"), c("chave"), c("listar"), Null, Null))
        Case "LISTAPROC", "LISTAPROC2"
            ' The default value is the procedure's argument (the agreement).
            campopuro = KitCampoSelect(c, KitOpcoesLista(c("origem"), c("chave"), c("listar"), Null, c("padrao")))
        Case Else
            campopuro = KitCampoEntrada(c)
    End Select
End Function

' Record sheets: the field as printed text (label above, value below).
Function campopuro2(TIPO, row, CAMPO, CAPTION, TAMANHO, OBRIGATORIO, TABELAORIGEM, CHAVE, LISTAR)
    Dim c, valor, texto
    Set c = KitDescritor(TIPO, row, CAMPO, CAPTION, TAMANHO, OBRIGATORIO, TABELAORIGEM, CHAVE, LISTAR, "S", Null, "", Null, Null)
    If c("temlinha") Then valor = c("valor") Else valor = Null
    Select Case c("tipo")
        Case "LISTA", "SELECTPICKER", "LISTAPAC", "LISTAPROC", "LISTAPROC2"
            texto = KitH(KitDescricaoLista(c("origem"), c("chave"), c("listar"), valor))
        Case "FOTO", "IMAGE"
            campopuro2 = "<div class=""kit-ficha-campo"">" & KitCampoFoto(c, row) & "</div>"
            Exit Function
        Case "OCULTO"
            campopuro2 = ""
            Exit Function
        Case "MEMO", "MEMOFORMATADO"
            texto = Replace(KitH(KitTexto(valor)), vbLf, "<br />" & vbLf)
        Case Else
            texto = FormataCelula(valor, c("tipo"), Empty)
    End Select
    If texto = "" Then texto = "&nbsp;"
    campopuro2 = "<div class=""kit-ficha-campo border px-2 py-1""><div class=""kit-ficha-rotulo small text-muted"">" & KitH(c("rotulo")) & "</div><div class=""kit-ficha-valor""" & KitAttr("id", c("campo")) & ">" & texto & "</div></div>"
End Function

' Prints the header of a group of fields and returns "" (so that both
' "textobasetela g" and "Response.Write textobasetela(g)" print it once).
Function textobasetela(grupo)
    Dim nome
    nome = KitTexto(grupo)
    If nome <> "" Then Response.Write "<div class=""kit-grupo alert alert-primary py-1 px-2 mt-3 mb-2""><strong>" & KitH(nome) & "</strong></div>"
    textobasetela = ""
End Function

' ---------------------------------------------------------------- lists

' Group numbers are whole numbers; field kinds are words.
Function KitSaoGrupos(lista)
    Dim v
    KitSaoGrupos = False
    If Not IsArray(lista) Then Exit Function
    If UBound(lista) < 0 Then Exit Function
    For Each v In lista
        If Not KitRegex("^\s*\d+\s*$", False).Test(v & "") Then Exit Function
    Next
    KitSaoGrupos = True
End Function

Function KitItem(lista, i, padrao)
    KitItem = padrao
    If IsArray(lista) Then
        If i <= UBound(lista) Then KitItem = lista(i)
    End If
End Function

' The columns of a list: Dictionaries with campo, titulo, tipo, decimais (Null
' when not summed) and grupo.
Function KitColunasLista(campos, titulos, resumo, tipos, grupos)
    Dim colunas, i, coluna, marca
    colunas = Array()
    If Not IsArray(campos) Then
        KitColunasLista = colunas
        Exit Function
    End If
    For i = 0 To UBound(campos)
        Set coluna = Server.CreateObject("Scripting.Dictionary")
        coluna("campo") = KitTexto(campos(i))
        coluna("titulo") = KitTexto(KitItem(titulos, i, campos(i)))
        coluna("tipo") = UCase(KitTexto(KitItem(tipos, i, "TEXTO")))
        marca = KitTexto(KitItem(resumo, i, "N"))
        If IsNumeric(marca) And marca <> "" Then coluna("decimais") = CInt(marca) Else coluna("decimais") = Null
        If IsNumeric(KitTexto(KitItem(grupos, i, 0))) Then coluna("grupo") = CInt(KitTexto(KitItem(grupos, i, 0))) Else coluna("grupo") = 0
        ReDim Preserve colunas(i)
        Set colunas(i) = coluna
    Next
    KitColunasLista = colunas
End Function

Function KitValorColuna(linha, coluna)
    Dim valor
    If KitColunaDaLinha(linha, coluna("campo"), valor) Then KitValorColuna = valor Else KitValorColuna = Null
End Function

Function KitCelula(coluna, valor)
    Dim classe
    classe = ""
    If KitTipoNumerico(coluna("tipo")) Then classe = " class=""text-end"""
    If IsNull(coluna("decimais")) Then
        KitCelula = "<td" & classe & ">" & FormataCelula(valor, coluna("tipo"), Empty) & "</td>"
    Else
        KitCelula = "<td" & classe & ">" & FormataCelula(valor, coluna("tipo"), coluna("decimais")) & "</td>"
    End If
End Function

' Sums of the summed columns over the rows, by column position.
Function KitSomar(colunas, linhas)
    Dim somas, i, linha, n
    Set somas = Server.CreateObject("Scripting.Dictionary")
    For i = 0 To UBound(colunas)
        If Not IsNull(colunas(i)("decimais")) Then
            somas(i) = 0
            For Each linha In linhas
                n = KitNumero(KitValorColuna(linha, colunas(i)))
                If Not IsNull(n) Then somas(i) = somas(i) + n
            Next
        End If
    Next
    Set KitSomar = somas
End Function

Function KitLinhaTotais(colunas, somas, rotulo, classe)
    Dim html, i
    KitLinhaTotais = ""
    If somas.Count = 0 Then Exit Function
    html = "<tr class=""" & classe & """>"
    For i = 0 To UBound(colunas)
        If somas.Exists(i) Then
            If colunas(i)("tipo") = "DINHEIRO" Then
                html = html & "<td class=""text-end fw-bold"">" & FormataDinheiro(somas(i)) & "</td>"
            Else
                html = html & "<td class=""text-end fw-bold"">" & KitFormataNumero(somas(i), colunas(i)("decimais")) & "</td>"
            End If
        ElseIf i = 0 Then
            html = html & "<td class=""fw-bold"">" & KitH(rotulo) & "</td>"
        Else
            html = html & "<td></td>"
        End If
    Next
    KitLinhaTotais = html & "</tr>"
End Function

Function KitCabecalhoLista(colunas, acao)
    Dim html, coluna
    html = "<thead><tr>"
    If acao <> "" Then html = html & "<th class=""kit-acao"">" & KitH(acao) & "</th>"
    For Each coluna In colunas
        If KitTipoNumerico(coluna("tipo")) Then
            html = html & "<th class=""text-end"">" & KitH(coluna("titulo")) & "</th>"
        Else
            html = html & "<th>" & KitH(coluna("titulo")) & "</th>"
        End If
    Next
    KitCabecalhoLista = html & "</tr></thead>"
End Function

Function KitRodapeRegistros(quantidade)
    KitRodapeRegistros = "<div class=""kit-lista-contagem small text-muted"">Total de registros: " & quantidade & "</div>"
End Function

' Read-only list with totals. Grupo may carry the kinds when tipos is Empty
' (five-argument calls of the PHP pages).
Function listatabela2(tabela, campos, titulo, resumo, Grupo, tipos)
    Dim colunas, linhas, linha, coluna, html, totais
    If (IsEmpty(tipos) Or IsNull(tipos)) And IsArray(Grupo) Then
        If Not KitSaoGrupos(Grupo) Then tipos = Grupo
    End If
    colunas = KitColunasLista(campos, titulo, resumo, tipos, Null)
    linhas = KitLinhas(tabela)
    html = "<div class=""table-responsive""><table class=""table table-sm table-striped table-bordered kit-lista"">" & KitCabecalhoLista(colunas, "") & "<tbody>"
    For Each linha In linhas
        html = html & "<tr>"
        For Each coluna In colunas
            html = html & KitCelula(coluna, KitValorColuna(linha, coluna))
        Next
        html = html & "</tr>"
    Next
    html = html & "</tbody>"
    totais = KitLinhaTotais(colunas, KitSomar(colunas, linhas), "Total", "table-secondary")
    If totais <> "" Then html = html & "<tfoot>" & totais & "</tfoot>"
    listatabela2 = html & "</table></div>" & KitRodapeRegistros(UBound(linhas) + 1)
End Function

' Grouped list: columns with a group number above zero are the grouping
' levels (1 outermost), printed as header rows when their value changes, each
' group closed by its subtotals.
Function listatabela3(tabela, campos, titulo, resumo, Grupo, tipos)
    Dim todas, niveis, colunas, coluna, linhas, linha, html, largura, n, k, chaves, abertos, mudou, partes, totais, numeros, nivel
    todas = KitColunasLista(campos, titulo, resumo, tipos, Grupo)
    Set niveis = Server.CreateObject("Scripting.Dictionary")
    colunas = Array()
    For Each coluna In todas
        If coluna("grupo") > 0 Then
            If Not niveis.Exists(coluna("grupo")) Then niveis.Add coluna("grupo"), Array()
            nivel = niveis(coluna("grupo"))
            ReDim Preserve nivel(UBound(nivel) + 1)
            Set nivel(UBound(nivel)) = coluna
            niveis(coluna("grupo")) = nivel
        Else
            ReDim Preserve colunas(UBound(colunas) + 1)
            Set colunas(UBound(colunas)) = coluna
        End If
    Next
    ' Levels in ascending group number.
    numeros = niveis.Keys
    For n = 0 To UBound(numeros) - 1
        For k = n + 1 To UBound(numeros)
            If numeros(k) < numeros(n) Then
                mudou = numeros(n) : numeros(n) = numeros(k) : numeros(k) = mudou
            End If
        Next
    Next
    linhas = KitLinhas(tabela)
    largura = UBound(colunas) + 1
    If largura < 1 Then largura = 1
    html = "<div class=""table-responsive""><table class=""table table-sm table-bordered kit-lista kit-lista-grupos"">" & KitCabecalhoLista(colunas, "") & "<tbody>"
    ' abertos(n): Array(key, rows) of the open group of level n.
    ReDim abertos(UBound(numeros))
    For n = 0 To UBound(numeros)
        abertos(n) = Null
    Next
    For Each linha In linhas
        ReDim chaves(UBound(numeros))
        For n = 0 To UBound(numeros)
            chaves(n) = ""
            For Each coluna In niveis(numeros(n))
                chaves(n) = chaves(n) & Chr(31) & KitTexto(KitValorColuna(linha, coluna))
            Next
        Next
        mudou = -1
        For n = 0 To UBound(numeros)
            If IsNull(abertos(n)) Then
                mudou = n
                Exit For
            ElseIf abertos(n)(0) <> chaves(n) Then
                mudou = n
                Exit For
            End If
        Next
        If mudou >= 0 Then
            html = html & KitFecharGrupos(abertos, mudou, niveis, numeros, colunas)
            For n = mudou To UBound(numeros)
                partes = Array()
                For Each coluna In niveis(numeros(n))
                    KitAcrescenta partes, KitH(coluna("titulo")) & ": " & FormataCelula(KitValorColuna(linha, coluna), coluna("tipo"), coluna("decimais"))
                Next
                html = html & "<tr class=""kit-grupo-nivel" & (n + 1) & " table-primary""><td colspan=""" & largura & """ style=""padding-left: " & Replace(CStr(0.5 + n), KitSeparadorDecimal(), ".") & "rem""><strong>" & Join(partes, KitTx(" \u2014 ")) & "</strong></td></tr>"
                abertos(n) = Array(chaves(n), Array())
            Next
        End If
        For n = 0 To UBound(numeros)
            If Not IsNull(abertos(n)) Then abertos(n) = Array(abertos(n)(0), KitComMais(abertos(n)(1), linha))
        Next
        html = html & "<tr>"
        For Each coluna In colunas
            html = html & KitCelula(coluna, KitValorColuna(linha, coluna))
        Next
        html = html & "</tr>"
    Next
    html = html & KitFecharGrupos(abertos, 0, niveis, numeros, colunas) & "</tbody>"
    totais = KitLinhaTotais(colunas, KitSomar(colunas, linhas), "Total geral", "table-secondary")
    If totais <> "" Then html = html & "<tfoot>" & totais & "</tfoot>"
    listatabela3 = html & "</table></div>" & KitRodapeRegistros(UBound(linhas) + 1)
End Function

' The list of rows with one more row (an object).
Function KitComMais(lista, linha)
    ReDim Preserve lista(UBound(lista) + 1)
    Set lista(UBound(lista)) = linha
    KitComMais = lista
End Function

' Closes the open groups from the innermost level down to desde, each with
' its subtotal row.
Function KitFecharGrupos(abertos, desde, niveis, numeros, colunas)
    Dim n, titulos, coluna, html
    html = ""
    For n = UBound(numeros) To desde Step -1
        If Not IsNull(abertos(n)) Then
            titulos = Array()
            For Each coluna In niveis(numeros(n))
                KitAcrescenta titulos, coluna("titulo")
            Next
            html = html & KitLinhaTotais(colunas, KitSomar(colunas, abertos(n)(1)), "Subtotal " & Join(titulos, " / "), "table-light")
            abertos(n) = Null
        End If
    Next
    KitFecharGrupos = html
End Function

' Small inline icons, so the buttons need no icon font.
Function KitIcone(nome)
    Select Case nome
        Case "imprimir"
            KitIcone = "<svg width=""16"" height=""16"" viewBox=""0 0 16 16"" fill=""currentColor"" aria-hidden=""true""><path d=""M4 1h8v4H4z""/><path d=""M1 6h14v6h-3v3H4v-3H1zm4 5v3h6v-3z""/></svg>"
        Case "mensagem"
            KitIcone = "<svg width=""16"" height=""16"" viewBox=""0 0 16 16"" fill=""currentColor"" aria-hidden=""true""><path d=""M8 1a7 7 0 0 0-6 10.6L1 15l3.5-1A7 7 0 1 0 8 1zm-2.5 4c.4 0 .5.1.7.6l.5 1.2c.1.3 0 .5-.2.7l-.4.5c.5 1 1.3 1.8 2.3 2.3l.5-.4c.2-.2.4-.3.7-.2l1.2.5c.5.2.6.3.6.7 0 .9-.8 1.6-1.7 1.6C6.6 12.5 3.5 9.4 3.5 6.7 3.5 5.8 4.6 5 5.5 5z""/></svg>"
        Case Else
            KitIcone = "<svg width=""16"" height=""16"" viewBox=""0 0 16 16"" fill=""currentColor"" aria-hidden=""true""><path d=""M8 1a7 7 0 1 0 0 14A7 7 0 0 0 8 1zm0 11.5a1 1 0 1 1 0-2 1 1 0 0 1 0 2zm1.2-4.3c-.6.4-.7.6-.7 1.3H7.4c0-1.1.3-1.6 1.1-2.1.6-.4.8-.7.8-1.2 0-.6-.5-1-1.2-1-.8 0-1.2.4-1.3 1.1H5.6C5.7 4.8 6.6 4 8.1 4c1.4 0 2.3.8 2.3 1.9 0 .9-.4 1.5-1.2 2.3z""/></svg>"
    End Select
End Function

' Two call shapes (VBScript has no optional arguments, so both pass nine):
' (rows, columns, titles, ...) on record sheets, the second argument an
' array; (rows, table, columns, titles, n, table class, print flag, WhatsApp
' flag, column kinds) on record forms, where each row gets the buttons of its
' detail dialog. The column kinds (Empty: text) write numbers, money and
' dates as the listings do.
Function listatabelaD(tabela, nomeOuCampos, campos, titulo, n, classe, imprimir, whatsapp, tipos)
    If IsArray(nomeOuCampos) Then
        listatabelaD = KitListaDetalhe(tabela, Null, nomeOuCampos, campos, 0, Null, False, False, Empty)
    Else
        If Not IsNumeric(n & "") Or n & "" = "" Then n = 0
        listatabelaD = KitListaDetalhe(tabela, KitTexto(nomeOuCampos), campos, titulo, CLng(n), classe, KitSim(imprimir), KitSim(whatsapp), tipos)
    End If
End Function

Function KitListaDetalhe(tabela, nome, campos, titulos, n, classe, imprimir, whatsapp, tipos)
    Dim colunas, linhas, linha, coluna, editavel, somenteVer, podeAlterar, podeExcluir, classes, html, id, acao, descricao, nomeLinha
    colunas = KitColunasLista(campos, titulos, Null, tipos, Null)
    Set descricao = KitColunaDescricao(colunas)
    linhas = KitLinhas(tabela)
    editavel = Not IsNull(nome)
    somenteVer = (KitTexto(podeGravar) = "1")
    podeAlterar = editavel And Not somenteVer And KitSim(rowAcessoAlterar)
    podeExcluir = editavel And Not somenteVer And KitSim(rowAcessoExcluir)
    If KitTexto(classe) = "" Then classes = "display" Else classes = KitTexto(classe)
    classes = Trim("table table-sm table-striped table-bordered kit-lista " & classes)
    html = "<div class=""table-responsive""><table"
    If editavel Then html = html & KitAttr("id", LCase(nome))
    If editavel Then acao = KitTx("A\u00e7\u00e3o") Else acao = ""
    html = html & KitAttr("class", classes) & KitAttr("style", "width:100%") & ">" & KitCabecalhoLista(colunas, acao) & "<tbody>"
    For Each linha In linhas
        html = html & "<tr>"
        If editavel Then
            html = html & "<td class=""kit-acao text-nowrap"">"
            If KitColunaDaLinha(linha, "ID", id) Then
                nomeLinha = ""
                If Not descricao Is Nothing Then nomeLinha = KitTexto(KitValorColuna(linha, descricao))
                html = html & KitBotoesDetalhe(KitTexto(id), nome, n, podeAlterar, podeExcluir, imprimir, whatsapp, nomeLinha)
            End If
            html = html & "</td>"
        End If
        For Each coluna In colunas
            html = html & KitCelula(coluna, KitValorColuna(linha, coluna))
        Next
        html = html & "</tr>"
    Next
    KitListaDetalhe = html & "</tbody></table></div>"
End Function

' The column that names a row when it is deleted: a name, description or
' title (a looked-up one included), else the first text column; Nothing when
' the list has none but the key.
Function KitColunaDescricao(colunas)
    Dim coluna, campo
    Set KitColunaDescricao = Nothing
    For Each coluna In colunas
        campo = UCase(coluna("campo"))
        If campo <> "ID" Then
            If KitRegex("(^|_)(NOME|DESCRICAO|RAZAOSOCIAL|TITULO)$", False).Test(campo) Then
                Set KitColunaDescricao = coluna
                Exit Function
            End If
            If KitColunaDescricao Is Nothing And coluna("tipo") = "TEXTO" Then Set KitColunaDescricao = coluna
        End If
    Next
End Function

Function KitAttrDescricao(descricao)
    If descricao = "" Then KitAttrDescricao = "" Else KitAttrDescricao = KitAttr("data-descricao", descricao)
End Function

' The delete button carries the row's description for its confirmation.
Function KitBotoesDetalhe(id, tabela, n, alterar, excluir, imprimir, whatsapp, descricao)
    Dim chave, botoes
    ' A whole-number key goes to the scripts as a number, anything else as text.
    If KitRegex("^\d{1,15}$", False).Test(id) Then chave = KitH(CStr(CDbl(id))) Else chave = KitH(KitJson(id))
    botoes = "<div class=""btn-group btn-group-sm"" role=""group"">"
    If alterar Then botoes = botoes & "<button type=""button""" & KitAttr("class", "btn btn-outline-primary") & KitAttr("id", "x" & n & "_" & id) & KitAttr("value", id) & KitAttr("data-bs-toggle", "modal") & KitAttr("data-bs-target", "#wModal" & n) & KitAttr("title", "Editar") & "><img src=""/imagens/editar.png"" width=""16"" height=""16"" alt=""Editar""></button>"
    If excluir Then botoes = botoes & "<button type=""button"" class=""btn btn-outline-danger"" title=""Excluir""" & KitAttrDescricao(descricao) & " onclick=""exclusao(" & chave & ", " & KitH(KitJson(tabela)) & ", this)""><img src=""/imagens/lixeira.png"" width=""16"" height=""16"" alt=""Excluir""></button>"
    If imprimir Then botoes = botoes & "<button type=""button"" class=""btn btn-outline-secondary"" title=""Imprimir"" onclick=""window.print()"">" & KitIcone("imprimir") & "</button>"
    If whatsapp Then botoes = botoes & "<button type=""button"" class=""btn btn-outline-success"" title=""WhatsApp"" onclick=""whatsapp(" & chave & ")"">" & KitIcone("mensagem") & "</button>"
    botoes = botoes & "<button type=""button"" class=""btn btn-outline-secondary"" title=""Auditoria"" onclick=""auditoria(" & chave & ", " & KitH(KitJson(tabela)) & ")"">" & KitIcone("auditoria") & "</button>"
    KitBotoesDetalhe = botoes & "</div>"
End Function

' ---------------------------------------------------------------- rights

' User 1 is always the super administrator; others when USUARIOS.SUPERADMIN says so.
Function KitSuperAdmin(usuario)
    KitSuperAdmin = False
    If usuario = 1 Then
        KitSuperAdmin = True
    ElseIf usuario > 0 Then
        KitSuperAdmin = KitSim(KitValorUnico("SELECT SUPERADMIN FROM USUARIOS WHERE ID = ?", Array(CLng(usuario))))
    End If
End Function

' The user's rights on a routine (INCLUIR, ALTERAR, EXCLUIR, IMPRIMIR, VER),
' each "S" or "N"; a missing routine, grant or flag gives "N".
Function KitDireitos(usuario, rotina)
    Dim direitos, acao, idRotina, rs, nome
    Set direitos = Server.CreateObject("Scripting.Dictionary")
    For Each acao In Array("INCLUIR", "ALTERAR", "EXCLUIR", "IMPRIMIR", "VER")
        direitos(acao) = "N"
    Next
    Set KitDireitos = direitos
    If KitSuperAdmin(usuario) Then
        For Each acao In Array("INCLUIR", "ALTERAR", "EXCLUIR", "IMPRIMIR", "VER")
            direitos(acao) = "S"
        Next
        Exit Function
    End If
    nome = KitTexto(rotina)
    If usuario <= 0 Or nome = "" Then Exit Function
    idRotina = KitValorUnico("SELECT ID FROM ROTINAS WHERE NOME = ?", Array(nome))
    If IsNull(idRotina) Then Exit Function
    Set rs = KitComando("SELECT ID, INCLUIR, ALTERAR, EXCLUIR, IMPRIMIR, VER FROM ACESSOS WHERE USUARIO = ? AND ROTINAS = ?", Array(CLng(usuario), CLng(idRotina))).Execute
    If Not rs.EOF Then
        For Each acao In Array("INCLUIR", "ALTERAR", "EXCLUIR", "IMPRIMIR", "VER")
            If KitSim(rs(acao).Value) Then direitos(acao) = "S"
        Next
    End If
    rs.Close
End Function

' The signed-in user's number (0 when none).
Function KitUsuarioSessao()
    If KitRegex("^\d{1,9}$", False).Test(Session("IDUSUARIO") & "") Then KitUsuarioSessao = CLng(Session("IDUSUARIO")) Else KitUsuarioSessao = 0
End Function

' ---------------------------------------------------------------- sessions

Sub KitCabecalhosSeguranca()
    Response.AddHeader "Strict-Transport-Security", "max-age=31536000; includeSubDomains"
    Response.AddHeader "X-Frame-Options", "DENY"
    Response.AddHeader "X-Content-Type-Options", "nosniff"
    Response.AddHeader "Referrer-Policy", "same-origin"
End Sub

Function KitIpCliente()
    KitIpCliente = Request.ServerVariables("REMOTE_ADDR") & ""
End Function

' The guard of the support pages (the generated pages carry the same one):
' without a signed-in user, or from another address, the session ends.
Function KitExigirSessao()
    KitCabecalhosSeguranca
    If KitUsuarioSessao() = 0 Or Trim(Session("USUARIO") & "") = "" Or (Trim(Session("IP") & "") <> "" And Session("IP") & "" <> KitIpCliente()) Then
        Session.Contents.RemoveAll
        Session.Abandon
        Response.Redirect "/index.html"
        Response.End
    End If
    KitExigirSessao = KitUsuarioSessao()
End Function

' A fresh random token (two version-4 GUIDs, 244 random bits).
Function KitAleatorio()
    Dim tipo
    Set tipo = Server.CreateObject("Scriptlet.TypeLib")
    KitAleatorio = Replace(Mid(tipo.Guid, 2, 36), "-", "")
    Set tipo = Server.CreateObject("Scriptlet.TypeLib")
    KitAleatorio = LCase(KitAleatorio & Replace(Mid(tipo.Guid, 2, 36), "-", ""))
End Function

Function KitTokenCsrf()
    If Trim(Session("CSRF") & "") = "" Then Session("CSRF") = KitAleatorio()
    KitTokenCsrf = Session("CSRF")
End Function

' The token of a form field or, for scripts, of the X-CSRF-Token header.
Function KitTokenValido()
    Dim token
    token = Request.Form("csrf") & ""
    If token = "" Then token = Request.ServerVariables("HTTP_X_CSRF_TOKEN") & ""
    KitTokenValido = (token <> "" And Trim(Session("CSRF") & "") <> "" And token = Session("CSRF") & "")
End Function

' A return address from the request is used only when it stays on this site.
Function KitRetornoLocal(endereco, padrao)
    Dim texto, host, m
    KitRetornoLocal = padrao
    texto = Trim(endereco & "")
    If texto = "" Then Exit Function
    Set m = KitRegex("^https?://([^/?#]+)(.*)$", True).Execute(texto)
    If m.Count = 1 Then
        host = Request.ServerVariables("HTTP_HOST") & ""
        If LCase(m(0).SubMatches(0)) <> LCase(host) Then Exit Function
        texto = m(0).SubMatches(1)
        If texto = "" Then texto = "/"
    End If
    If Left(texto, 1) <> "/" Or Left(texto, 2) = "//" Or InStr(texto, "\") > 0 Then Exit Function
    If KitRegex("[\x00-\x1f]", False).Test(texto) Then Exit Function
    KitRetornoLocal = texto
End Function

' ---------------------------------------------------------------- reports
' The printable pages (reports, charts, master-detail reports, record sheets,
' labels) and their filter pages. Posted filter values reach SQL only as
' command parameters: dates only as dates, intervals only as numbers, chosen
' table rows only as whole-number keys.

' The page's routine must grant the view right (rowAcessoVer of rotina.asp).
Sub KitExigirDireitoVer(direito)
    If Not KitSim(direito) Then KitRecusar KitTx("Acesso negado: voc\u00ea n\u00e3o tem permiss\u00e3o para ver esta p\u00e1gina."), "403 Forbidden"
End Sub

Sub KitFiltroInvalido(titulo)
    KitRecusar KitTx("Filtro inv\u00e1lido: ") & titulo & ".", "400 Bad Request"
End Sub

' A posted single value ("" when missing; a name posted twice is refused).
Function KitFiltroPostado(nome, titulo)
    If Request.Form(nome).Count > 1 Then KitFiltroInvalido titulo
    KitFiltroPostado = Trim(Request.Form(nome) & "")
End Function

' A date ("2024-05-01" or "01/05/2024") as a Date; Null when not given.
Function KitFiltroData(nome, titulo)
    Dim postado, data, hora
    KitFiltroData = Null
    postado = KitFiltroPostado(nome, titulo)
    If postado = "" Then Exit Function
    If Not KitPartesDataHora(postado, data, hora) Then KitFiltroInvalido titulo
    If data = "" Or hora <> "" Then KitFiltroInvalido titulo
    KitFiltroData = DateSerial(CInt(Left(data, 4)), CInt(Mid(data, 6, 2)), CInt(Right(data, 2)))
End Function

' A number of an interval ("10", "-2.5", "2,5"); Null when not given.
Function KitFiltroNumero(nome, titulo)
    Dim postado
    KitFiltroNumero = Null
    postado = Replace(KitFiltroPostado(nome, titulo), ",", ".")
    If postado = "" Then Exit Function
    If Not KitRegex("^-?\d{1,15}(\.\d{1,6})?$", False).Test(postado) Then KitFiltroInvalido titulo
    If InStr(postado, ".") = 0 And Len(postado) <= 9 Then
        KitFiltroNumero = CLng(postado)
    Else
        KitFiltroNumero = CDbl(Replace(postado, ".", KitSeparadorDecimal()))
    End If
End Function

' The key of one chosen row (0 when not given: no restriction).
Function KitFiltroChave(nome, titulo)
    Dim postado
    postado = KitFiltroPostado(nome, titulo)
    KitFiltroChave = 0
    If postado = "" Then Exit Function
    If Not KitRegex("^-?\d{1,9}$", False).Test(postado) Then KitFiltroInvalido titulo
    KitFiltroChave = CLng(postado)
End Function

Function KitFiltroTexto(nome, titulo)
    Dim postado
    postado = KitFiltroPostado(nome, titulo)
    If Len(postado) > 200 Then KitFiltroInvalido titulo
    KitFiltroTexto = postado
End Function

' An on/off switch: "S" when ticked, "N" otherwise.
Function KitFiltroOnOff(nome)
    KitFiltroOnOff = "N"
    If Request.Form(nome).Count > 0 Then
        If KitSim(Request.Form(nome)(1)) Then KitFiltroOnOff = "S"
    End If
End Function

' The keys of the ticked boxes "ck" + table + "_ID_" + key of a multiple selection.
Function KitFiltroSelecionados(tabela, titulo)
    Dim prefixo, marcado, chaveMarcada, chaves
    prefixo = LCase("ck" & tabela & "_ID_")
    chaves = Array()
    For Each marcado In Request.Form
        If LCase(Left(marcado, Len(prefixo))) = prefixo Then
            chaveMarcada = Mid(marcado, Len(prefixo) + 1)
            If Not KitRegex("^\d{1,9}$", False).Test(chaveMarcada) Or Trim(Request.Form(marcado) & "") <> chaveMarcada Then KitFiltroInvalido titulo
            KitAcrescenta chaves, CLng(chaveMarcada)
        End If
    Next
    KitFiltroSelecionados = chaves
End Function

' The keys chosen in a select picker (several values of one name).
Function KitFiltroListaChaves(nome, titulo)
    Dim i, escolhido, chaves
    chaves = Array()
    For i = 1 To Request.Form(nome).Count
        escolhido = Trim(Request.Form(nome)(i) & "")
        If Not KitRegex("^\d{1,9}$", False).Test(escolhido) Then KitFiltroInvalido titulo
        KitAcrescenta chaves, CLng(escolhido)
    Next
    KitFiltroListaChaves = chaves
End Function

' " (A.T = ? OR A.T = ?)" for the chosen keys.
Function KitSqlAlternativas(coluna, chaves)
    Dim partes, i
    partes = Array()
    For i = 0 To UBound(chaves)
        KitAcrescenta partes, coluna & " = ?"
    Next
    KitSqlAlternativas = " (" & Join(partes, " OR ") & ")"
End Function

' Appends every value of outros to lista.
Sub KitAcrescentaTodos(lista, outros)
    Dim i
    For i = 0 To UBound(outros)
        KitAcrescenta lista, outros(i)
    Next
End Sub

' Runs the report statement with its parameters: the rows as Dictionaries.
Function KitRelatorioLinhas(sql, valores)
    Dim rs, numero
    On Error Resume Next
    Set rs = KitComando(sql, valores).Execute
    numero = Err.Number
    Err.Clear
    On Error GoTo 0
    If numero <> 0 Then KitRecusar KitTx("N\u00e3o foi poss\u00edvel emitir o relat\u00f3rio. Verifique os filtros e tente novamente."), "500 Internal Server Error"
    KitRelatorioLinhas = KitLinhas(rs)
    rs.Close
End Function

' The first row of a statement (the summary's names of chosen rows); an
' empty Dictionary when there is none or the statement fails.
Function KitRelatorioLinha(sql, valores)
    Dim linhas
    Set KitRelatorioLinha = Server.CreateObject("Scripting.Dictionary")
    On Error Resume Next
    linhas = KitLinhas(KitComando(sql, valores).Execute)
    If Err.Number = 0 Then
        If UBound(linhas) >= 0 Then Set KitRelatorioLinha = linhas(0)
    End If
    Err.Clear
    On Error GoTo 0
End Function

' A column of a summary row ("" when missing).
Function KitCampoResumo(linha, coluna)
    Dim valor
    If KitColunaDaLinha(linha, coluna, valor) Then KitCampoResumo = KitTexto(valor) Else KitCampoResumo = ""
End Function

' The statement and its parameters, printed by pages generated with "Debug SQL".
Function KitRelatorioDepurar(sql, valores)
    Dim partes, i
    partes = Array()
    For i = 0 To UBound(valores)
        KitAcrescenta partes, KitJson(valores(i))
    Next
    KitRelatorioDepurar = "<pre class=""kit-debug-sql d-print-none"">SQL=" & KitH(sql) & vbLf & KitH("[" & Join(partes, ",") & "]") & "</pre>"
End Function

' The record key of the sheets and labels (query string or post "atitude"), 0 when absent.
Function KitChaveAtitude()
    Dim atitudePedida
    atitudePedida = Trim(Request.QueryString("atitude") & "")
    If atitudePedida = "" Then atitudePedida = Trim(Request.Form("atitude") & "")
    KitChaveAtitude = 0
    If KitRegex("^\d{1,9}$", False).Test(atitudePedida) Then KitChaveAtitude = CLng(atitudePedida)
End Function

' "atitude" was sent at all (a master-detail report without it lists every record).
Function KitAtitudeEnviada()
    KitAtitudeEnviada = (Request.QueryString("atitude").Count > 0 Or Request.Form("atitude").Count > 0)
End Function

' The small form (not printed) that picks the record of a sheet or label.
Function KitEscolhaRegistro(rotulo, atual)
    Dim valor
    If atual > 0 Then valor = CStr(atual) Else valor = ""
    KitEscolhaRegistro = "<form method=""get"" class=""d-print-none kit-escolha-registro row g-2 align-items-end my-2"">" & _
        "<div class=""col-auto""><label class=""form-label"" for=""atitude"">" & KitH(rotulo) & "</label>" & _
        "<input type=""number"" min=""1"" class=""form-control"" id=""atitude"" name=""atitude""" & KitAttr("value", valor) & "></div>" & _
        "<div class=""col-auto""><button type=""submit"" class=""btn btn-primary"">Abrir</button> " & _
        "<button type=""button"" class=""btn btn-outline-secondary"" onclick=""window.print()"">Imprimir</button></div></form>"
End Function

' Code 39 bars of a label's record number, drawn as SVG (no outside service).
Function KitCodigoBarras(valor, altura)
    Dim texto, padroes, x, barras, i, k, caractere, padrao, largura
    texto = KitDigitos(valor)
    KitCodigoBarras = ""
    If texto = "" Then Exit Function
    padroes = Array("nnnwwnwnn", "wnnwnnnnw", "nnwwnnnnw", "wnwwnnnnn", "nnnwwnnnw", "wnnwwnnnn", "nnwwwnnnn", "nnnwnnwnw", "wnnwnnwnn", "nnwwnnwnn")
    texto = "*" & texto & "*"
    x = 0
    barras = ""
    For i = 1 To Len(texto)
        caractere = Mid(texto, i, 1)
        If caractere = "*" Then padrao = "nwnnwnwnn" Else padrao = padroes(CInt(caractere))
        For k = 1 To 9
            If Mid(padrao, k, 1) = "w" Then largura = 3 Else largura = 1
            If k Mod 2 = 1 Then barras = barras & "<rect x=""" & x & """ y=""0"" width=""" & largura & """ height=""" & altura & """/>"
            x = x + largura
        Next
        x = x + 1
    Next
    KitCodigoBarras = "<svg xmlns=""http://www.w3.org/2000/svg"" class=""kit-codigo-barras"" width=""" & (x * 2) & """ height=""" & altura & _
        """ viewBox=""0 0 " & x & " " & altura & """ preserveAspectRatio=""none"" role=""img""" & KitAttr("aria-label", Mid(texto, 2, Len(texto) - 2)) & ">" & barras & "</svg>"
End Function

' One field of a record sheet, as the descriptor Dictionary the layout reads.
Function KitCampoFicha(grupo, linha, coluna, campo, tipo, caption, tamanho, obrigatorio, origem, chave, listar)
    Dim c
    Set c = Server.CreateObject("Scripting.Dictionary")
    c.Add "GRUPO", grupo
    c.Add "LINHA", linha
    c.Add "COLUNA", coluna
    c.Add "CAMPO", campo
    c.Add "TIPO", tipo
    c.Add "CAPTION", caption
    c.Add "TAMANHO", tamanho
    c.Add "OBRIGATORIO", obrigatorio
    c.Add "TABELAORIGEM", origem
    c.Add "CHAVE", chave
    c.Add "LISTAR", listar
    Set KitCampoFicha = c
End Function

' The fields of a record on the printed pages: one card per GRUPO when some
' field has one (its name in the card's header), else one card; in it a row
' per LINHA, each field in a column of its COLUNA width. campos is a
' Dictionary of descriptors in field order; ficha True draws a sheet's
' printed values (campopuro2), False a master-detail report's read-only form
' (campopuro).
Function KitLayoutRelatorio(campos, registro, ficha)
    Dim chave, campo, porGrupo, grupos, grupo, linhas, linha, itens, item, html, classeLinha, classeCampo
    porGrupo = False
    For Each chave In campos.Keys
        Set campo = campos(chave)
        If KitTexto(campo("GRUPO")) <> "" Then porGrupo = True
    Next
    Set grupos = Server.CreateObject("Scripting.Dictionary")
    For Each chave In campos.Keys
        Set campo = campos(chave)
        grupo = ""
        If porGrupo Then grupo = KitTexto(campo("GRUPO"))
        If Not grupos.Exists(grupo) Then grupos.Add grupo, Server.CreateObject("Scripting.Dictionary")
        Set linhas = grupos(grupo)
        linha = KitTexto(campo("LINHA"))
        If Not linhas.Exists(linha) Then linhas.Add linha, Array()
        itens = linhas(linha)
        ReDim Preserve itens(UBound(itens) + 1)
        Set itens(UBound(itens)) = campo
        linhas(linha) = itens
    Next
    If ficha Then
        classeLinha = "row gx-0"
        classeCampo = " p-0 kit-ficha-campo"
    Else
        classeLinha = "row"
        classeCampo = ""
    End If
    html = ""
    For Each grupo In grupos.Keys
        html = html & "<div class=""card mb-2"">"
        If porGrupo Then html = html & "<div class=""card-header alert alert-primary py-1"">" & KitH(grupo) & "</div>"
        html = html & "<div class=""card-body"">"
        Set linhas = grupos(grupo)
        For Each linha In linhas.Keys
            html = html & "<div" & KitAttr("class", classeLinha) & ">"
            For Each item In linhas(linha)
                html = html & "<div" & KitAttr("class", "col-md-" & KitTexto(item("COLUNA")) & classeCampo) & ">"
                If ficha Then
                    html = html & campopuro2(item("TIPO"), registro, item("CAMPO"), item("CAPTION"), item("TAMANHO"), item("OBRIGATORIO"), item("TABELAORIGEM"), item("CHAVE"), item("LISTAR"))
                Else
                    html = html & campopuro(item("TIPO"), registro, item("CAMPO"), item("CAPTION"), item("TAMANHO"), item("OBRIGATORIO"), item("TABELAORIGEM"), item("CHAVE"), item("LISTAR"), item("LEITURA"), item("PESQUISA"), item("EVENTO"), item("VALORPADRAO"), item("PROPRIEDADE"), item("SEXO"))
                End If
                html = html & "</div>"
            Next
            html = html & "</div>"
        Next
        html = html & "</div></div>"
    Next
    KitLayoutRelatorio = html
End Function

' ---------------------------------------------------------------- report filters
' Filter widgets of the filter pages; each returns its markup. The report
' reads the posted names ("x" + name, "x" + name + "1"/"2", "ck" + table +
' "_ID_" + id, DATA1/DATA2). The multi-company widget files set
' kitFiltroEmpresa, so that table lists keep to the signed-in company.

Function KitFiltroRotulo(titulo, para)
    KitFiltroRotulo = "<label" & KitAttr("for", para) & " class=""form-label"">" & KitH(titulo) & "</label>"
End Function

' [[ID, NOME], ...] of a filter table; Null when the name is not a table.
Function KitOpcoesFiltro(tabela, limitador)
    Dim limite, colunas
    KitOpcoesFiltro = Null
    tabela = KitTexto(tabela)
    If Not KitIdentificadorValido(tabela) Then Exit Function
    If Not KitTabelaExiste(tabela) Then Exit Function
    limite = KitTexto(limitador)
    If kitFiltroEmpresa = True Then
        Set colunas = KitColunasTabela(tabela)
        If colunas.Exists("EMPRESACNPJ") Then
            If limite <> "" Then limite = limite & " AND "
            limite = limite & "EMPRESACNPJ='" & Replace(KitTexto(Session("CNPJ")), "'", "") & "'"
        End If
    End If
    KitOpcoesFiltro = KitOpcoesLista(tabela, "ID", "NOME", limite, Null)
End Function

Function filtrotexto(titulo, campo, cor)
    Dim nome, html
    nome = "x" & KitTexto(campo)
    html = "<div class=""mb-2 kit-filtro"">" & KitFiltroRotulo(KitTexto(titulo), nome) & "<input type=""text"" class=""form-control""" & _
        KitAttr("id", nome) & KitAttr("name", nome)
    If KitTexto(cor) <> "" Then html = html & KitAttr("style", KitTexto(cor))
    filtrotexto = html & "></div>"
End Function

Function filtrobancounico(titulo, tabela, todos, limitador)
    Dim nome, opcoes, html
    nome = "x" & KitTexto(tabela)
    opcoes = KitOpcoesFiltro(tabela, limitador)
    html = "<div class=""mb-2 kit-filtro"">" & KitFiltroRotulo(KitTexto(titulo), nome)
    If IsNull(opcoes) Then
        filtrobancounico = html & "<input type=""text"" class=""form-control""" & KitAttr("id", nome) & KitAttr("name", nome) & "></div>"
        Exit Function
    End If
    ' "0" is the report's "no restriction".
    html = html & "<select class=""form-select""" & KitAttr("id", nome) & KitAttr("name", nome) & ">"
    If KitSim(todos) Or KitTexto(todos) = "" Then html = html & "<option value=""0"">Todos</option>"
    filtrobancounico = html & KitHtmlOpcoes(opcoes, Null, Null) & "</select></div>"
End Function

Function filtroSP(titulo, tabela)
    Dim nome, opcoes
    nome = "x" & KitTexto(tabela)
    opcoes = KitOpcoesFiltro(tabela, Null)
    If IsNull(opcoes) Then opcoes = Array()
    filtroSP = "<div class=""mb-2 kit-filtro"">" & KitFiltroRotulo(KitTexto(titulo), nome) & _
        "<select class=""form-control selectpicker""" & KitAttr("id", nome) & KitAttr("name", nome) & " multiple data-live-search=""true"" title=""" & KitTx("Escolha uma op\u00e7\u00e3o") & """>" & _
        KitHtmlOpcoes(opcoes, Null, Null) & "</select></div>"
End Function

Function filtroOnOff(titulo, campo)
    Dim nome
    nome = "x" & KitTexto(campo)
    filtroOnOff = "<div class=""mb-2 kit-filtro""><div class=""form-check form-switch mt-4""><input class=""form-check-input"" type=""checkbox"" role=""switch""" & _
        KitAttr("id", nome) & KitAttr("name", nome) & " value=""S""><label class=""form-check-label""" & KitAttr("for", nome) & ">" & KitH(KitTexto(titulo)) & "</label></div></div>"
End Function

Function filtrobancointervalo(titulo, tabela)
    Dim base, opcoes, html, sufixo, nome, escolhido
    base = "x" & KitTexto(tabela)
    opcoes = KitOpcoesFiltro(tabela, Null)
    html = "<div class=""row g-2 kit-filtro"">"
    For Each sufixo In Array("1", "2")
        nome = base & sufixo
        html = html & "<div class=""col-6 mb-2"">"
        If sufixo = "1" Then html = html & KitFiltroRotulo(KitTexto(titulo) & " inicial", nome) Else html = html & KitFiltroRotulo(KitTexto(titulo) & " final", nome)
        If IsNull(opcoes) Then
            html = html & "<input type=""text"" class=""form-control""" & KitAttr("id", nome) & KitAttr("name", nome) & ">"
        Else
            escolhido = Null
            If UBound(opcoes) >= 0 Then
                If sufixo = "1" Then escolhido = opcoes(0)(0) Else escolhido = opcoes(UBound(opcoes))(0)
            End If
            html = html & "<select class=""form-select""" & KitAttr("id", nome) & KitAttr("name", nome) & ">" & KitHtmlOpcoes(opcoes, escolhido, Null) & "</select>"
        End If
        html = html & "</div>"
    Next
    filtrobancointervalo = html & "</div>"
End Function

Function filtromutiplaselecao(titulo, tabela)
    Dim opcoes, html, opcao, nome
    tabela = KitTexto(tabela)
    opcoes = KitOpcoesFiltro(tabela, Null)
    If IsNull(opcoes) Then opcoes = Array()
    html = "<fieldset class=""mb-2 kit-filtro""><legend class=""form-label fs-6"">" & KitH(KitTexto(titulo)) & "</legend>" & _
        "<div class=""kit-multipla border rounded p-2"" style=""max-height: 12rem; overflow-y: auto;"">"
    For Each opcao In opcoes
        nome = "ck" & tabela & "_ID_" & opcao(0)
        html = html & "<div class=""form-check""><input class=""form-check-input"" type=""checkbox""" & KitAttr("id", nome) & KitAttr("name", nome) & KitAttr("value", opcao(0)) & ">" & _
            "<label class=""form-check-label""" & KitAttr("for", nome) & ">" & KitH(opcao(1)) & "</label></div>"
    Next
    filtromutiplaselecao = html & "</div></fieldset>"
End Function

' The date interval drawn in place by lib/intervalodata.asp: text written
' dd/mm/aaaa as the forms' dates are, whatever the browser's language.
Function KitIntervaloData()
    KitIntervaloData = "<div class=""row g-2 kit-filtro"">" & KitDataDoFiltro("DATA1", "Data inicial", DateAdd("d", -30, Date())) _
        & KitDataDoFiltro("DATA2", "Data final", Date()) & "</div>"
End Function

Function KitDataDoFiltro(nome, titulo, dia)
    KitDataDoFiltro = "<div class=""col-6 mb-2"">" & KitFiltroRotulo(titulo, nome) & "<input" & KitAttr("type", "text") _
        & KitAttr("class", "form-control kit-data") & KitAttr("id", nome) & KitAttr("name", nome) & KitAttr("value", FormatDate2(dia)) _
        & KitAttr("maxlength", 10) & KitAttr("inputmode", "numeric") & KitAttr("pattern", "\d{2}/\d{2}/\d{4}") _
        & KitAttr("placeholder", "dd/mm/aaaa") & KitAttr("autocomplete", "off") & " required></div>"
End Function

' ---------------------------------------------------------------- chart reports
' Drawn in the browser by Chart.js (served by the site from /assets/chartjs),
' with the values also printed as a legend table. graphpie.asp,
' graphbarras.asp and graphlinha.asp give grafico() its kind.

Function KitCorGrafico(i)
    Dim cores
    cores = Array("#0d6efd", "#dc3545", "#198754", "#ffc107", "#6f42c1", "#fd7e14", "#20c997", "#d63384", "#0dcaf0", "#6c757d")
    KitCorGrafico = cores(i Mod 10)
End Function

Function KitNumeroJson(n)
    KitNumeroJson = Replace(CStr(n), KitSeparadorDecimal(), ".")
End Function

Function KitGrafico(tipo, tabela, tabela2, tabela3, rotulo, valor)
    Dim fonte, linhas, linha, textos, rotulos, numeros, texto, numero, i, tela, html, cores, total, conjunto, tipoJs, legenda, comLegenda
    textos = Array()
    numeros = Array()
    For Each fonte In Array(tabela, tabela2, tabela3)
        linhas = KitLinhas(fonte)
        If UBound(linhas) >= 0 And UBound(textos) < 0 Then
            For Each linha In linhas
                If KitColunaDaLinha(linha, rotulo, texto) Then texto = KitTexto(texto) Else texto = ""
                If Not KitColunaDaLinha(linha, valor, numero) Then numero = Null
                numero = KitNumero(numero)
                If IsNull(numero) Then numero = 0
                KitAcrescenta textos, texto
                KitAcrescenta numeros, numero
            Next
        End If
    Next
    If UBound(textos) < 0 Then
        KitGrafico = "<div class=""alert alert-warning kit-grafico"">" & KitTx("Nenhum dado para o gr\u00e1fico.") & "</div>"
        Exit Function
    End If
    tela = "cvs"
    html = "<figure class=""kit-grafico kit-grafico-" & tipo & " text-center"">"
    If tipo = "linha" Then
        tela = "cvs-linha"
        html = html & "<div class=""kit-grafico-area""><canvas id=""cvs-linha"" width=""950"" height=""250"">[No canvas support]</canvas></div>"
    End If
    cores = Array()
    rotulos = Array()
    total = 0
    For i = 0 To UBound(numeros)
        KitAcrescenta cores, KitJson(KitCorGrafico(i))
        KitAcrescenta rotulos, KitJson(textos(i))
        total = total + numeros(i)
    Next
    legenda = "<figcaption><table class=""table table-sm w-auto mx-auto kit-legenda""><tbody>"
    For i = 0 To UBound(numeros)
        legenda = legenda & "<tr><td><span style=""display:inline-block;width:12px;height:12px;background:" & KitCorGrafico(i) & """></span></td>" & _
            "<td class=""text-start"">" & KitH(textos(i)) & "</td><td class=""text-end"">" & KitFormataNumero(numeros(i), 2) & "</td>"
        If tipo = "pizza" And total > 0 Then legenda = legenda & "<td class=""text-end"">" & KitFormataNumero(numeros(i) / total * 100, 1) & "%</td>"
        legenda = legenda & "</tr>"
        numeros(i) = KitNumeroJson(numeros(i))
    Next
    legenda = legenda & "</tbody></table></figcaption>"
    conjunto = """label"":" & KitJson(valor) & ",""data"":[" & Join(numeros, ",") & "]"
    If tipo = "linha" Then
        conjunto = conjunto & ",""borderColor"":""#0d6efd"",""backgroundColor"":""#0d6efd"",""tension"":0.2,""fill"":false"
    Else
        conjunto = conjunto & ",""backgroundColor"":[" & Join(cores, ",") & "]"
    End If
    If tipo = "pizza" Then comLegenda = "true" Else comLegenda = "false"
    Select Case tipo
        Case "pizza": tipoJs = "pie"
        Case "linha": tipoJs = "line"
        Case Else: tipoJs = "bar"
    End Select
    html = html & "<script type=""application/json"" class=""kit-grafico-dados"" data-canvas=""" & tela & """>" & _
        "{""type"":""" & tipoJs & """,""data"":{""labels"":[" & Join(rotulos, ",") & "],""datasets"":[{" & conjunto & "}]}," & _
        """options"":{""animation"":false,""responsive"":false,""plugins"":{""legend"":{""display"":" & comLegenda & "}}}}</script>"
    html = html & "<script>(function () { var s = document.currentScript.previousElementSibling;" & _
        " var c = document.getElementById(s.getAttribute(""data-canvas""));" & _
        " if (!c || typeof Chart === ""undefined"") { return; }" & _
        " var g = new Chart(c.getContext(""2d""), JSON.parse(s.textContent));" & _
        " window.addEventListener(""beforeprint"", function () { g.resize(); }); })();</script>"
    KitGrafico = html & legenda & "</figure>"
End Function

' ---------------------------------------------------------------- support pages

Sub KitPaginaInicio(titulo)
    Dim conjunto
    If Response.CodePage = 65001 Then conjunto = "UTF-8" Else conjunto = "windows-1252"
    Response.ContentType = "text/html"
    Response.Charset = conjunto
    Response.Write "<!DOCTYPE html><html lang=""pt-BR""><head><meta charset=""" & conjunto & """>" & _
        "<meta name=""viewport"" content=""width=device-width, initial-scale=1, shrink-to-fit=no"">" & _
        "<meta name=""robots"" content=""noindex, nofollow""><title>" & KitH(titulo) & "</title>" & _
        "<link rel=""icon"" href=""/imagens/icone.png"">" & _
        "<link rel=""stylesheet"" href=""/bootstrap-5.1.3-dist/css/bootstrap.min.css"">" & _
        "<link rel=""stylesheet"" href=""/main.css""></head><body><main class=""container py-4 kit-suporte"">"
End Sub

Sub KitPaginaFim()
    Response.Write "</main><footer class=""kit-rodape text-center text-muted small py-3 d-print-none"">&copy; " & Year(Now()) & " &middot; " & KitH(KitVersaoSite()) & "</footer>"
    Response.Write "<script src=""/bootstrap-5.1.3-dist/js/bootstrap.bundle.min.js""></script></body></html>"
End Sub

' A refusal page with its HTTP status, then stop.
' Pages that answer scripts set kitRespostaJson = True first: the refusal is then
' {"success":false,"error":...}.
' Whether the caller (a form's script) asked for a JSON answer.
Function KitPedeJson()
    KitPedeJson = InStr(1, Request.ServerVariables("HTTP_ACCEPT") & "", "application/json", vbTextCompare) > 0
End Function

' The column a database error names (a required value: column "T"."C"); Null when none.
Function KitCampoDoErro(texto)
    Dim m
    KitCampoDoErro = Null
    Set m = KitRegex("column\s+""?[A-Z0-9_$]+""?\.""?([A-Z0-9_$]+)""?", True).Execute(texto & "")
    If m.Count > 0 Then KitCampoDoErro = UCase(m(0).SubMatches(0))
End Function

' A save endpoint's refusal for a form that asked for JSON: {erro, campo}
' with the status, whatever the page had written before, then stop. Does
' nothing when the caller wants the HTML page.
Sub KitResponderErroGravacao(mensagem, situacao, campo)
    Dim conjunto, campoJson
    If Not KitPedeJson() Then Exit Sub
    Response.Clear
    If situacao <> "" Then Response.Status = situacao
    If Response.CodePage = 65001 Then conjunto = "UTF-8" Else conjunto = "windows-1252"
    Response.ContentType = "application/json"
    Response.Charset = conjunto
    If IsNull(campo) Then campoJson = "null" Else campoJson = KitJson(campo)
    Response.Write "{""erro"":" & KitJson(Trim(mensagem & "")) & ",""campo"":" & campoJson & "}"
    Response.End
End Sub

Sub KitRecusar(mensagem, situacao)
    Response.Clear
    Response.Status = situacao
    If kitRespostaJson = True Then
        Response.ContentType = "application/json"
        Response.Write "{""success"":false,""error"":" & KitJson(mensagem) & "}"
        Response.End
    End If
    KitPaginaInicio KitTx("Opera\u00e7\u00e3o n\u00e3o permitida")
    Response.Write "<div class=""alert alert-danger kit-recusa"" role=""alert"">" & KitH(mensagem) & "</div><button type=""button"" class=""btn btn-secondary"" onclick=""history.back()"">Voltar</button>"
    KitPaginaFim
    Response.End
End Sub

' The version stamped into VERSAO columns: Application("VERSAO_SITE") when the
' site sets it (global.asa), else the default.
Function KitVersaoSite()
    KitVersaoSite = Left(Trim(Application("VERSAO_SITE") & ""), 20)
    If KitVersaoSite = "" Then KitVersaoSite = "Palomir-1.0"
End Function

' Record keys travel as whole numbers; Null when the text is none.
Function KitIdRequisicao(valor)
    KitIdRequisicao = Null
    If KitRegex("^-?\d{1,9}$", False).Test(Trim(valor & "")) Then KitIdRequisicao = CLng(Trim(valor & ""))
End Function

' ---------------------------------------------------------------- allow-list

' The tables the site was generated for, from the generator's
' tabelas_site.php: a Dictionary TABLE -> Dictionary(tabela, chave, rotina).
' Entries whose table or key is not a plain identifier are left out; without
' the file no table is allowed.
Function KitTabelasSite()
    Dim tabelas, fso, caminho, texto, linhas, m, entrada, nome, chave
    Set tabelas = Server.CreateObject("Scripting.Dictionary")
    Set KitTabelasSite = tabelas
    Set fso = Server.CreateObject("Scripting.FileSystemObject")
    caminho = Server.MapPath("/tabelas_site.php")
    If Not fso.FileExists(caminho) Then Exit Function
    texto = KitLerTexto(caminho, "utf-8")
    ' The file follows the site's character set: UTF-8 or windows-1252.
    If InStr(texto, ChrW(65533)) > 0 Then texto = KitLerTexto(caminho, "windows-1252")
    Set linhas = KitRegex("^\s*""((?:[^""\\]|\\.)*)""\s*=>\s*\[\s*'chave'\s*=>\s*""((?:[^""\\]|\\.)*)""\s*,\s*'rotina'\s*=>\s*""((?:[^""\\]|\\.)*)""\s*\]\s*,?\s*$", False)
    linhas.Global = True
    linhas.Multiline = True
    For Each m In linhas.Execute(Replace(texto, vbCr, ""))
        nome = KitSemBarras(m.SubMatches(0))
        chave = KitSemBarras(m.SubMatches(1))
        If KitIdentificadorValido(nome) And KitIdentificadorValido(chave) Then
            Set entrada = Server.CreateObject("Scripting.Dictionary")
            entrada("tabela") = UCase(nome)
            entrada("chave") = UCase(chave)
            entrada("rotina") = Trim(KitSemBarras(m.SubMatches(2)))
            Set tabelas(UCase(nome)) = entrada
        End If
    Next
End Function

Function KitLerTexto(caminho, conjunto)
    Dim fluxo
    Set fluxo = Server.CreateObject("ADODB.Stream")
    fluxo.Type = 2
    fluxo.Charset = conjunto
    fluxo.Open
    fluxo.LoadFromFile caminho
    KitLerTexto = fluxo.ReadText()
    fluxo.Close
End Function

' The text of a double-quoted PHP literal.
Function KitSemBarras(texto)
    Dim i, c, saida
    saida = ""
    i = 1
    Do While i <= Len(texto)
        c = Mid(texto, i, 1)
        If c = "\" And i < Len(texto) Then
            i = i + 1
            c = Mid(texto, i, 1)
            Select Case c
                Case "n"
                    c = vbLf
                Case "r"
                    c = vbCr
                Case "t"
                    c = vbTab
                Case "x"
                    c = Chr(CLng("&H" & Mid(texto, i + 1, 2)))
                    i = i + 2
            End Select
        End If
        saida = saida & c
        i = i + 1
    Loop
    KitSemBarras = saida
End Function

' The allow-list entry of a table named by the request, or Nothing.
Function KitTabelaPermitida(tabela)
    Dim tabelas
    Set KitTabelaPermitida = Nothing
    If Not KitIdentificadorValido(tabela) Then Exit Function
    Set tabelas = KitTabelasSite()
    If tabelas.Exists(UCase(tabela & "")) Then Set KitTabelaPermitida = tabelas(UCase(tabela & ""))
End Function

' Column names of a table (upper-cased) with their Firebird type, from the catalogue.
Function KitColunasTabela(tabela)
    Dim colunas, rs
    Set colunas = Server.CreateObject("Scripting.Dictionary")
    Set rs = KitComando("SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = ?", Array(UCase(tabela))).Execute
    Do While Not rs.EOF
        colunas(UCase(Trim(rs(0).Value & ""))) = CLng(rs(1).Value)
        rs.MoveNext
    Loop
    rs.Close
    Set KitColunasTabela = colunas
End Function

Function KitTabelaExiste(tabela)
    KitTabelaExiste = (CLng(KitValorUnico("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?", Array(UCase(tabela)))) > 0)
End Function

' Checks the user's right on the table's routine; refuses the request otherwise.
Sub KitExigirDireito(usuario, alvo, acoes, mensagem)
    Dim direitos, acao
    Set direitos = KitDireitos(usuario, alvo("rotina"))
    For Each acao In acoes
        If direitos(acao) = "S" Then Exit Sub
    Next
    KitRecusar mensagem, "403 Forbidden"
End Sub

' ---------------------------------------------------------------- WhatsApp
' Messages to a client's WhatsApp: the number in international form and the
' address of the conversation (wa.me), where the person's app takes over.

' A Brazilian phone as typed or stored ("(11) 98765-4321", "+55 11 98765-4321",
' "011987654321") -> "5511987654321"; Null when it cannot be a phone number.
Function KitWhatsappNumero(telefone)
    Dim digitos, naoDigito
    KitWhatsappNumero = Null
    Set naoDigito = KitRegex("\D+", False)
    naoDigito.Global = True
    digitos = naoDigito.Replace(KitTexto(KitValorSimples(telefone)), "")
    Do While Left(digitos, 1) = "0"
        digitos = Mid(digitos, 2)
    Loop
    If Len(digitos) = 10 Or Len(digitos) = 11 Then digitos = "55" & digitos
    If KitRegex("^55[1-9][0-9]\d{8,9}$", False).Test(digitos) Then KitWhatsappNumero = digitos
End Function

Function KitWhatsappEndereco(numero, mensagem)
    KitWhatsappEndereco = "https://wa.me/" & numero
    If mensagem <> "" Then KitWhatsappEndereco = KitWhatsappEndereco & "?text=" & KitUrlCodificada(mensagem)
End Function

' UTF-8 percent-encoding of a text for an address.
Function KitUrlCodificada(texto)
    Dim i, c, codigo, saida
    saida = ""
    For i = 1 To Len(texto)
        c = Mid(texto, i, 1)
        codigo = AscW(c)
        If codigo < 0 Then codigo = codigo + 65536
        If (c >= "A" And c <= "Z") Or (c >= "a" And c <= "z") Or (c >= "0" And c <= "9") Or InStr("-_.~", c) > 0 Then
            saida = saida & c
        ElseIf codigo < 128 Then
            saida = saida & "%" & Right("0" & Hex(codigo), 2)
        ElseIf codigo < 2048 Then
            saida = saida & "%" & Hex(192 + (codigo \ 64)) & "%" & Hex(128 + (codigo And 63))
        Else
            saida = saida & "%" & Hex(224 + (codigo \ 4096)) & "%" & Hex(128 + ((codigo \ 64) And 63)) & "%" & Hex(128 + (codigo And 63))
        End If
    Next
    KitUrlCodificada = saida
End Function

' The confirmation of an appointment kept in a row (a recordset): its date
' and hour when the row has them.
Function KitWhatsappConfirmacao(linha)
    Dim texto, coluna, valor
    texto = KitTx("Ol\u00e1! Confirmamos sua marca\u00e7\u00e3o")
    For Each coluna In Array("DATA", "DATAMARCACAO", "DATAAGENDAMENTO")
        If KitColunaDaLinha(linha, coluna, valor) Then
            If KitTexto(KitValorSimples(valor)) <> "" Then
                texto = texto & " para " & FormatDate2(valor)
                Exit For
            End If
        End If
    Next
    For Each coluna In Array("HORA", "HORARIO")
        If KitColunaDaLinha(linha, coluna, valor) Then
            If KitTexto(KitValorSimples(valor)) <> "" Then
                texto = texto & KitTx(" \u00e0s ") & FormataHora(valor)
                Exit For
            End If
        End If
    Next
    KitWhatsappConfirmacao = texto & "."
End Function

' ---------------------------------------------------------------- passwords

' Passwords are checked one-way. Classic ASP has no bcrypt or Argon2, so the
' accounts of an ASP site keep PBKDF2-HMAC-SHA256 hashes
' "$pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>" (made by
' kit/tools/senha_asp.php), computed here with the HMACSHA256 class that the
' .NET Framework registers for COM on every Windows server. Anything else
' (a bcrypt or Argon2 hash of the PHP flavour, a plain text) never signs in.
Function KitSenhaConfere(senha, hash)
    Dim partes, iteracoes, sal, esperado, obtido, i, diferenca
    KitSenhaConfere = False
    partes = Split(hash & "", "$")
    If UBound(partes) <> 4 Or senha & "" = "" Then Exit Function
    If partes(0) <> "" Or partes(1) <> "pbkdf2-sha256" Then Exit Function
    If Not KitRegex("^\d{4,7}$", False).Test(partes(2)) Then Exit Function
    iteracoes = CLng(partes(2))
    If iteracoes < 1000 Then Exit Function
    ' A damaged hash (not base64) fails the check instead of the page.
    On Error Resume Next
    sal = KitBase64ParaBytes(partes(3))
    esperado = KitBytesParaHex(KitBase64ParaBytes(partes(4)))
    If Err.Number <> 0 Then esperado = ""
    Err.Clear
    On Error GoTo 0
    If Len(esperado) <> 64 Then Exit Function
    obtido = KitPbkdf2Sha256(senha & "", sal, iteracoes)
    ' Compared in full, whatever the first difference.
    diferenca = 0
    For i = 1 To 64
        If Mid(obtido, i, 1) <> Mid(esperado, i, 1) Then diferenca = diferenca + 1
    Next
    KitSenhaConfere = (diferenca = 0)
End Function

' PBKDF2-HMAC-SHA256 with one 32-byte block, as lower-case hex.
Function KitPbkdf2Sha256(senha, sal, iteracoes)
    Dim hmac, u, acumulado(31), j, k, saida
    Set hmac = CreateObject("System.Security.Cryptography.HMACSHA256")
    hmac.Key = CreateObject("System.Text.UTF8Encoding").GetBytes_4(senha)
    u = hmac.ComputeHash_2(KitHexParaBytes(KitBytesParaHex(sal) & "00000001"))
    For k = 0 To 31
        acumulado(k) = AscB(MidB(u, k + 1, 1))
    Next
    For j = 2 To iteracoes
        u = hmac.ComputeHash_2(u)
        For k = 0 To 31
            acumulado(k) = acumulado(k) Xor AscB(MidB(u, k + 1, 1))
        Next
    Next
    saida = ""
    For k = 0 To 31
        saida = saida & LCase(Right("0" & Hex(acumulado(k)), 2))
    Next
    KitPbkdf2Sha256 = saida
End Function

Function KitElementoBinario(tipo)
    Dim e
    Set e = Server.CreateObject("MSXML2.DOMDocument.6.0").createElement("b")
    e.dataType = tipo
    Set KitElementoBinario = e
End Function

Function KitBase64ParaBytes(texto)
    Dim e
    Set e = KitElementoBinario("bin.base64")
    e.Text = texto
    KitBase64ParaBytes = e.nodeTypedValue
End Function

Function KitHexParaBytes(texto)
    Dim e
    Set e = KitElementoBinario("bin.hex")
    e.Text = texto
    KitHexParaBytes = e.nodeTypedValue
End Function

Function KitBytesParaHex(bytes)
    Dim e
    Set e = KitElementoBinario("bin.hex")
    e.nodeTypedValue = bytes
    KitBytesParaHex = LCase(e.Text)
End Function

' ---------------------------------------------------------------- toolbar

' Saving needs the right of the mode: inserting for a new record (atitude 0),
' altering otherwise; never while only viewing (ver=1).
Function KitPodeGravar()
    If KitTexto(podeGravar) = "1" Then
        KitPodeGravar = False
    ElseIf KitTexto(atitude) = "0" Or KitTexto(atitude) = "" Then
        KitPodeGravar = KitSim(rowAcessoIncluir)
    Else
        KitPodeGravar = KitSim(rowAcessoAlterar)
    End If
End Function

' Opens the toolbar's div, which the page closes after its own buttons.
Function KitBarraFerramentas(comGravar)
    Dim arquivo, voltar, html
    arquivo = KitTexto(nomearquivo)
    If arquivo <> "" And KitRegex("^[A-Za-z0-9_\-]+$", False).Test(arquivo) Then voltar = LCase(arquivo) & ".asp" Else voltar = "javascript:history.back()"
    html = "<div class=""kit-topotela d-flex flex-wrap align-items-center gap-2 bg-light border rounded p-2 mb-2""><a class=""btn btn-secondary btn-sm""" & KitAttr("href", voltar) & ">Voltar</a>"
    If comGravar And KitPodeGravar() Then html = html & "<button type=""submit"" class=""btn btn-success btn-sm"" id=""btnGravar"">Gravar</button>"
    If KitTexto(titulo) <> "" Then html = html & "<span class=""fw-bold ms-2 kit-titulo-tela"">" & KitH(KitTexto(titulo)) & "</span>"
    ' Bootstrap validation of the enclosing form: the browser checks required
    ' fields and patterns before anything is posted.
    html = html & "<script>(function (s) { var f = s && s.closest(""form""); if (f) { f.addEventListener(""submit"", function (e) { if (!f.checkValidity()) { e.preventDefault(); e.stopPropagation(); } f.classList.add(""was-validated""); }); } })(document.currentScript);</script>"
    KitBarraFerramentas = html
End Function

' ---------------------------------------------------------------- records

' Deletes one record of an allow-listed table and, when the database has
' AUDITORIA, logs the deletion in the same transaction. False when no record
' had that key; a database error refuses the request with its message.
Function KitExcluirRegistro(alvo, id)
    Dim afetados, erro
    KitExcluirRegistro = False
    On Error Resume Next
    strConexao.BeginTrans
    KitComando("DELETE FROM " & alvo("tabela") & " WHERE " & alvo("chave") & " = ?", Array(CLng(id))).Execute afetados
    If Err.Number = 0 And afetados > 0 Then
        If KitTabelaExiste("AUDITORIA") Then
            KitComando("INSERT INTO AUDITORIA (TABELA, CHAVEPRIMARIA, REGISTRO, OPERACAO, USUARIO, DATAHORA, IP, VERSAO) VALUES (?, ?, ?, 'E', ?, CURRENT_TIMESTAMP, ?, ?)", Array(alvo("tabela"), alvo("chave"), CStr(id), KitUsuarioSessao(), Left(KitIpCliente(), 45), Left(Session("VERSAO") & "", 20))).Execute
        End If
    End If
    If Err.Number <> 0 Then
        erro = Err.Description
        Err.Clear
        strConexao.RollbackTrans
        On Error GoTo 0
        KitRecusar handleFirebirdException(erro), "409 Conflict"
    End If
    If afetados > 0 Then
        strConexao.CommitTrans
        KitExcluirRegistro = True
    Else
        strConexao.RollbackTrans
    End If
    On Error GoTo 0
End Function

' ---------------------------------------------------------------- pictures

' Checks of a picture request: an allow-listed table, a blob column of it
' (Firebird type 261) and a whole-number key; for changes also the right to
' alter the table's routine. Fills alvo, coluna and id or refuses.
Sub KitPedidoFoto(usuario, tabela, campo, registro, alterar, alvo, coluna, id)
    Dim colunas
    Set alvo = KitTabelaPermitida(tabela)
    If alvo Is Nothing Then KitRecusar KitTx("Tabela n\u00e3o permitida."), "404 Not Found"
    coluna = UCase(KitTexto(campo))
    Set colunas = KitColunasTabela(alvo("tabela"))
    If Not KitIdentificadorValido(coluna) Or Not colunas.Exists(coluna) Then KitRecusar KitTx("Campo de imagem inv\u00e1lido."), "404 Not Found"
    If colunas(coluna) <> 261 Then KitRecusar KitTx("Campo de imagem inv\u00e1lido."), "404 Not Found"
    id = KitIdRequisicao(registro)
    If IsNull(id) Then KitRecusar KitTx("Registro inv\u00e1lido."), "400 Bad Request"
    If alterar Then KitExigirDireito usuario, alvo, Array("ALTERAR"), KitTx("Voc\u00ea n\u00e3o tem permiss\u00e3o para alterar registros desta tabela.")
End Sub

' The media type of an accepted picture, by its first bytes; "" otherwise.
Function KitTipoImagem(bytes)
    Dim cabeca
    KitTipoImagem = ""
    If LenB(bytes) < 12 Then Exit Function
    cabeca = KitBytesParaHex(KitPrimeirosBytes(bytes, 12))
    If Left(cabeca, 6) = "ffd8ff" Then
        KitTipoImagem = "image/jpeg"
    ElseIf Left(cabeca, 16) = "89504e470d0a1a0a" Then
        KitTipoImagem = "image/png"
    ElseIf Left(cabeca, 12) = "474946383761" Or Left(cabeca, 12) = "474946383961" Then
        KitTipoImagem = "image/gif"
    ElseIf Left(cabeca, 8) = "52494646" And Mid(cabeca, 17, 8) = "57454250" Then
        KitTipoImagem = "image/webp"
    ElseIf Left(cabeca, 4) = "424d" Then
        KitTipoImagem = "image/bmp"
    End If
End Function

' The first n bytes of a byte array, as a byte array.
Function KitPrimeirosBytes(bytes, n)
    Dim fluxo
    Set fluxo = Server.CreateObject("ADODB.Stream")
    fluxo.Type = 1
    fluxo.Open
    fluxo.Write bytes
    fluxo.Position = 0
    KitPrimeirosBytes = fluxo.Read(n)
    fluxo.Close
End Function

' Stores a picture (a byte array) in the record's blob column.
Sub KitGravarFoto(alvo, coluna, id, bytes)
    Dim afetados, erro
    If IsNull(bytes) Or IsEmpty(bytes) Then KitRecusar "Nenhuma imagem foi enviada.", "400 Bad Request"
    If LenB(bytes) = 0 Then KitRecusar "Nenhuma imagem foi enviada.", "400 Bad Request"
    If LenB(bytes) > 5242880 Then KitRecusar KitTx("A imagem deve ter at\u00e9 5 MB."), "413 Payload Too Large"
    If KitTipoImagem(bytes) = "" Then KitRecusar KitTx("O arquivo enviado n\u00e3o \u00e9 uma imagem (JPG, PNG, GIF, WEBP ou BMP)."), "415 Unsupported Media Type"
    On Error Resume Next
    KitComando("UPDATE " & alvo("tabela") & " SET " & coluna & " = ? WHERE " & alvo("chave") & " = ?", Array(bytes, CLng(id))).Execute afetados
    If Err.Number <> 0 Then
        erro = Err.Description
        Err.Clear
        On Error GoTo 0
        KitRecusar handleFirebirdException(erro), "409 Conflict"
    End If
    On Error GoTo 0
    If afetados = 0 Then KitRecusar KitTx("Registro n\u00e3o encontrado."), "404 Not Found"
End Sub
%>
