// The pieces of the record form built from rows held in memory: field
// descriptors, the pre-scan, the detail queries and the page buttons.

#include "support/QtPrinting.h"

#include "generation/DetailListPHP.h"
#include "generation/DetailQuery.h"
#include "generation/FieldDescriptorPHP.h"
#include "generation/FormScan.h"
#include "generation/PageButtonsPHP.h"
#include "generation/PageSnapshot.h"

#include "RepositoryRows.h"

#include <gtest/gtest.h>

namespace {

// A form field with the columns every descriptor reads.
RepositoryRow field(const QString &campo, const QString &tipo, const QVariantMap &more = {})
{
    // TITULO equals CAMPO, so CAPTION repeats the field name. COMPRIMENTO 4 appears as COLUNA 4.
    // MARCADO and MARCADO1 are both "S", so the field is on both the list and the form unless
    // `more` overrides them.
    QVariantMap values{{QStringLiteral("CAMPO"), campo},
                       {QStringLiteral("TIPO"), tipo},
                       {QStringLiteral("TITULO"), campo},
                       {QStringLiteral("TABULACAO"), QString()},
                       {QStringLiteral("GRUPO"), QString()},
                       {QStringLiteral("LINHA"), 1},
                       {QStringLiteral("COMPRIMENTO"), 4},
                       {QStringLiteral("TAMANHO"), 20},
                       {QStringLiteral("OBRIGATORIO"), QStringLiteral("N")},
                       {QStringLiteral("LEITURASOMENTE"), QStringLiteral("N")},
                       {QStringLiteral("PESQUISA"), QStringLiteral("T")},
                       {QStringLiteral("SEXO"), QStringLiteral("A")},
                       {QStringLiteral("MARCADO"), QStringLiteral("S")},
                       {QStringLiteral("MARCADO1"), QStringLiteral("S")}};
    for (auto it = more.begin(); it != more.end(); ++it)
        values.insert(it.key(), it.value());
    return row(values);
}

// The block row has NOME, TIPO and ATIVO "S". Passing ATIVO "N" in `more` makes the block
// inactive, which FormScan then skips.
PageBlock block(const QString &nome, const QString &tipo, const QList<RepositoryRow> &fields,
                const QVariantMap &more = {})
{
    QVariantMap values{{QStringLiteral("NOME"), nome},
                       {QStringLiteral("TIPO"), tipo},
                       {QStringLiteral("ATIVO"), QStringLiteral("S")}};
    for (auto it = more.begin(); it != more.end(); ++it)
        values.insert(it.key(), it.value());
    return PageBlock{row(values), fields};
}

// Returns the FormRefusal message if the build throws one, and an empty string if it returns
// normally. Any other exception passes through to the test.
QString refusalOf(const std::function<void()> &build)
{
    try {
        build();
    } catch (const FormRefusal &refusal) {
        return refusal.message();
    }
    return QString();
}

// This is the prefix every descriptor shares when TABULACAO and GRUPO are empty and LINHA and
// COMPRIMENTO keep their defaults.
const QString common = QStringLiteral("['TAB'=>'', 'GRUPO'=>'', 'LINHA'=>1, 'COLUNA'=>4, ");

struct DescriptorCase
{
    const char *name;
    RepositoryRow campo;
    QString expected;
};

TEST(FieldDescriptorPHP, KeysInOrderWithTheValuesOfEachKind)
{
    // FOTO descriptors take the block's NOME as TABELAORIGEM, so the picture cases show
    // 'PACIENTE'.
    const PageBlock paciente = block(QStringLiteral("PACIENTE"), QStringLiteral("M"), {});
    // The expected values trace each rule. EVENTO joins ONBLUR then ONCLICK, each with a leading
    // space. DISPLAYFORMAT, when present, takes PROPRIEDADE instead of COLOR. MASCARAS becomes
    // PESQUISA with its quotes escaped. LISTAPROC's default is $xConvenio, left unquoted. A FOTO
    // with no CAMPOCHAVE gets 'BMP' and the quoted text 'null'. VALORPOPUP " A\r\nB\r\n" is
    // trimmed and its blank line dropped, giving [A,B]. EMAIL ignores TABELAORIGEM but keeps SEXO
    // 'F'.
    const DescriptorCase cases[] = {
        {"plain text",
         field(QStringLiteral("NOME"), QStringLiteral("TEXTO"),
               {{QStringLiteral("TABULACAO"), QStringLiteral("Dados")},
                {QStringLiteral("GRUPO"), QStringLiteral("Pessoais")},
                {QStringLiteral("ONBLUR"), QStringLiteral("\"maiusculas(this)\"")},
                {QStringLiteral("ONCLICK"), QStringLiteral("\"marca()\"")},
                {QStringLiteral("VALORPADRAO"), QStringLiteral("Sem nome")},
                {QStringLiteral("COLOR"), QStringLiteral("color: red;")}}),
         QStringLiteral(
             "['TAB'=>'Dados', 'GRUPO'=>'Pessoais', 'LINHA'=>1, 'COLUNA'=>4, 'CAMPO'=>'NOME', "
             "'TIPO'=>'TEXTO', 'CAPTION'=>'NOME', 'TAMANHO'=>20, 'OBRIGATORIO'=>'N', 'TABELAORIGEM'=>null, "
             "'CHAVE'=>null, 'LISTAR'=>null, 'LEITURA'=>'N', 'PESQUISA'=>'T', "
             "'EVENTO'=>' onblur=\"maiusculas(this)\" onclick=\"marca()\"', 'VALORPADRAO'=>'Sem nome', "
             "'PROPRIEDADE'=>'color: red;', 'SEXO'=>'A'],")},
        {"lookup list: limiter and display format",
         field(QStringLiteral("CONVENIO"), QStringLiteral("LISTA"),
               {{QStringLiteral("TABELAORIGEM"), QStringLiteral("CONVENIOS")},
                {QStringLiteral("CAMPOCHAVE"), QStringLiteral("ID")},
                {QStringLiteral("MOSTRARCAMPO"), QStringLiteral("NOME")},
                {QStringLiteral("MASCARAS"), QStringLiteral("ATIVO='S'")},
                {QStringLiteral("DISPLAYFORMAT"), QStringLiteral("width: 50%")}}),
         common + QStringLiteral(
                      "'CAMPO'=>'CONVENIO', 'TIPO'=>'LISTA', 'CAPTION'=>'CONVENIO', 'TAMANHO'=>20, "
                      "'OBRIGATORIO'=>'N', 'TABELAORIGEM'=>'CONVENIOS', 'CHAVE'=>'ID', 'LISTAR'=>'NOME', "
                      "'LEITURA'=>'N', 'PESQUISA'=>'ATIVO=\\'S\\'', 'EVENTO'=>'', 'VALORPADRAO'=>'', "
                      "'PROPRIEDADE'=>'width: 50%', 'SEXO'=>'A'],")},
        {"select picker without display format keeps its style",
         field(QStringLiteral("PROFISSIONAL"), QStringLiteral("SELECTPICKER"),
               {{QStringLiteral("TABELAORIGEM"), QStringLiteral("PROFISSIONAL")},
                {QStringLiteral("CAMPOCHAVE"), QStringLiteral("ID")},
                {QStringLiteral("MOSTRARCAMPO"), QStringLiteral("NOME")},
                {QStringLiteral("COLOR"), QStringLiteral("width: 100%")}}),
         common + QStringLiteral(
                      "'CAMPO'=>'PROFISSIONAL', 'TIPO'=>'SELECTPICKER', 'CAPTION'=>'PROFISSIONAL', "
                      "'TAMANHO'=>20, 'OBRIGATORIO'=>'N', 'TABELAORIGEM'=>'PROFISSIONAL', 'CHAVE'=>'ID', "
                      "'LISTAR'=>'NOME', 'LEITURA'=>'N', 'PESQUISA'=>'', 'EVENTO'=>'', 'VALORPADRAO'=>'', "
                      "'PROPRIEDADE'=>'width: 100%', 'SEXO'=>'A'],")},
        {"procedure list takes the agreement as its argument",
         field(QStringLiteral("PROCEDIMENTO"), QStringLiteral("LISTAPROC"),
               {{QStringLiteral("TABELAORIGEM"), QStringLiteral("SP_PROCEDIMENTOS")},
                {QStringLiteral("CAMPOCHAVE"), QStringLiteral("ID")},
                {QStringLiteral("MOSTRARCAMPO"), QStringLiteral("NOME")}}),
         common +
             QStringLiteral("'CAMPO'=>'PROCEDIMENTO', 'TIPO'=>'LISTAPROC', 'CAPTION'=>'PROCEDIMENTO', "
                            "'TAMANHO'=>20, 'OBRIGATORIO'=>'N', 'TABELAORIGEM'=>'SP_PROCEDIMENTOS', "
                            "'CHAVE'=>'ID', 'LISTAR'=>'NOME', 'LEITURA'=>'N', 'PESQUISA'=>'T', 'EVENTO'=>'', "
                            "'VALORPADRAO'=>$xConvenio, 'PROPRIEDADE'=>'', 'SEXO'=>'A'],")},
        {"picture without type or shown column", field(QStringLiteral("FOTO"), QStringLiteral("FOTO")),
         common + QStringLiteral(
                      "'CAMPO'=>'FOTO', 'TIPO'=>'FOTO', 'CAPTION'=>'FOTO', 'TAMANHO'=>20, "
                      "'OBRIGATORIO'=>'N', 'TABELAORIGEM'=>'PACIENTE', 'CHAVE'=>'BMP', 'LISTAR'=>'null', "
                      "'LEITURA'=>'N', 'PESQUISA'=>'T', 'EVENTO'=>'', 'VALORPADRAO'=>'', 'PROPRIEDADE'=>'', "
                      "'SEXO'=>'A'],")},
        {"picture with its type",
         field(QStringLiteral("FOTO"), QStringLiteral("FOTO"),
               {{QStringLiteral("CAMPOCHAVE"), QStringLiteral("PNG")},
                {QStringLiteral("MOSTRARCAMPO"), QStringLiteral("ID")}}),
         common + QStringLiteral(
                      "'CAMPO'=>'FOTO', 'TIPO'=>'FOTO', 'CAPTION'=>'FOTO', 'TAMANHO'=>20, "
                      "'OBRIGATORIO'=>'N', 'TABELAORIGEM'=>'PACIENTE', 'CHAVE'=>'PNG', 'LISTAR'=>'ID', "
                      "'LEITURA'=>'N', 'PESQUISA'=>'T', 'EVENTO'=>'', 'VALORPADRAO'=>'', 'PROPRIEDADE'=>'', "
                      "'SEXO'=>'A'],")},
        {"fixed choices become a bracketed list",
         field(QStringLiteral("SITUACAO"), QStringLiteral("COMBO"),
               {{QStringLiteral("VALORPOPUP"), QStringLiteral(" A\r\nB\r\n")}}),
         common + QStringLiteral(
                      "'CAMPO'=>'SITUACAO', 'TIPO'=>'COMBO', 'CAPTION'=>'SITUACAO', 'TAMANHO'=>20, "
                      "'OBRIGATORIO'=>'N', 'TABELAORIGEM'=>'[A,B]', 'CHAVE'=>null, 'LISTAR'=>null, "
                      "'LEITURA'=>'N', 'PESQUISA'=>'T', 'EVENTO'=>'', 'VALORPADRAO'=>'', 'PROPRIEDADE'=>'', "
                      "'SEXO'=>'A'],")},
        {"a quote in a choice stays inside the literal",
         field(QStringLiteral("SITUACAO"), QStringLiteral("COMBO"),
               {{QStringLiteral("VALORPOPUP"), QStringLiteral("D'Água\nB")}}),
         common + QStringLiteral(
                      "'CAMPO'=>'SITUACAO', 'TIPO'=>'COMBO', 'CAPTION'=>'SITUACAO', 'TAMANHO'=>20, "
                      "'OBRIGATORIO'=>'N', 'TABELAORIGEM'=>'[D\\'Água,B]', 'CHAVE'=>null, 'LISTAR'=>null, "
                      "'LEITURA'=>'N', 'PESQUISA'=>'T', 'EVENTO'=>'', 'VALORPADRAO'=>'', 'PROPRIEDADE'=>'', "
                      "'SEXO'=>'A'],")},
        {"number without maximum", field(QStringLiteral("TOTAL"), QStringLiteral("DINHEIRO")),
         common + QStringLiteral(
                      "'CAMPO'=>'TOTAL', 'TIPO'=>'DINHEIRO', 'CAPTION'=>'TOTAL', 'TAMANHO'=>20, "
                      "'OBRIGATORIO'=>'N', 'TABELAORIGEM'=>null, 'CHAVE'=>null, 'LISTAR'=>null, "
                      "'LEITURA'=>'N', 'PESQUISA'=>'T', 'EVENTO'=>'', 'VALORPADRAO'=>'', 'PROPRIEDADE'=>'', "
                      "'SEXO'=>'A'],")},
        {"number with maximum 2",
         field(QStringLiteral("DURACAO"), QStringLiteral("RANGE"),
               {{QStringLiteral("CAMPOCHAVE"), QStringLiteral("2")}}),
         common + QStringLiteral(
                      "'CAMPO'=>'DURACAO', 'TIPO'=>'RANGE', 'CAPTION'=>'DURACAO', 'TAMANHO'=>20, "
                      "'OBRIGATORIO'=>'N', 'TABELAORIGEM'=>null, 'CHAVE'=>'2', 'LISTAR'=>null, "
                      "'LEITURA'=>'N', 'PESQUISA'=>'T', 'EVENTO'=>'', 'VALORPADRAO'=>'', 'PROPRIEDADE'=>'', "
                      "'SEXO'=>'A'],")},
        {"other kinds ignore lookup columns",
         field(QStringLiteral("EMAIL"), QStringLiteral("EMAIL"),
               {{QStringLiteral("TABELAORIGEM"), QStringLiteral("X")},
                {QStringLiteral("SEXO"), QStringLiteral("F")}}),
         common + QStringLiteral(
                      "'CAMPO'=>'EMAIL', 'TIPO'=>'EMAIL', 'CAPTION'=>'EMAIL', 'TAMANHO'=>20, "
                      "'OBRIGATORIO'=>'N', 'TABELAORIGEM'=>null, 'CHAVE'=>null, 'LISTAR'=>null, "
                      "'LEITURA'=>'N', 'PESQUISA'=>'T', 'EVENTO'=>'', 'VALORPADRAO'=>'', 'PROPRIEDADE'=>'', "
                      "'SEXO'=>'F'],")},
    };
    for (const DescriptorCase &c : cases) {
        // Names the case in any failure below it.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FieldDescriptorPHP::form(paciente, c.campo), c.expected);
    }
}

TEST(FieldDescriptorPHP, DialogDescriptorsCarryTheDetailNumberAndNoTab)
{
    const PageBlock itens = block(QStringLiteral("ATENDIMENTO_ITENS"), QStringLiteral("D"), {});
    // CAMPOCHAVE "99" on an INTEIRO field comes out as CHAVE '99'. The TABULACAO "Itens" is
    // dropped, because dialog descriptors have no TAB key.
    const RepositoryRow quantidade = field(QStringLiteral("QUANTIDADE"), QStringLiteral("INTEIRO"),
                                           {{QStringLiteral("TABULACAO"), QStringLiteral("Itens")},
                                            {QStringLiteral("CAMPOCHAVE"), QStringLiteral("99")}});
    // The detail number 2 is appended to CAMPO, giving QUANTIDADE2, while CAPTION keeps the plain
    // name.
    EXPECT_EQ(
        FieldDescriptorPHP::dialog(itens, quantidade, 2),
        QStringLiteral("['GRUPO'=>'', 'LINHA'=>1, 'COLUNA'=>4, 'CAMPO'=>'QUANTIDADE2', 'TIPO'=>'INTEIRO', "
                       "'CAPTION'=>'QUANTIDADE', 'TAMANHO'=>20, 'OBRIGATORIO'=>'N', 'TABELAORIGEM'=>null, "
                       "'CHAVE'=>'99', 'LISTAR'=>null, 'LEITURA'=>'N', 'PESQUISA'=>'T', 'EVENTO'=>'', "
                       "'VALORPADRAO'=>'', 'PROPRIEDADE'=>'', 'SEXO'=>'A'],"));
    const RepositoryRow atendimento = field(QStringLiteral("ATENDIMENTO"), QStringLiteral("LISTA"),
                                            {{QStringLiteral("LIGACAO"), QStringLiteral("ID")}});
    // A link field becomes OCULTO whatever its own kind (LISTA here). Its VALORPADRAO is the PHP
    // expression passed in, written without quotes.
    EXPECT_EQ(
        FieldDescriptorPHP::dialogLink(atendimento, 3, QStringLiteral("(int) $atitude")),
        QStringLiteral("['GRUPO'=>'', 'LINHA'=>1, 'COLUNA'=>4, 'CAMPO'=>'ATENDIMENTO3', 'TIPO'=>'OCULTO', "
                       "'CAPTION'=>'ATENDIMENTO', 'TAMANHO'=>20, 'OBRIGATORIO'=>'N', 'TABELAORIGEM'=>null, "
                       "'CHAVE'=>null, 'LISTAR'=>null, 'LEITURA'=>'N', 'PESQUISA'=>'T', 'EVENTO'=>'', "
                       "'VALORPADRAO'=>(int) $atitude, 'PROPRIEDADE'=>'', 'SEXO'=>'A'],"));
}

TEST(FieldDescriptorPHP, ArrayDropsTheLastComma)
{
    // Each entry is indented four spaces and the last one loses its trailing comma. An empty list
    // gives just the opening and closing lines.
    EXPECT_EQ(FieldDescriptorPHP::array(QStringLiteral("$campos"),
                                        {QStringLiteral("['A'=>1],"), QStringLiteral("['B'=>2],")}),
              (QStringList{QStringLiteral("$campos = ["), QStringLiteral("    ['A'=>1],"),
                           QStringLiteral("    ['B'=>2]"), QStringLiteral("];")}));
    EXPECT_EQ(FieldDescriptorPHP::array(QStringLiteral("$campos"), {}),
              (QStringList{QStringLiteral("$campos = ["), QStringLiteral("];")}));
}

TEST(FieldDescriptorPHP, LookupWithoutSourceKeyOrShownColumnIsRefused)
{
    const PageBlock paciente = block(QStringLiteral("PACIENTE"), QStringLiteral("M"), {});
    // Each case leaves out one of TABELAORIGEM, CAMPOCHAVE and MOSTRARCAMPO. A CAMPOCHAVE of a
    // single space is refused the same way as a missing one. Messages use "\r" as the line break.
    struct Case
    {
        QVariantMap columns;
        QString message;
    } cases[] = {
        {{{QStringLiteral("CAMPOCHAVE"), QStringLiteral("ID")},
          {QStringLiteral("MOSTRARCAMPO"), QStringLiteral("NOME")}},
         QStringLiteral("Tabela Origem para o campo CIDADE está vazia.\rImpossivel Prosseguir")},
        {{{QStringLiteral("TABELAORIGEM"), QStringLiteral("CIDADES")},
          {QStringLiteral("MOSTRARCAMPO"), QStringLiteral("NOME")}},
         QStringLiteral("O Campo chave para o campo CIDADE está vazio.\rImpossivel Prosseguir")},
        {{{QStringLiteral("TABELAORIGEM"), QStringLiteral("CIDADES")},
          {QStringLiteral("CAMPOCHAVE"), QStringLiteral(" ")}},
         QStringLiteral("O Campo chave para o campo CIDADE está vazio.\rImpossivel Prosseguir")},
        {{{QStringLiteral("TABELAORIGEM"), QStringLiteral("CIDADES")},
          {QStringLiteral("CAMPOCHAVE"), QStringLiteral("ID")}},
         QStringLiteral("Os valores a seres listado para o campo CIDADE está vazio.\rImpossivel Prosseguir")},
    };
    // Both LISTA and SELECTPICKER run all four cases, giving eight refusals.
    for (const char *kind : {"LISTA", "SELECTPICKER"}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(kind);
            const RepositoryRow cidade =
                field(QStringLiteral("CIDADE"), QString::fromLatin1(kind), c.columns);
            EXPECT_EQ(refusalOf([&] { FieldDescriptorPHP::form(paciente, cidade); }), c.message);
        }
    }
    // Other list kinds are drawn as they are.
    EXPECT_EQ(refusalOf([&] {
                  FieldDescriptorPHP::form(paciente, field(QStringLiteral("X"), QStringLiteral("LISTAPAC")));
              }),
              QString());
}

// Builds a snapshot holding only the given blocks; the project row keeps its defaults.
PageSnapshot pageOf(const QList<PageBlock> &blocks)
{
    PageSnapshot page;
    page.blocks = blocks;
    return page;
}

TEST(FormScan, FlagsComeFromTheFormFieldsOfActiveBlocks)
{
    const PageBlock master =
        block(QStringLiteral("PACIENTE"), QStringLiteral("M"),
              {field(QStringLiteral("ID"), QStringLiteral("INTEIRO"),
                     {{QStringLiteral("CHAVEPRIMARIA"), QStringLiteral("S")}}),
               field(QStringLiteral("SEXO"), QStringLiteral("SEXO"),
                     {{QStringLiteral("GRUPO"), QStringLiteral(" Dados ")}}),
               // Not on the form: none of its marks count.
               field(QStringLiteral("OBS"), QStringLiteral("CALENDARIO"),
                     {{QStringLiteral("MARCADO1"), QStringLiteral("N")},
                      {QStringLiteral("TABULACAO"), QStringLiteral("Aba")},
                      {QStringLiteral("PERGUNTAIA"), QStringLiteral("S")},
                      {QStringLiteral("SEXO"), QStringLiteral("F")}}),
               // Line 999 and the hash column never take part.
               field(QStringLiteral("HIST"), QStringLiteral("TEXTO"),
                     {{QStringLiteral("LINHA"), 999}, {QStringLiteral("INCLUIR"), QStringLiteral("N")}}),
               field(QStringLiteral("CAMPOHASH"), QStringLiteral("TEXTO"),
                     {{QStringLiteral("INCLUIR"), QStringLiteral("N")}})});
    // ID is the key because it is marked CHAVEPRIMARIA. GRUPO " Dados " counts as a group. OBS's
    // calendar, tab, AI question and SEX "F" are ignored because MARCADO1 is "N". HIST and
    // CAMPOHASH have INCLUIR "N" but do not set insertFilter.
    const FormScan scan = FormScan::of(pageOf({master}));
    EXPECT_EQ(scan.primaryKey, QStringLiteral("ID"));
    EXPECT_TRUE(scan.selectStyling);
    EXPECT_TRUE(scan.groups);
    EXPECT_FALSE(scan.tabs);
    EXPECT_FALSE(scan.calendar);
    EXPECT_FALSE(scan.aiQuestions);
    EXPECT_FALSE(scan.sexRule);
    EXPECT_FALSE(scan.insertFilter);

    // ATIVO "N" makes the scan skip this block, so its calendar field leaves calendar false in the
    // second scan.
    const PageBlock inactive = block(QStringLiteral("OUTRA"), QStringLiteral("D"),
                                     {field(QStringLiteral("X"), QStringLiteral("CALENDARIO"),
                                            {{QStringLiteral("SEXO"), QStringLiteral("M")}})},
                                     {{QStringLiteral("ATIVO"), QStringLiteral("N")}});
    const PageBlock detail = block(QStringLiteral("ITENS"), QStringLiteral("D"),
                                   {field(QStringLiteral("Y"), QStringLiteral("TEXTO"),
                                          {{QStringLiteral("TABULACAO"), QStringLiteral("Itens")},
                                           {QStringLiteral("PERGUNTAIA"), QStringLiteral("S")},
                                           {QStringLiteral("INCLUIR"), QStringLiteral("N")},
                                           {QStringLiteral("SEXO"), QStringLiteral("M")}})});
    // The detail's form field turns on tabs, AI questions and the insert filter. Its SEXO "M" sets
    // sexRule, which the master's "A" fields and off-form "F" field never set.
    const FormScan withDetail = FormScan::of(pageOf({master, inactive, detail}));
    EXPECT_TRUE(withDetail.tabs);
    EXPECT_TRUE(withDetail.aiQuestions);
    EXPECT_TRUE(withDetail.insertFilter);
    EXPECT_TRUE(withDetail.sexRule);
    EXPECT_FALSE(withDetail.calendar);
}

TEST(FormScan, TheKeyIsTheFieldMarkedAsKeyElseId)
{
    const RepositoryRow nome = field(QStringLiteral("NOME"), QStringLiteral("TEXTO"));
    const RepositoryRow codigo = field(QStringLiteral("CODIGO"), QStringLiteral("INTEIRO"),
                                       {{QStringLiteral("CHAVEPRIMARIA"), QStringLiteral("S")}});
    // The field marked CHAVEPRIMARIA is the key whether it comes first or second. With no marked
    // field, the key falls back to "ID".
    EXPECT_EQ(
        FormScan::of(pageOf({block(QStringLiteral("T"), QStringLiteral("M"), {codigo, nome})})).primaryKey,
        QStringLiteral("CODIGO"));
    EXPECT_EQ(
        FormScan::of(pageOf({block(QStringLiteral("T"), QStringLiteral("M"), {nome, codigo})})).primaryKey,
        QStringLiteral("CODIGO"));
    EXPECT_EQ(FormScan::of(pageOf({block(QStringLiteral("T"), QStringLiteral("M"), {nome})})).primaryKey,
              QStringLiteral("ID"));
}

TEST(FormScan, DetailLinkField)
{
    const PageBlock master = block(QStringLiteral("ATENDIMENTOS"), QStringLiteral("M"), {});
    // Builds a detail with one ATENDIMENTO field that links through LIGACAO "id" and has MARCADO1
    // "N" by default. TIPO is taken out of the column map and passed as the field's kind.
    const auto detailWith = [](const QVariantMap &link) {
        QVariantMap columns{{QStringLiteral("LIGACAO"), QStringLiteral("id")},
                            {QStringLiteral("MARCADO1"), QStringLiteral("N")}};
        for (auto it = link.begin(); it != link.end(); ++it)
            columns.insert(it.key(), it.value());
        const QString tipo = columns.take(QStringLiteral("TIPO")).toString();
        return block(QStringLiteral("ATENDIMENTO_ITENS"), QStringLiteral("D"),
                     {field(QStringLiteral("ATENDIMENTO"), tipo, columns)});
    };

    const PageBlock asList = detailWith({{QStringLiteral("TIPO"), QStringLiteral("LISTA")}});
    // A link field of kind LISTA is refused.
    EXPECT_EQ(refusalOf([&] {
                  FormScan::of(pageOf({master, asList}));
              }),
              QStringLiteral("Campo ATENDIMENTO, Tipo \"Ligação\" não pode ser tipo LISTA"));
    const PageBlock onForm = detailWith({{QStringLiteral("TIPO"), QStringLiteral("INTEIRO")},
                                         {QStringLiteral("MARCADO1"), QStringLiteral("S")}});
    // A link field with MARCADO1 "S", i.e. on the form, is refused.
    EXPECT_EQ(refusalOf([&] {
                  FormScan::of(pageOf({master, onForm}));
              }),
              QStringLiteral("Campo ATENDIMENTO, propriedade Manipulação não pode ser \"S\""));

    const QList<PageBlock> blocks{master, detailWith({{QStringLiteral("TIPO"), QStringLiteral("OCULTO")}})};
    const PageSnapshot page = pageOf(blocks);
    const FormScan scan = FormScan::of(page);
    // linkOf is asked with the address of a block in the same snapshot that was scanned. It
    // reports the field, LIGACAO upper-cased to "ID", and hidden for kind OCULTO. The master has
    // no link and gives nullptr.
    const FormScan::Link *link = scan.linkOf(&page.blocks[1]);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->campo, QStringLiteral("ATENDIMENTO"));
    EXPECT_EQ(link->ligacao, QStringLiteral("ID"));
    EXPECT_TRUE(link->hidden);
    EXPECT_EQ(scan.linkOf(&page.blocks[0]), nullptr);
}

TEST(DetailQuery, ListColumnsJoinsAndAlignedArrays)
{
    const PageBlock itens =
        block(QStringLiteral("ATENDIMENTO_ITENS"), QStringLiteral("D"),
              {field(QStringLiteral("ID"), QStringLiteral("INTEIRO"),
                     {{QStringLiteral("TITULO"), QStringLiteral("Código")}}),
               field(QStringLiteral("PROCEDIMENTO"), QStringLiteral("LISTA"),
                     {{QStringLiteral("TITULO"), QStringLiteral("Procedimento")},
                      {QStringLiteral("TABELAORIGEM"), QStringLiteral("PROCEDIMENTOS")},
                      {QStringLiteral("CAMPOCHAVE"), QStringLiteral("ID")},
                      {QStringLiteral("MOSTRARCAMPO"), QStringLiteral("NOME")},
                      {QStringLiteral("OBRIGATORIO"), QStringLiteral("S")}}),
               // Only on the form: joined, not listed.
               field(QStringLiteral("PROFISSIONAL"), QStringLiteral("SELECTPICKER"),
                     {{QStringLiteral("MARCADO"), QStringLiteral("N")},
                      {QStringLiteral("TABELAORIGEM"), QStringLiteral("PROFISSIONAL")},
                      {QStringLiteral("CAMPOCHAVE"), QStringLiteral("ID")},
                      {QStringLiteral("MOSTRARCAMPO"), QStringLiteral("NOME")}}),
               // Hidden in the list: no column and no title, and its total flag
               // does not shift the others.
               field(QStringLiteral("SEQUENCIA"), QStringLiteral("INTEIRO"),
                     {{QStringLiteral("VISIVEL"), QStringLiteral("N")},
                      {QStringLiteral("FUNCAO"), QStringLiteral("SOMA")}}),
               field(QStringLiteral("VALORTOTAL"), QStringLiteral("DINHEIRO"),
                     {{QStringLiteral("TITULO"), QStringLiteral("Total")},
                      {QStringLiteral("LEITURASOMENTE"), QStringLiteral("S")},
                      {QStringLiteral("FUNCAO"), QStringLiteral("SOMA")},
                      {QStringLiteral("QUANTDECIMAL"), 2}}),
               field(QStringLiteral("QUANTIDADE"), QStringLiteral("SOMA"),
                     {{QStringLiteral("TITULO"), QStringLiteral("Qtd")}}),
               field(QStringLiteral("VIRTUAL1"), QStringLiteral("TEXTO"), {{QStringLiteral("LINHA"), 999}})});
    // Without the key in front (a stored procedure's list): every listed field.
    const DetailQuery query = DetailQuery::forList(itens, false);
    EXPECT_EQ(query.joins,
              (QStringList{QStringLiteral(" INNER JOIN PROCEDIMENTOS T1 ON (T1.ID=A.PROCEDIMENTO)"),
                           QStringLiteral(" LEFT JOIN PROFISSIONAL T2 ON (T2.ID=A.PROFISSIONAL)")}));
    // The list query has six columns but five titles, names and summary entries. The form-only
    // PROFISSIONAL key is selected without a title. DINHEIRO with two decimals is cast to
    // NUMERIC(12,2), and the SOMA kind is summed.
    EXPECT_EQ(query.columns,
              (QStringList{QStringLiteral("A.ID"), QStringLiteral("A.PROCEDIMENTO"),
                           QStringLiteral("T1.NOME AS PROCEDIMENTOS_NOME"), QStringLiteral("A.PROFISSIONAL"),
                           QStringLiteral("CAST(A.VALORTOTAL as NUMERIC(12,2)) AS VALORTOTAL"),
                           QStringLiteral("SUM(A.QUANTIDADE) AS QUANTIDADE")}));
    // A lookup's shown-name column repeats the field's title, so "Procedimento" appears twice.
    EXPECT_EQ(query.titles,
              (QStringList{QStringLiteral("Código"), QStringLiteral("Procedimento"),
                           QStringLiteral("Procedimento"), QStringLiteral("Total"), QStringLiteral("Qtd")}));
    EXPECT_EQ(query.names, (QStringList{QStringLiteral("ID"), QStringLiteral("PROCEDIMENTO"),
                                        QStringLiteral("PROCEDIMENTOS_NOME"), QStringLiteral("VALORTOTAL"),
                                        QStringLiteral("QUANTIDADE")}));
    // The "2" sits at VALORTOTAL's position. SEQUENCIA's SOMA entry is dropped along with its
    // column, so the entries stay aligned.
    EXPECT_EQ(query.summary, (QStringList{QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"),
                                          QStringLiteral("2"), QStringLiteral("N")}));

    // The ordinary list starts with the row key as "ID"; the key field is not
    // listed a second time (it showed as both "ID" and "Código").
    const DetailQuery keyed = DetailQuery::forList(itens, true);
    // With the key in front, the first title becomes "ID" instead of the field's own "Código". The
    // names and summary keep the same five entries.
    EXPECT_EQ(keyed.titles,
              (QStringList{QStringLiteral("ID"), QStringLiteral("Procedimento"),
                           QStringLiteral("Procedimento"), QStringLiteral("Total"), QStringLiteral("Qtd")}));
    EXPECT_EQ(keyed.names, (QStringList{QStringLiteral("ID"), QStringLiteral("PROCEDIMENTO"),
                                        QStringLiteral("PROCEDIMENTOS_NOME"), QStringLiteral("VALORTOTAL"),
                                        QStringLiteral("QUANTIDADE")}));
    EXPECT_EQ(keyed.summary, (QStringList{QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"),
                                          QStringLiteral("2"), QStringLiteral("N")}));
    EXPECT_FALSE(keyed.columns.contains(QStringLiteral("A.ID")));
    EXPECT_EQ(keyed.joins, query.joins);

    // The record query leaves out the key field "ID". It selects every other form column,
    // including SEQUENCIA and both lookup names, and reads QUANTIDADE plainly rather than as SUM.
    const DetailQuery record = DetailQuery::forRecord(itens, QStringLiteral("ID"));
    EXPECT_EQ(record.columns,
              (QStringList{QStringLiteral("A.PROCEDIMENTO"), QStringLiteral("T1.NOME AS PROCEDIMENTOS_NOME"),
                           QStringLiteral("A.PROFISSIONAL"), QStringLiteral("T2.NOME AS PROFISSIONAL_NOME"),
                           QStringLiteral("A.SEQUENCIA"),
                           QStringLiteral("CAST(A.VALORTOTAL as NUMERIC(12,2)) AS VALORTOTAL"),
                           QStringLiteral("A.QUANTIDADE")}));
}

TEST(DetailQuery, JoinedLookupWithoutSourceIsRefused)
{
    // The field is off the list (MARCADO "N") but is still joined, so the missing source table
    // refuses the list query.
    const PageBlock itens = block(QStringLiteral("ITENS"), QStringLiteral("D"),
                                  {field(QStringLiteral("PRODUTO"), QStringLiteral("LISTAPROC"),
                                         {{QStringLiteral("MARCADO"), QStringLiteral("N")}})});
    EXPECT_EQ(refusalOf([&] { DetailQuery::forList(itens, true); }),
              QStringLiteral("Tabela Origem para o campo PRODUTO está vazia.\rImpossivel Prosseguir"));
}

// A page with a master and two detail blocks; the details link through
// ATENDIMENTO and have the given block columns.
PageSnapshot attendanceWith(const QVariantMap &first, const QVariantMap &second,
                            const RepositoryRow &masterExtra = field(QStringLiteral("OBS"),
                                                                     QStringLiteral("MEMO")))
{
    // Each detail has an ID key off the form, an ATENDIMENTO link to the master's ID that is on
    // neither list nor form, and a listed NOME.
    const auto detail = [](const QString &nome, const QVariantMap &more) {
        return block(nome, QStringLiteral("D"),
                     {field(QStringLiteral("ID"), QStringLiteral("INTEIRO"),
                            {{QStringLiteral("CHAVEPRIMARIA"), QStringLiteral("S")},
                             {QStringLiteral("MARCADO1"), QStringLiteral("N")}}),
                      field(QStringLiteral("ATENDIMENTO"), QStringLiteral("INTEIRO"),
                            {{QStringLiteral("LIGACAO"), QStringLiteral("ID")},
                             {QStringLiteral("MARCADO"), QStringLiteral("N")},
                             {QStringLiteral("MARCADO1"), QStringLiteral("N")}}),
                      field(QStringLiteral("NOME"), QStringLiteral("TEXTO"))},
                     more);
    };
    // blocks[0] is the master, blocks[1] is ITENS and blocks[2] is NOTAS. masterExtra lets a test
    // add a master field.
    return pageOf({block(QStringLiteral("ATENDIMENTOS"), QStringLiteral("M"),
                         {field(QStringLiteral("ID"), QStringLiteral("INTEIRO"),
                                {{QStringLiteral("CHAVEPRIMARIA"), QStringLiteral("S")}}),
                          masterExtra}),
                   detail(QStringLiteral("ITENS"), first), detail(QStringLiteral("NOTAS"), second)});
}

TEST(DetailListPHP, QueryOfEachKindOfDetailBlock)
{
    // ITENS's own statement ends in "GROUP BY 1". In the generated query it appears as "GROUP BY
    // 1,2", covering the two listed columns A.ID and A.NOME.
    const QString sp = QStringLiteral("SELECT * FROM ITENS GROUP BY 1");
    PageSnapshot page = attendanceWith(
        {{QStringLiteral("STRINGSQL"), sp}},
        {{QStringLiteral("STRINGSQL"), QStringLiteral("SELECT X FROM NOTAS ORDER BY A.NOME DESC")}});
    FormScan scan = FormScan::of(page);
    // With true as the last argument, ITENS is read as ITENS(?) and passed the master key. The
    // detail number 2 names $SQL2 and $par2.
    const QString procedure = DetailListPHP::section(page, scan, page.blocks[1], 2, true).join(u'\n');
    EXPECT_TRUE(
        procedure.contains(QStringLiteral("$SQL2 = 'SELECT A.ID, A.NOME FROM ITENS(?) A GROUP BY 1,2';\n"
                                          "$par2 = [(int) $atitude];")))
        << procedure.toStdString();
    // A procedure's rows have no key column of their own to list first.
    EXPECT_TRUE(procedure.contains(
        QStringLiteral("$titulo = ['ID', 'NOME'];\n$campos = ['ID', 'NOME'];\n$resumo = ['N', 'N'];")));
    // The second block's own ordering goes to its own query.
    const QString notas = DetailListPHP::section(page, scan, page.blocks[2], 3, false).join(u'\n');
    // NOTAS's "SELECT X" is replaced by the generated columns. The link goes into a WHERE clause,
    // and the designer's ORDER BY is appended afterwards as a separate step.
    EXPECT_TRUE(notas.contains(
        QStringLiteral("$SQL3 = 'SELECT A.ID as ID, A.NOME FROM NOTAS A\r\nWHERE A.ATENDIMENTO=?';\n"
                       "$par3 = [(int) $atitude];\n$SQL3 .= ' ORDER BY A.NOME DESC';")))
        << notas.toStdString();
    // The key is the list's first column, once: its own field is not listed again.
    EXPECT_TRUE(notas.contains(QStringLiteral("$titulo = ['ID', 'NOME'];\n$campos = ['ID', 'NOME'];")));

    // The designer's own statement keeps its conditions; the link is added to them.
    page = attendanceWith({{QStringLiteral("NAOMUDARSTRINGSQL"), QStringLiteral("S")},
                           {QStringLiteral("STRINGSQL"),
                            QStringLiteral("SELECT A.* FROM ITENS A WHERE A.ATIVO='S' ORDER BY A.ID")}},
                          {}, field(QStringLiteral("CURRENT_DATE"), QStringLiteral("DATA")));
    scan = FormScan::of(page);
    EXPECT_TRUE(scan.dateFilter);
    const QString own = DetailListPHP::section(page, scan, page.blocks[1], 2, false).join(u'\n');
    // Inside the single-quoted PHP literal, 'S' becomes \'S\'. When $dataFiltro is empty the query
    // compares A.DATA with CURRENT_DATE, and otherwise it binds the filter. ORDER BY is still
    // appended last.
    EXPECT_TRUE(own.contains(
        QStringLiteral("$SQL2 = 'SELECT A.* FROM ITENS A WHERE A.ATIVO=\\'S\\'\r\n    AND A.ATENDIMENTO=?';\n"
                       "$par2 = [(int) $atitude];\n"
                       "if ($dataFiltro !== '') {\n    $SQL2 .= ' AND A.DATA=?';\n"
                       "    $par2[] = $dataFiltro;\n} else {\n    $SQL2 .= ' AND A.DATA=CURRENT_DATE';\n}\n"
                       "$SQL2 .= ' ORDER BY A.ID';")))
        << own.toStdString();
    // Only the first detail takes the date.
    EXPECT_FALSE(DetailListPHP::section(page, scan, page.blocks[2], 3, false)
                     .join(u'\n')
                     .contains(QStringLiteral("$dataFiltro")));
}

TEST(DetailListPHP, ProjectTwentySixLeavesTheAuditFieldRowsOut)
{
    PageSnapshot page = attendanceWith({}, {});
    // Setting PROJETO to 26 adds a clause that leaves out rows whose CAMPO is one of the eight
    // listed names.
    page.project.set(QStringLiteral("PROJETO"), 26);
    const QString section =
        DetailListPHP::section(page, FormScan::of(page), page.blocks[1], 2, false).join(u'\n');
    EXPECT_TRUE(
        section.contains(QStringLiteral("WHERE A.ATENDIMENTO=? AND (NOT A.CAMPO IN (\\'USER1\\',\\'USER2\\',"
                                        "\\'IP1\\', \\'IP2\\', \\'VERSAO1\\', \\'VERSAO2\\', "
                                        "\\'DATAUSER1\\', \\'DATAUSER2\\'))';")))
        << section.toStdString();
}

TEST(PageButtonsPHP, LinksCarryTheRecordKey)
{
    // LEGENDA is the title plus " do paciente" and becomes the button's title attribute. `more`
    // adds ICONE or LOGO.
    const auto button = [](int id, const QString &titulo, const QString &link, const QVariantMap &more = {}) {
        QVariantMap values{{QStringLiteral("ID"), id},
                           {QStringLiteral("TITULO"), titulo},
                           {QStringLiteral("LEGENDA"), titulo + QStringLiteral(" do paciente")},
                           {QStringLiteral("LINK"), link}};
        for (auto it = more.begin(); it != more.end(); ++it)
            values.insert(it.key(), it.value());
        return row(values);
    };
    // Expected link forms: "ficha.php" gains "?atitude=" plus the integer key, and
    // "receita.php?id=" gains the key directly. "docs.php?tipo=1" stays as it is, its title text
    // is trimmed and its LEGENDA is not. A LINK starting with "onclick=" becomes a button
    // attribute, with LOGO placed before the title. The default icon is bi-file-earmark-pdf.
    const QString lines =
        PageButtonsPHP::statements(
            {button(1, QStringLiteral("Ficha"), QStringLiteral("ficha.php")),
             button(2, QStringLiteral("Receita"), QStringLiteral("receita.php?id="),
                    {{QStringLiteral("ICONE"), QStringLiteral("bi-capsule")}}),
             button(3, QStringLiteral(" documentos "), QStringLiteral("docs.php?tipo=1")),
             button(4, QStringLiteral("Imprimir"), QStringLiteral("onclick=\"window.print()\""),
                    {{QStringLiteral("LOGO"), QStringLiteral("<i class=\"bi bi-printer\"></i>")}}),
             button(5, QStringLiteral("WhatsApp"), QString()), button(6, QStringLiteral("Mapa"), QString())})
            .join(u'\n');
    EXPECT_TRUE(lines.contains(
        QStringLiteral("echo '<a href=\"ficha.php?atitude=' . (int) $atitude . '\"><button type=\"button\" "
                       "class=\"btn btn-warning\" name=\"button1\" id=\"button1\" title=\"Ficha do "
                       "paciente\"><i class=\"bi bi-file-earmark-pdf\"></i> Ficha</button></a>';")))
        << lines.toStdString();
    EXPECT_TRUE(
        lines.contains(QStringLiteral("echo '<a href=\"receita.php?id=' . (int) $atitude . '\"><button ")))
        << lines.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("<i class=\"bi bi-capsule\"></i> Receita")))
        << lines.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "echo '<a href=\"docs.php?tipo=1\"><button type=\"button\" class=\"btn btn-warning\" "
        "name=\"button3\" id=\"button3\" title=\" documentos  do paciente\">documentos</button></a>';")))
        << lines.toStdString();
    EXPECT_TRUE(lines.contains(
        QStringLiteral("id=\"button4\" title=\"Imprimir do paciente\" onclick=\"window.print()\">"
                       "<i class=\"bi bi-printer\"></i>Imprimir</button>")))
        << lines.toStdString();
    // The two buttons with empty links, WhatsApp and Mapa, read the patient's columns from $row1.
    // The mobile number is URL-encoded and then HTML-escaped.
    EXPECT_TRUE(lines.contains(
        QStringLiteral("href=\"/whatsapp.php?celular=' . htmlspecialchars(urlencode((string) "
                       "($row1['CELULAR'] ?? '')), ENT_QUOTES) . '\">WhatsApp</a></button>';")))
        << lines.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("($row1['BAIRRO'] ?? '') . ' ' . ($row1['CIDADE'] ?? '')")))
        << lines.toStdString();
    // Each of these two buttons runs its own fetch of the record by $atitude, so the execute line
    // appears twice.
    EXPECT_EQ(lines.count(QStringLiteral("$stmt1->execute([$atitude]);")), 2);
}

} // namespace
