// The printable form sheet ("Ficha Forms"): its cells by kind, numbering and
// default text, the tab and group layout, and the sheet served with the real
// kit over the demo clinic.

#include "PanelFixture.h"
#include "RepositoryRows.h"

#include "generation/FichaForms.h"

#include <QDate>
#include <QRegularExpression>

namespace {

// Every line that FichaForms::cell returns is expected to start with twenty spaces. Each case's
// expected cell is prefixed with this string, so a change in the cell's nesting depth means
// changing this width.
const QString indent(20, u' ');

} // namespace

// Each case builds one field row and expects exactly one HTML line. A title that starts with two
// digits other than 00 is split in two: "07Sexo" gives a numeroitem span holding "07", then "
// Sexo". The cell's class, its colspan and what follows the title all depend on TIPO, COMPRIMENTO
// and VALORPADRAO.
TEST(FichaFormsCell, CellByNumberingKindAndDefaultText)
{
    struct Case
    {
        const char *name;
        QVariantMap field;
        QString cell;
    };
    // This is the PHP expected for a combo's value. It prints a line break when the column is null
    // and otherwise prints the escaped text. The first case stores CAMPO as "sexo", yet the row is
    // read as $row['SEXO'], so the column name is upper-cased.
    const QString sexValue = QStringLiteral("if (is_null($row['SEXO'] ?? null)) { echo \"<br>\"; } else { echo "
                                            "htmlspecialchars((string) $row['SEXO'], ENT_QUOTES | ENT_SUBSTITUTE);}");
    // The cases trace how each kind picks its cell. COMBO puts the value in an item box after the
    // default text. TEXTO with a default centres the default and prints no value. COMPRIMENTO 3
    // gives colspan=3, while 1 gives no colspan. VIRTUAL, or a missing kind with no default, gives
    // the camposemdados class. A title's "<gerais>" is escaped to &lt;gerais&gt;. LISTA reads the
    // shown column from the source table with the stored key passed as a bound parameter.
    const QList<Case> cases{
        {"numbered combo with default: default text, then the value in an item box",
         {{QStringLiteral("CAMPO"), QStringLiteral("sexo")}, {QStringLiteral("TITULO"), QStringLiteral("07Sexo")},
          {QStringLiteral("TIPO"), QStringLiteral("COMBO")}, {QStringLiteral("VALORPADRAO"), QStringLiteral("M - Masculino")}},
         QStringLiteral("<td class=\"campo\" ><span class=\"numeroitem\">07</span> Sexo<br>M - Masculino     <span "
                        "class=\"numeroitem\"><strong><?php ") + sexValue + QStringLiteral("?></strong></span></td>")},
        {"numbered text with default: the default centred, no value",
         {{QStringLiteral("CAMPO"), QStringLiteral("SEXO")}, {QStringLiteral("TITULO"), QStringLiteral("07Sexo")},
          {QStringLiteral("TIPO"), QStringLiteral("TEXTO")}, {QStringLiteral("VALORPADRAO"), QStringLiteral("M - Masculino")}},
         QStringLiteral("<td class=\"campo\" ><span class=\"numeroitem\">07</span> Sexo<div class=\"centro\">M - Masculino</div></td>")},
        {"span of three columns",
         {{QStringLiteral("CAMPO"), QStringLiteral("CEP")}, {QStringLiteral("TITULO"), QStringLiteral("09CEP")},
          {QStringLiteral("TIPO"), QStringLiteral("CEP")}, {QStringLiteral("COMPRIMENTO"), 3}},
         QStringLiteral("<td class=\"campo\" colspan=3><span class=\"numeroitem\">09</span> CEP<br><strong><?php echo "
                        "formatarCEP($row['CEP'] ?? null)?></strong></td>")},
        {"span of one column: no colspan; a date by its own column",
         {{QStringLiteral("CAMPO"), QStringLiteral("DATANASCIMENTO")}, {QStringLiteral("TITULO"), QStringLiteral("02Nascimento")},
          {QStringLiteral("TIPO"), QStringLiteral("DATA")}, {QStringLiteral("COMPRIMENTO"), 1}},
         QStringLiteral("<td class=\"campo\" ><span class=\"numeroitem\">02</span> Nascimento<br><strong><?php echo "
                        "is_null($row['DATANASCIMENTO'] ?? null) ? \"<br>\" : FormatDate2($row['DATANASCIMENTO']); "
                        "?></strong></td>")},
        {"numbered virtual field: an empty cell to fill by hand",
         {{QStringLiteral("CAMPO"), QStringLiteral("X")}, {QStringLiteral("TITULO"), QStringLiteral("20Assinatura")},
          {QStringLiteral("TIPO"), QStringLiteral("VIRTUAL")}},
         QStringLiteral("<td class=\"camposemdados\" ><span class=\"numeroitem\">20</span> Assinatura<br></td>")},
        {"not numbered combo: the value's box before the whole title",
         {{QStringLiteral("CAMPO"), QStringLiteral("ATIVO")}, {QStringLiteral("TITULO"), QStringLiteral("Ativo")},
          {QStringLiteral("TIPO"), QStringLiteral("COMBO")}},
         QStringLiteral("<td class=\"campo\" ><span class=\"numeroitem2\"><strong><?php if (is_null($row['ATIVO'] ?? "
                        "null)) { echo \"<br>\"; } else { echo htmlspecialchars((string) $row['ATIVO'], ENT_QUOTES | "
                        "ENT_SUBSTITUTE);}?></strong></span>&nbsp;Ativo</td>")},
        {"not numbered, no kind: title only",
         {{QStringLiteral("CAMPO"), QStringLiteral("X")}, {QStringLiteral("TITULO"), QStringLiteral("Observações <gerais>")}},
         QStringLiteral("<td class=\"camposemdados\" >Observações &lt;gerais&gt;<br></td>")},
        {"title starting 00 is not numbered",
         {{QStringLiteral("CAMPO"), QStringLiteral("X")}, {QStringLiteral("TITULO"), QStringLiteral("00Campo")},
          {QStringLiteral("VALORPADRAO"), QStringLiteral("texto")}},
         QStringLiteral("<td class=\"campo\" >00Campo<div class=\"centro\">texto</div></td>")},
        {"lookup: the source table's text by the stored key",
         {{QStringLiteral("CAMPO"), QStringLiteral("CONVENIO")}, {QStringLiteral("TITULO"), QStringLiteral("14Convênio")},
          {QStringLiteral("TIPO"), QStringLiteral("LISTA")}, {QStringLiteral("TABELAORIGEM"), QStringLiteral("CONVENIOS")},
          {QStringLiteral("MOSTRARCAMPO"), QStringLiteral("NOME")}},
         QStringLiteral("<td class=\"campo\" ><span class=\"numeroitem\">14</span> Convênio<br><strong><?php echo "
                        "htmlspecialchars(ficha_lista($pdo, 'SELECT FIRST 1 NOME FROM CONVENIOS WHERE ID = ?', "
                        "$row['CONVENIO'] ?? null), ENT_QUOTES | ENT_SUBSTITUTE);?></strong></td>")},
    };
    // cell returns a QStringList, and each case expects a single line. The case name is streamed
    // into the failure message so the failing case can be identified.
    for (const Case &c : cases)
        EXPECT_EQ(FichaForms::cell(row(c.field)), QStringList{indent + c.cell}) << c.name;
}

// The fixture builds a "Ficha Forms" page in the repository and generates its PHP file. sheetPage
// must run before generate, because generate reads the page that sheetPage has set up.
class FichaFormsTest : public PanelFixture
{
  protected:
    // A sheet over the patients: tab 01 with group 01 (two lines, two cells
    // on the first) and group 02; tab 02 with group 03 (a lookup).
    int sheetPage(const QString &query)
    {
        project();
        // This creates the site's cadastros folder. The generated sheet is read back from
        // cadastros/paciente/ficha.php beneath it.
        QDir().mkpath(sitePath(QStringLiteral("cadastros")));
        // The page's ONLOAD text is a marker comment. The served test counts it to check that it
        // is printed once for each record.
        const int pagina = page(QStringLiteral("Ficha do Paciente"), QStringLiteral("ficha"), QStringLiteral("PACIENTE"),
                                {{QStringLiteral("TIPO"), QStringLiteral("Ficha Forms")},
                                 {QStringLiteral("ONLOAD"), QStringLiteral("<!-- inicio da ficha -->")}});
        // The master block ("M") runs the query each test passes in. With ":ATITUDE" in the query,
        // the sheet takes the record key from the request.
        const int tabela = block(pagina, QStringLiteral("PACIENTE"), QStringLiteral("M"),
                                 {{QStringLiteral("STRINGSQL"), query}});
        // This fills the columns the sheet reads from each field. COMPRIMENTO is 1, so no cell
        // gets a colspan, and MARCADO is "S" unless `more` says otherwise.
        auto cell = [](const char *campo, const char *tab, const char *group, int line, const char *title,
                       const char *kind, const QVariantMap &more = {}) {
            QVariantMap values{{QStringLiteral("CAMPO"), QString::fromLatin1(campo)},
                               {QStringLiteral("TABULACAO"), QString::fromUtf8(tab)},
                               {QStringLiteral("GRUPO"), QString::fromUtf8(group)},
                               {QStringLiteral("LINHA"), line},
                               {QStringLiteral("TITULO"), QString::fromUtf8(title)},
                               {QStringLiteral("TIPO"), QString::fromLatin1(kind)},
                               {QStringLiteral("COMPRIMENTO"), 1},
                               {QStringLiteral("MARCADO"), QStringLiteral("S")}};
            // QVariantMap::insert replaces an existing key, so `more` overrides the defaults
            // above. This is how OBSERVACAO gets MARCADO "N".
            for (auto it = more.begin(); it != more.end(); ++it)
                values.insert(it.key(), it.value());
            return values;
        };
        fields(pagina, tabela,
               {cell("NOME", "01Identificação", "01Paciente", 1, "01Nome", "TEXTO"),
                cell("DATANASCIMENTO", "01Identificação", "01Paciente", 1, "02Nascimento", "DATA"),
                cell("CPF", "01Identificação", "01Paciente", 2, "03CPF", "TEXTO"),
                cell("CELULAR", "01Identificação", "02Contato", 1, "04Celular", "TELEFONE"),
                cell("CONVENIO", "02Admissão", "03Convênio", 1, "05Convênio", "LISTA",
                     {{QStringLiteral("TABELAORIGEM"), QStringLiteral("CONVENIOS")},
                      {QStringLiteral("MOSTRARCAMPO"), QStringLiteral("NOME")}}),
                cell("OBSERVACAO", "02Admissão", "03Convênio", 2, "06Observação", "MEMO",
                     {{QStringLiteral("MARCADO"), QStringLiteral("N")}})});
        select(pagina);
        return pagina;
    }

    QString generate()
    {
        // GeraFichaForms writes the sheet, and its text is read back as UTF-8. When generation is
        // refused, the text read back is empty.
        GenerationContext c = context();
        GeraFichaForms(c);
        return utf8(sitePath(QStringLiteral("cadastros/paciente/ficha.php")));
    }
};

TEST_F(FichaFormsTest, TabsAndGroupsInOrderWithOneRowPerLine)
{
    sheetPage(QStringLiteral("SELECT ID, NOME, DATANASCIMENTO, CPF, CELULAR, CONVENIO, OBSERVACAO FROM PACIENTE "
                             "WHERE ID = :ATITUDE"));
    const QString text = generate();
    // phpLint returns an empty string when the generated file parses without errors.
    EXPECT_EQ(phpLint(sitePath(QStringLiteral("cadastros/paciente/ficha.php"))), QString());
    // The text the generator shows under "Saida" must equal the file it wrote.
    EXPECT_EQ(surface.shown.value(QStringLiteral("Saida")), text);
    // The key reaches the query as a parameter.
    EXPECT_TRUE(text.contains(QStringLiteral("FROM PACIENTE WHERE ID = ?';")));
    // The :ATITUDE key in the query is bound through execute as $atitude rather than pasted into
    // the SQL text.
    EXPECT_TRUE(text.contains(QStringLiteral("$tabela->execute([$atitude]);")));

    // Tab titles use the topo class and group titles use the vertical class. The expected order is
    // tab 01, its groups 01 and 02, then tab 02 and group 03.
    const QStringList order{QStringLiteral("<td class=\"topo\">Identificação</td>"),
                            QStringLiteral("<td class=\"vertical\">Paciente</td>"),
                            QStringLiteral("<td class=\"vertical\">Contato</td>"),
                            QStringLiteral("<td class=\"topo\">Admissão</td>"),
                            QStringLiteral("<td class=\"vertical\">Convênio</td>")};
    // Each piece must be found after the previous one. Because at starts at 0 and the check is
    // strictly greater, a missing piece (-1) fails, and so would a first piece at index 0.
    qsizetype at = 0;
    for (const QString &piece : order) {
        const qsizetype next = text.indexOf(piece, at);
        EXPECT_GT(next, at) << piece.toStdString();
        at = next;
    }
    // Group "Paciente": line 1 holds two cells, line 2 one.
    const qsizetype group = text.indexOf(QStringLiteral("<td class=\"vertical\">Paciente</td>"));
    // The slice runs from the group title to the next </table>. Only group Paciente's rows are
    // counted, not Contato's.
    const QString block = text.mid(group, text.indexOf(QStringLiteral("</table>"), group) - group);
    EXPECT_EQ(block.count(QStringLiteral("<tr>")), 2);
    const qsizetype firstRow = block.indexOf(QStringLiteral("<tr>"));
    const QString first = block.mid(firstRow, block.indexOf(QStringLiteral("</tr>"), firstRow) - firstRow);
    EXPECT_EQ(first.count(QStringLiteral("<td class=\"campo\"")), 2);
    // A field left out of the sheet's selection still prints in its group.
    EXPECT_TRUE(text.contains(QStringLiteral("06</span> Observação")));
}

TEST_F(FichaFormsTest, LookupFromATableWhoseNameIsNoIdentifierIsRefused)
{
    sheetPage(QStringLiteral("SELECT * FROM PACIENTE"));
    // The update writes straight into the CAMPOS table, giving the lookup a source-table name with
    // a semicolon and spaces in it.
    execute(QStringLiteral("UPDATE CAMPOS SET TABELAORIGEM = 'CONVENIOS; DROP TABLE X' WHERE CAMPO = 'CONVENIO'"));
    const QString text = generate();
    // Generation stops with no sheet text, and exactly one message is shown, which names the
    // invalid SQL name.
    EXPECT_TRUE(text.isEmpty());
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages().first().startsWith(QStringLiteral("Nome inválido para o SQL gerado")))
        << ui.messages().first().toStdString();
}

TEST_F(FichaFormsTest, ServedSheetPrintsEveryRowOfItsQueryWithFormattedValues)
{
    // FIRST 3 with these filters returns three patients that have both an agreement and a mobile
    // number. The sheet is expected to print each of them.
    sheetPage(QStringLiteral("SELECT FIRST 3 ID, NOME, DATANASCIMENTO, CPF, CELULAR, CONVENIO FROM PACIENTE "
                             "WHERE CONVENIO IS NOT NULL AND CELULAR IS NOT NULL ORDER BY ID"));
    generate();
    serve();
    const SiteClient::Response response = client->get(QStringLiteral("/cadastros/paciente/ficha.php"));
    ASSERT_EQ(response.status, 200);
    const QString page = response.text();
    expectCleanPage(page);
    // The SINAN heading and the ONLOAD marker both appear once per record, so each is counted
    // three times.
    EXPECT_EQ(page.count(QStringLiteral("<h1 class=\"centro\">SINAN</h1>")), 3);
    EXPECT_EQ(page.count(QStringLiteral("<!-- inicio da ficha -->")), 3);
    // This is the same filter and order as the sheet's query, so this ID is the first record
    // printed.
    const int first = demoValue(QStringLiteral("SELECT FIRST 1 ID FROM PACIENTE WHERE CONVENIO IS NOT NULL AND "
                                               "CELULAR IS NOT NULL ORDER BY ID"))
                          .toInt();
    EXPECT_TRUE(page.contains(QStringLiteral("<span>Nº %1</span>").arg(first)));
    // The agreement name is fetched with a join. The page shows it escaped, as the lookup cell
    // applies htmlspecialchars.
    const QString agreement =
        demoValue(QStringLiteral("SELECT C.NOME FROM PACIENTE P JOIN CONVENIOS C ON C.ID = P.CONVENIO WHERE P.ID = %1")
                      .arg(first))
            .toString();
    EXPECT_TRUE(page.contains(agreement.toHtmlEscaped())) << agreement.toStdString();
    const QDate born =
        demoValue(QStringLiteral("SELECT DATANASCIMENTO FROM PACIENTE WHERE ID = %1").arg(first)).toDate();
    // The DATA cell formats dates as dd/MM/yyyy, through FormatDate2 in the generated PHP.
    EXPECT_TRUE(page.contains(born.toString(QStringLiteral("dd/MM/yyyy"))));
    // The TELEFONE cell is expected to format the number as "(NN) NNNN-NNNN" or "(NN) NNNNN-NNNN".
    EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("\\(\\d\\d\\) \\d{4,5}-\\d{4}"))));
}

TEST_F(FichaFormsTest, RecordKeyIsAWholeNumberOrNothing)
{
    sheetPage(QStringLiteral("SELECT ID, NOME FROM PACIENTE WHERE ID = :ATITUDE"));
    generate();
    serve();
    const QString name = demoValue(QStringLiteral("SELECT NOME FROM PACIENTE WHERE ID = 7")).toString();
    // With atitude=7 the query returns exactly one patient, so one heading is printed and it
    // carries that patient's name.
    const SiteClient::Response one =
        client->get(QStringLiteral("/cadastros/paciente/ficha.php"), {{QStringLiteral("atitude"), QStringLiteral("7")}});
    EXPECT_EQ(one.text().count(QStringLiteral("<h1 class=\"centro\">SINAN</h1>")), 1);
    EXPECT_TRUE(one.text().contains(name.toHtmlEscaped()));
    // The key "7 OR 1=1" is not a whole number. The page still renders cleanly but prints no
    // record, only "Nenhum registro encontrado.".
    const SiteClient::Response hostile = client->get(QStringLiteral("/cadastros/paciente/ficha.php"),
                                                     {{QStringLiteral("atitude"), QStringLiteral("7 OR 1=1")}});
    expectCleanPage(hostile.text());
    EXPECT_FALSE(hostile.text().contains(QStringLiteral("<h1 class=\"centro\">SINAN</h1>")));
    EXPECT_TRUE(hostile.text().contains(QStringLiteral("Nenhum registro encontrado.")));
}
