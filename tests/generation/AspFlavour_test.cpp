// The classic ASP listing and data endpoints. No ASP host runs here: the
// tests check what each file carries and that its VBScript blocks close.

#include "ListingFixture.h"

#include "generation/CheckASP.h"
#include "generation/DadosASP.h"
#include "generation/ListagemASP.h"
#include "generation/ServASP.h"
#include "generation/SubDadosASP.h"

namespace {

// Every VBScript block opened in the text is closed, in order, every "<%"
// has its "%>", and no name is declared twice outside a procedure (VBScript
// refuses the page). Empty when the text is well formed, else the first fault.
QString vbScriptFault(const QString &text)
{
    // Only the totals of "<%" and "%>" are compared, and a mismatch ends the check before any line
    // is read.
    if (text.count(QStringLiteral("<%")) != text.count(QStringLiteral("%>")))
        return QStringLiteral("<% and %> do not pair");
    // Each opener maps to the closer it expects. "If" opens a block only when "Then" ends the
    // line, so a one-line "If a Then b = 1" opens nothing. A "For" that ends in ": Next" on the
    // same line is excluded for the same reason.
    const QList<QPair<QRegularExpression, QString>> openers{
        {QRegularExpression(QStringLiteral("^If\\b.*\\bThen$")), QStringLiteral("End If")},
        {QRegularExpression(QStringLiteral("^For\\b(?!.*:\\s*Next$)")), QStringLiteral("Next")},
        {QRegularExpression(QStringLiteral("^Do\\b")), QStringLiteral("Loop")},
        {QRegularExpression(QStringLiteral("^Function\\b")), QStringLiteral("End Function")},
        {QRegularExpression(QStringLiteral("^Sub\\b")), QStringLiteral("End Sub")},
        {QRegularExpression(QStringLiteral("^Select Case\\b")), QStringLiteral("End Select")},
    };
    // open is a stack of expected closers, innermost last. declared gathers names from Dim lines
    // outside any procedure.
    QStringList open;
    QStringList declared;
    int number = 0;
    // Splitting on an optional CR before LF handles CRLF output. number counts lines from 1 for
    // the messages.
    for (QString line : text.split(QRegularExpression(QStringLiteral("\\r?\\n")))) {
        ++number;
        line = line.trimmed();
        // Drops a leading "<%" or "<%=" and a trailing "%>", so "<% If x Then %>" is read as "If x
        // Then".
        line.remove(QRegularExpression(QStringLiteral("^<%=?\\s*")))
            .remove(QRegularExpression(QStringLiteral("\\s*%>$")));
        // After stripping, lines starting with ' are VBScript comments and lines starting with <
        // are markup or include directives, so neither is checked.
        if (line.startsWith(u'\'') || line.startsWith(u'<'))
            continue;
        for (const QString &closer :
             {QStringLiteral("End If"), QStringLiteral("Next"), QStringLiteral("Loop"),
              QStringLiteral("End Function"), QStringLiteral("End Sub"), QStringLiteral("End Select")}) {
            // A closer counts only when it is the whole line. Closers are handled before openers,
            // so a line never both closes and opens a block.
            if (line == closer) {
                // The closer must match the innermost open block. For example, "If a Then", then
                // "For i = 1 To 3", then "End If" fails at End If because the stack top is Next.
                if (open.isEmpty() || open.last() != closer)
                    return QStringLiteral("line %1: %2 without its opening").arg(number).arg(closer);
                open.removeLast();
            }
        }
        // Computed after closing, so a Dim is checked as top level once its procedure's End line
        // is passed. Dims inside a Function or Sub are local and may repeat names.
        const bool inProcedure =
            open.contains(QStringLiteral("End Function")) || open.contains(QStringLiteral("End Sub"));
        if (line.startsWith(QLatin1String("Dim ")) && !inProcedure) {
            // mid(4) drops "Dim ", and section at ':' drops a statement chained on the same line.
            // For example, "Dim a, b : a = 1" yields the names a and b.
            for (const QString &name : line.mid(4).section(u':', 0, 0).split(u',')) {
                if (declared.contains(name.trimmed()))
                    return QStringLiteral("line %1: %2 declared twice").arg(number).arg(name.trimmed());
                declared << name.trimmed();
            }
        }
        for (const auto &opener : openers)
            if (opener.first.match(line).hasMatch())
                open << opener.second;
    }
    // Any block still open at the end is reported by its innermost expected closer.
    return open.isEmpty() ? QString() : QStringLiteral("%1 missing at the end").arg(open.last());
}

} // namespace

// Runs one ASP generator on a fresh generation context built from the fixture's page and reads
// back the file it wrote.
class AspFlavourTest : public ListingFixture
{
  protected:
    QString generated(void (*generator)(GenerationContext &), const QString &file)
    {
        GenerationContext c = context();
        generator(c);
        // The path is taken relative to the site's cadastros folder, for example
        // "paciente/paciente.asp", and read as UTF-8.
        return utf8(sitePath(QStringLiteral("cadastros/") + file));
    }
};

TEST_F(AspFlavourTest, ListingDiffersFromThePhpOneWhereTheAspHostDoes)
{
    // ONLINE set to "S" on the page.
    patientPage({{QStringLiteral("ONLINE"), QStringLiteral("S")}});
    const QString text = generated(GeraListagemASP, QStringLiteral("paciente/paciente.asp"));
    const QStringList lines = trimmedLines(text);
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'\n').toStdString();
    EXPECT_EQ(vbScriptFault(text), QString());
    EXPECT_TRUE(lines.contains(QStringLiteral("' 1 - Verificação / Início de Sessão (Classic ASP)")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Response.Redirect \"/selecaosistema.asp\"")));
    EXPECT_TRUE(lines.contains(QStringLiteral("ipAtual = Request.ServerVariables(\"REMOTE_ADDR\")")));
    EXPECT_TRUE(lines.contains(QStringLiteral("<!--#include virtual=\"/conexao.asp\"-->")));
    EXPECT_TRUE(lines.contains(QStringLiteral("<!--#include virtual=\"/rotina.asp\"-->")));
    EXPECT_TRUE(lines.contains(QStringLiteral("<!--#include virtual=\"/menu1.asp\"-->")));
    // The listing must not mention tabelaslist.
    EXPECT_FALSE(text.contains(QStringLiteral("tabelaslist")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Dim acesso, arquivo, nometab, retorno")));
    EXPECT_TRUE(lines.contains(QStringLiteral("<% If rowAcessoIncluir = \"S\" Then %>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<%=Server.HTMLEncode(acesso)%>")));
    EXPECT_TRUE(text.contains(QStringLiteral("href=\"<%=arquivo%>_tela.asp?atitude=0\"")));
    EXPECT_TRUE(lines.contains(QStringLiteral("\"ServerSide\": true,")));
    // The grid pages in the browser: it starts on the key descending, as the
    // endpoint sends the rows, not on the action column.
    EXPECT_TRUE(lines.contains(QStringLiteral("\"order\": [[2, \"desc\"]],")));
    EXPECT_TRUE(
        text.contains(QStringLiteral("console.log('Erro no carregamento DataTables:', xhr.responseText);")));
    // The date filter is written dd/mm/aaaa whatever the browser's language.
    EXPECT_TRUE(text.contains(QStringLiteral("<%=FormatDate2(DateAdd(\"d\", -30, Date()))%>")));
    EXPECT_TRUE(text.contains(QStringLiteral("class=\"form-control kit-data\"")));
    EXPECT_FALSE(text.contains(QStringLiteral("type=\"date\"")));
    EXPECT_TRUE(
        lines.contains(QStringLiteral("table.column(parseInt(this.id, 10)).search(this.value).draw();")));
    // Each column search runs directly from its event, with no delayed call.
    EXPECT_FALSE(text.contains(QStringLiteral("setTimeout(function () {")));
    EXPECT_TRUE(text.contains(QStringLiteral("'/auditoria.asp?id='")));
    EXPECT_TRUE(text.contains(QStringLiteral("'paciente_check.asp'")));
    // The generator signature closes the file, followed by CRLF.
    EXPECT_TRUE(text.endsWith(QStringLiteral("<!-- Gerado por Palomir v 1.0.0.51 -->\r\n")));

    // Only GeraListagemASP ran, yet the check endpoint is read from the same folder, so the
    // listing generator writes it too.
    const QString check = utf8(sitePath(QStringLiteral("cadastros/paciente/paciente_check.asp")));
    EXPECT_EQ(vbScriptFault(check), QString());
    EXPECT_TRUE(check.contains(QStringLiteral("Response.Status = \"401 Unauthorized\"")));
    EXPECT_TRUE(check.contains(QStringLiteral("MAX(DATAUSER2) AS MAX_DATA2 FROM PACIENTE")));
    // Database errors come back as JSON text carrying Err.Description.
    EXPECT_TRUE(check.contains(QStringLiteral("JsonTexto(\"Erro no banco de dados: \" & Err.Description)")));
}

TEST_F(AspFlavourTest, ListingDeletesAfterOneConfirmationNamingTheRecord)
{
    patientPage();
    const QString text = generated(GeraListagemASP, QStringLiteral("paciente/paciente.asp"));
    const QStringList lines = trimmedLines(text);
    EXPECT_EQ(vbScriptFault(text), QString());
    // The kit's listing script asks once, naming the record by the NOME
    // column, and posts to the ASP endpoint with the session's token.
    const int exclusao = lines.indexOf(QStringLiteral("function ExclusaoPACIENTE(id) {"));
    ASSERT_GE(exclusao, 0);
    EXPECT_EQ(lines.value(exclusao + 1), QStringLiteral("kitListagem.excluir(id);"));
    EXPECT_EQ(lines.value(exclusao - 2), QStringLiteral("<% If rowAcessoExcluir = \"S\" Then %>"));
    const QString configure = lines.filter(QStringLiteral("kitListagem.configurar(")).value(0);
    // chave 2 matches the key column that the grid sorts on, and descricao 1 is the column that
    // names the record in the question.
    EXPECT_TRUE(configure.contains(QStringLiteral("tabela: 'PACIENTE', chave: 2, descricao: 1,"))) << configure.toStdString();
    EXPECT_TRUE(configure.endsWith(QStringLiteral("excluir: '/deletar.asp' });"))) << configure.toStdString();
    // The kit is configured before the DataTable is built.
    EXPECT_LT(text.indexOf(QStringLiteral("kitListagem.configurar(")), text.indexOf(QStringLiteral(".DataTable({")));
    // The CSRF token must sit in a meta tag inside the head, where the kit's delete post reads it.
    const int token = text.indexOf(QStringLiteral("<meta name=\"csrf-token\" content=\"<%= KitH(KitTokenCsrf()) %>\">"));
    EXPECT_GE(token, 0);
    EXPECT_LT(token, text.indexOf(QStringLiteral("</head>")));
    // No second question on excluir.asp, no bare confirm naming only the key.
    EXPECT_FALSE(text.contains(QStringLiteral("/excluir.asp")));
    EXPECT_FALSE(text.contains(QStringLiteral("confirm(")));
}

TEST_F(AspFlavourTest, ListingWithoutFiltersUsesTheAjaxAddressAlone)
{
    QList<QVariantMap> rows = patientFields();
    // With PESQUISA taken off rows 4 and 8, the ajax option is expected to be only the endpoint's
    // address.
    rows[4].remove(QStringLiteral("PESQUISA"));
    rows[8].remove(QStringLiteral("PESQUISA"));
    patientPage({}, {}, rows);
    const QStringList lines =
        trimmedLines(generated(GeraListagemASP, QStringLiteral("paciente/paciente.asp")));
    EXPECT_TRUE(lines.contains(QStringLiteral("\"ajax\": 'paciente_serv.asp',")));
}

TEST_F(AspFlavourTest, ListingWhoseFirstFieldIsNoKeyIsRefused)
{
    QList<QVariantMap> rows = patientFields();
    // Puts the key after three other fields. The listing then shows the single primary-key
    // message, with its embedded CR, and writes no file.
    rows.move(0, 3); // the key after NOME, CPF and CONVENIO
    patientPage({}, {}, rows);
    generated(GeraListagemASP, QStringLiteral("paciente/paciente.asp"));
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral(
                                 "Não foi definido chave primaria\risso pode causar mal funcionamento")});
    EXPECT_TRUE(writtenFiles().isEmpty());
}

TEST_F(AspFlavourTest, ServReturnsAtMost20000RowsWithParameters)
{
    // MULTIEMPRESA adds the company condition checked below.
    patientPage({}, {{QStringLiteral("MULTIEMPRESA"), QStringLiteral("S")}});
    const QString text = generated(GeraServASP, QStringLiteral("paciente/paciente_serv.asp"));
    const QStringList lines = trimmedLines(text);
    EXPECT_EQ(vbScriptFault(text), QString());
    // One row past the 20,000 tells that rows were left out; they are counted
    // with the same condition and values, and the grid says how many.
    EXPECT_TRUE(text.contains(QStringLiteral("sql = \"SELECT FIRST 20001 \" & ")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Do While Not rs.EOF And linhas < 20000")));
    // The count reuses the same FROM with its join, the same condicao and the same bound valores
    // as the row query.
    EXPECT_TRUE(text.contains(QStringLiteral(
        "Set rs = Comando(\"SELECT COUNT(*) FROM (SELECT 1 AS UM \" & \"FROM PACIENTE A         LEFT  JOIN "
        "CONVENIOS T1 ON (T1.ID=A.CONVENIO)\" & \" WHERE \" & condicao & \"\" & \")\", valores).Execute")));
    EXPECT_TRUE(lines.contains(QStringLiteral("omitidos = CLng(rs(0)) - linhas")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"\"registrosOmitidos\"\":\" & omitidos & \"}\"")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Set rs = Comando(sql, valores).Execute")));
    EXPECT_TRUE(lines.contains(QStringLiteral("condicao = condicao & \" AND (A.EMPRESACNPJ = ?)\"")));
    // The company CNPJ comes from the session and is bound as a value. & "" turns a Null session
    // entry into an empty string.
    EXPECT_TRUE(lines.contains(QStringLiteral("Acrescenta valores, Session(\"CNPJ\") & \"\"")));
    // Read without the server's locale: only a whole date reaches the statement.
    EXPECT_TRUE(lines.contains(QStringLiteral("filtro = KitDataPostada(filtro)")));
    EXPECT_TRUE(lines.contains(QStringLiteral("If KitRegex(\"^\\d{4}-\\d{2}-\\d{2}$\", False).Test(filtro & \"\") Then")));
    EXPECT_FALSE(text.contains(QStringLiteral("IsDate(filtro)")));
    EXPECT_TRUE(text.contains(QStringLiteral("LEFT  JOIN CONVENIOS T1 ON (T1.ID=A.CONVENIO)")));
    // Each cell is HTML-encoded and any "|" in it becomes &#124;, because "|" is appended as the
    // separator between cells.
    EXPECT_TRUE(text.contains(
        QStringLiteral("Replace(Server.HTMLEncode(rs(\"NOME\") & \"\"), \"|\", \"&#124;\") & \"|\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("onclick='auditPACIENTE(\" & chaveJs & \")'>❓</button>")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Response.ContentType = \"application/json\"")));
    // Only "draw" is read besides the filters, and only as a number.
    EXPECT_EQ(text.count(QStringLiteral("Request.QueryString(")), 5);
    // draw is accepted only as a number under 10 characters, so CLng stays inside the Long range
    // (999,999,999 at most). Abs makes it positive: "-7" becomes 7, and "abc" falls back to 1.
    EXPECT_TRUE(lines.contains(
        QStringLiteral("If IsNumeric(draw) And Len(draw) < 10 Then draw = Abs(CLng(draw)) Else draw = 1")));
}

TEST_F(AspFlavourTest, SaveEndpointsBindValuesAndCompareBeforeUpdating)
{
    attendancePage();
    const QString dados = generated(GeraDadosASP, QStringLiteral("atendimentos/atendimentos_dados.asp"));
    const QStringList lines = trimmedLines(dados);
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'\n').toStdString();
    EXPECT_EQ(vbScriptFault(dados), QString());
    // The INSERT is assembled from the nomes and valores lists, so only the collected columns
    // appear, each bound as a value.
    EXPECT_TRUE(dados.contains(
        QStringLiteral("\"INSERT INTO ATENDIMENTOS (\" & Join(nomes, \", \") & \") VALUES (\"")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Acrescenta nomes, \"IP1\" : Acrescenta valores, ip")));
    // After an insert the form reopens on the new key with sucesso=I. After an update it reopens
    // on opcao with sucesso=A, and the update runs only when alterado is true.
    EXPECT_TRUE(lines.contains(
        QStringLiteral("Response.Redirect \"atendimentos_tela.asp\" & \"?atitude=\" & novaChave & "
                       "\"&sucesso=I\"")));
    EXPECT_TRUE(
        lines.contains(QStringLiteral("Response.Redirect \"atendimentos_tela.asp\" & \"?atitude=\" & opcao & "
                                      "\"&sucesso=A\"")));
    EXPECT_TRUE(lines.contains(QStringLiteral("If alterado Then")));
    // Either form of reading HORA is accepted: a plain read, or Null when the posted value is
    // empty.
    EXPECT_TRUE(lines.contains(QStringLiteral("vlHORA = Postado(\"HORA\")")) ||
                lines.contains(QStringLiteral(
                    "If Vazio(Postado(\"HORA\")) Then vlHORA = Null Else vlHORA = Postado(\"HORA\")")));
    EXPECT_TRUE(dados.contains(QStringLiteral("Case \"HORA\"")));
    // Trigger error codes are matched by name between word boundaries, so one code cannot match
    // inside a longer one.
    EXPECT_TRUE(dados.contains(QStringLiteral("busca.Pattern = \"\\bE_SITUACAO_INVALIDA\\b\"")));
    // Both sides get & "" so the CSRF comparison is made between strings even when either one is
    // Null.
    EXPECT_TRUE(dados.contains(QStringLiteral("Request.Form(\"csrf\") & \"\" <> Session(\"CSRF\") & \"\"")));

    // The detail endpoint reads fields posted with a "2" suffix and adds the master key
    // ATENDIMENTO to the names. It updates only rows matching both ID and ATENDIMENTO, then
    // returns to retorno.
    const QString sub =
        generated(GeraSubDadosASP, QStringLiteral("atendimentos/atendimento_itens_sub_dados.asp"));
    EXPECT_EQ(vbScriptFault(sub), QString());
    EXPECT_TRUE(sub.contains(QStringLiteral("vlOPCAO2 = Trim(Request.Form(\"OPCAO2\") & \"\")")));
    EXPECT_TRUE(sub.contains(QStringLiteral("Acrescenta nomes, \"ATENDIMENTO\"")));
    EXPECT_TRUE(sub.contains(QStringLiteral("Postado(\"cpPROCEDIMENTO2\")")));
    EXPECT_TRUE(sub.contains(QStringLiteral("condicao = \" WHERE ID = ? AND ATENDIMENTO = ?\"")));
    EXPECT_TRUE(sub.contains(QStringLiteral("Response.Redirect retorno")));
}

// A refused save tells the form which field it concerns (JSON to a form that
// asks for it, from the kit), and the values come in as the forms write them:
// dd/mm/aaaa, dd/mm/aaaa hh:mm and 1.234,56, whatever the server's locale.
TEST_F(AspFlavourTest, SaveEndpointsNameTheRefusedFieldAndReadBrazilianFormats)
{
    patientPage();
    const QString dados = generated(GeraDadosASP, QStringLiteral("paciente/paciente_dados.asp"));
    EXPECT_EQ(vbScriptFault(dados), QString());
    const QStringList lines = trimmedLines(dados);
    for (const QString &expected :
         {QStringLiteral("KitResponderErroGravacao mensagem, situacao, campo"),
          QStringLiteral("campoErro = KitCampoDoErro(erro)"),
          // Read from the demo database's own triggers, as for the PHP twin.
          QStringLiteral("busca.Pattern = \"\\bE_CPF_INVALIDO\\b\""),
          QStringLiteral("If Not achouCampo And busca.Test(erro) Then campoErro = \"CPF\" : achouCampo = True"),
          QStringLiteral("If Not achouCampo And busca.Test(erro) Then campoErro = \"DATANASCIMENTO\" : achouCampo = True"),
          QStringLiteral("AvisarNoCampo mensagemErro, \"\", campoErro"),
          QStringLiteral("vlDATANASCIMENTO = KitDataPostada(Postado(\"DATANASCIMENTO\"))")})
        EXPECT_TRUE(lines.contains(expected)) << expected.toStdString();
    // A trigger's own message wins over the fixed one.
    EXPECT_LT(dados.indexOf(QStringLiteral("mensagemErro = \"Não foi possível gravar")),
              dados.indexOf(QStringLiteral("If busca.Test(erro) Then mensagemErro = \"CPF inválido.")));

    attendancePage();
    const QString atendimento = generated(GeraDadosASP, QStringLiteral("atendimentos/atendimentos_dados.asp"));
    // Date-and-time fields go through KitDataHoraPostada instead of the date-only reader.
    EXPECT_TRUE(trimmedLines(atendimento).contains(
        QStringLiteral("vlDATAHORACHEGADA = KitDataHoraPostada(Postado(\"DATAHORACHEGADA\"))")));
    const QString sub = generated(GeraSubDadosASP, QStringLiteral("atendimentos/atendimento_itens_sub_dados.asp"));
    EXPECT_EQ(vbScriptFault(sub), QString());
    const QStringList subLines = trimmedLines(sub);
    // Numbers arrive in the 1.234,56 form under the suffixed name and an empty one becomes Null.
    // Appending "2" to campoErro turns, for example, VALORUNITARIO into VALORUNITARIO2, the
    // dialog's field name.
    for (const QString &expected :
         {QStringLiteral("vlVALORUNITARIO = KitNumeroPostado(Postado(\"VALORUNITARIO2\"))"),
          QStringLiteral("If Vazio(vlVALORUNITARIO) Then vlVALORUNITARIO = Null"),
          // The dialog's fields carry the detail's number.
          QStringLiteral("If Not IsNull(campoErro) Then campoErro = campoErro & \"2\"")})
        EXPECT_TRUE(subLines.contains(expected)) << expected.toStdString();
}
