/*
 * Generates WAP pages in the output tree's wap folder. It produces an index deck from the
 * project's menu rows, a classic ASP listing that renders a page's query as a WML table, and a
 * login pair: a WML form and the ASP that checks the posted name and password. The listing and
 * login methods first pass every table and column name they will splice into generated code
 * through GeneratedSqlNames, and they stop with an error message if any is refused. Texts are
 * built by the static Text methods, then the folder is ensured, files are written with
 * writeOrThrow, and one text is shown on the surface under "Saida".
 */
#include "generation/WapPages.h"

#include "generation/GeneratedSqlNames.h"
#include "generation/GenerationContext.h"
#include "generation/GenerationSurface.h"
#include "generation/MenuRow.h"
#include "generation/PageSnapshot.h"
#include "generation/PreparaFigura.h"
#include "generation/ProjectSnapshot.h"
#include "generation/ScriptLiteral.h"
#include "generation/TextLines.h"
#include "generation/WmlDeck.h"
#include "platform/UserInteraction.h"
#include "repository/TDados.h"
#include "shell/Session.h"

namespace {

const QString kFolder = QStringLiteral("wap");

// This is shorthand for ScriptLiteral::vbInside, used wherever a value lands inside a
// double-quoted VBScript string in the generated ASP.
QString vb(const QString &value)
{
    return ScriptLiteral::vbInside(value);
}

// The listed fields (MARCADO "S") of the page's first block.
QList<RepositoryRow> listedFields(const PageSnapshot &page)
{
    QList<RepositoryRow> listed;
    // Only the first block is read, so a page with no blocks gives an empty list.
    if (const PageBlock *block = page.firstBlock())
        for (const RepositoryRow &field : block->fields)
            if (field.is(QStringLiteral("MARCADO"), QStringLiteral("S")))
                listed << field;
    return listed;
}

bool hasDecimals(const RepositoryRow &field)
{
    // A field counts as numeric when QUANTDECIMAL holds any non-blank text, even "0". That choice
    // decides right alignment, formatnumber in the listing and the SOMA accumulation.
    return !field.trimmed(QStringLiteral("QUANTDECIMAL")).isEmpty();
}

QString decimals(const RepositoryRow &field)
{
    // This is the digit count passed to formatnumber for both cells and totals.
    return QString::number(field.integer(QStringLiteral("QUANTDECIMAL")));
}

// WML tables align whole columns: L or R per column.
QString columnAlignment(const QList<RepositoryRow> &fields)
{
    QString align;
    for (const RepositoryRow &field : fields)
        align += hasDecimals(field) ? u'R' : u'L';
    return align;
}

QString tableTag(const QList<RepositoryRow> &fields)
{
    // A WML table needs at least one column, so an empty field list still gives columns="1"
    // align="L". Example: fields whose QUANTDECIMAL is blank, 2 and blank give columns="3"
    // align="LRL".
    const int columns = qMax(1, int(fields.size()));
    QString align = columnAlignment(fields);
    if (align.isEmpty())
        align = QStringLiteral("L");
    return QStringLiteral("<table columns=\"%1\" align=\"%2\">").arg(columns).arg(align);
}

void refused(TDados &dados, const GeneratedSqlNames &names)
{
    // The message text naming the refused names comes from GeneratedSqlNames. The callers return
    // right after it, writing nothing.
    dados.interaction().showMessage(names.message(), UserInteraction::MessageKind::Error);
}

} // namespace

WapPages::WapPages(GenerationContext &context) : m_context(context) {}

bool WapPages::ensureWapFolder()
{
    OutputTree tree = m_context.tree();
    // This creates wap under the classic family of the output tree when it is missing.
    return tree.ensureFolder(kFolder, OutputTree::Family::Classic);
}

void WapPages::write(const QString &name, const QString &text)
{
    OutputTree tree = m_context.tree();
    // Paths are relative to the classic root, so every file lands at wap/name.
    tree.writeOrThrow(tree.classicFile(kFolder + u'/' + name, text));
}

void WapPages::GeraIndexWap()
{
    TDados &dados = m_context.dados;
    const ProjectSnapshot project = ProjectSnapshot::current(dados);
    // The title is escaped once for WML and reused in the card title, the image alt text and both
    // title rows.
    const QString titulo = WmlDeck::text(project.titulo);
    TextLines lines;
    lines << WmlDeck::head() << QStringLiteral("<card id=\"p1\" title=\"") + titulo + QStringLiteral("\">")
          << QStringLiteral("<p>")
          << QStringLiteral("<img src=\"") + WmlDeck::text(project.imagem) + QStringLiteral("\" alt=\"") + titulo +
                 QStringLiteral("\"/>")
          << QStringLiteral("<table columns=\"1\">")
          << QStringLiteral("  <tr><td><b>") + titulo + QStringLiteral("</b></td></tr>")
          << QStringLiteral("</table>");
    // The folder must exist before PreparaFigura places the project image under wap and before
    // index.wml is written.
    ensureWapFolder();
    if (!project.imagem.isEmpty())
        PreparaFigura(m_context.tree().root(), m_context.installationFolder, project.imagem, QString(),
                      QStringLiteral("wap"));
    lines << QStringLiteral("<table columns=\"1\">");
    for (const MenuRow &row : MenuRow::current(dados)) {
        // A row with vertical 0 becomes a heading: bold text followed by a rule row. Every other
        // row becomes a link to its HTTP address.
        if (row.vertical != 0)
            lines << QStringLiteral("    <tr><td><a href=\"") + WmlDeck::text(row.http) + QStringLiteral("\">") +
                         WmlDeck::text(row.descricao) + QStringLiteral("</a></td></tr>");
        else
            lines << QStringLiteral("   <tr><td><b>") + WmlDeck::text(row.descricao) + QStringLiteral("</b></td></tr>")
                  << QStringLiteral("   <tr><td>========================</td></tr>");
    }
    lines << QStringLiteral("</table>") << QStringLiteral("<table columns=\"1\">")
          << QStringLiteral("   <tr><td>") + titulo + QStringLiteral("</td></tr>")
          << QStringLiteral("   <tr><td>Gerado por ") + WmlDeck::text(dados.session().versionText) +
                 QStringLiteral("</td></tr>")
          << QStringLiteral("   <tr><td>Acesso m&#243;vel ao sistema</td></tr>") << QStringLiteral("</table>")
          << QStringLiteral("</p>") << QStringLiteral("</card></wml>");
    const QString text = lines.text();
    write(QStringLiteral("index.wml"), text);
    m_context.surface.showText(QStringLiteral("Saida"), text);
}

QString WapPages::listaText(const ProjectSnapshot &project, const PageSnapshot &page, const QString &query)
{
    const QList<RepositoryRow> fields = listedFields(page);
    TextLines lines;
    // The ASP content-type line comes first, so the .asp deck is served as WML. The lines from
    // aspConnection through rs.Open run as server code, closed by the %> that follows them.
    lines << WmlDeck::aspContentType() << WmlDeck::head()
          << QStringLiteral("<card id=\"lista\" title=\"") + WmlDeck::text(page.page.text(QStringLiteral("TITULO"))) +
                 QStringLiteral("\">")
          << QStringLiteral("<p align=\"center\"><a href=\"index.wml\"><img src=\"") + WmlDeck::text(project.imagem) +
                 QStringLiteral("\" alt=\"Menu Inicial\"/></a></p>")
          << WmlDeck::aspConnection(project) << QStringLiteral("sql = \"") + vb(query) + QStringLiteral("\"")
          << QStringLiteral("Set rs = Server.CreateObject(\"ADODB.Recordset\")")
          << QStringLiteral("rs.Open sql, conn, 3,3") << QStringLiteral("%>") << QStringLiteral("<p>")
          << QStringLiteral("<b>") + WmlDeck::text(page.page.text(QStringLiteral("TITULO"))) + QStringLiteral("</b>")
          << tableTag(fields) << QStringLiteral("<tr>");
    for (const RepositoryRow &field : fields)
        lines << QStringLiteral("<td>") + WmlDeck::text(field.text(QStringLiteral("TITULO"))) + QStringLiteral("</td>");
    // rs.MoveFirst runs only when there are rows. This single-line If needs no End If, and the
    // do-while loop does its own rs.eof check.
    lines << QStringLiteral("</tr>") << QStringLiteral("<% If Not rs.EOF Then rs.MoveFirst");
    for (const RepositoryRow &field : fields)
        if (field.is(QStringLiteral("TOTALIZA"), QStringLiteral("S"))) {
            const QString campo = field.trimmed(QStringLiteral("CAMPO"));
            lines << QStringLiteral("Dim Total") + campo + QStringLiteral(" : Total") + campo + QStringLiteral(" = 0");
        }
    lines << QStringLiteral("do while not rs.eof %>") << QStringLiteral("<tr>");
    for (const RepositoryRow &field : fields) {
        const QString campo = field.trimmed(QStringLiteral("CAMPO"));
        const QString column = QStringLiteral("rs.Fields(\"") + vb(campo) + QStringLiteral("\").Value");
        // Each cell tests the value for empty first, so a blank value still emits an empty cell
        // and the row keeps its column count.
        lines << QStringLiteral("<%if rs(\"") + vb(campo) + QStringLiteral("\") <> \"\" then%>");
        if (hasDecimals(field)) {
            lines << QStringLiteral("<td><%=WmlTexto( formatnumber( ") + column + QStringLiteral(", ") +
                         decimals(field) + QStringLiteral(") )%></td>");
            // Accumulation happens only for a field with decimals whose FUNCAO is SOMA, and only
            // inside the non-empty branch. A TOTALIZA field without SOMA shows its total as 0.
            if (field.trimmed(QStringLiteral("FUNCAO")) == QLatin1String("SOMA"))
                lines << QStringLiteral("<% total") + campo + QStringLiteral(" = total") + campo +
                             QStringLiteral(" + ") + column + QStringLiteral(" %>");
        } else {
            lines << QStringLiteral("<td><%=WmlTexto( ") + column + QStringLiteral(" )%></td>");
        }
        lines << QStringLiteral("<%else%>") << QStringLiteral("<td></td>") << QStringLiteral("<%end if%>");
    }
    lines << QStringLiteral("</tr>") << QStringLiteral("<%rs.MoveNext") << QStringLiteral("Loop %>")
          << QStringLiteral("<tr>");
    // The footer row has one cell per field so it lines up with the columns. Only TOTALIZA fields
    // get a value, formatted with the field's decimals.
    for (const RepositoryRow &field : fields) {
        if (field.is(QStringLiteral("TOTALIZA"), QStringLiteral("S")))
            lines << QStringLiteral("<td><%=WmlTexto( formatnumber( Total") + field.trimmed(QStringLiteral("CAMPO")) +
                         QStringLiteral(", ") + decimals(field) + QStringLiteral(" ) )%></td>");
        else
            lines << QStringLiteral("<td></td>");
    }
    lines << QStringLiteral("</tr>") << QStringLiteral("</table>") << QStringLiteral("</p>") << QStringLiteral("<%")
          << QStringLiteral("rs.close") << QStringLiteral("set rs=Nothing") << QStringLiteral("conn.close")
          << QStringLiteral("%>") << QStringLiteral("<do type=\"prev\" label=\"Voltar\"><prev/></do>")
          << QStringLiteral("</card></wml>");
    return lines.text();
}

void WapPages::GeraListaWap()
{
    TDados &dados = m_context.dados;
    const PageSnapshot page = m_context.page();
    const ProjectSnapshot project = ProjectSnapshot::current(dados);
    const PageBlock *block = page.firstBlock();
    // The block's query, its lines joined with a blank after each; without
    // one, the listed columns of the page's table.
    QString query;
    // Example: STRINGSQL "SELECT A\r\n\nFROM T" gives "SELECT A FROM T ". Carriage returns are
    // dropped and blank lines are skipped.
    if (block)
        for (const QString &line : block->row.text(QStringLiteral("STRINGSQL")).split(u'\n'))
            if (!line.trimmed().isEmpty())
                query += QString(line).remove(u'\r') + u' ';
    GeneratedSqlNames names;
    // Every listed field name is checked even when the block's own query is used, because the
    // generated listing names each column in rs.Fields.
    for (const RepositoryRow &field : listedFields(page))
        names.require(field.trimmed(QStringLiteral("CAMPO")), QStringLiteral("Campo"));
    // A query of only whitespace counts as none. The fallback selects the listed columns, or *
    // when none are listed, from TABELAPADRAO, and that table name is then checked too.
    if (query.trimmed().isEmpty()) {
        const QString table = page.page.trimmed(QStringLiteral("TABELAPADRAO"));
        names.require(table, QStringLiteral("Tabela"));
        QStringList columns;
        for (const RepositoryRow &field : listedFields(page))
            columns << field.trimmed(QStringLiteral("CAMPO"));
        query = QStringLiteral("SELECT ") + (columns.isEmpty() ? QStringLiteral("*") : columns.join(QStringLiteral(", "))) +
                QStringLiteral(" FROM ") + table;
    }
    // When any name is refused, the listing is neither built nor written.
    if (!names.valid()) {
        refused(dados, names);
        return;
    }
    const QString text = listaText(project, page, query);
    ensureWapFolder();
    write(page.fileName() + QStringLiteral(".asp"), text);
    m_context.surface.showText(QStringLiteral("Saida"), text);
}

QString WapPages::loginWmlText(const ProjectSnapshot &project)
{
    TextLines lines;
    // The accept action posts the xnome and xsenha inputs to login.asp. $(xnome) reads the WML
    // variable set by the input of the same name.
    lines << WmlDeck::head() << QStringLiteral("<card id=\"login\">")
          << QStringLiteral("<do type=\"accept\" label=\"Logar\">")
          << QStringLiteral("<go href=\"login.asp\" method=\"post\">")
          << QStringLiteral("<postfield name=\"xnome\" value=\"$(xnome)\"/>")
          << QStringLiteral("<postfield name=\"xsenha\" value=\"$(xsenha)\"/>") << QStringLiteral("</go>")
          << QStringLiteral("</do>")
          << QStringLiteral("<p align=\"center\"><img src=\"") + WmlDeck::text(project.imagem) +
                 QStringLiteral("\" alt=\"") + WmlDeck::text(project.titulo) + QStringLiteral("\"/></p>")
          << QStringLiteral("<p align=\"center\">") << QStringLiteral("Login do Sistema<br/><br/>")
          << QStringLiteral("Usuário: <input name=\"xnome\" type=\"text\"/><br/>")
          << QStringLiteral("Senha..: <input name=\"xsenha\" type=\"password\"/><br/>") << QStringLiteral("</p>")
          << QStringLiteral("</card>") << QStringLiteral("</wml>");
    return lines.text();
}

QString WapPages::loginAspText(const ProjectSnapshot &project, const PageSnapshot &page)
{
    // The first block is dereferenced without a check because GeraLoginWap rejects a page with no
    // block or no fields before calling. The first field is the login column and the last is the
    // password column, so with a single field both are the same column.
    const QList<RepositoryRow> &fields = page.firstBlock()->fields;
    const QString login = fields.first().trimmed(QStringLiteral("CAMPO"));
    const QString senha = fields.last().trimmed(QStringLiteral("CAMPO"));
    const QString table = page.page.trimmed(QStringLiteral("TABELAPADRAO"));
    TextLines lines;
    lines << WmlDeck::aspContentType() << WmlDeck::head() << QStringLiteral("<card id=\"confere\">")
          << QStringLiteral("<do type=\"accept\"><noop/></do>") << QStringLiteral("<p>")
          << QStringLiteral("*** Validação da Senha ***<br/>") << WmlDeck::aspConnection(project)
          // The posted name is a parameter of the command, never part of its text.
          << QStringLiteral("xnome = Left(Request.Form(\"xnome\") & \"\", 255)")
          << QStringLiteral("xsenha = Request.Form(\"xsenha\") & \"\"")
          << QStringLiteral("Set cmd = Server.CreateObject(\"ADODB.Command\")")
          << QStringLiteral("Set cmd.ActiveConnection = conn")
          << QStringLiteral("cmd.CommandText = \"SELECT ") + senha + QStringLiteral(" FROM ") + table +
                 QStringLiteral(" WHERE ") + login + QStringLiteral(" = ?\"")
          << QStringLiteral("cmd.Parameters.Append cmd.CreateParameter(\"xnome\", 202, 1, 255, xnome)")
          << QStringLiteral("Set rs = cmd.Execute") << QStringLiteral("If rs.EOF Then %>")
          << QStringLiteral("Usuário não Encontrado<br/>") << QStringLiteral("<do type=\"prev\" label=\"Voltar\"><prev/></do>")
          << QStringLiteral("<% ElseIf xsenha <> \"\" And rs(0) & \"\" = xsenha Then")
          << QStringLiteral("Session(\"UserID\") = xnome %>") << QStringLiteral("\"Login Efetuado com sucesso\"<br/>")
          << QStringLiteral("<a href=\"") + WmlDeck::text(page.page.text(QStringLiteral("HTML")).trimmed()) +
                 QStringLiteral("\">\"Click aqui para continuar</a>")
          << QStringLiteral("<% Else %>") << QStringLiteral("Senha Incorreta<br/>")
          << QStringLiteral("<do type=\"prev\" label=\"Voltar\"><prev/></do>") << QStringLiteral("<% End If")
          << QStringLiteral("rs.close") << QStringLiteral("set rs=Nothing") << QStringLiteral("conn.close")
          << QStringLiteral("%>") << QStringLiteral("</p>") << QStringLiteral("</card></wml>");
    return lines.text();
}

void WapPages::GeraLoginWap()
{
    TDados &dados = m_context.dados;
    const PageSnapshot page = m_context.page();
    const ProjectSnapshot project = ProjectSnapshot::current(dados);
    const PageBlock *block = page.firstBlock();
    // A page with no first block or no fields cannot supply the login and password columns, so
    // generation stops with a message.
    if (!block || block->fields.isEmpty()) {
        dados.interaction().showMessage(QStringLiteral("Impossivel gerar nenhum campo foi selecionado na coluna marcado"),
                                        UserInteraction::MessageKind::Error);
        return;
    }
    GeneratedSqlNames names;
    // The table and both columns are checked because loginAspText splices them into the command
    // text.
    names.require(page.page.trimmed(QStringLiteral("TABELAPADRAO")), QStringLiteral("Tabela"));
    names.require(block->fields.first().trimmed(QStringLiteral("CAMPO")), QStringLiteral("Campo"));
    names.require(block->fields.last().trimmed(QStringLiteral("CAMPO")), QStringLiteral("Campo"));
    if (!names.valid()) {
        refused(dados, names);
        return;
    }
    const QString wml = loginWmlText(project);
    const QString asp = loginAspText(project, page);
    // Both texts are built before the folder is ensured and the files are written. Only the ASP
    // text is shown on the surface.
    ensureWapFolder();
    write(QStringLiteral("login.wml"), wml);
    write(QStringLiteral("login.asp"), asp);
    m_context.surface.showText(QStringLiteral("Saida"), asp);
}
