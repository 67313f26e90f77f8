<%
' Filename:TemplateObj.asp
' Motor de templates das páginas clássicas. Um template é um texto HTML com
' blocos <!--BeginNome--> ... <!--EndNome--> e marcadores {Nome}: cada bloco
' é separado do texto em volta (onde fica o marcador {Nome}), SetVar dá valor
' aos marcadores e Parse monta o texto de um bloco com esses valores.
Dim DBlocks, ParsedBlocks
Set DBlocks = Server.CreateObject("Scripting.Dictionary")
Set ParsedBlocks = Server.CreateObject("Scripting.Dictionary")

' Guarda o texto de um bloco.
Sub SetBlock(sName, sText)
  DBlocks(sName) = sText
End Sub

' Lê o arquivo do template com o nome dado; um arquivo que não existe é um template vazio.
Sub LoadTemplate(sPath, sName)
  Dim oFS, oFile, sText
  sText = ""
  Set oFS = Server.CreateObject("Scripting.FileSystemObject")
  If oFS.FileExists(sPath) Then
    Set oFile = oFS.OpenTextFile(sPath, 1)
    If Not oFile.AtEndOfStream Then sText = oFile.ReadAll
    oFile.Close
    Set oFile = Nothing
  End If
  Set oFS = Nothing
  SetBlock sName, sText
  ProceedTpl sName
End Sub

Sub UnloadTemplate()
  DBlocks.RemoveAll
  ParsedBlocks.RemoveAll
End Sub

Function GetVar(sName)
  GetVar = ""
  If ParsedBlocks.Exists(sName) Then GetVar = ParsedBlocks(sName)
End Function

' As chaves do valor viram entidades, para que um valor nunca seja lido como marcador.
Sub SetVar(sName, sValue)
  Dim sText
  sText = ""
  If Not IsNull(sValue) Then sText = CStr(sValue)
  ParsedBlocks(sName) = Replace(Replace(sText, "{", "&#123;"), "}", "&#125;")
End Sub

' Monta o bloco: cada {Nome} recebe o valor dado por SetVar ou o bloco já
' montado; outro texto entre chaves fica como está (um bloco ainda não montado
' é resolvido por PrintVar). bRepeat acrescenta ao que o bloco já tinha.
Sub Parse(sName, bRepeat)
  Dim sText, sResult
  sText = ""
  If DBlocks.Exists(sName) Then sText = DBlocks(sName)
  sResult = ReplaceVars(sText, False)
  If bRepeat And ParsedBlocks.Exists(sName) Then
    ParsedBlocks(sName) = ParsedBlocks(sName) & sResult
  Else
    ParsedBlocks(sName) = sResult
  End If
End Sub

' Troca os marcadores do texto. bBlocksOnly: só os de blocos, e um bloco
' nunca montado some.
Function ReplaceVars(sText, bBlocksOnly)
  Dim sResult, iPos, iOpen, iClose, sVar
  sResult = ""
  iPos = 1
  Do
    sVar = getNextPattern(sText, iPos, iOpen, iClose)
    If iOpen = 0 Then Exit Do
    sResult = sResult & Mid(sText, iPos, iOpen - iPos)
    If bBlocksOnly Then
      If DBlocks.Exists(sVar) Then
        sResult = sResult & GetVar(sVar)
      Else
        sResult = sResult & "{" & sVar & "}"
      End If
    ElseIf ParsedBlocks.Exists(sVar) Then
      sResult = sResult & ParsedBlocks(sVar)
    Else
      sResult = sResult & "{" & sVar & "}"
    End If
    iPos = iClose + 1
  Loop
  ReplaceVars = sResult & Mid(sText, iPos)
End Function

' O texto montado, com os blocos montados depois dele já no lugar.
Function PrintVar(sName)
  Dim sText, sBefore, iPass
  sText = GetVar(sName)
  For iPass = 1 To 10
    sBefore = sText
    sText = ReplaceVars(sText, True)
    If sText = sBefore Then Exit For
  Next
  PrintVar = sText
End Function

' Separa, um a um, os blocos internos do bloco dado.
Sub ProceedTpl(sName)
  Dim sBlock
  sBlock = NextDBlockName(sName)
  Do While sBlock <> ""
    DBlocks(sBlock) = getBlock(DBlocks(sName), sBlock)
    DBlocks(sName) = replaceBlock(DBlocks(sName), sBlock)
    ProceedTpl sBlock
    sBlock = NextDBlockName(sName)
  Loop
End Sub

' O próximo marcador {Nome} a partir de iStart: o nome, e em iOpen e iClose as
' posições das chaves (iOpen 0 quando não há mais marcadores).
Function getNextPattern(sText, iStart, iOpen, iClose)
  getNextPattern = ""
  iClose = 0
  iOpen = InStr(iStart, sText, "{")
  If iOpen = 0 Then Exit Function
  iClose = InStr(iOpen + 1, sText, "}")
  If iClose = 0 Then
    iOpen = 0
    Exit Function
  End If
  getNextPattern = Mid(sText, iOpen + 1, iClose - iOpen - 1)
End Function

Function getBlock(sText, sName)
  Dim iBegin, iEnd, sBegin
  getBlock = ""
  sBegin = "<!--Begin" & sName & "-->"
  iBegin = InStr(sText, sBegin)
  iEnd = InStr(sText, "<!--End" & sName & "-->")
  If iBegin > 0 And iEnd > iBegin Then
    getBlock = Mid(sText, iBegin + Len(sBegin), iEnd - iBegin - Len(sBegin))
  End If
End Function

Function replaceBlock(sText, sName)
  Dim iBegin, iEnd, sEnd
  replaceBlock = sText
  sEnd = "<!--End" & sName & "-->"
  iBegin = InStr(sText, "<!--Begin" & sName & "-->")
  iEnd = InStr(sText, sEnd)
  If iBegin > 0 And iEnd > iBegin Then
    replaceBlock = Left(sText, iBegin - 1) & "{" & sName & "}" & Mid(sText, iEnd + Len(sEnd))
  ElseIf iBegin > 0 Then
    replaceBlock = Left(sText, iBegin - 1) & Mid(sText, iBegin + Len("<!--Begin" & sName & "-->"))
  End If
End Function

' O nome do primeiro bloco <!--BeginNome--> do bloco dado, ou "".
Function NextDBlockName(sName)
  Dim sText, iBegin, iEnd
  NextDBlockName = ""
  If Not DBlocks.Exists(sName) Then Exit Function
  sText = DBlocks(sName)
  iBegin = InStr(sText, "<!--Begin")
  If iBegin = 0 Then Exit Function
  iEnd = InStr(iBegin, sText, "-->")
  If iEnd = 0 Then Exit Function
  NextDBlockName = Mid(sText, iBegin + 9, iEnd - iBegin - 9)
End Function

' Todos os valores montados, para depuração.
Sub PrintAll()
  Dim sKey
  For Each sKey In ParsedBlocks.Keys
    Response.Write "<b>" & Server.HTMLEncode(sKey) & "</b>: " & Server.HTMLEncode(ParsedBlocks(sKey)) & "<br>"
  Next
End Sub
%>
