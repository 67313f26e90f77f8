/*
 * Writes the site-root connection includes, conexao.asp and conexao.php, from the current project
 * snapshot. aspText opens an ADO connection and redirects to a failure page if the open raises.
 * phpText may define the site version constant, then opens a PDO connection, and a second one when
 * an image database is configured. Both pick the connection character set from the project's page
 * charset, so UTF-8 pages use a UTF-8 connection and any other pages use a single-byte set. Both
 * Gera methods report a failed write through OutputTree::write with the same message and return
 * its result.
 */
#include "generation/ConnectionWriter.h"

#include "generation/GenerationContext.h"
#include "generation/ProjectSnapshot.h"
#include "generation/ScriptLiteral.h"
#include "generation/TextLines.h"
#include "repository/TDados.h"

namespace {

const QString kWriteFailure =
    QStringLiteral("Página de Listagem não pode ser Criada! Arquivo pode estar protegido (Somente Leitura)");

// Trimmed and case-insensitive, so " utf-8 " counts as UTF-8. Any other value, empty included,
// selects the single-byte set.
bool isUtf8(const QString &charset)
{
    return charset.trimmed().compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0;
}

// One PDO connection block: $variable on the database, errors echoed with the
// given prefix through $exception.
void pdoBlock(TextLines &lines, const QString &variable, const QString &exception, const QString &errorPrefix,
              const QString &database, const ProjectSnapshot &project)
{
    // The connection's character set is the one the pages are written in, so
    // what a form posts reaches the database as the text it is.
    const QString charset =
        isUtf8(project.tipoCharset) ? QStringLiteral(";charset=UTF8") : QStringLiteral(";charset=WIN1252");
    // The variable and exception names are parameters so two blocks can share one file without
    // reusing a name. A connection failure echoes the prefix followed by the PDO message.
    lines << QStringLiteral("try {")
          << QStringLiteral("    %1 = new PDO(%2, %3, %4);")
                 .arg(variable, ScriptLiteral::php(QStringLiteral("firebird:dbname=") + database + charset),
                      ScriptLiteral::php(project.usuario), ScriptLiteral::php(project.senha))
          << QStringLiteral("    if (!%1) {").arg(variable)
          << QStringLiteral("        die('Erro ao criar a conexão!$');") << QStringLiteral("    }")
          << QStringLiteral("} catch (PDOException %1) {").arg(exception)
          << QStringLiteral("    echo '%1' . %2->getMessage();").arg(errorPrefix, exception)
          << QStringLiteral("}");
}

} // namespace

ConnectionWriter::ConnectionWriter(GenerationContext &context) : m_context(context) {}

// For a non-UTF-8 project the ASP connection asks for ISO8859_1, while the PHP one uses WIN1252.
QString ConnectionWriter::aspText(const ProjectSnapshot &project)
{
    const QString suffix = isUtf8(project.tipoCharset) ? QStringLiteral(";charSet=UTF-8;\")")
                                                       : QStringLiteral(";charSet=ISO8859_1;\")");
    TextLines lines;
    // On Error Resume Next keeps a failed Open from stopping the page so the Err.Number test can
    // redirect. On Error GoTo 0 afterwards restores normal error handling for the page that
    // includes the file. Here the database path is lowercased.
    lines << QStringLiteral("<%") << QStringLiteral("    Err.Clear")
          << QStringLiteral("\tOn Error Resume Next")
          << QStringLiteral("\tset strConexao = CreateObject(\"ADODB.Connection\")")
          << QStringLiteral("\tstrConexao.Open(\"DRIVER=Firebird/InterBase(r) driver;UID=") +
                 ScriptLiteral::vbInside(project.usuario) + QStringLiteral(";PWD=") +
                 ScriptLiteral::vbInside(project.senha) + QStringLiteral(";DBNAME=") +
                 ScriptLiteral::vbInside(project.banco.toLower()) + suffix
          << QStringLiteral("\tif Err.Number<>0 Then")
          << QStringLiteral(
                 "\tResponse.Redirect(\"/falhabancoconexao.asp?erro=\" & Err.Description & \" - Erro ao "
                 "abrir banco de dados Fatura \" & CNPJMASTER)")
          << QStringLiteral("\tend if") << QStringLiteral("\tOn Error GoTo 0") << QStringLiteral("\t%>");
    return lines.text();
}

QString ConnectionWriter::phpText(const ProjectSnapshot &project, const QString &versionText)
{
    TextLines lines;
    // VERSAO_SITE is emitted only for a non-empty version, cut to its first 20 characters. The
    // defined() guard keeps a second include from defining it again.
    lines << QStringLiteral("<?php") << QStringLiteral("foreach (PDO::getAvailableDrivers() as $driver) {")
          << QStringLiteral("    // echo $driver . '<br>';") << QStringLiteral("}");
    // The version stamped into the session's VERSAO by the site kit.
    if (!versionText.isEmpty())
        lines
            << QStringLiteral("if (!defined('VERSAO_SITE')) {")
            << QStringLiteral("    define('VERSAO_SITE', %1);").arg(ScriptLiteral::php(versionText.left(20)))
            << QStringLiteral("}");
    // The main connection is always written, as $pdo, using the database path as stored.
    pdoBlock(lines, QStringLiteral("$pdo"), QStringLiteral("$e"), QStringLiteral("Erro de conexão: "),
             project.banco, project);
    // The image connection is added only when its path is non-blank, and that path is trimmed
    // before use.
    if (!project.bancoImagem.trimmed().isEmpty())
        pdoBlock(lines, QStringLiteral("$pdopdoImagens"), QStringLiteral("$e1"),
                 QStringLiteral("Erro de conexão Banco de Imagem: "), project.bancoImagem.trimmed(), project);
    lines << QStringLiteral("?>");
    return lines.text();
}

bool ConnectionWriter::GeraConexaoASP()
{
    OutputTree tree = m_context.tree();
    const ProjectSnapshot project = ProjectSnapshot::current(m_context.dados);
    // The ASP include is written with a byte-order mark. The PHP one below is written without one.
    return tree.write(
        tree.bootstrapFile(QStringLiteral("conexao.asp"), aspText(project), OutputTree::ByteOrderMark::With),
        kWriteFailure);
}

bool ConnectionWriter::GeraConexaoPHP()
{
    OutputTree tree = m_context.tree();
    const ProjectSnapshot project = ProjectSnapshot::current(m_context.dados);
    // No byte-order mark in PHP: the mark would be output before the
    // including page sends its headers.
    return tree.write(tree.bootstrapFile(QStringLiteral("conexao.php"),
                                         phpText(project, m_context.dados.session().versionText),
                                         OutputTree::ByteOrderMark::Without),
                      kWriteFailure);
}
