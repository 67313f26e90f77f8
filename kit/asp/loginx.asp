<!--#include virtual="/conexao.asp"-->
<!--#include virtual="/funcoes.asp"-->
<%
' Sign-in posted by index.html (fields "email" and "senha"): POST only, the
' e-mail without regard to case, the password checked one-way
' (KitSenhaConfere), an active account (ATIVO "S"). On success the session
' starts over and carries IDUSUARIO, USUARIO (the same number: the ASP pages
' read it), NOMEUSUARIO, IP, IDSISTEMA, VERSAO, IDEMPRESA, CNPJ and CSRF.
Dim email, senha, rs, idUsuario, nomeUsuario, hash, ativo, idEmpresa, idSistema, cnpj, confere, valor

KitCabecalhosSeguranca
If Request.ServerVariables("REQUEST_METHOD") <> "POST" Then
    Response.Status = "303 See Other"
    Response.AddHeader "Location", "/index.html"
    Response.End
End If

email = LCase(Trim(Request.Form("email") & ""))
senha = Request.Form("senha") & ""
confere = False
If email <> "" And Len(email) <= 254 And senha <> "" And Len(senha) <= 1024 Then
    On Error Resume Next
    Set rs = KitComando("SELECT ID, NOME, SENHA, ATIVO, IDEMPRESA, IDSISTEMA FROM USUARIOS WHERE LOWER(EMAIL) = ?", Array(email)).Execute
    If Err.Number <> 0 Then
        Err.Clear
        On Error GoTo 0
        KitRecusar KitTx("N\u00e3o foi poss\u00edvel verificar o acesso agora. Tente novamente."), "503 Service Unavailable"
    End If
    On Error GoTo 0
    If Not rs.EOF Then
        idUsuario = CLng(rs("ID").Value)
        nomeUsuario = KitTexto(rs("NOME").Value)
        hash = KitTexto(rs("SENHA").Value)
        ativo = KitSim(rs("ATIVO").Value)
        idEmpresa = rs("IDEMPRESA").Value
        idSistema = rs("IDSISTEMA").Value
        confere = KitSenhaConfere(senha, hash) And ativo
    Else
        ' A missing account costs the same check, so timing does not tell
        ' which e-mails exist.
        confere = KitSenhaConfere(senha, "$pbkdf2-sha256$20000$AAAAAAAAAAAAAAAAAAAAAA==$AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=") And False
    End If
    rs.Close
End If

If Not confere Then
    Response.Status = "401 Unauthorized"
    KitPaginaInicio "Acesso negado"
    Response.Write "<meta http-equiv=""refresh"" content=""4;url=/index.html""><div class=""alert alert-danger kit-recusa"" role=""alert"">" & KitH(KitTx("E-mail ou senha inv\u00e1lidos.")) & "</div><a class=""btn btn-primary"" href=""/index.html"">Voltar</a>"
    KitPaginaFim
    Response.End
End If

' The old session's values never carry over to the signed-in user.
Session.Contents.RemoveAll
If IsNull(idEmpresa) Or Not IsNumeric(idEmpresa & "") Then idEmpresa = 0
If IsNull(idSistema) Or Not IsNumeric(idSistema & "") Then idSistema = 1
If CLng(idSistema) <= 0 Then idSistema = 1
cnpj = ""
If CLng(idEmpresa) > 0 Then cnpj = KitTexto(KitValorUnico("SELECT CNPJ FROM EMPRESAS WHERE ID = ?", Array(CLng(idEmpresa))))
Session("IDUSUARIO") = idUsuario
Session("USUARIO") = idUsuario
Session("NOMEUSUARIO") = nomeUsuario
Session("IP") = KitIpCliente()
Session("IDSISTEMA") = CLng(idSistema)
Session("VERSAO") = KitVersaoSite()
Session("IDEMPRESA") = CLng(idEmpresa)
Session("CNPJ") = cnpj
For Each valor In Array("latitude", "longitude")
    If KitRegex("^-?\d{1,3}(\.\d{1,12})?$", False).Test(Request.Form(valor) & "") Then Session(UCase(valor)) = Request.Form(valor) & ""
Next
Session("CSRF") = KitAleatorio()
Response.Status = "303 See Other"
Response.AddHeader "Location", "/selecaosistema.asp?banner=S&sistema=" & Session("IDSISTEMA")
Response.End
%>
