/*
 * Adds two more pages to a project through the data module's row sets: a dashboard of four chart
 * blocks and a patient intake sheet with one block of sixteen cells plus its key. Each page goes
 * in the same order. First comes a Paginas row, whose new INDICE keys the Tabelas rows, whose
 * INDICE in turn keys the Campos rows. A Menu row pointing at the page comes last. addBlock and
 * addField reopen their row sets only when the page or block they are filtered on changes, so
 * calls for the same page or block reuse the open set. Menu is written as found, so it must
 * already be open on the system.
 */
#include "shell/cli/DemoPanelPages.h"

#include "shell/cli/RowWrite.h"

#include "repository/RowSet.h"
#include "repository/TDados.h"

namespace {

// Values written to the repository's S/N flag columns.
const QString yes = QStringLiteral("S");
const QString no = QStringLiteral("N");

// Position of the demo's panel items in the "Utilitários" group (HORIZONTAL 4),
// after the items other pages may take.
constexpr int utilitarios = 4;
// The dashboard's menu item takes this position and the sheet's item takes the next one, 61.
constexpr int firstPosition = 60;

struct PanelBlock
{
    const char *name;
    const char *description;
    const char *chart; // TIPOGRAFICO
    // Each query filters on the period given by the :DATA_INICIO and :DATA_FIM parameters.
    const char *query;
    const char *labelField;
    const char *labelTitle;
    const char *valueTitle;
};

// Array order gives the blocks' ORDEM, 1 to 4.
const PanelBlock panelBlocks[] = {
    {"PROFISSIONAIS", "Atendimentos por Profissional", "Barras",
     "SELECT P.NOME, COUNT(*) AS TOTAL\nFROM ATENDIMENTOS R\nJOIN PROFISSIONAL P ON P.ID = R.PROFISSIONAL\n"
     "WHERE R.DATA BETWEEN :DATA_INICIO AND :DATA_FIM\nGROUP BY P.NOME\nORDER BY 2 DESC, 1",
     "NOME", "Profissional", "Atendimentos"},
    {"PROCEDIMENTOS", "Atendimentos por Procedimento", "Barras Color",
     "SELECT FIRST 10 PR.NOME, SUM(I.QUANTIDADE) AS TOTAL\nFROM ATENDIMENTO_ITENS I\n"
     "JOIN ATENDIMENTOS R ON R.ID = I.ATENDIMENTO\nJOIN PROCEDIMENTOS PR ON PR.ID = I.PROCEDIMENTO\n"
     "WHERE R.DATA BETWEEN :DATA_INICIO AND :DATA_FIM\nGROUP BY PR.NOME\nORDER BY 2 DESC, 1",
     "NOME", "Procedimento", "Quantidade"},
    {"CONTAS", "Contas a Receber por Situação", "doughnut",
     "SELECT TRIM(CASE WHEN C.PAGO = 'S' THEN 'Pagas' WHEN C.VENCIMENTO < CURRENT_DATE THEN 'Vencidas' "
     "ELSE 'A vencer' END) AS SITUACAO, SUM(C.VALOR) AS TOTAL\nFROM CONTAS_RECEBER C\n"
     "WHERE C.VENCIMENTO BETWEEN :DATA_INICIO AND :DATA_FIM\nGROUP BY 1\nORDER BY 1",
     "SITUACAO", "Situação", "Valor (R$)"},
    {"CIDADES", "Atendimentos por Cidade", "Lista",
     "SELECT FIRST 15 PA.CIDADE, COUNT(*) AS TOTAL\nFROM ATENDIMENTOS R\nJOIN PACIENTE PA ON PA.ID = R.PACIENTE\n"
     "WHERE R.DATA BETWEEN :DATA_INICIO AND :DATA_FIM\nGROUP BY PA.CIDADE\nORDER BY 2 DESC, 1",
     "CIDADE", "Cidade", "Atendimentos"},
};

// A cell of the intake form: tab and group (two-character ordering prefix),
// line, title ("nn" item number first), kind, default text, span.
struct SheetField
{
    // A PACIENTE column read by the sheet's query, except for the VIRTUAL kind, which has no
    // column.
    const char *campo;
    const char *tab;
    const char *group;
    // Line within the group. The spans on each line add up to 12, e.g. NOME 8 + DATANASCIMENTO 2 +
    // SEXO 2.
    int line;
    const char *title;
    const char *kind;
    const char *defaultText;
    // Written to COMPRIMENTO.
    int span;
};

// Array order gives each cell's NUMERO, 1 to 16, after the key field's 0.
const SheetField sheetFields[] = {
    {"NOME", "01Identificação", "01Paciente", 1, "01Nome do paciente", "TEXTO", "", 8},
    {"DATANASCIMENTO", "01Identificação", "01Paciente", 1, "02Data de nascimento", "DATA", "", 2},
    {"SEXO", "01Identificação", "01Paciente", 1, "03Sexo", "COMBO", "M - Masculino  F - Feminino", 2},
    {"CPF", "01Identificação", "01Paciente", 2, "04CPF", "CPF", "", 4},
    {"NOME_MAE", "01Identificação", "01Paciente", 2, "05Nome da mãe", "TEXTO", "", 8},
    {"CELULAR", "01Identificação", "02Contato", 1, "06Celular", "TELEFONE", "", 4},
    {"TELEFONE", "01Identificação", "02Contato", 1, "07Telefone", "TELEFONE", "", 4},
    {"EMAIL", "01Identificação", "02Contato", 1, "08E-mail", "EMAIL", "", 4},
    {"CEP", "02Residência", "03Endereço", 1, "09CEP", "CEP", "", 3},
    {"ENDERECO", "02Residência", "03Endereço", 1, "10Logradouro", "TEXTO", "", 7},
    {"NUMERO", "02Residência", "03Endereço", 1, "11Número", "TEXTO", "", 2},
    {"BAIRRO", "02Residência", "03Endereço", 2, "12Bairro", "TEXTO", "", 5},
    {"CIDADE", "02Residência", "03Endereço", 2, "13Município", "TEXTO", "", 7},
    {"CONVENIO", "03Admissão", "04Convênio", 1, "14Convênio", "LISTA", "", 6},
    {"NUMEROCARTEIRINHA", "03Admissão", "04Convênio", 1, "15Carteirinha", "TEXTO", "", 6},
    {"ASSINATURA", "03Admissão", "05Declaração", 1, "Assinatura do paciente ou responsável", "VIRTUAL", "", 12},
};

} // namespace

DemoPanelPages::DemoPanelPages(TDados &dados) : m_dados(dados) {}

QString DemoPanelPages::dashboardAddress()
{
    // Fixed path in the generated site, used as the dashboard's menu link.
    return QStringLiteral("/extensao/painel_atendimentos_dashboard.php");
}

QString DemoPanelPages::sheetAddress()
{
    // Fixed path in the generated site; the sheet's menu link adds ?atitude=1 to it.
    return QStringLiteral("/cadastros/paciente/ficha_admissao.php");
}

// Adds the dashboard before the sheet and answers the constant pageCount rather than counting
// inserts, so that constant must match the pages added here.
int DemoPanelPages::add(int project, int system, const QString &pageFolder)
{
    addDashboard(project, system, pageFolder);
    addSheet(project, system, pageFolder);
    return pageCount;
}

// Builds the row from the listing defaults followed by the caller's pairs and inserts it into
// Paginas. It then answers the new row's INDICE, read from the row set's current row after the
// insert.
int DemoPanelPages::addPage(const Values &values, const QString &what)
{
    RowSet &paginas = m_dados.Paginas();
    Values all{{QStringLiteral("PAGINACAO"), 20},      {QStringLiteral("COLUNAS"), 1},
               {QStringLiteral("ZEBRA"), no},          {QStringLiteral("LINHASUPERIOR"), no},
               {QStringLiteral("ONLINE"), no},         {QStringLiteral("SEGURANCA"), yes},
               {QStringLiteral("TRAVADO"), no}};
    all << values;
    RowWrite::insert(paginas, all, what);
    return paginas.value(QStringLiteral("INDICE")).toInt();
}

// Reopens Tabelas with the project and page parameters only when its PAGINA parameter differs from
// page, so the dashboard's four blocks share one open. Answers the inserted block's INDICE.
int DemoPanelPages::addBlock(int project, int page, const Values &values, const QString &what)
{
    RowSet &tabelas = m_dados.Tabelas();
    if (tabelas.parameter(QStringLiteral("PAGINA")).toInt() != page) {
        tabelas.close();
        tabelas.setParameter(QStringLiteral("PROJETO"), project);
        tabelas.setParameter(QStringLiteral("PAGINA"), page);
        tabelas.open();
    }
    // PROJETO and PAGINA are written on the row as well as used to filter the set.
    Values all{{QStringLiteral("PROJETO"), project}, {QStringLiteral("PAGINA"), page}};
    all << values;
    RowWrite::insert(tabelas, all, what);
    return tabelas.value(QStringLiteral("INDICE")).toInt();
}

// Appends a field row to Campos for block, reopening the set when it is closed or filtered on
// another block. The defaults mark the field as shown and optional, with TAMANHO 100. The caller's
// pairs come after them in the list given to RowWrite::set, as the sheet's key does with MARCADO
// "N".
void DemoPanelPages::addField(int project, int page, int block, int number, const Values &values,
                              const QString &what)
{
    RowSet &campos = m_dados.Campos();
    if (campos.parameter(QStringLiteral("TABELA")).toInt() != block || !campos.isOpen()) {
        campos.close();
        campos.setParameter(QStringLiteral("TABELA"), block);
        campos.open();
    }
    RowWrite::append(campos, what);
    // The form flags first: the required flag is checked against them.
    RowWrite::set(campos, {{QStringLiteral("MARCADO1"), yes}, {QStringLiteral("INCLUIR"), yes}}, what);
    Values all{{QStringLiteral("PROJETO"), project}, {QStringLiteral("PAGINA"), page},
               {QStringLiteral("TABELA"), block},    {QStringLiteral("NUMERO"), number},
               {QStringLiteral("OBRIGATORIO"), no},  {QStringLiteral("TAMANHO"), 100},
               {QStringLiteral("MARCADO"), yes}};
    all << values;
    RowWrite::set(campos, all, what);
    RowWrite::post(campos, what);
}

// Inserts the DashBoard page on ATENDIMENTOS, one block for each panelBlocks entry with its label
// and TOTAL fields, and the page's menu item at position 60.
void DemoPanelPages::addDashboard(int project, int system, const QString &pageFolder)
{
    const QString title = QStringLiteral("Painel de Atendimentos");
    const QString what = QStringLiteral("A página \"%1\" da demonstração").arg(title);
    const int page = addPage({{QStringLiteral("PROJETO"), project},
                              {QStringLiteral("SISTEMA"), system},
                              {QStringLiteral("TITULO"), title},
                              {QStringLiteral("CONTROLEACESSO"), QStringLiteral("Atendimentos")},
                              {QStringLiteral("NOMEARQUIVO"), QStringLiteral("painel_atendimentos")},
                              {QStringLiteral("TIPO"), QStringLiteral("DashBoard")},
                              {QStringLiteral("TABELAPADRAO"), QStringLiteral("ATENDIMENTOS")},
                              {QStringLiteral("CAMINHO"), pageFolder},
                              {QStringLiteral("SEMMENU"), no}},
                             what);
    // Incremented before use, so ORDEM runs 1 to 4 in array order.
    int order = 0;
    for (const PanelBlock &source : panelBlocks) {
        const QString blockWhat = QStringLiteral("O bloco %1 da demonstração").arg(QString::fromUtf8(source.name));
        const int block = addBlock(project, page,
                                   {{QStringLiteral("NOME"), QString::fromUtf8(source.name)},
                                    {QStringLiteral("DESCRICAO"), QString::fromUtf8(source.description)},
                                    {QStringLiteral("TIPO"), QStringLiteral("M")},
                                    {QStringLiteral("ORDEM"), ++order},
                                    {QStringLiteral("ATIVO"), yes},
                                    {QStringLiteral("TIPOGRAFICO"), QString::fromUtf8(source.chart)},
                                    {QStringLiteral("STRINGSQL"), QString::fromUtf8(source.query)}},
                                   blockWhat);
        addField(project, page, block, 1,
                 {{QStringLiteral("CAMPO"), QString::fromUtf8(source.labelField)},
                  {QStringLiteral("TITULO"), QString::fromUtf8(source.labelTitle)},
                  {QStringLiteral("TIPO"), QStringLiteral("TEXTO")},
                  {QStringLiteral("LINHA"), 1}},
                 blockWhat);
        addField(project, page, block, 2,
                 {{QStringLiteral("CAMPO"), QStringLiteral("TOTAL")},
                  {QStringLiteral("TITULO"), QString::fromUtf8(source.valueTitle)},
                  {QStringLiteral("TIPO"), QStringLiteral("INTEIRO")},
                  {QStringLiteral("LINHA"), 2}},
                 blockWhat);
    }
    // The menu item links the fixed dashboard address and the page key just inserted.
    addMenuItem(project, system, title, firstPosition, dashboardAddress(), page,
                QStringLiteral("bi-speedometer2"));
}

// Inserts the Ficha Forms page on PACIENTE with SEMMENU "S", so it is reached through the item
// added below. Its block's query reads one patient by the :ATITUDE parameter.
void DemoPanelPages::addSheet(int project, int system, const QString &pageFolder)
{
    const QString title = QStringLiteral("Ficha de Admissão do Paciente");
    const QString what = QStringLiteral("A página \"%1\" da demonstração").arg(title);
    const int page = addPage({{QStringLiteral("PROJETO"), project},
                              {QStringLiteral("SISTEMA"), system},
                              {QStringLiteral("TITULO"), title},
                              {QStringLiteral("CONTROLEACESSO"), QStringLiteral("Cadastro de Pacientes")},
                              {QStringLiteral("NOMEARQUIVO"), QStringLiteral("ficha_admissao")},
                              {QStringLiteral("TIPO"), QStringLiteral("Ficha Forms")},
                              {QStringLiteral("TABELAPADRAO"), QStringLiteral("PACIENTE")},
                              {QStringLiteral("CAMINHO"), pageFolder},
                              {QStringLiteral("SEMMENU"), yes}},
                             what);
    // ID first, then every non-VIRTUAL sheet field in array order. That makes 15 cells plus ID, so
    // ASSINATURA has no column in the SELECT.
    QStringList columns{QStringLiteral("ID")};
    for (const SheetField &field : sheetFields)
        if (QLatin1String(field.kind) != QLatin1String("VIRTUAL"))
            columns << QString::fromLatin1(field.campo);
    // A single master block with ORDEM 1, whose query comes out as "SELECT ID, NOME,
    // DATANASCIMENTO, ... FROM PACIENTE WHERE ID = :ATITUDE".
    const int block = addBlock(project, page,
                               {{QStringLiteral("NOME"), QStringLiteral("PACIENTE")},
                                {QStringLiteral("DESCRICAO"), QStringLiteral("Paciente")},
                                {QStringLiteral("TIPO"), QStringLiteral("M")},
                                {QStringLiteral("ORDEM"), 1},
                                {QStringLiteral("ATIVO"), yes},
                                {QStringLiteral("STRINGSQL"),
                                 QStringLiteral("SELECT %1\nFROM PACIENTE\nWHERE ID = :ATITUDE")
                                     .arg(columns.join(QStringLiteral(", ")))}},
                               what);
    // The key is read for the sheet's number; it is no cell of its own.
    addField(project, page, block, 0,
             {{QStringLiteral("CAMPO"), QStringLiteral("ID")},
              {QStringLiteral("TITULO"), QStringLiteral("Número")},
              {QStringLiteral("TIPO"), QStringLiteral("INTEIRO")},
              {QStringLiteral("CHAVEPRIMARIA"), yes},
              {QStringLiteral("MARCADO"), no},
              {QStringLiteral("LINHA"), 1}},
             what);
    // Pre-incremented, so the cells get NUMERO 1 to 16 after the key's 0.
    int number = 0;
    for (const SheetField &field : sheetFields) {
        Values values{{QStringLiteral("CAMPO"), QString::fromLatin1(field.campo)},
                      {QStringLiteral("TABULACAO"), QString::fromUtf8(field.tab)},
                      {QStringLiteral("GRUPO"), QString::fromUtf8(field.group)},
                      {QStringLiteral("LINHA"), field.line},
                      {QStringLiteral("TITULO"), QString::fromUtf8(field.title)},
                      {QStringLiteral("TIPO"), QString::fromLatin1(field.kind)},
                      {QStringLiteral("VALORPADRAO"), QString::fromUtf8(field.defaultText)},
                      {QStringLiteral("COMPRIMENTO"), field.span}};
        // The LISTA cell (CONVENIO) takes its options from CONVENIOS, with ID as the key and NOME
        // shown.
        if (QLatin1String(field.kind) == QLatin1String("LISTA"))
            values << qMakePair(QStringLiteral("TABELAORIGEM"), QVariant(QStringLiteral("CONVENIOS")))
                   << qMakePair(QStringLiteral("CAMPOCHAVE"), QVariant(QStringLiteral("ID")))
                   << qMakePair(QStringLiteral("MOSTRARCAMPO"), QVariant(QStringLiteral("NOME")));
        addField(project, page, block, ++number, values, what);
    }
    // Position 61, right after the dashboard. The link carries atitude=1 in its query string.
    addMenuItem(project, system, title, firstPosition + 1, sheetAddress() + QStringLiteral("?atitude=1"), page,
                QStringLiteral("bi-file-earmark-medical"));
}

// Inserts one plain item, with no sub-menu, into the Utilitários group (HORIZONTAL 4), using the
// Menu row set as it is already open. The caption is also written as the description.
void DemoPanelPages::addMenuItem(int project, int system, const QString &caption, int position,
                                 const QString &link, int page, const QString &icon)
{
    RowWrite::insert(m_dados.Menu(),
                     {{QStringLiteral("PROJETO"), project},
                      {QStringLiteral("SISTEMA"), system},
                      {QStringLiteral("ITEM"), caption},
                      {QStringLiteral("DESCRICAO"), caption},
                      {QStringLiteral("HORIZONTAL"), utilitarios},
                      {QStringLiteral("VERTICAL"), position},
                      {QStringLiteral("SUBMENU"), no},
                      {QStringLiteral("ITEMSUBMENU"), 0},
                      {QStringLiteral("ATIVO"), yes},
                      {QStringLiteral("HTTP"), link},
                      {QStringLiteral("PAGINA"), page},
                      {QStringLiteral("ICONE"), icon}},
                     QStringLiteral("O item de menu \"%1\" da demonstração").arg(caption));
}
