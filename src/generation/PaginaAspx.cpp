/*
 * Generates one VB.NET ASP.NET page that lists, filters, pages, shows, adds, edits and deletes
 * rows of a single table over ODBC. GeraPaginaAspx takes the first block of the cached page
 * snapshot and its fields marked MARCADO1, and checks the table, key and field names for use in
 * code. It then fills a Page, which pageText assembles in this order: the head, a server script
 * with constants, state and row classes and Page_Load, the list and card markup, the footer
 * include, and a second server script with the routines Page_Load calls.
 */
#include "generation/PaginaAspx.h"

#include "generation/GeneratedSqlNames.h"
#include "generation/GenerationContext.h"
#include "generation/GenerationSurface.h"
#include "generation/PageSnapshot.h"
#include "generation/ProjectSnapshot.h"
#include "generation/ScriptLiteral.h"
#include "generation/TextLines.h"
#include "platform/UserInteraction.h"
#include "repository/TDados.h"

namespace {

// Used for text placed inside double-quoted VB literals: the connection values and the items of
// vbStringArray.
QString vb(const QString &value)
{
    return ScriptLiteral::vbInside(value);
}

QString html(const QString &value)
{
    // Escapes text fixed at generation time; values known only when the page runs go through
    // Server.HtmlEncode there instead.
    return value.toHtmlEscaped();
}

QString campo(const RepositoryRow &field)
{
    // Trimmed CAMPO is the name used for columns, trow members, input names and form keys.
    return field.trimmed(QStringLiteral("CAMPO"));
}

// A picture (TIPOCAMPO I) is shown through showme.asp in view and delete, and is left out of the
// edit inputs and the posted columns.
bool isImage(const RepositoryRow &field)
{
    return field.is(QStringLiteral("TIPOCAMPO"), QStringLiteral("I"));
}

// The columns the page reads: its fields, and the key even when it is not one.
QStringList readColumns(const PaginaAspx::Page &page)
{
    // Field order without repeats, with the key last when it is not a field: fields NOME, FONE,
    // NOME with key ID give NOME, FONE, ID. These become trow's members and the SELECT list.
    QStringList columns;
    for (const RepositoryRow &field : page.fields)
        if (!columns.contains(campo(field)))
            columns << campo(field);
    if (!columns.contains(page.chave))
        columns << page.chave;
    return columns;
}

// The columns a form posts: pictures are shown, never posted as text.
QStringList postedColumns(const PaginaAspx::Page &page)
{
    // Fields NOME, FOTO (picture), FONE give NOME, FONE; the key is posted only when it is itself
    // a field.
    QStringList columns;
    for (const RepositoryRow &field : page.fields)
        if (!isImage(field) && !columns.contains(campo(field)))
            columns << campo(field);
    return columns;
}

QString vbStringArray(const QStringList &values)
{
    // Values NOME and FONE give {"NOME", "FONE"}; an empty list gives {}.
    QStringList quoted;
    for (const QString &value : values)
        quoted << u'"' + vb(value) + u'"';
    return u'{' + quoted.join(QStringLiteral(", ")) + u'}';
}

void head(TextLines &l, const PaginaAspx::Page &p)
{
    // The caption and background file are HTML-escaped; the background falls back to fundo1.gif
    // when page and project both leave it blank.
    l << QStringLiteral("<%@ Page Language=\"VB\" CodePage=\"1252\" %>")
      << QStringLiteral("<%@ Import Namespace=\"System.Data\" %>")
      << QStringLiteral("<%@ Import Namespace=\"System.Data.Odbc\" %>")
      << QStringLiteral("<%@ Import Namespace=\"System.Collections.Generic\" %>")
      << QStringLiteral("<!-- #INCLUDE FILE=\"Header.html\" -->") << QStringLiteral("<html>") << QStringLiteral("<head>")
      << QStringLiteral("<title>Portal @tarnvell - ") + html(p.titulo) + QStringLiteral("</title>")
      << QStringLiteral("<meta name=\"generator\" content=\"Palomir\">") << QStringLiteral("<style type=\"text/css\">")
      << QStringLiteral("body { background-color: #FFFFFF; color: #004080; font-family: Arial; font-size: 12px; }")
      << QStringLiteral(".bd { border: 1px solid #336699; }") << QStringLiteral(".tbl { border-collapse: collapse; }")
      << QStringLiteral("a:link { color: #FF0000; }") << QStringLiteral("a:active { color: #0000FF; }")
      << QStringLiteral("a:visited { color: #800080; }")
      << QStringLiteral(".hr { background-color: #336699; color: #FFFFFF; }")
      << QStringLiteral("a.hr, .hr a { color: #FFFFFF; }") << QStringLiteral(".dr { color: #000000; }")
      << QStringLiteral(".sr { background-color: #FFFFCF; color: #000000; }") << QStringLiteral("</style>")
      << QStringLiteral("</head>")
      << QStringLiteral("<body class=\"PageBODY\" background=\"figuras/") +
             html(p.fundo.isEmpty() ? QStringLiteral("fundo1.gif") : p.fundo) +
             QStringLiteral("\" bgproperties=\"fixed\" topmargin=\"0\">");
}

void serverState(TextLines &l, const PaginaAspx::Page &p)
{
    const QStringList columns = readColumns(p);
    QStringList captions;
    for (const RepositoryRow &field : p.fields)
        captions << field.text(QStringLiteral("TITULO"));
    // listed and captions take every selected field, repeats and pictures included, in the same
    // order. Page_Load pairs listadas(i) with titulos(i), so the two arrays must keep the same
    // length.
    QStringList listed;
    for (const RepositoryRow &field : p.fields)
        listed << campo(field);
    // Opens the first server script, which is closed after Page_Load. showrecs is rows per list
    // page and pagerange the page links per navigator group. a is the action, recid the record
    // position, modo the card mode, rows the shown page and current the one record of the card.
    l << QStringLiteral("<script runat=\"server\">") << QStringLiteral("Const showrecs As Integer = 20")
      << QStringLiteral("Const pagerange As Integer = 10") << QStringLiteral("Const tabela As String = \"") + p.tabela + u'"'
      << QStringLiteral("Const chave As String = \"") + p.chave + u'"'
      << QStringLiteral("ReadOnly colunas As String() = ") + vbStringArray(columns)
      << QStringLiteral("ReadOnly listadas As String() = ") + vbStringArray(listed)
      << QStringLiteral("ReadOnly titulos As String() = ") + vbStringArray(captions)
      << QStringLiteral("ReadOnly gravadas As String() = ") + vbStringArray(postedColumns(p))
      << QStringLiteral("Dim conn As OdbcConnection") << QStringLiteral("Dim a As String = \"\"")
      << QStringLiteral("Dim recid As Integer = 0") << QStringLiteral("Dim order As String = \"\"")
      << QStringLiteral("Dim ordtype As String = \"\"") << QStringLiteral("Dim pagina As Integer = 1")
      << QStringLiteral("Dim filter As String = \"\"") << QStringLiteral("Dim filterfield As String = \"\"")
      << QStringLiteral("Dim wholeonly As Boolean = False") << QStringLiteral("Dim count As Integer = 0")
      << QStringLiteral("Dim reccount As Integer = 0") << QStringLiteral("Dim startrec As Integer = 0")
      << QStringLiteral("Dim pagecount As Integer = 0") << QStringLiteral("Dim modo As String = \"\"")
      << QStringLiteral("Dim mensagem As String = \"\"") << QStringLiteral("Dim fields As New List(Of tfield)")
      << QStringLiteral("Dim rows As New List(Of trow)") << QStringLiteral("Dim current As trow = Nothing") << QString();

    // tfield holds a listed column, its caption and a sort flag; the list header and the filter
    // select iterate fields.
    l << QStringLiteral("Class tfield") << QStringLiteral("  Private m_fieldname As String")
      << QStringLiteral("  Private m_caption As String") << QStringLiteral("  Private m_canorder As Boolean")
      << QStringLiteral("  Public Sub New(fieldname As String, caption As String, canorder As Boolean)")
      << QStringLiteral("    m_fieldname = fieldname") << QStringLiteral("    m_caption = caption")
      << QStringLiteral("    m_canorder = canorder") << QStringLiteral("  End Sub")
      << QStringLiteral("  Public ReadOnly Property Fieldname As String") << QStringLiteral("    Get")
      << QStringLiteral("      Return m_fieldname") << QStringLiteral("    End Get") << QStringLiteral("  End Property")
      << QStringLiteral("  Public ReadOnly Property Caption As String") << QStringLiteral("    Get")
      << QStringLiteral("      Return m_caption") << QStringLiteral("    End Get") << QStringLiteral("  End Property")
      << QStringLiteral("  Public ReadOnly Property IsCanOrder As Boolean") << QStringLiteral("    Get")
      << QStringLiteral("      Return m_canorder") << QStringLiteral("    End Get") << QStringLiteral("  End Property")
      << QStringLiteral("End Class") << QString();

    // trow copies each read column into m_<column> and exposes it as p_<column>; the list reads
    // rows(i).p_<CAMPO> directly and valor reaches it by name through CallByName.
    l << QStringLiteral("Class trow");
    for (const QString &column : columns)
        l << QStringLiteral("  Private m_") + column + QStringLiteral(" As Object");
    l << QStringLiteral("  Public Sub New(r As IDataRecord)");
    for (const QString &column : columns)
        l << QStringLiteral("    m_") + column + QStringLiteral(" = r(\"") + column + QStringLiteral("\")");
    l << QStringLiteral("  End Sub");
    for (const QString &column : columns)
        l << QStringLiteral("  Public ReadOnly Property p_") + column + QStringLiteral(" As Object")
          << QStringLiteral("    Get") << QStringLiteral("      Return m_") + column << QStringLiteral("    End Get")
          << QStringLiteral("  End Property");
    l << QStringLiteral("End Class") << QString();
}

// Page_Load opens the connection, fills fields, and reads the action a and record index recid. It
// settles page, order, direction and filter from the request, with Session as fallback, then runs
// a posted data change and dispatches on a. Last it stores the state back in Session; Finally
// closes the connection even after an error.
void pageLoad(TextLines &l, const PaginaAspx::Page &p)
{
    // A POST without insql is the filter form: it takes the filter capped at 100 characters and
    // returns to page 1; other requests take the filter from Session. A data change runs only on
    // POST with the session token, and before the dispatch on a, so the list or card that follows
    // reads the changed table. Session keys are prefixed by the file name, e.g. Cli_page and
    // Cli_filter for page Cli.
    l << QStringLiteral("Sub Page_Load(sender As Object, e As EventArgs)") << QStringLiteral("  connect()")
      << QStringLiteral("  Try") << QStringLiteral("    For i As Integer = 0 To listadas.Length - 1")
      << QStringLiteral("      fields.Add(New tfield(listadas(i), titulos(i), True))") << QStringLiteral("    Next")
      << QStringLiteral("    a = CStr(Request.QueryString(\"a\") & \"\")")
      << QStringLiteral("    recid = inteiro(Request.QueryString(\"recid\"), 0)")
      << QStringLiteral("    pagina = inteiro(Request.QueryString(\"page\"), inteiro(Session(\"") + p.nomeArquivo +
             QStringLiteral("_page\"), 1))")
      << QStringLiteral("    If pagina < 1 Then pagina = 1")
      // Sort and filter columns only from the page's own list, the
      // direction only asc or desc.
      << QStringLiteral("    order = coluna(Request.QueryString(\"order\"), Session(\"") + p.nomeArquivo +
             QStringLiteral("_order\"))")
      << QStringLiteral("    ordtype = direcao(Request.QueryString(\"type\"), Session(\"") + p.nomeArquivo +
             QStringLiteral("_type\"))")
      << QStringLiteral("    If Request.HttpMethod = \"POST\" And Request.Form(\"insql\") = \"\" Then")
      << QStringLiteral("      filter = Left(CStr(Request.Form(\"filter\") & \"\"), 100)")
      << QStringLiteral("      filterfield = coluna(Request.Form(\"filter_field\"), \"\")")
      << QStringLiteral("      wholeonly = (Request.Form(\"wholeonly\") = \"on\")")
      << QStringLiteral("      pagina = 1") << QStringLiteral("    Else")
      << QStringLiteral("      filter = CStr(Session(\"") + p.nomeArquivo + QStringLiteral("_filter\") & \"\")")
      << QStringLiteral("      filterfield = coluna(\"\", Session(\"") + p.nomeArquivo + QStringLiteral("_filter_field\"))")
      << QStringLiteral("      wholeonly = (CStr(Session(\"") + p.nomeArquivo +
             QStringLiteral("_wholeonly\") & \"\") = \"S\")")
      << QStringLiteral("    End If") << QStringLiteral("    If Request.Form(\"insql\") <> \"\" Then")
      << QStringLiteral("      If Request.HttpMethod <> \"POST\" Or Request.Form(\"token\") <> token() Then")
      << QStringLiteral("        mensagem = \"Requisição recusada.\"") << QStringLiteral("      Else")
      << QStringLiteral("        Select Case Request.Form(\"insql\")") << QStringLiteral("          Case \"insert\"")
      << QStringLiteral("            sql_insert()") << QStringLiteral("          Case \"update\"")
      << QStringLiteral("            sql_update()") << QStringLiteral("          Case \"delete\"")
      << QStringLiteral("            sql_delete()") << QStringLiteral("        End Select") << QStringLiteral("      End If")
      << QStringLiteral("    End If") << QStringLiteral("    Select Case a") << QStringLiteral("      Case \"add\"")
      << QStringLiteral("        addrec()") << QStringLiteral("      Case \"view\"") << QStringLiteral("        viewrec()")
      << QStringLiteral("      Case \"edit\"") << QStringLiteral("        editrec()") << QStringLiteral("      Case \"del\"")
      << QStringLiteral("        deleterec()") << QStringLiteral("      Case Else") << QStringLiteral("        selct()")
      << QStringLiteral("    End Select")
      << QStringLiteral("    Session(\"") + p.nomeArquivo + QStringLiteral("_order\") = order")
      << QStringLiteral("    Session(\"") + p.nomeArquivo + QStringLiteral("_type\") = ordtype")
      << QStringLiteral("    Session(\"") + p.nomeArquivo + QStringLiteral("_filter\") = filter")
      << QStringLiteral("    Session(\"") + p.nomeArquivo + QStringLiteral("_filter_field\") = filterfield")
      << QStringLiteral("    Session(\"") + p.nomeArquivo + QStringLiteral("_wholeonly\") = IIf(wholeonly, \"S\", \"N\")")
      << QStringLiteral("    Session(\"") + p.nomeArquivo + QStringLiteral("_page\") = pagina")
      << QStringLiteral("  Finally") << QStringLiteral("    conn.Close()") << QStringLiteral("  End Try")
      << QStringLiteral("End Sub") << QString();
}

// The list shows only while modo is empty, that is after selct; addrec, viewrec, editrec and
// deleterec set modo and get the card.
void listBlock(TextLines &l, const PaginaAspx::Page &p)
{
    const QString self = p.nomeArquivo + QStringLiteral(".aspx");
    // Header links flip direction: the current order column, while ascending, links to desc, and
    // every other column links to asc.
    l << QStringLiteral("<% If mensagem <> \"\" Then %>")
      << QStringLiteral("<p><font color=\"#FF0000\"><%= Server.HtmlEncode(mensagem) %></font></p>")
      << QStringLiteral("<% End If %>") << QStringLiteral("<% If modo = \"\" Then %>")
      << QStringLiteral("<div id=\"fmmainselect\">")
      << QStringLiteral("<table class=\"tbl\" width=\"100%\"><tr><td bgcolor=\"#6666FF\"><b>") + html(p.titulo) +
             QStringLiteral("</b></td></tr></table>")
      << QStringLiteral("<p>Registros Mostrados <%= startrec + 1 %> - <%= reccount %> of <%= count %></p>")
      << QStringLiteral("<form action=\"") + self + QStringLiteral("\" method=\"post\">")
      << QStringLiteral("<table class=\"bd\" cellpadding=\"4\"><tr>")
      << QStringLiteral("<td><b>Filtro</b>&nbsp;</td>")
      << QStringLiteral("<td><input type=\"text\" name=\"filter\" value=\"<%= Server.HtmlEncode(filter) %>\"></td>")
      << QStringLiteral("<td><select name=\"filter_field\">") << QStringLiteral("<option value=\"\">Todos os Campos</option>")
      << QStringLiteral("<% For Each f As tfield In fields %>")
      << QStringLiteral("<option value=\"<%= f.Fieldname %>\"<%= IIf(f.Fieldname = filterfield, \" selected\", \"\") "
                        "%>><%= Server.HtmlEncode(f.Caption) %></option>")
      << QStringLiteral("<% Next %>") << QStringLiteral("</select></td>")
      << QStringLiteral("<td><input type=\"checkbox\" name=\"wholeonly\"<%= IIf(wholeonly, \" checked\", \"\") "
                        "%>>Somente Palavra Exata</td>")
      << QStringLiteral("<td><input type=\"submit\" value=\"Filtar\"></td>")
      << QStringLiteral("<td><a href=\"") + self + QStringLiteral("?a=reset\">Cancelar Filtro</a></td>")
      << QStringLiteral("</tr></table>") << QStringLiteral("</form>") << QStringLiteral("<%= showpagenav() %>")
      << QStringLiteral("<table class=\"tbl\" cellpadding=\"4\">") << QStringLiteral("<tr>")
      << QStringLiteral("<% For Each f As tfield In fields %>")
      << QStringLiteral("<td class=\"hr\"><a class=\"hr\" href=\"") + self +
             QStringLiteral("?order=<%= f.Fieldname %>&type=<%= IIf(f.Fieldname = order And ordtype = \"asc\", "
                            "\"desc\", \"asc\") %>\"><%= Server.HtmlEncode(f.Caption) %></a></td>")
      << QStringLiteral("<% Next %>") << QStringLiteral("<td class=\"hr\">&nbsp;</td><td class=\"hr\">&nbsp;</td>"
                                                         "<td class=\"hr\">&nbsp;</td>")
      << QStringLiteral("</tr>") << QStringLiteral("<% For i As Integer = 0 To rows.Count - 1 %>")
      << QStringLiteral("<tr class=\"<%= IIf(i Mod 2 = 0, \"dr\", \"sr\") %>\">");
    // One cell per selected field in field order, pictures included, HTML-encoded by
    // fieldvaluetohtml.
    for (const RepositoryRow &field : p.fields)
        l << QStringLiteral("<td><%= fieldvaluetohtml(rows(i).p_") + campo(field) + QStringLiteral(") %></td>");
    // recid is the row's position in the filtered, ordered result, not its key: on page 3 with 20
    // rows per page the first row gets recid 40, and fillrowbyrecid walks to that position again.
    l << QStringLiteral("<td><a href=\"") + self + QStringLiteral("?a=view&recid=<%= startrec + i %>\">Ver</a></td>")
      << QStringLiteral("<td><a href=\"") + self + QStringLiteral("?a=edit&recid=<%= startrec + i %>\">Edita</a></td>")
      << QStringLiteral("<td><a href=\"") + self + QStringLiteral("?a=del&recid=<%= startrec + i %>\">Apaga</a></td>")
      << QStringLiteral("</tr>") << QStringLiteral("<% Next %>") << QStringLiteral("</table>")
      << QStringLiteral("<%= showpagenav() %>") << QStringLiteral("</div>") << QStringLiteral("<% End If %>");
}

// The card shows whenever modo is set: read-only for view and delete, inputs for add and edit. In
// every mode it has a form posting back with the hidden operation, token and key.
void cardBlock(TextLines &l, const PaginaAspx::Page &p)
{
    const QString self = p.nomeArquivo + QStringLiteral(".aspx");
    // The hidden x<chave> input carries the shown record's key back for update and delete; insql()
    // names the change for this modo and token() gives the value Page_Load compares.
    l << QStringLiteral("<% If modo <> \"\" Then %>") << QStringLiteral("<div id=\"fmshowcard\">")
      << QStringLiteral("<form action=\"") + self + QStringLiteral("\" method=\"post\">")
      << QStringLiteral("<input type=\"hidden\" name=\"insql\" value=\"<%= insql() %>\">")
      << QStringLiteral("<input type=\"hidden\" name=\"token\" value=\"<%= token() %>\">")
      << QStringLiteral("<input type=\"hidden\" name=\"x") + p.chave +
             QStringLiteral("\" value=\"<%= valor(\"") + p.chave + QStringLiteral("\") %>\">")
      << QStringLiteral("<%= showrecnav() %>") << QStringLiteral("<table class=\"tbl\" cellpadding=\"4\">")
      << QStringLiteral("<% If modo = \"view\" Or modo = \"del\" Then %>");
    // View and delete show every field as text; a picture's img asks showme.asp for its column
    // with a where of key %3D value, %3D being the URL-encoded equals sign.
    for (const RepositoryRow &field : p.fields) {
        const QString caption = html(field.text(QStringLiteral("TITULO")));
        l << QStringLiteral("<tr><td class=\"hr\">") + caption + QStringLiteral("</td>");
        if (isImage(field))
            l << QStringLiteral("<td class=\"dr\"><img src=\"showme.asp?campo=") + campo(field) +
                     QStringLiteral("&tabela=") + p.tabela + QStringLiteral("&where=") + p.chave +
                     QStringLiteral("%3D<%= Server.UrlEncode(valor(\"") + p.chave +
                     QStringLiteral("\")) %>\" height=\"90\"></td></tr>");
        else
            l << QStringLiteral("<td class=\"dr\"><%= valor(\"") + campo(field) + QStringLiteral("\") %></td></tr>");
    }
    l << QStringLiteral("<% Else %>");
    // Add and edit get one text input per field that is not a picture.
    for (const RepositoryRow &field : p.fields) {
        if (isImage(field))
            continue;
        const QString name = campo(field);
        // maxlength is TAMANHO with a floor of 1, and the visible size is capped at 50: TAMANHO 80
        // gives 80 and 50, and 0 gives 1 and 1.
        const int size = qMax(1, field.integer(QStringLiteral("TAMANHO"), 1));
        QString events;
        // Non-blank ONFOCUS and ONBLUR code becomes onfocus and onblur attributes, HTML-escaped so
        // its quotes stay inside the attribute value.
        for (const char *event : {"ONFOCUS", "ONBLUR"}) {
            const QString code = field.text(QString::fromLatin1(event)).trimmed();
            if (!code.isEmpty())
                events += u' ' + QString::fromLatin1(event).toLower() + QStringLiteral("=\"") + html(code) + u'"';
        }
        // A field with OBRIGATORIO S gets a red asterisk after its caption.
        l << QStringLiteral("<tr><td class=\"hr\">") + html(field.text(QStringLiteral("TITULO"))) +
                 (field.is(QStringLiteral("OBRIGATORIO"), QStringLiteral("S"))
                      ? QStringLiteral("<font color=\"#FF0000\">*</font>")
                      : QString()) +
                 QStringLiteral("</td>")
          << QStringLiteral("<td class=\"dr\"><input type=\"text\" name=\"") + name +
                 QStringLiteral("\" maxlength=\"%1\" size=\"%2\" value=\"<%= valor(\"").arg(size).arg(qMin(size, 50)) +
                 name + QStringLiteral("\") %>\"") + events + QStringLiteral("></td></tr>");
    }
    // In view, botao() reads Voltar and insql() is empty, so the post takes Page_Load's filter
    // branch with an empty filter and ends on the list.
    l << QStringLiteral("<% End If %>") << QStringLiteral("</table>")
      << QStringLiteral("<input type=\"submit\" value=\"<%= botao() %>\">") << QStringLiteral("</form>")
      << QStringLiteral("<p><a href=\"") + self + QStringLiteral("?a=add\">Adiciona Registro</a> &nbsp; <a href=\"") +
             self + QStringLiteral("?a=edit&recid=<%= recid %>\">Edita Registro</a> &nbsp; <a href=\"") + self +
             QStringLiteral("?a=del&recid=<%= recid %>\">Apaga Registro</a></p>")
      << QStringLiteral("</div>") << QStringLiteral("<% End If %>");
}

// Among the generated routines, inteiro falls back to the default for anything that does not
// parse. coluna accepts the requested name, else the stored one, only when it is in listadas, and
// otherwise returns empty, so order and filter columns set into SQL always come from the page's
// list. direcao gives desc only for exactly desc, else asc. token makes one GUID per session on
// first use.
void routines(TextLines &l, const PaginaAspx::Page &p)
{
    const QString self = p.nomeArquivo + QStringLiteral(".aspx");
    // showpagenav lists each page of the pagerange group holding the current page, and one range
    // link for every other group: 35 pages on page 12 give Prev, 1...10, 11 to 20 with 12 bold,
    // 21...30, 31...35, Next.
    const QStringList columns = readColumns(p);
    // fillrowbyrecid counts the filtered rows and reads from the start to position recid. When
    // recid is past the end or negative, it leaves current Nothing and sets the not-found message,
    // and valor then gives empty text. showrecnav keeps modo in its previous and next links and
    // has none in add.
    const QStringList posted = postedColumns(p);
    // filtercondition wraps the filter in % unless wholeonly is set, which makes wholeonly an
    // exact LIKE match. With a chosen column it binds one parameter; otherwise it binds one per
    // listed column, joined by OR, all with the same text, on the command that then gets the query
    // text.
    QStringList markers;
    QStringList pairs;
    // One marker and one pair per posted column, in the order the gravadas loop binds them: NOME,
    // FONE give values (?, ?) and set NOME = ?, FONE = ?. ODBC markers bind by position, so only
    // the order of the AddWithValue calls matters, not the names given.
    for (const QString &column : posted) {
        markers << QStringLiteral("?");
        pairs << column + QStringLiteral(" = ?");
    }
    // Insert and update send empty form values as DBNull through sqlvalue. Update and delete find
    // the row by the posted x<chave>, as IS NULL when it is empty, and chaveparametro binds it
    // after the set values to match the marker order. sql_getrecordcount counts chave over the
    // same filter as sql_select, so count and the list agree. fieldvaluetohtml turns Nothing and
    // DBNull into empty text.
    l << QStringLiteral("<script runat=\"server\">")
      << QStringLiteral("Function inteiro(valor As Object, padrao As Integer) As Integer")
      << QStringLiteral("  Dim n As Integer") << QStringLiteral("  If Integer.TryParse(CStr(valor & \"\"), n) Then Return n")
      << QStringLiteral("  Return padrao") << QStringLiteral("End Function") << QString()
      << QStringLiteral("Function coluna(pedida As Object, guardada As Object) As String")
      << QStringLiteral("  Dim nome As String = CStr(pedida & \"\")")
      << QStringLiteral("  If nome = \"\" Then nome = CStr(guardada & \"\")")
      << QStringLiteral("  If Array.IndexOf(listadas, nome) >= 0 Then Return nome") << QStringLiteral("  Return \"\"")
      << QStringLiteral("End Function") << QString()
      << QStringLiteral("Function direcao(pedida As Object, guardada As Object) As String")
      << QStringLiteral("  Dim d As String = CStr(pedida & \"\")")
      << QStringLiteral("  If d = \"\" Then d = CStr(guardada & \"\")")
      << QStringLiteral("  If d = \"desc\" Then Return \"desc\"") << QStringLiteral("  Return \"asc\"")
      << QStringLiteral("End Function") << QString() << QStringLiteral("Function token() As String")
      << QStringLiteral("  If Session(\"TOKEN\") Is Nothing Then Session(\"TOKEN\") = Guid.NewGuid().ToString(\"N\")")
      << QStringLiteral("  Return CStr(Session(\"TOKEN\"))") << QStringLiteral("End Function") << QString()
      << QStringLiteral("Sub selct()") << QStringLiteral("  If a = \"reset\" Then")
      << QStringLiteral("    filter = \"\"") << QStringLiteral("    filterfield = \"\"")
      << QStringLiteral("    wholeonly = False") << QStringLiteral("    order = \"\"")
      << QStringLiteral("    ordtype = \"asc\"") << QStringLiteral("    pagina = 1") << QStringLiteral("  End If")
      << QStringLiteral("  count = sql_getrecordcount()")
      << QStringLiteral("  pagecount = (count + showrecs - 1) \\ showrecs")
      << QStringLiteral("  If pagina > pagecount And pagecount > 0 Then pagina = pagecount")
      << QStringLiteral("  startrec = showrecs * (pagina - 1)") << QStringLiteral("  Dim r As OdbcDataReader = sql_select().ExecuteReader()")
      << QStringLiteral("  Dim n As Integer = 0") << QStringLiteral("  While rows.Count < showrecs AndAlso r.Read()")
      << QStringLiteral("    If n >= startrec Then rows.Add(New trow(r))") << QStringLiteral("    n = n + 1")
      << QStringLiteral("  End While") << QStringLiteral("  r.Close()")
      << QStringLiteral("  reccount = startrec + rows.Count") << QStringLiteral("End Sub") << QString()
      << QStringLiteral("Function showpagenav() As String")
      << QStringLiteral("  Dim s As String = \"<p><a href=\"\"") + self + QStringLiteral("?a=add\"\">Adiciona Registro</a>&nbsp;\"")
      << QStringLiteral("  If pagina > 1 Then s = s & \"<a href=\"\"") + self +
             QStringLiteral("?page=\" & (pagina - 1) & \"\"\">&lt;&lt;&nbsp;Prev</a>&nbsp;\"")
      << QStringLiteral("  Dim inicio As Integer = ((pagina - 1) \\ pagerange) * pagerange + 1")
      << QStringLiteral("  Dim faixa As Integer = 1") << QStringLiteral("  While faixa <= pagecount")
      << QStringLiteral("    Dim ultima As Integer = Math.Min(faixa + pagerange - 1, pagecount)")
      << QStringLiteral("    If faixa = inicio Then") << QStringLiteral("      For i As Integer = faixa To ultima")
      << QStringLiteral("        If i = pagina Then") << QStringLiteral("          s = s & \"<b>\" & i & \"</b>&nbsp;\"")
      << QStringLiteral("        Else")
      << QStringLiteral("          s = s & \"<a href=\"\"") + self + QStringLiteral("?page=\" & i & \"\"\">\" & i & \"</a>&nbsp;\"")
      << QStringLiteral("        End If") << QStringLiteral("      Next") << QStringLiteral("    Else")
      << QStringLiteral("      s = s & \"<a href=\"\"") + self +
             QStringLiteral("?page=\" & faixa & \"\"\">\" & faixa & \"...\" & ultima & \"</a>&nbsp;\"")
      << QStringLiteral("    End If") << QStringLiteral("    faixa = faixa + pagerange") << QStringLiteral("  End While")
      << QStringLiteral("  If pagina < pagecount Then s = s & \"<a href=\"\"") + self +
             QStringLiteral("?page=\" & (pagina + 1) & \"\"\">Next&nbsp;&gt;&gt;</a>\"")
      << QStringLiteral("  Return s & \"</p>\"") << QStringLiteral("End Function") << QString()
      << QStringLiteral("Function showrecnav() As String")
      << QStringLiteral("  Dim s As String = \"<p><a href=\"\"") + self + QStringLiteral("\"\">Indice da Página</a>&nbsp;\"")
      << QStringLiteral("  If modo <> \"add\" Then")
      << QStringLiteral("    If recid > 0 Then s = s & \"<a href=\"\"") + self +
             QStringLiteral("?a=\" & modo & \"&recid=\" & (recid - 1) & \"\"\">Registo Anterior</a>&nbsp;\"")
      << QStringLiteral("    If recid < count - 1 Then s = s & \"<a href=\"\"") + self +
             QStringLiteral("?a=\" & modo & \"&recid=\" & (recid + 1) & \"\"\">Próximo Registro</a>\"")
      << QStringLiteral("  End If") << QStringLiteral("  Return s & \"</p>\"") << QStringLiteral("End Function") << QString()
      << QStringLiteral("Sub fillrowbyrecid()") << QStringLiteral("  count = sql_getrecordcount()")
      << QStringLiteral("  Dim r As OdbcDataReader = sql_select().ExecuteReader()")
      << QStringLiteral("  Dim n As Integer = 0") << QStringLiteral("  While r.Read()")
      << QStringLiteral("    If n = recid Then") << QStringLiteral("      current = New trow(r)")
      << QStringLiteral("      Exit While") << QStringLiteral("    End If") << QStringLiteral("    n = n + 1")
      << QStringLiteral("  End While") << QStringLiteral("  r.Close()")
      << QStringLiteral("  If current Is Nothing Then mensagem = \"Registro não encontrado.\"")
      << QStringLiteral("End Sub") << QString() << QStringLiteral("Sub addrec()") << QStringLiteral("  modo = \"add\"")
      << QStringLiteral("End Sub") << QString() << QStringLiteral("Sub viewrec()") << QStringLiteral("  modo = \"view\"")
      << QStringLiteral("  fillrowbyrecid()") << QStringLiteral("End Sub") << QString() << QStringLiteral("Sub editrec()")
      << QStringLiteral("  modo = \"edit\"") << QStringLiteral("  fillrowbyrecid()") << QStringLiteral("End Sub") << QString()
      << QStringLiteral("Sub deleterec()") << QStringLiteral("  modo = \"del\"") << QStringLiteral("  fillrowbyrecid()")
      << QStringLiteral("End Sub") << QString() << QStringLiteral("Function insql() As String")
      << QStringLiteral("  Select Case modo") << QStringLiteral("    Case \"add\"") << QStringLiteral("      Return \"insert\"")
      << QStringLiteral("    Case \"edit\"") << QStringLiteral("      Return \"update\"") << QStringLiteral("    Case \"del\"")
      << QStringLiteral("      Return \"delete\"") << QStringLiteral("  End Select") << QStringLiteral("  Return \"\"")
      << QStringLiteral("End Function") << QString() << QStringLiteral("Function botao() As String")
      << QStringLiteral("  Select Case modo") << QStringLiteral("    Case \"add\"")
      << QStringLiteral("      Return \"Gravar Novo Registro\"") << QStringLiteral("    Case \"edit\"")
      << QStringLiteral("      Return \"Gravar\"") << QStringLiteral("    Case \"del\"")
      << QStringLiteral("      Return \"Confirma Exclusão?\"") << QStringLiteral("  End Select")
      << QStringLiteral("  Return \"Voltar\"") << QStringLiteral("End Function") << QString()
      // The current record's value of a column, HTML-escaped.
      << QStringLiteral("Function valor(nome As String) As String")
      << QStringLiteral("  If current Is Nothing Then Return \"\"")
      << QStringLiteral("  Return fieldvaluetohtml(CallByName(current, \"p_\" & nome, CallType.Get))")
      << QStringLiteral("End Function") << QString()
      << QStringLiteral("Sub connect()")
      << QStringLiteral("  conn = New OdbcConnection(\"") + p.conexao + QStringLiteral("\")")
      << QStringLiteral("  conn.Open()") << QStringLiteral("End Sub") << QString()
      << QStringLiteral("Function sqlvalue(valor As String) As Object")
      << QStringLiteral("  If valor Is Nothing OrElse valor = \"\" Then Return DBNull.Value")
      << QStringLiteral("  Return valor") << QStringLiteral("End Function") << QString()
      << QStringLiteral("Function filtercondition(cmd As OdbcCommand) As String")
      << QStringLiteral("  If filter = \"\" Then Return \"\"") << QStringLiteral("  Dim procura As String = filter")
      << QStringLiteral("  If Not wholeonly Then procura = \"%\" & filter & \"%\"")
      << QStringLiteral("  If filterfield <> \"\" Then")
      << QStringLiteral("    cmd.Parameters.AddWithValue(\"@filtro\", procura)")
      << QStringLiteral("    Return \" WHERE (\"\"\" & filterfield & \"\"\" like ?)\"") << QStringLiteral("  End If")
      << QStringLiteral("  Dim partes As New List(Of String)") << QStringLiteral("  For Each nome As String In listadas")
      << QStringLiteral("    cmd.Parameters.AddWithValue(\"@\" & nome, procura)")
      << QStringLiteral("    partes.Add(\"(\"\"\" & nome & \"\"\" like ?)\")") << QStringLiteral("  Next")
      << QStringLiteral("  Return \" WHERE \" & String.Join(\" OR \", partes.ToArray())") << QStringLiteral("End Function")
      << QString() << QStringLiteral("Function sql_getrecordcount() As Integer")
      << QStringLiteral("  Dim cmd As New OdbcCommand()") << QStringLiteral("  cmd.Connection = conn")
      << QStringLiteral("  cmd.CommandText = \"SELECT COUNT( \" & chave & \" ) FROM \" & tabela & filtercondition(cmd)")
      << QStringLiteral("  Return CInt(cmd.ExecuteScalar())") << QStringLiteral("End Function") << QString()
      << QStringLiteral("Function sql_select() As OdbcCommand") << QStringLiteral("  Dim cmd As New OdbcCommand()")
      << QStringLiteral("  cmd.Connection = conn")
      << QStringLiteral("  Dim sql As String = \"SELECT ") + columns.join(QStringLiteral(", ")) +
             QStringLiteral(" FROM \" & tabela & filtercondition(cmd)")
      << QStringLiteral("  If order <> \"\" Then sql = sql & \" order by \"\"\" & order & \"\"\" \" & ordtype")
      << QStringLiteral("  cmd.CommandText = sql") << QStringLiteral("  Return cmd") << QStringLiteral("End Function")
      << QString() << QStringLiteral("Sub sql_insert()")
      << QStringLiteral("  Dim cmd As New OdbcCommand(\"insert into \" & tabela & \" (") +
             posted.join(QStringLiteral(", ")) + QStringLiteral(") values (") + markers.join(QStringLiteral(", ")) +
             QStringLiteral(")\", conn)")
      << QStringLiteral("  For Each nome As String In gravadas")
      << QStringLiteral("    cmd.Parameters.AddWithValue(\"@\" & nome, sqlvalue(Request.Form(nome)))")
      << QStringLiteral("  Next") << QStringLiteral("  cmd.ExecuteNonQuery()") << QStringLiteral("End Sub") << QString()
      << QStringLiteral("Sub sql_update()")
      << QStringLiteral("  Dim cmd As New OdbcCommand(\"update \" & tabela & \" set ") + pairs.join(QStringLiteral(", ")) +
             QStringLiteral(" where \" & primarykeycondition(), conn)")
      << QStringLiteral("  For Each nome As String In gravadas")
      << QStringLiteral("    cmd.Parameters.AddWithValue(\"@\" & nome, sqlvalue(Request.Form(nome)))")
      << QStringLiteral("  Next") << QStringLiteral("  chaveparametro(cmd)") << QStringLiteral("  cmd.ExecuteNonQuery()")
      << QStringLiteral("End Sub") << QString() << QStringLiteral("Sub sql_delete()")
      << QStringLiteral("  Dim cmd As New OdbcCommand(\"delete from \" & tabela & \" where \" & primarykeycondition(), conn)")
      << QStringLiteral("  chaveparametro(cmd)") << QStringLiteral("  cmd.ExecuteNonQuery()") << QStringLiteral("End Sub")
      << QString() << QStringLiteral("Function primarykeycondition() As String")
      << QStringLiteral("  If Request.Form(\"x\" & chave) = \"\" Then Return \"(\" & chave & \" IS NULL)\"")
      << QStringLiteral("  Return \"(\" & chave & \" = ?)\"") << QStringLiteral("End Function") << QString()
      << QStringLiteral("Sub chaveparametro(cmd As OdbcCommand)")
      << QStringLiteral("  If Request.Form(\"x\" & chave) <> \"\" Then cmd.Parameters.AddWithValue(\"@x\" & chave, "
                        "Request.Form(\"x\" & chave))")
      << QStringLiteral("End Sub") << QString()
      << QStringLiteral("Function fieldvaluetohtml(valor As Object) As String")
      << QStringLiteral("  If valor Is Nothing OrElse IsDBNull(valor) Then Return \"\"")
      << QStringLiteral("  Return Server.HtmlEncode(valor.ToString())") << QStringLiteral("End Function")
      << QStringLiteral("</script>");
}

} // namespace

PaginaAspx::PaginaAspx(GenerationContext &context) : m_context(context) {}

// serverState opens the first runat=server script and the line after pageLoad closes it; routines
// opens a second one after the footer include. Both become members of the page class, so Page_Load
// can call routines written later in the file.
QString PaginaAspx::pageText(const Page &p)
{
    TextLines l;
    head(l, p);
    serverState(l, p);
    pageLoad(l, p);
    l << QStringLiteral("</script>");
    listBlock(l, p);
    cardBlock(l, p);
    // The footer include comes after </html>, and the second server script after that.
    l << QStringLiteral("</body>") << QStringLiteral("</html>") << QStringLiteral("<!-- #INCLUDE FILE=\"Footer.html\" -->");
    routines(l, p);
    return l.text();
}

void PaginaAspx::GeraPaginaAspx()
{
    TDados &dados = m_context.dados;
    // Only the snapshot's first block is used, master or detail, active or not; later blocks are
    // ignored.
    const PageSnapshot snapshot = m_context.page();
    const ProjectSnapshot project = ProjectSnapshot::current(dados);
    const PageBlock *block = snapshot.firstBlock();
    Page p;
    // nomeArquivo names the .aspx file, its self links and its Session keys.
    p.nomeArquivo = snapshot.fileName();
    p.titulo = snapshot.page.text(QStringLiteral("TITULO"));
    // The page's own background wins; the project's is the fallback.
    p.fundo = snapshot.page.trimmed(QStringLiteral("PANODEFUNDO"));
    if (p.fundo.isEmpty())
        p.fundo = project.panoDeFundo.trimmed();
    if (block) {
        p.tabela = block->name();
        // Only fields marked MARCADO1 S reach the page, in the snapshot's standard field order.
        for (const RepositoryRow &field : block->fields)
            if (field.is(QStringLiteral("MARCADO1"), QStringLiteral("S")))
                p.fields << field;
    }
    // No block or no marked field ends here with an error, before anything is written.
    if (p.fields.isEmpty()) {
        dados.interaction().showMessage(QStringLiteral("Impossivel gerar nenhum campo foi selecionado na coluna marcado"),
                                        UserInteraction::MessageKind::Error);
        return;
    }
    // block is non-null here, since p.fields is only filled when a first block exists.
    if (block->primaryKey().isEmpty())
        dados.interaction().showMessage(QStringLiteral("Não foi definido chave primaria\risso pode causar mal funcionamento"),
                                        UserInteraction::MessageKind::Warning);
    // Without a marked key this is ID, and generation goes on after the warning.
    p.chave = block->keyOrId();
    GeneratedSqlNames names;
    // Table, key and every field name are checked before they go into the VB code and SQL; any
    // failure shows the message and writes nothing.
    names.requireForCode(p.tabela, QStringLiteral("Tabela"));
    names.requireForCode(p.chave, QStringLiteral("Chave"));
    for (const RepositoryRow &field : p.fields)
        names.requireForCode(campo(field), QStringLiteral("Campo"));
    if (!names.valid()) {
        dados.interaction().showMessage(names.message(), UserInteraction::MessageKind::Error);
        return;
    }
    // Both project values go through vb because connect() puts this string inside a VB string
    // literal.
    p.conexao = QStringLiteral("Driver={Firebird/InterBase(r) driver};Dbname=") + vb(project.banco.trimmed()) +
                QStringLiteral(";CHARSET=NONE;PWD=") + vb(project.senha) + QStringLiteral(";UID=SYSDBA;CLIENT=fbclient.dll");

    const QString text = pageText(p);
    OutputTree tree = m_context.tree();
    // writeOrThrow throws on failure, so the Saida view only gets text that was written.
    tree.writeOrThrow(tree.classicFile(p.nomeArquivo + QStringLiteral(".aspx"), text));
    m_context.surface.showText(QStringLiteral("Saida"), text);
}
