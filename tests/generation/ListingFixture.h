/*
 * Builds the demo clinic pages in the test database on top of FormFixture, so listing and
 * data-endpoint tests can generate from them. f and key produce field value maps whose defaults
 * per-field maps override, and patientFields lists the patient page's fields. patientPage and
 * attendancePage each create the project on first use (when projeto is 0), then the cadastros
 * folder, the page, its blocks and their fields, and finally select the page. snapshot, pageFile,
 * expectPhpLintClean and trimmedLines then read back and check what generation wrote.
 */
#pragma once

#include "FormFixture.h"

#include "generation/PageSnapshot.h"

#include <QRegularExpression>

// The listing and data-endpoint generators over the demo clinic: a patient
// page (PACIENTE) with a grouped column, a lookup, a date filter and an
// interval filter, and an attendance page (ATENDIMENTOS) with its items
// (ATENDIMENTO_ITENS) as an editable detail block.
class ListingFixture : public FormFixture
{
  protected:
    // Field map defaults: marked (MARCADO S) and visible; QVariantMap::insert replaces existing
    // keys, so an entry in more such as MARCADO 1 or N takes the default's place.
    static QVariantMap f(const QString &campo, const QString &titulo, const QString &tipo,
                         const QVariantMap &more = {})
    {
        QVariantMap values{{QStringLiteral("CAMPO"), campo},
                           {QStringLiteral("TITULO"), titulo},
                           {QStringLiteral("TIPO"), tipo},
                           {QStringLiteral("MARCADO"), QStringLiteral("S")},
                           {QStringLiteral("VISIVEL"), QStringLiteral("S")}};
        for (auto it = more.begin(); it != more.end(); ++it)
            values.insert(it.key(), it.value());
        return values;
    }

    // Primary key field: an INTEIRO titled Código with CHAVEPRIMARIA and LEITURASOMENTE set to S;
    // campo defaults to ID.
    static QVariantMap key(const QString &campo = QStringLiteral("ID"))
    {
        return f(campo, QStringLiteral("Código"), QStringLiteral("INTEIRO"),
                 {{QStringLiteral("CHAVEPRIMARIA"), QStringLiteral("S")},
                  {QStringLiteral("LEITURASOMENTE"), QStringLiteral("S")}});
    }

    // The patient page's fields: ID, a group "1" of NOME and CPF, the
    // agreement lookup, birth date with a date filter, e-mail, sex, active
    // flag, the state with an interval filter, and notes left out of the list.
    static QList<QVariantMap> patientFields()
    {
        // NOME carries DROPDOWNCOUNT 20, the value the header builder turns into a cell width;
        // CONVENIO takes its options from CONVENIOS through TABELAORIGEM, CAMPOCHAVE and
        // MOSTRARCAMPO.
        return {
            key(),
            f(QStringLiteral("NOME"), QStringLiteral("Nome"), QStringLiteral("TEXTO"),
              {{QStringLiteral("MARCADO"), QStringLiteral("1")},
               {QStringLiteral("OBRIGATORIO"), QStringLiteral("S")},
               {QStringLiteral("DROPDOWNCOUNT"), 20}}),
            f(QStringLiteral("CPF"), QStringLiteral("CPF"), QStringLiteral("CPF"),
              {{QStringLiteral("MARCADO"), QStringLiteral("1")}}),
            f(QStringLiteral("CONVENIO"), QStringLiteral("Convênio"), QStringLiteral("LISTA"),
              {{QStringLiteral("TABELAORIGEM"), QStringLiteral("CONVENIOS")},
               {QStringLiteral("CAMPOCHAVE"), QStringLiteral("ID")},
               {QStringLiteral("MOSTRARCAMPO"), QStringLiteral("NOME")}}),
            f(QStringLiteral("DATANASCIMENTO"), QStringLiteral("Nascimento"), QStringLiteral("DATA"),
              {{QStringLiteral("PESQUISA"), QStringLiteral("D")}}),
            f(QStringLiteral("EMAIL"), QStringLiteral("E-mail"), QStringLiteral("EMAIL")),
            f(QStringLiteral("SEXO"), QStringLiteral("Sexo"), QStringLiteral("SEXO")),
            f(QStringLiteral("ATIVO"), QStringLiteral("Ativo"), QStringLiteral("ONOFF")),
            f(QStringLiteral("UF"), QStringLiteral("UF"), QStringLiteral("INTEIRO"),
              {{QStringLiteral("PESQUISA"), QStringLiteral("I")},
               {QStringLiteral("VALORPOPUP"), QStringLiteral("10-40")}}),
            f(QStringLiteral("OBSERVACAO"), QStringLiteral("Observação"), QStringLiteral("MEMO"),
              {{QStringLiteral("MARCADO"), QStringLiteral("N")}}),
        };
    }

    // A page over the patients; answers the page key.
    int patientPage(const QVariantMap &pageMore = {}, const QVariantMap &blockMore = {},
                    const QList<QVariantMap> &fieldRows = patientFields())
    {
        // The project is created only when none exists yet, so a test can build more than one page
        // in the same project.
        if (projeto == 0)
            project();
        // The page folder is made one level deep: its parent must exist.
        QDir().mkpath(sitePath(QStringLiteral("cadastros")));
        // pageMore goes straight to the page row, letting a test set page options.
        const int pagina = page(QStringLiteral("Cadastro de Pacientes"), QStringLiteral("paciente"),
                                QStringLiteral("PACIENTE"), pageMore);
        // Block defaults: BOTAOEXCLUSAO and BOTAOEDICAO set to S and LINHAPAGINA 10; blockMore is
        // inserted afterwards, so it overrides any of them.
        QVariantMap blockValues{{QStringLiteral("BOTAOEXCLUSAO"), QStringLiteral("S")},
                                {QStringLiteral("BOTAOEDICAO"), QStringLiteral("S")},
                                {QStringLiteral("LINHAPAGINA"), 10}};
        for (auto it = blockMore.begin(); it != blockMore.end(); ++it)
            blockValues.insert(it.key(), it.value());
        // Block type M, the master block that fieldRows attach to.
        const int tabela = block(pagina, QStringLiteral("PACIENTE"), QStringLiteral("M"), blockValues);
        fields(pagina, tabela, fieldRows);
        // select runs after the block and its fields exist, as the last step of building the page.
        select(pagina);
        return pagina;
    }

    // The attendance page with its items as detail number 2.
    int attendancePage()
    {
        if (projeto == 0)
            project();
        // Same folder rule as patientPage: the parent of the page folder must exist.
        QDir().mkpath(sitePath(QStringLiteral("cadastros")));
        const int pagina = page(QStringLiteral("Atendimentos"), QStringLiteral("atendimentos"),
                                QStringLiteral("ATENDIMENTOS"));
        // Master block of ATENDIMENTOS with no extra block values.
        const int master = block(pagina, QStringLiteral("ATENDIMENTOS"), QStringLiteral("M"));
        fields(pagina, master,
               {key(),
                f(QStringLiteral("PACIENTE"), QStringLiteral("Paciente"), QStringLiteral("INTEIRO"),
                  {{QStringLiteral("OBRIGATORIO"), QStringLiteral("S")}}),
                f(QStringLiteral("PROFISSIONAL"), QStringLiteral("Profissional"), QStringLiteral("LISTA"),
                  {{QStringLiteral("TABELAORIGEM"), QStringLiteral("PROFISSIONAL")},
                   {QStringLiteral("CAMPOCHAVE"), QStringLiteral("ID")},
                   {QStringLiteral("MOSTRARCAMPO"), QStringLiteral("NOME")},
                   {QStringLiteral("OBRIGATORIO"), QStringLiteral("S")}}),
                f(QStringLiteral("DATA"), QStringLiteral("Data"), QStringLiteral("DATA"),
                  {{QStringLiteral("OBRIGATORIO"), QStringLiteral("S")}}),
                f(QStringLiteral("HORA"), QStringLiteral("Hora"), QStringLiteral("HORA")),
                f(QStringLiteral("DATAHORACHEGADA"), QStringLiteral("Chegada"), QStringLiteral("TIMESTAMP")),
                f(QStringLiteral("SITUACAO"), QStringLiteral("Situação"), QStringLiteral("TEXTO"),
                  {{QStringLiteral("OBRIGATORIO"), QStringLiteral("S")}}),
                f(QStringLiteral("QUEIXAPRINCIPAL"), QStringLiteral("Queixa"), QStringLiteral("MEMO")),
                f(QStringLiteral("RETORNO"), QStringLiteral("Retorno"), QStringLiteral("ONOFF"))});
        // Block type D with ORDEM 2 is the items detail; its ATENDIMENTO field is OCULTO, has
        // LIGACAO ID and MARCADO1 N.
        const int detail = block(pagina, QStringLiteral("ATENDIMENTO_ITENS"), QStringLiteral("D"),
                                 {{QStringLiteral("ORDEM"), 2}});
        fields(pagina, detail,
               {key(),
                f(QStringLiteral("ATENDIMENTO"), QStringLiteral("Atendimento"), QStringLiteral("OCULTO"),
                  {{QStringLiteral("LIGACAO"), QStringLiteral("ID")},
                   {QStringLiteral("MARCADO1"), QStringLiteral("N")}}),
                f(QStringLiteral("PROCEDIMENTO"), QStringLiteral("Procedimento"), QStringLiteral("LISTA"),
                  {{QStringLiteral("TABELAORIGEM"), QStringLiteral("PROCEDIMENTOS")},
                   {QStringLiteral("CAMPOCHAVE"), QStringLiteral("ID")},
                   {QStringLiteral("MOSTRARCAMPO"), QStringLiteral("NOME")},
                   {QStringLiteral("OBRIGATORIO"), QStringLiteral("S")}}),
                f(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), QStringLiteral("INTEIRO"),
                  {{QStringLiteral("OBRIGATORIO"), QStringLiteral("S")}}),
                f(QStringLiteral("VALORUNITARIO"), QStringLiteral("Valor"), QStringLiteral("DINHEIRO"))});
        select(pagina);
        return pagina;
    }

    // A library function attached to the page (JAVASCRIPT + FUNCOESPADROES).
    void attachJavaScript(int pagina, const QString &arquivo, const QString &code)
    {
        // The library row is inserted first because the value insert returns for it becomes the
        // FUNCAO of the page's JAVASCRIPT row; arquivo serves as both NOME and ARQUIVO.
        const QVariant funcao =
            insert(QStringLiteral("FUNCOESPADROES"), {{QStringLiteral("NOME"), arquivo},
                                                      {QStringLiteral("ARQUIVO"), arquivo},
                                                      {QStringLiteral("FUNCAO"), code}});
        insert(QStringLiteral("JAVASCRIPT"),
               {{QStringLiteral("PAGINA"), pagina}, {QStringLiteral("FUNCAO"), funcao}},
               QStringLiteral("ID"));
    }

    // Reads a PageSnapshot from the current state of dados, so call it after the page is built.
    PageSnapshot snapshot() { return PageSnapshot::read(*dados); }

    // Path of a file in the patient page's folder, cadastros/paciente, which matches the file name
    // patientPage gives the page.
    QString pageFile(const QString &name) const
    {
        return sitePath(QStringLiteral("cadastros/paciente/") + name);
    }

    // Every generated PHP file passes "php -l".
    void expectPhpLintClean()
    {
        // Only files named .php are linted; phpLint answers an empty string for a clean file, and
        // the file name is streamed into any failure.
        for (const QString &file : writtenFiles()) {
            if (!file.endsWith(QLatin1String(".php")))
                continue;
            EXPECT_EQ(phpLint(sitePath(file)), QString()) << file.toStdString();
        }
    }

    // The lines of a text (any line break), trimmed.
    static QStringList trimmedLines(const QString &text)
    {
        QStringList lines;
        // Splitting on \r?\n handles both CRLF and LF; blank lines are kept as empty strings, so a
        // text ending in a line break yields an empty last entry.
        for (const QString &line : text.split(QRegularExpression(QStringLiteral("\\r?\\n"))))
            lines << line.trimmed();
        return lines;
    }
};
