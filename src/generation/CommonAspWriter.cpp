/*
 * Builds common.asp and global.asp from the current project snapshot and writes both into the
 * classic folder. Both texts open an ADO connection with the same open line. common.asp also
 * includes the ADO constants and template engine, names the connection cn as well, and appends the
 * common_rotinas.asp template. GeraCommonASP writes common.asp first, so a failure there ends the
 * command before global.asp is written.
 */
#include "generation/CommonAspWriter.h"

#include "generation/GenerationContext.h"
#include "generation/ProjectSnapshot.h"
#include "generation/ScriptLiteral.h"
#include "generation/SiteTemplates.h"
#include "generation/TextLines.h"

namespace {

QString openLine(const ProjectSnapshot &project)
{
    // User, password and database path each go through ScriptLiteral::vbInside so they sit inside
    // the quoted connection string. Only the user name is trimmed.
    return QStringLiteral("strConexao.Open(\"DRIVER=Firebird/InterBase(r) driver;UID=") +
           ScriptLiteral::vbInside(project.usuario.trimmed()) + QStringLiteral(";PWD=") +
           ScriptLiteral::vbInside(project.senha) + QStringLiteral(";DBNAME=") +
           ScriptLiteral::vbInside(project.banco) + QStringLiteral(";\")");
}

} // namespace

CommonAspWriter::CommonAspWriter(GenerationContext &context) : m_context(context) {}

QString CommonAspWriter::commonText(const ProjectSnapshot &project)
{
    TextLines lines;
    lines << QStringLiteral("<!-- #INCLUDE FILE=\"adovbs.inc\" -->")
          << QStringLiteral("<!-- #INCLUDE FILE=\"TemplateObj.asp\" -->") << QStringLiteral("<%")
          << QStringLiteral("'Definição de Conexão ao Banco de dados")
          << QStringLiteral("'Cria string de Conexão com o Banco de dados, variaveis login e password")
          << QStringLiteral("set strConexao = CreateObject(\"ADODB.Connection\")")
          << openLine(project)
          // DLookUp, ProcessError and CheckSecurity speak of the connection as cn.
          << QStringLiteral("Set cn = strConexao");
    // The routines template is appended after the cn line, so the routines can use that name.
    lines.addText(SiteTemplates::text(QStringLiteral("common_rotinas.asp")));
    return lines.text();
}

QString CommonAspWriter::globalText(const ProjectSnapshot &project)
{
    TextLines lines;
    // global.asp is a single script block that opens the connection and also creates the recordset
    // rs for the pages that include it.
    lines << QStringLiteral("<%") << QStringLiteral("    set strConexao = CreateObject(\"ADODB.Connection\")")
          << QStringLiteral("    ") + openLine(project)
          << QStringLiteral("    Set rs = Server.CreateObject( \"ADODB.Recordset\" )")
          << QStringLiteral("%>");
    return lines.text();
}

void CommonAspWriter::GeraCommonASP()
{
    OutputTree tree = m_context.tree();
    const ProjectSnapshot project = ProjectSnapshot::current(m_context.dados);
    tree.writeOrThrow(tree.classicFile(QStringLiteral("common.asp"), commonText(project)));
    tree.writeOrThrow(tree.classicFile(QStringLiteral("global.asp"), globalText(project)));
}
