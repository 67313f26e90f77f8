/*
 * Builds the five printable pages of the demo catalogue, over ATENDIMENTOS and PACIENTE, and the
 * menu link each of them gets. Every page goes through printable, which files it under the
 * Relatorios menu with the Shaped layout and puts a "*" shape that turns every column off ahead of
 * the page's own shapes. Small helpers build those shapes: set pairs a column with column/value
 * pairs, listed marks a column on a LINHA, and lookup makes a LISTA over another table.
 * reportPages returns the pages in a fixed order, and menuLink turns a page's kind, table and file
 * into its site path.
 */
#include "shell/cli/DemoCatalogue.h"

#include "generation/Global.h"

namespace DemoCatalogue {

namespace {

using Values = QList<QPair<QString, QVariant>>;

// The column name is taken as Latin-1, and the values are moved into the shape rather than copied.
DemoFieldShape set(const char *campo, Values values)
{
    return {QString::fromLatin1(campo), std::move(values)};
}

// These are the two flag values the helpers below write into MARCADO, MARCADO1, INCLUIR and
// OBRIGATORIO.
const QString yes = QStringLiteral("S");
const QString no = QStringLiteral("N");

DemoFieldShape listed(const char *campo, int linha = 1)
{
    return set(campo, {{QStringLiteral("MARCADO"), yes}, {QStringLiteral("LINHA"), linha}});
}

// The source key and the shown column are always ID and NOME, so this helper only fits tables that
// have both of those columns.
DemoFieldShape lookup(const char *campo, const char *table)
{
    return set(campo, {{QStringLiteral("TIPO"), QStringLiteral("LISTA")},
                       {QStringLiteral("TABELAORIGEM"), QString::fromLatin1(table)},
                       {QStringLiteral("CAMPOCHAVE"), QStringLiteral("ID")},
                       {QStringLiteral("MOSTRARCAMPO"), QStringLiteral("NOME")},
                       {QStringLiteral("MARCADO"), yes}});
}

// The column name "*" makes this shape apply to every column of the table rather than to a single
// named one.
DemoFieldShape offEverything()
{
    return set("*", {{QStringLiteral("MARCADO"), no},
                     {QStringLiteral("MARCADO1"), no},
                     {QStringLiteral("INCLUIR"), no},
                     {QStringLiteral("OBRIGATORIO"), no}});
}

// Every page built here shares the same menu place and layout; the caller supplies only the table,
// file, title, kind, icon and the shapes of the printed columns.
DemoPage printable(const char *table, const char *file, const QString &title, const QString &kind,
                   const char *icon, QList<DemoFieldShape> fields)
{
    DemoPage p;
    p.table = QString::fromLatin1(table);
    p.file = QString::fromLatin1(file);
    p.title = title;
    p.menu = DemoMenuPlace::Relatorios;
    p.icon = QString::fromLatin1(icon);
    p.layout = DemoLayout::Shaped;
    p.kind = kind;
    // Only the named fields are printed: every column is left out first
    // (printable pages have no record form).
    p.fields = {offEverything()};
    // The page's own shapes are appended after the "*" shape, so each named column follows the one
    // that switched everything off.
    p.fields << fields;
    return p;
}

// Attendances by period and professional: a date interval and a multiple
// choice of professionals; the total summed at the end.
DemoPage attendanceReport()
{
    // PACIENTE is a plain lookup, while PROFISSIONAL repeats every lookup value and adds PESQUISA
    // "M" and a filter length. TOTAL is summed with 2 decimals.
    return printable("ATENDIMENTOS", "rel_atendimentos", QStringLiteral("Relatório de Atendimentos"),
                     QStringLiteral("Relatório"), "bi-printer",
                     {listed("ID"),
                      set("DATA", {{QStringLiteral("MARCADO"), yes}, {QStringLiteral("PESQUISA"), QStringLiteral("D")},
                                   {QStringLiteral("COMPRIMENTOFILTRO"), 6}}),
                      listed("HORA"), lookup("PACIENTE", "PACIENTE"),
                      set("PROFISSIONAL", {{QStringLiteral("TIPO"), QStringLiteral("LISTA")},
                                           {QStringLiteral("TABELAORIGEM"), QStringLiteral("PROFISSIONAL")},
                                           {QStringLiteral("CAMPOCHAVE"), QStringLiteral("ID")},
                                           {QStringLiteral("MOSTRARCAMPO"), QStringLiteral("NOME")},
                                           {QStringLiteral("MARCADO"), yes},
                                           {QStringLiteral("PESQUISA"), QStringLiteral("M")},
                                           {QStringLiteral("COMPRIMENTOFILTRO"), 6}}),
                      listed("SITUACAO"),
                      set("TOTAL", {{QStringLiteral("MARCADO"), yes}, {QStringLiteral("FUNCAO"), QStringLiteral("SOMA")},
                                    {QStringLiteral("QUANTDECIMAL"), 2}})});
}

// Attendances per month, drawn as bars, with the month's count under it.
DemoPage attendanceChart()
{
    // DATA is given only PESQUISA and COMPRIMENTOFILTRO, not MARCADO. It keeps the "no" from the
    // "*" shape, so it filters the chart without being shown.
    DemoPage p = printable("ATENDIMENTOS", "graf_atendimentos", QStringLiteral("Atendimentos por Mês"),
                           QStringLiteral("Grafico"), "bi-bar-chart",
                           {set("DATA", {{QStringLiteral("PESQUISA"), QStringLiteral("D")},
                                         {QStringLiteral("COMPRIMENTOFILTRO"), 6}})});
    // The query groups attendances by a year/month text. LPAD pads the month to two digits, so
    // month 3 becomes "03" and ".../03" sorts before ".../11" under ORDER BY 1. Without the
    // padding, ".../3" would sort after ".../11".
    p.pageValues = {{QStringLiteral("TIPOGRAFICO"), QStringLiteral("Barras")},
                    {QStringLiteral("STRINGSQL"),
                     QStringLiteral("SELECT EXTRACT(YEAR FROM A.DATA) || '/' || LPAD(EXTRACT(MONTH FROM A.DATA), 2, '0') "
                                    "AS MES, COUNT(*) AS QUANTIDADE FROM ATENDIMENTOS A GROUP BY 1 ORDER BY 1")}};
    // The label and the value of the graph are the query's aliases MES and QUANTIDADE, not columns
    // of the table.
    p.blockValues = {{QStringLiteral("GRAPH_LABEL"), QStringLiteral("MES")},
                     {QStringLiteral("GRAPH_VALOR"), QStringLiteral("QUANTIDADE")}};
    // MES and QUANTIDADE exist only as aliases in STRINGSQL, so they are added as fields with
    // their own title and type. The count is summed with 0 decimals.
    p.addedFields = {set("MES", {{QStringLiteral("TITULO"), QStringLiteral("Mês")}, {QStringLiteral("TIPO"), QStringLiteral("TEXTO")}}),
                     set("QUANTIDADE", {{QStringLiteral("TITULO"), QStringLiteral("Atendimentos")},
                                        {QStringLiteral("TIPO"), QStringLiteral("INTEIRO")},
                                        {QStringLiteral("FUNCAO"), QStringLiteral("SOMA")},
                                        {QStringLiteral("QUANTDECIMAL"), 0}})};
    return p;
}

// Each attendance of the period as a read-only form with its procedures.
DemoPage attendanceMasterDetail()
{
    DemoPage p = printable("ATENDIMENTOS", "md_atendimentos", QStringLiteral("Atendimentos e Procedimentos"),
                           QStringLiteral("Relatório MD"), "bi-journal-medical",
                           {listed("ID"),
                            set("DATA", {{QStringLiteral("MARCADO"), yes}, {QStringLiteral("PESQUISA"), QStringLiteral("D")},
                                         {QStringLiteral("COMPRIMENTOFILTRO"), 6}}),
                            listed("HORA"), lookup("PACIENTE", "PACIENTE"), lookup("PROFISSIONAL", "PROFISSIONAL"),
                            listed("SITUACAO", 2), listed("QUEIXAPRINCIPAL", 2), listed("TOTAL", 2)});
    // The detail block lists the attendance's ATENDIMENTO_ITENS rows, ordered by SEQUENCIA.
    DemoBlock items;
    items.table = QStringLiteral("ATENDIMENTO_ITENS");
    items.description = QStringLiteral("Procedimentos do Atendimento");
    items.query = QStringLiteral("SELECT * FROM ATENDIMENTO_ITENS A ORDER BY A.SEQUENCIA");
    items.linkKey = QStringLiteral("ID");
    // The block starts with its own "*" shape too. ATENDIMENTO gets LIGACAO "ID" to tie each item
    // to the master's ID, matching linkKey, and VALORTOTAL is summed with 2 decimals.
    items.fields = {offEverything(),
                    set("ATENDIMENTO", {{QStringLiteral("LIGACAO"), QStringLiteral("ID")}}),
                    listed("SEQUENCIA"),
                    lookup("PROCEDIMENTO", "PROCEDIMENTOS"),
                    listed("QUANTIDADE"),
                    listed("VALORUNITARIO"),
                    set("VALORTOTAL", {{QStringLiteral("MARCADO"), yes}, {QStringLiteral("FUNCAO"), QStringLiteral("SOMA")},
                                       {QStringLiteral("QUANTDECIMAL"), 2}})};
    p.detail = items;
    return p;
}

DemoPage patientSheet()
{
    return printable("PACIENTE", "ficha_paciente", QStringLiteral("Ficha do Paciente"),
                     QStringLiteral("Ficha (Banco de Dados)"), "bi-person-vcard",
                     {listed("ID"), listed("NOME"), listed("CPF", 2), listed("SEXO", 2), listed("DATANASCIMENTO", 2),
                      listed("NOME_MAE", 3), listed("TELEFONE", 4), listed("CELULAR", 4), listed("EMAIL", 4),
                      listed("ENDERECO", 5), listed("NUMERO", 5), listed("BAIRRO", 5), listed("CEP", 5)});
}

// The wristband: name on line 1, birth date and mother's name on line 2.
DemoPage patientWristband()
{
    DemoPage p = printable("PACIENTE", "pulseira_paciente", QStringLiteral("Pulseira do Paciente"),
                           QStringLiteral("Etiqueta"), "bi-upc",
                           {listed("NOME", 1), listed("DATANASCIMENTO", 2), listed("NOME_MAE", 2), listed("CPF", 4)});
    // For this label the block's query is given outright, selecting every column of PACIENTE.
    p.blockValues = {{QStringLiteral("STRINGSQL"), QStringLiteral("SELECT A.* FROM PACIENTE A")}};
    return p;
}

} // namespace

// Each call builds fresh pages, in this order: report, chart, master-detail, sheet, wristband.
QList<DemoPage> reportPages()
{
    return {attendanceReport(), attendanceChart(), attendanceMasterDetail(), patientSheet(), patientWristband()};
}

// The file is stripped by RemoveAcentos and lowercased. An Etiqueta gives
// "/etiqueta/pulseira_paciente.php". The filtered kinds get "filtro_" under the page folder and
// the lowercased table, so the report gives
// "/<pageFolder()>/atendimentos/filtro_rel_atendimentos.php". Any other kind, such as the patient
// sheet, gets no prefix: "/<pageFolder()>/paciente/ficha_paciente.php".
QString menuLink(const DemoPage &page)
{
    const QString file = RemoveAcentos(page.file).toLower();
    if (page.kind == QStringLiteral("Etiqueta"))
        return QStringLiteral("/etiqueta/%1.php").arg(file);
    const bool filtered = page.kind == QStringLiteral("Relatório") || page.kind == QStringLiteral("Grafico") ||
                          page.kind == QStringLiteral("Relatório MD");
    return QStringLiteral("/%1/%2/%3%4.php")
        .arg(pageFolder(), page.table.toLower(), filtered ? QStringLiteral("filtro_") : QString(), file);
}

} // namespace DemoCatalogue
