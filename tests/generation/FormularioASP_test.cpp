// The ASP flavour of the record form: what it writes and how the page is
// put together (ASP cannot run here, so its structure is what is checked).

#include "FormPages.h"

#include "generation/GenerationDriver.h"
#include "generation/GeneratorRegistry.h"

namespace {

// Runs a full record-form generation for the attendance page with the project's TIPO set to ASP,
// then checks the output as text. Each test starts with generateAsp, so each test begins from its
// own generation run. generateAsp sets up the project, builds the page, registers the standard
// generators, runs the driver's BitBtn13Click and returns the written form. The first test checks
// which files appear and that the shown output matches the file. The second checks pieces of the
// form and of the AI endpoint, and that no PHP-flavour markers appear.
class FormularioASPTest : public FormPages
{
  protected:
    // Returns the main form of an ASP run. It uses EXPECT_EQ, not ASSERT, so a run that does not
    // end in Done still returns whatever generated() finds, and the caller's fragment checks then
    // report what is missing.
    QString generateAsp()
    {
        // Only TIPO is passed here. That switches the output from the PHP flavour, tested in the
        // sibling file, to ASP, so project must be called before the page is built and generated.
        project({{QStringLiteral("TIPO"), QStringLiteral("ASP")}});
        attendancePage();
        // Each call builds its own registry and driver, so every test gets a separate generation.
        GeneratorRegistry registry;
        registerStandardGenerators(registry);
        GenerationDriver driver(*dados, surface, registry);
        EXPECT_EQ(driver.BitBtn13Click(), GenerationDriver::Outcome::Done);
        return generated(QStringLiteral("atendimentos"), QStringLiteral("atendimentos_tela.asp"));
    }
};

// Exactly two files are expected, the AI endpoint then the form. There is no detail endpoint like
// the PHP flavour's _tela_js file, even though the page has an editable detail.
TEST_F(FormularioASPTest, WritesTheFormAndTheAiEndpoint)
{
    const QString form = generateAsp();
    EXPECT_EQ(ui.messages(), QStringList());
    EXPECT_EQ(writtenFiles(), (QStringList{QStringLiteral("cadastros/atendimentos/atendimentos_ia.asp"),
                                           QStringLiteral("cadastros/atendimentos/atendimentos_tela.asp")}));
    // The text shown under Saida must equal the written form, so the preview and the file come
    // from the same string.
    EXPECT_EQ(surface.shown.value(QStringLiteral("Saida")), form);
}

// Presence only: each fragment is searched on its own with contains, so their order within the
// page is not checked.
TEST_F(FormularioASPTest, FormStructure)
{
    const QString form = generateAsp();
    // Fragments use CRLF because the generator writes \r\n, so any fragment that spans lines fails
    // if the line ends change. In the column expression, -Int(-x) rounds up, because VBScript Int
    // rounds down: COLUMN 5 gives col-xs-10, and COLUMN 2.5 gives -Int(-5) = 5.
    const QStringList fragments{
        QStringLiteral("<%\r\nResponse.Buffer = True\r\nResponse.Expires = -1\r\n%>\r\n<%\r\n"
                       "' 1 - Verificação / Início de Sessão (Classic ASP)"),
        QStringLiteral(
            "<!--#include virtual=\"/conexao.asp\"-->\r\n<!--#include virtual=\"/funcoes.asp\"-->\r\n"
            "<!--#include virtual=\"/tabelaslistD.asp\"-->"),
        QStringLiteral("<!--#include virtual=\"/rotina.asp\"-->"),
        QStringLiteral("padrao.Pattern = \"^[0-9]{1,9}$\""),
        QStringLiteral("cmdPrincipal.CommandText = \"SELECT * FROM ATENDIMENTOS WHERE ID=?\""),
        QStringLiteral(
            "cmdPrincipal.Parameters.Append cmdPrincipal.CreateParameter(\"pAtitude\", 3, 1, 4, atitude)"),
        QStringLiteral("If Not rsPrincipal.EOF Then xConvenio = rsPrincipal(\"CONVENIO\")"),
        // one dictionary per field, keys in the flavour's order
        QStringLiteral(
            "Set campo = Server.CreateObject(\"Scripting.Dictionary\")\r\ncampo.Add \"TAB\", \"\"\r\n"
            "campo.Add \"GRUPO\", \"Atendimento\"\r\ncampo.Add \"LINHA\", 1\r\ncampo.Add \"COLUNA\", 5\r\n"
            "campo.Add \"CAMPO\", \"PACIENTE\"\r\ncampo.Add \"TIPO\", \"LISTA\"\r\n"
            "campo.Add \"CAPTION\", \"Paciente\"\r\ncampo.Add \"TAMANHO\", 20\r\n"
            "campo.Add \"OBRIGATORIO\", \"S\"\r\ncampo.Add \"TABELAORIGEM\", \"PACIENTE\"\r\n"
            "campo.Add \"CHAVE\", \"ID\"\r\ncampo.Add \"LISTAR\", \"NOME\"\r\ncampo.Add \"PROPRIEDADE\", "
            "\"\"\r\n"
            "campo.Add \"LEITURA\", \"N\"\r\ncampo.Add \"PESQUISA\", \"ATIVO='S'\"\r\n"
            "campo.Add \"EVENTO\", \"\"\r\ncampo.Add \"VALORPADRAO\", \"\"\r\ncampo.Add \"SEXO\", \"A\"\r\n"
            "campos.Add campos.Count, campo"),
        QStringLiteral("campo.Add \"CHAVE\", Null"),
        QStringLiteral(
            "Response.Write \"<div class='col-12 col-xs-\" & -Int(-campo(\"COLUNA\") * 2) & \" col-md-\" & "
            "campo(\"COLUNA\") & \"'\" & estilo & \">\""),
        QStringLiteral("<!--#include virtual=\"/menu1.asp\"-->"),
        QStringLiteral("action='atendimentos_dados.asp'"),
        QStringLiteral(
            "<input type='hidden' name='csrf' value='<%= Server.HTMLEncode(Session(\"CSRF\")) %>'>"),
        QStringLiteral("<!--#include virtual=\"/topotela.asp\"-->"),
        QStringLiteral("    Do While Not rsPrincipal.EOF\r\n        DesenhaCampos rsPrincipal"),
        QStringLiteral("Else\r\n    DesenhaCampos \"\""),
        // the detail list over its own command
        QStringLiteral(
            "cmd2.CommandText = \"SELECT A.ID as ID, A.SEQUENCIA, A.PROCEDIMENTO, T1.NOME AS "
            "PROCEDIMENTOS_NOME, A.QUANTIDADE, A.VALORUNITARIO, CAST(A.VALORTOTAL as NUMERIC(12,2)) AS "
            "VALORTOTAL FROM ATENDIMENTO_ITENS A  INNER JOIN PROCEDIMENTOS T1 ON (T1.ID=A.PROCEDIMENTO) "
            "WHERE A.ATENDIMENTO=?\""),
        QStringLiteral("id=\"\"x20\"\""),
        QStringLiteral(
            "Response.Write listatabelaD(tab2, \"atendimento_itens\", Array(\"ID\", \"SEQUENCIA\""),
        QStringLiteral("$('#btnGerarIA').on('click', function () {"),
        QStringLiteral(
            "$.post('atendimentos_ia.asp', {'queixaprincipal': $('#' + 'QUEIXAPRINCIPAL').val() || ''}"),
        QStringLiteral("$('#resposta_ia').val(resposta.texto);"),
        // One confirmation, then the JSON endpoint (formulario.js, loaded here too).
        QStringLiteral("<script src=\"/javascript/formulario.js\"></script>"),
        QStringLiteral("function exclusao(id, tabela, botao) {"),
        QStringLiteral("kitExcluirDetalhe('/deletar.asp', id, tabela, botao);"),
        QStringLiteral("<!--#include virtual=\"/rodape.asp\"-->\r\n</body>\r\n</html>\r\n<!-- Gerado por "
                       "Palomir v 1.0.0.51 -->"),
    };
    // Each missing fragment is reported by its own text, so a failure names the exact piece of
    // markup that changed.
    for (const QString &fragment : fragments)
        EXPECT_TRUE(form.contains(fragment)) << "missing: " << fragment.toStdString();
    // Nothing of the PHP flavour.
    for (const char *php : {"<?php", "$campos", "wModal", "_tela_js", "array_filter"})
        EXPECT_FALSE(form.contains(QLatin1String(php))) << php;

    // The endpoint is read separately. It must answer JSON, refuse with an access-denied reply,
    // and trim the posted complaint and cut it to 4000 characters. It must send the request with a
    // blocking server-side HTTP POST and report connection and parse failures through Responder.
    const QString ia = generated(QStringLiteral("atendimentos"), QStringLiteral("atendimentos_ia.asp"));
    for (const QString &fragment :
         {QStringLiteral("Response.ContentType = \"application/json\""),
          QStringLiteral("Responder False, \"error\", \"Acesso negado.\""),
          QStringLiteral("q_queixaprincipal = Left(Trim(Request.Form(\"queixaprincipal\") & \"\"), 4000)"),
          QStringLiteral("\"Você é um assistente técnico profissional. Processar solicitação.\""),
          QStringLiteral("Set http = Server.CreateObject(\"MSXML2.ServerXMLHTTP.6.0\")"),
          QStringLiteral("http.open \"POST\", \"http://localhost:11434/api/generate\", False"),
          QStringLiteral("\"Erro de Conexão com Ollama: \" & Err.Description"),
          QStringLiteral("Responder False, \"error\", \"Resposta inválida do Ollama.\"")})
        EXPECT_TRUE(ia.contains(fragment)) << "missing: " << fragment.toStdString();
}

} // namespace
