/*
 * Generates the two files of a classic ASP sign-in page: an HTML template with marked blocks, and
 * a VBScript script that fills those blocks in. GeraArquivosSenha reads the current page's first
 * block and page record into Names and checks the table and column names through
 * GeneratedSqlNames. It then builds the HTML from CabecalhoFicha plus bodyText, and the script
 * from scriptText. It copies the two images the body uses and writes both files, then shows them
 * on the surface. scriptText and bodyText are static and depend only on their arguments, but they
 * are coupled: every Begin/End block and {placeholder} in the template must carry the name the
 * script passes to Parse or SetVar.
 */
#include "generation/ArquivosSenha.h"

#include "generation/GeneratedSqlNames.h"
#include "generation/GenerationContext.h"
#include "generation/GenerationSurface.h"
#include "generation/PageSnapshot.h"
#include "generation/PageTexts.h"
#include "generation/PreparaFigura.h"
#include "generation/ProjectSnapshot.h"
#include "generation/ScriptLiteral.h"
#include "generation/TextLines.h"
#include "platform/UserInteraction.h"
#include "repository/TDados.h"

namespace {

// Returns the escaped inside of a VBScript string literal, without the surrounding quotes. It is
// used where a page value (the file name or the redirect target) is placed between quotes that the
// generated line already supplies.
QString vb(const QString &value)
{
    return ScriptLiteral::vbInside(value);
}

} // namespace

// Only the reference is kept, so the context must outlive this object; GeraArquivosSenha reads the
// page, data, tree and surface from it on each call.
ArquivosSenha::ArquivosSenha(GenerationContext &context) : m_context(context) {}

QString ArquivosSenha::scriptText(const Names &n)
{
    // The three queries are built by joining the identifiers as text, while visitor values appear
    // only as "?" markers bound through NovoComando's array. With tabela USUARIOS, login LOGIN and
    // senha SENHA, this gives "SELECT LOGIN FROM USUARIOS WHERE LOGIN = ? AND SENHA = ?", which
    // returns a row only when both values match. The two forgot queries match on either the login
    // or a column literally named EMAIL, so the same typed value is bound to both markers.
    const QString selectLogin = QStringLiteral("SELECT ") + n.login + QStringLiteral(" FROM ") + n.tabela +
                                QStringLiteral(" WHERE ") + n.login + QStringLiteral(" = ? AND ") + n.senha +
                                QStringLiteral(" = ?");
    const QString selectForgot = QStringLiteral("SELECT ") + n.login + QStringLiteral(" FROM ") + n.tabela +
                                 QStringLiteral(" WHERE ") + n.login + QStringLiteral(" = ? OR EMAIL = ?");
    const QString selectMail = QStringLiteral("SELECT ") + n.login + QStringLiteral(", ") + n.senha +
                               QStringLiteral(", EMAIL FROM ") + n.tabela + QStringLiteral(" WHERE ") + n.login +
                               QStringLiteral(" = ? OR EMAIL = ?");
    // The script clears UserID, EMPRESAID and UserRights on every request before it dispatches on
    // FormName, so simply opening the page signs the visitor out. Only a successful login sets
    // them again, and it then redirects away before the page is drawn. PaginaLocal drops any
    // ret_page containing ":", "//" or "\", so a logout redirects only to a relative address and
    // otherwise falls back to sFileName. Login and password are cut to 50 characters and the
    // forgot field to 30, matching the maxlength values in bodyText. ForgotAction acts only for
    // "insert" or "update", and only "insert" mails each matching row.
    TextLines l;
    l << QStringLiteral("<%") << QStringLiteral("' Nome do Arquivo: ") + n.nomeArquivo + QStringLiteral(".asp")
      << QStringLiteral("%>")
      << QStringLiteral("<!-- #INCLUDE FILE=\"Common.asp\" --><!-- #INCLUDE FILE=\"Header.html\" --><!-- "
                        "#INCLUDE FILE=\"Footer.asp\" -->")
      << QStringLiteral("<%") << QStringLiteral("sFileName = \"") + vb(n.nomeArquivo) + QStringLiteral(".asp\"")
      << QStringLiteral("sTemplateFileName = \"") + vb(n.nomeArquivo) + QStringLiteral(".html\"")
      << QStringLiteral("' Login Open Event begin") << QStringLiteral("Session(\"UserID\") = \"\"")
      << QStringLiteral("Session(\"EMPRESAID\") = \"\"") << QStringLiteral("Session(\"UserRights\") = \"\"")
      << QStringLiteral("' Login Open Event end") << QStringLiteral("sAction = GetParam(\"FormAction\")")
      << QStringLiteral("sForm = GetParam(\"FormName\")") << QStringLiteral("sLoginErr = \"\"")
      << QStringLiteral("sForgotErr = \"\"") << QStringLiteral("Select Case sForm")
      << QStringLiteral("  Case \"Login\"") << QStringLiteral("    LoginAction( sAction )")
      << QStringLiteral("  Case \"Forgot\"") << QStringLiteral("    ForgotAction( sAction )")
      << QStringLiteral("End Select") << QStringLiteral("LoadTemplate sAppPath & sTemplateFileName, \"main\"")
      << QStringLiteral("LoadTemplate sHeaderFileName, \"Header\"")
      << QStringLiteral("LoadTemplate sFooterFileName, \"Footer\"") << QStringLiteral("SetVar \"FileName\", sFileName")
      << QStringLiteral("Footer_Show") << QStringLiteral("Login_Show") << QStringLiteral("LostTitle_Show")
      << QStringLiteral("Forgot_Show") << QStringLiteral("Parse \"Header\", False")
      << QStringLiteral("Parse \"Footer\", False") << QStringLiteral("Parse \"main\", False")
      << QStringLiteral("Response.write PrintVar(\"main\")") << QStringLiteral("strconexao.Close")
      << QStringLiteral("Set rs = Nothing") << QStringLiteral("Set StrConexao = Nothing")
      << QStringLiteral("UnloadTemplate") << QStringLiteral("")
      // Only an address of this site may follow a sign-out.
      << QStringLiteral("Function PaginaLocal(sPagina)") << QStringLiteral("  PaginaLocal = \"\"")
      << QStringLiteral("  If sPagina = \"\" Then Exit Function")
      << QStringLiteral("  If InStr(sPagina, \":\") > 0 Or InStr(sPagina, \"//\") > 0 Or InStr(sPagina, \"\\\") > 0 "
                        "Then Exit Function")
      << QStringLiteral("  PaginaLocal = sPagina") << QStringLiteral("End Function") << QStringLiteral("")
      << QStringLiteral("Sub LoginAction(sAction)") << QStringLiteral("  Dim sLogin, sPassword, rsLogin, sQueryString, sPage")
      << QStringLiteral("  sQueryString = GetParam(\"querystring\")")
      << QStringLiteral("  sPage = PaginaLocal(GetParam(\"ret_page\"))") << QStringLiteral("  Select Case sAction")
      << QStringLiteral("    Case \"login\"") << QStringLiteral("      ' Login Login begin")
      << QStringLiteral("      sLogin = Left(GetParam(\"Login\") & \"\", 50)")
      << QStringLiteral("      sPassword = Left(GetParam(\"Password\") & \"\", 50)")
      << QStringLiteral("      If sLogin = \"\" Or sPassword = \"\" Then")
      << QStringLiteral("        sLoginErr = \"Login ou Senha estao incorretos.\"") << QStringLiteral("        Exit Sub")
      << QStringLiteral("      End If")
      << QStringLiteral("      Set rsLogin = NovoComando(\"") + selectLogin +
             QStringLiteral("\", Array(sLogin, sPassword)).Execute")
      << QStringLiteral("      If rsLogin.EOF Then") << QStringLiteral("        sLoginErr = \"Login ou Senha estao incorretos.\"")
      << QStringLiteral("      Else") << QStringLiteral("        Session(\"UserID\") = sLogin")
      << QStringLiteral("        Session(\"UserRights\") = 1") << QStringLiteral("        rsLogin.Close")
      << QStringLiteral("        Response.Redirect(\"") + vb(n.destino) + QStringLiteral("\")")
      << QStringLiteral("      End If") << QStringLiteral("      rsLogin.Close") << QStringLiteral("      ' Login Login end")
      << QStringLiteral("    Case \"logout\"") << QStringLiteral("      ' Login Logout begin")
      << QStringLiteral("      Session(\"UserID\") = \"\"") << QStringLiteral("      Session(\"EMPRESAID\") = \"\"")
      << QStringLiteral("      Session(\"UserRights\") = \"\"") << QStringLiteral("      strconexao.Close")
      << QStringLiteral("      Set strconexao = Nothing") << QStringLiteral("      If sPage <> \"\" Then")
      << QStringLiteral("        Response.Redirect(sPage & \"?\" & Server.URLEncode(sQueryString & \"\"))")
      << QStringLiteral("      Else") << QStringLiteral("        Response.Redirect(sFileName)")
      << QStringLiteral("      End If") << QStringLiteral("      ' Login Logout end") << QStringLiteral("  End Select")
      << QStringLiteral("End Sub") << QStringLiteral("") << QStringLiteral("Sub Login_Show()")
      << QStringLiteral("  SetVar \"FormTitle\", \"\"") << QStringLiteral("  SetVar \"sLoginErr\", \"\"")
      << QStringLiteral("  If Session(\"UserID\") = \"\" Then") << QStringLiteral("    SetVar \"LogoutAct\", \"\"")
      << QStringLiteral("    SetVar \"UserInd\", \"\"") << QStringLiteral("    SetVar \"Login\", ToHTML(GetParam(\"Login\"))")
      << QStringLiteral("    If sLoginErr = \"\" Then") << QStringLiteral("      SetVar \"LoginError\", \"\"")
      << QStringLiteral("    Else") << QStringLiteral("      SetVar \"sLoginErr\", ToHTML(sLoginErr)")
      << QStringLiteral("      Parse \"LoginError\", False") << QStringLiteral("    End If")
      << QStringLiteral("    Parse \"LoginAct\", False") << QStringLiteral("  Else")
      << QStringLiteral("    SetVar \"LoginError\", \"\"") << QStringLiteral("    SetVar \"LoginAct\", \"\"")
      // The signed-in login itself, escaped: it came from the visitor.
      << QStringLiteral("    SetVar \"UserID\", ToHTML(Session(\"UserID\"))")
      << QStringLiteral("    SetVar \"ret_page\", ToHTML(Request.ServerVariables(\"SCRIPT_NAME\"))")
      << QStringLiteral("    SetVar \"querystring\", ToHTML(Request.ServerVariables(\"QUERY_STRING\"))")
      << QStringLiteral("    Parse \"UserInd\", False") << QStringLiteral("  End If")
      << QStringLiteral("  Parse \"FormLogin\", False") << QStringLiteral("End Sub") << QStringLiteral("")
      << QStringLiteral("Sub LostTitle_Show()") << QStringLiteral("  SetVar \"FormTitle\", \"Forgot Password ?\"")
      << QStringLiteral("  If ToNum(getConfig(\"email_component\")) < 1 Then")
      << QStringLiteral("    SetVar \"FormLostTitle\", \"\"") << QStringLiteral("    Exit Sub") << QStringLiteral("  End If")
      << QStringLiteral("  SetVar \"Field1\", \"<b>Por Favor entre com seu login ou email no campo abaixo.<br>Nós iremos "
                        "mandar um email com sua senha para você.</b>\"")
      << QStringLiteral("  Parse \"FormLostTitle\", False") << QStringLiteral("End Sub") << QStringLiteral("")
      << QStringLiteral("Sub ForgotAction(sAction)") << QStringLiteral("  Dim fldlogin, rsForgot, rsMail, sBody")
      << QStringLiteral("  fldlogin = Left(GetParam(\"login\") & \"\", 30)")
      << QStringLiteral("  If sAction <> \"insert\" And sAction <> \"update\" Then Exit Sub")
      << QStringLiteral("  Set rsForgot = NovoComando(\"") + selectForgot +
             QStringLiteral("\", Array(fldlogin, fldlogin)).Execute")
      << QStringLiteral("  If rsForgot.EOF Then")
      << QStringLiteral("    sForgotErr = \"Desculpe. Nós não encontramos seu login ou Email em nossos registros.\"")
      << QStringLiteral("    rsForgot.Close") << QStringLiteral("    Exit Sub") << QStringLiteral("  End If")
      << QStringLiteral("  rsForgot.Close") << QStringLiteral("  If sAction = \"insert\" Then")
      << QStringLiteral("    Set rsMail = NovoComando(\"") + selectMail +
             QStringLiteral("\", Array(fldlogin, fldlogin)).Execute")
      << QStringLiteral("    Do While Not rsMail.EOF") << QStringLiteral("      sBody = getConfig(\"lost_password_body\")")
      << QStringLiteral("      sBody = Replace(sBody, \"{login}\", rsMail(0) & \"\")")
      << QStringLiteral("      sBody = Replace(sBody, \"{password}\", rsMail(1) & \"\")")
      << QStringLiteral("      sendemail getConfig(\"sender_email\"), rsMail(2) & \"\", \"Registration confirmation\", sBody")
      << QStringLiteral("      rsMail.MoveNext") << QStringLiteral("    Loop") << QStringLiteral("    rsMail.Close")
      << QStringLiteral("  End If") << QStringLiteral("  cn.Close") << QStringLiteral("  Response.Redirect(sFileName)")
      << QStringLiteral("End Sub") << QStringLiteral("") << QStringLiteral("Sub Forgot_Show()")
      << QStringLiteral("  Dim bIsUpdateMode : bIsUpdateMode = false") << QStringLiteral("  SetVar \"FormTitle\", \"\"")
      << QStringLiteral("  If sForgotErr = \"\" Then") << QStringLiteral("    SetVar \"ForgotError\", \"\"")
      << QStringLiteral("  Else") << QStringLiteral("    SetVar \"sForgotErr\", ToHTML(sForgotErr)")
      << QStringLiteral("    Parse \"ForgotError\", False") << QStringLiteral("  End If")
      << QStringLiteral("  SetVar \"PK_login\", ToHTML(GetParam(\"PK_login\"))")
      << QStringLiteral("  If ToNum(getConfig(\"email_component\")) < 1 Then")
      << QStringLiteral("    SetVar \"FormForgot\", \"\"") << QStringLiteral("    Exit Sub") << QStringLiteral("  End If")
      << QStringLiteral("  SetVar \"login\", ToHTML(GetParam(\"login\"))") << QStringLiteral("  Parse \"FormForgot\", False")
      << QStringLiteral("End Sub") << QStringLiteral("%>");
    // The lines are joined by TextLines; the result is the whole .asp file, with nothing added
    // before or after.
    return l.text();
}

// An empty background falls back to figuras/fundo1.gif with a fixed background. Any other value is
// used as a file name under figuras/, without the bgproperties attribute. The login form posts
// while the forgot form uses get, and the script reads both through GetParam. The Begin/End marker
// names here (FormLogin, LoginError, UserInd, LoginAct, FormLostTitle, FormForgot, ForgotError)
// are the blocks the script's Show subs parse or blank.
QString ArquivosSenha::bodyText(const QString &background)
{
    TextLines l;
    l << (background.isEmpty()
              ? QStringLiteral("<body class=\"PageBODY\" background=\"figuras/fundo1.gif\" bgproperties=\"fixed\" "
                               "topmargin=\"0\">")
              : QStringLiteral("<body class=\"PageBODY\" background=\"figuras/") + background +
                    QStringLiteral("\" topmargin=\"0\">"))
      << QStringLiteral("<p align=\"center\"><b>Favor informar o Login e a Senha</b></p>")
      << QStringLiteral("<table align=\"center\" cellpadding=\"4\">") << QStringLiteral("  <tr>")
      << QStringLiteral("    <td><img src=\"figuras/chave.jpg\" border=\"0\"></td>") << QStringLiteral("    <td>")
      << QStringLiteral("<!--BeginFormLogin-->")
      << QStringLiteral("<form method=\"post\" action=\"{FileName}\" name=\"Login\">")
      << QStringLiteral("<table>") << QStringLiteral("<!--BeginLoginError-->")
      << QStringLiteral("  <tr><td colspan=\"2\"><font color=\"#FF3300\">{sLoginErr}</font></td></tr>")
      << QStringLiteral("<!--EndLoginError-->") << QStringLiteral("<!--BeginUserInd-->")
      << QStringLiteral("  <tr><td>Usuário:</td><td>{UserID}</td></tr>")
      << QStringLiteral("  <tr><td colspan=\"2\">Deseja fechar a sessão?")
      << QStringLiteral("    <input type=\"hidden\" name=\"ret_page\" value=\"{ret_page}\">")
      << QStringLiteral("    <input type=\"hidden\" name=\"querystring\" value=\"{querystring}\">")
      << QStringLiteral("    <input type=\"hidden\" name=\"FormName\" value=\"Login\">")
      << QStringLiteral("    <input type=\"hidden\" name=\"FormAction\" value=\"logout\">")
      << QStringLiteral("    <input type=\"submit\" value=\"Logout\"></td></tr>") << QStringLiteral("<!--EndUserInd-->")
      << QStringLiteral("<!--BeginLoginAct-->")
      << QStringLiteral("  <tr><td bgcolor=\"#E2EBEF\">Login</td><td><input type=\"text\" name=\"Login\" "
                        "value=\"{Login}\" maxlength=\"50\" size=\"20\"></td></tr>")
      << QStringLiteral("  <tr><td bgcolor=\"#E2EBEF\">Senha</td><td><input type=\"password\" name=\"Password\" "
                        "maxlength=\"50\" size=\"20\"></td></tr>")
      << QStringLiteral("  <tr><td colspan=\"2\"><input type=\"hidden\" name=\"FormName\" value=\"Login\">")
      << QStringLiteral("    <input type=\"hidden\" name=\"FormAction\" value=\"login\">")
      << QStringLiteral("    <input type=\"image\" src=\"figuras/entrar.jpg\" width=\"63\" height=\"18\" "
                        "border=\"0\"></td></tr>")
      << QStringLiteral("<!--EndLoginAct-->") << QStringLiteral("</table>") << QStringLiteral("</form>")
      << QStringLiteral("<!--EndFormLogin-->") << QStringLiteral("    </td>") << QStringLiteral("  </tr>")
      << QStringLiteral("</table>") << QStringLiteral("<!--BeginFormLostTitle-->")
      << QStringLiteral("<p align=\"center\"><b>{FormTitle}</b><br>{Field1}</p>")
      << QStringLiteral("<!--EndFormLostTitle-->") << QStringLiteral("<!--BeginFormForgot-->")
      << QStringLiteral("<form method=\"get\" action=\"{FileName}\" name=\"Forgot\">")
      << QStringLiteral("<table align=\"center\">") << QStringLiteral("<!--BeginForgotError-->")
      << QStringLiteral("  <tr><td colspan=\"2\"><font color=\"#FF3300\">{sForgotErr}</font></td></tr>")
      << QStringLiteral("<!--EndForgotError-->")
      << QStringLiteral("  <tr><td bgcolor=\"#E2EBEF\">Login ou Email</td><td><input type=\"text\" name=\"login\" "
                        "maxlength=\"30\" value=\"{login}\"></td></tr>")
      << QStringLiteral("<!--BeginForgotInsert-->")
      << QStringLiteral("  <tr><td colspan=\"2\"><input type=\"submit\" value=\"Get Password\">")
      << QStringLiteral("    <input type=\"hidden\" name=\"FormAction\" value=\"insert\"></td></tr>")
      << QStringLiteral("<!--EndForgotInsert-->")
      << QStringLiteral("  <input type=\"hidden\" name=\"FormName\" value=\"Forgot\">")
      << QStringLiteral("  <input type=\"hidden\" name=\"PK_login\" value=\"{PK_login}\">") << QStringLiteral("</table>")
      << QStringLiteral("</form>") << QStringLiteral("<!--EndFormForgot-->") << QStringLiteral("<p></p>")
      << QStringLiteral("<p>{Footer}</p>") << QStringLiteral("<p align=\"center\"></p>") << QStringLiteral("</body>")
      << QStringLiteral("</html>");
    // Returns the body only; GeraArquivosSenha puts the header from CabecalhoFicha in front of it.
    return l.text();
}

// Every check runs before anything is written, so a refused page leaves no files and no copied
// images behind.
void ArquivosSenha::GeraArquivosSenha()
{
    TDados &dados = m_context.dados;
    const PageSnapshot page = m_context.page();
    const PageBlock *block = page.firstBlock();
    // Without a first block, or with an empty field list, there is no login or password column, so
    // the user is told and the call returns. With exactly one field, first and last are the same
    // entry, so login and senha name the same column.
    if (!block || block->fields.isEmpty()) {
        dados.interaction().showMessage(QStringLiteral("Impossivel gerar nenhum campo foi selecionado na coluna marcado"),
                                        UserInteraction::MessageKind::Error);
        return;
    }
    // The values follow the order of Names' fields: file name, users table, first field as login,
    // last field as password, then the HTML column as the post-login destination.
    Names names{page.fileName(), page.page.trimmed(QStringLiteral("TABELAPADRAO")),
                block->fields.first().trimmed(QStringLiteral("CAMPO")),
                block->fields.last().trimmed(QStringLiteral("CAMPO")), page.page.trimmed(QStringLiteral("HTML"))};
    // Each identifier is checked before it is pasted into SQL text. If any one fails, the
    // collected message is shown and nothing is generated.
    GeneratedSqlNames sqlNames;
    sqlNames.require(names.tabela, QStringLiteral("Tabela"));
    sqlNames.require(names.login, QStringLiteral("Campo"));
    sqlNames.require(names.senha, QStringLiteral("Campo"));
    if (!sqlNames.valid()) {
        dados.interaction().showMessage(sqlNames.message(), UserInteraction::MessageKind::Error);
        return;
    }

    // The page's own background wins; the project-wide one is used only when the page leaves it
    // empty, and bodyText has its own default when both are empty.
    QString background = page.page.trimmed(QStringLiteral("PANODEFUNDO"));
    if (background.isEmpty())
        background = ProjectSnapshot::current(dados).panoDeFundo.trimmed();
    // The template is the shared page header followed by this page's body, joined as one text so
    // the same string is written and shown.
    TextLines html;
    html.addText(CabecalhoFicha(dados));
    html.addText(bodyText(background));
    const QString htmlText = html.text();
    const QString script = scriptText(names);

    OutputTree tree = m_context.tree();
    // These are the two images bodyText refers to: the key picture beside the form and the image
    // submit button. They are copied into the figuras folder of the output tree.
    for (const char *figure : {"chave.jpg", "entrar.jpg"})
        PreparaFigura(tree.root(), m_context.installationFolder, QString::fromLatin1(figure), QString(),
                      QStringLiteral("figuras"));
    // writeOrThrow lets a write error escape and end the command. Because the .html is written
    // first, a failure there means the .asp is not written either.
    tree.writeOrThrow(tree.classicFile(names.nomeArquivo + QStringLiteral(".html"), htmlText));
    tree.writeOrThrow(tree.classicFile(names.nomeArquivo + QStringLiteral(".asp"), script));
    // The texts are shown only after both writes have succeeded.
    m_context.surface.showText(QStringLiteral("Página .html"), htmlText);
    m_context.surface.showText(QStringLiteral("Pagina .asp"), script);
}
