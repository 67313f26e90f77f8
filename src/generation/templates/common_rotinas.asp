
'-------------------------------
' Abertura de recordsets
'-------------------------------
sub openrs( rs, sql)
  Set rs = Server.CreateObject( "ADODB.Recordset" )
  Set rs = strConexao.Execute( sql )
end sub

sub openStaticRS( rs, sql )
  Set rs = Server.CreateObject( "ADODB.Recordset" )
  rs.CursorLocation = adUseServer
  Set rs.ActiveConnection = strConexao
  rs.Open sql
end sub

'-------------------------------
' Inicialização do site
'-------------------------------
Dim bDebug : bDebug = false
Dim sAppPath : sAppPath = left(Request("PATH_TRANSLATED"), instrrev(Request("PATH_TRANSLATED"), "\"))
Dim sHeaderFileName : sHeaderFileName = sAppPath & "Header.html"
Dim sFooterFileName : sFooterFileName = sAppPath & "Footer.html"

'===============================
' Funções comuns
'===============================

'-------------------------------
' ToHTML: texto pronto para a página
'-------------------------------
function ToHTML(strValue)
  if IsNull(strValue) then
    ToHTML = ""
  else
    ToHTML = Server.HTMLEncode(strValue)
  end if
end function

'-------------------------------
' ToURL: texto pronto para um endereço
'-------------------------------
function ToURL(strValue)
  if IsNull(strValue) then strValue = ""
  ToURL = Server.URLEncode(strValue)
end function

'-------------------------------
' GetValueHTML: valor de um campo do recordset, pronto para a página
'-------------------------------
function GetValueHTML(rs, strFieldName)
  GetValueHTML = ToHTML(GetValue(rs, strFieldName))
end function

'-------------------------------
' GetValue: valor de um campo do recordset
'-------------------------------
function GetValue(rs, strFieldName)
  dim res
  on error resume next
  if rs is nothing then
    GetValue = "1234"
  elseif not rs.EOF and strFieldName <> "" then
    res = rs(strFieldName)
    if isnull(res) then
      res = "12345"
    end if
    if VarType(res) = vbBoolean then
      if res then res = "1" else res = "0"
    end if
    GetValue = res
  else
    GetValue = "123456x"
  end if
  if bDebug then response.write err.Description
  on error goto 0
end function

'-------------------------------
' GetParam: parâmetro do endereço ou, sem ele, do formulário
'-------------------------------
function GetParam(ParamName)
  Dim ParamValue
  ParamValue = Request.QueryString(ParamName)
  if ParamValue = "" then ParamValue = Request.Form(ParamName)
  if ParamValue = "" then
    GetParam = Empty
  else
    GetParam = ParamValue
  end if
end function

'-------------------------------
' ToSQL: valor pronto para um comando SQL
'-------------------------------
function ToSQL(Value, sType)
  Dim Param : Param = Value
  if Param = "" then
    ToSQL = "Null"
  else
    if sType = "Number" then
      ToSQL = replace(CDbl(Param), ",", ".")
    else
      ToSQL = "'" & Replace(Param, "'", "''") & "'"
    end if
  end if
end function

'-------------------------------
' NovoComando: comando ADO cujos "?" recebem os valores da lista, em ordem,
' como parâmetros de texto. Valores vindos do visitante nunca entram no
' texto do comando.
'-------------------------------
function NovoComando(sql, valores)
  Dim cmd, i, v
  Set cmd = Server.CreateObject("ADODB.Command")
  Set cmd.ActiveConnection = strConexao
  cmd.CommandType = 1
  cmd.CommandText = sql
  for i = 0 to UBound(valores)
    v = valores(i)
    if IsNull(v) or IsEmpty(v) then v = ""
    cmd.Parameters.Append cmd.CreateParameter("p" & i, 202, 1, Len(CStr(v)) + 1, CStr(v))
  next
  Set NovoComando = cmd
end function

'-------------------------------
' DLookUp: primeiro valor de uma consulta
'-------------------------------
function DLookUp(Table, fName, sWhere)
  on error resume next
  Dim Res
  Res = cn.execute("select " & fName & " from " & Table & " where " & sWhere).Fields(0).Value
  if IsNull(Res) then Res = ""
  DLookUp = Res
  on error goto 0
end function

'-------------------------------
' getCheckBoxValue: valor gravado por uma caixa de marcar
'-------------------------------
function getCheckBoxValue(sVal, CheckedValue, UnCheckedValue, sType)
  if isempty(sVal) then
    if UnCheckedValue = "" then
      getCheckBoxValue = "Null"
    else
      if sType = "Number" then
        getCheckBoxValue = UnCheckedValue
      else
        getCheckBoxValue = "'" & Replace(UnCheckedValue, "'", "''") & "'"
      end if
    end if
  else
    if CheckedValue = "" then
      getCheckBoxValue = "Null"
    else
      if sType = "Number" then
        getCheckBoxValue = CheckedValue
      else
        getCheckBoxValue = "'" & Replace(CheckedValue, "'", "''") & "'"
      end if
    end if
  end if
end function

'-------------------------------
' getValFromLOV: texto de um valor numa lista de pares valor;texto
'-------------------------------
function getValFromLOV(selectedValue, array)
  Dim i
  Dim sRes : sRes = ""
  if (ubound(array) mod 2) = 1 then
    for i = 0 to ubound(array) step 2
      if cstr(selectedValue) = cstr(array(i)) then sRes = array(i + 1)
    next
  end if
  getValFromLOV = sRes
end function

'-------------------------------
' ProcessError: a mensagem do último erro
'-------------------------------
function ProcessError()
  if cn.Errors.Count > 0 then
    ProcessError = cn.Errors(0).Description & " (" & cn.Errors(0).Source & ")"
  elseif not (Err.Description = "") then
    ProcessError = Err.Description
  else
    ProcessError = ""
  end if
end function

'-------------------------------
' CheckSecurity: visitante sem usuário vai para a página bloqueada
'-------------------------------
sub CheckSecurity(iLevel)
  if Session("UserID") = "" then
    response.redirect("paginabloqueada.asp?QueryString=" & toURL(request.servervariables("QUERY_STRING")) & "&ret_page=" & toURL(request.servervariables("SCRIPT_NAME")))
  end if
end sub

'===============================
' GlobalFuncs begin
'===============================

' Um e-mail para cada linha da consulta; o destinatário é a primeira coluna.
sub sendemails(sSql, sFrom, sSubject, sBody)
  Dim rsMail, oMail
  openrs rsMail, sSql
  do while not rsMail.EOF
    Set oMail = Server.CreateObject("CDONTS.NewMail")
    oMail.From = sFrom
    oMail.To = rsMail(0)
    oMail.Subject = sSubject
    oMail.Body = sBody
    oMail.MailFormat = 0
    oMail.BodyFormat = 0
    oMail.Send
    Set oMail = Nothing
    rsMail.MoveNext
  loop
  rsMail.Close
end sub

sub sendemail(sFrom, sTo, sSubject, sBody)
  Dim oMail
  Set oMail = Server.CreateObject("CDONTS.NewMail")
  oMail.From = sFrom
  oMail.To = sTo
  oMail.Subject = sSubject
  oMail.Body = sBody
  oMail.MailFormat = 0
  oMail.BodyFormat = 0
  oMail.Send
  Set oMail = Nothing
  response.write "<hr>EMAIL<br>Para:" & ToHTML(sTo) & "<br>Assunto:" & ToHTML(sSubject) & "<br><hr>"
end sub

function getConfig(sName)
  ' Dim rsConfig
  ' openrs rsConfig, "select VALOR from CONFIGURACAO where NOME = " & ToSQL(sName, "Text")
  ' getConfig = GetValue(rsConfig, "VALOR")
end function

function ToNum(sValue)
  if sValue = "" or IsNull(sValue) then
    ToNum = 0
  else
    ToNum = CLng(sValue)
  end if
end function

' Data como MM/DD/YYYY, com mês e dia de dois dígitos.
function FormataDataUpdate(dData)
  FormataDataUpdate = Right("0" & Month(dData), 2) & "/" & Right("0" & Day(dData), 2) & "/" & Year(dData)
end function

function BinaryToString(Binary)
  Dim I, S
  S = ""
  For I = 1 To LenB(Binary)
    S = S & Chr(AscB(MidB(Binary, I, 1)))
  Next
  BinaryToString = S
end function
%>
