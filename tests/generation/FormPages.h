/*
 * Builds the three record-form pages of the demo clinic inside one project and runs the PHP form
 * generator on whichever page is current. Each page method creates the project on first use, adds
 * the page and its blocks, and passes field rows through the fixture's `fields()`, which stores
 * them in the given order. The field rows come from the small map builders `f`, `lookup`, `key`
 * and `grupo`, which later maps extend or override. A page method ends with `select()`, so
 * `generate()` must come after it. `generated()` and `demoValue()` then read back the written
 * files and the demo database.
 */
#pragma once

#include "FormFixture.h"

#include "generation/FormularioPHP.h"
#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"

#include <QFile>

// Record form pages of the demo clinic, one per layout:
//   atendimentos  ATENDIMENTOS in two groups ("Atendimento", "Clínico") with
//                 lookups, fixed choices, an AI question and answer and
//                 dictation, and its items ATENDIMENTO_ITENS as an editable
//                 detail (procedure lookup required, quantity up to 99);
//   paciente      PACIENTE in two tabs, with a field hidden for men, one
//                 left out when inserting, one upper-cased and the page's
//                 buttons;
//   procedimentos PROCEDIMENTOS on lines only, without insert mode.
class FormPages : public FormFixture
{
  protected:
    // The pages' folder "cadastros" is one of the site's own folders.
    FormPages() { QDir().mkpath(sitePath(QStringLiteral("cadastros"))); }

    // Builds one field row from CAMPO, TITULO and TIPO; entries of `more` are inserted afterwards,
    // so they replace any of these three, e.g. passing TIPO "MEMO" in `more` wins over `tipo`.
    static QVariantMap f(const QString &campo, const QString &titulo, const QString &tipo,
                         const QVariantMap &more = {})
    {
        QVariantMap values{{QStringLiteral("CAMPO"), campo},
                           {QStringLiteral("TITULO"), titulo},
                           {QStringLiteral("TIPO"), tipo}};
        for (auto it = more.begin(); it != more.end(); ++it)
            values.insert(it.key(), it.value());
        return values;
    }

    // A lookup field: by default it draws from `tabela`, stores its ID and shows its NOME; `more`
    // may replace any of these, as it is merged after them.
    static QVariantMap lookup(const QString &campo, const QString &titulo, const QString &tabela,
                              const QVariantMap &more = {})
    {
        QVariantMap values{{QStringLiteral("TABELAORIGEM"), tabela},
                           {QStringLiteral("CAMPOCHAVE"), QStringLiteral("ID")},
                           {QStringLiteral("MOSTRARCAMPO"), QStringLiteral("NOME")}};
        for (auto it = more.begin(); it != more.end(); ++it)
            values.insert(it.key(), it.value());
        // TIPO is taken out of the merged map so it reaches `f` only as its `tipo` argument; when
        // absent, `take` yields an empty string and the field becomes LISTA, e.g. PROFISSIONAL
        // passes SELECTPICKER while PACIENTE and CONVENIO fall back to LISTA.
        const QString tipo = values.take(QStringLiteral("TIPO")).toString();
        return f(campo, titulo, tipo.isEmpty() ? QStringLiteral("LISTA") : tipo, values);
    }

    // The primary key row every master block starts with: ID, read-only and two units wide instead
    // of the fixture's default of 4.
    static QVariantMap key()
    {
        return f(QStringLiteral("ID"), QStringLiteral("Código"), QStringLiteral("INTEIRO"),
                 {{QStringLiteral("CHAVEPRIMARIA"), QStringLiteral("S")},
                  {QStringLiteral("LEITURASOMENTE"), QStringLiteral("S")},
                  {QStringLiteral("COMPRIMENTO"), 2}});
    }

    // Takes `values` by copy, so the caller's map is left alone; LINHA set here replaces any line
    // the row already carried, and the fixture's default of 1 is overridden because row entries
    // are merged last.
    static QVariantMap grupo(const QString &nome, int linha, QVariantMap values)
    {
        values.insert(QStringLiteral("GRUPO"), nome);
        values.insert(QStringLiteral("LINHA"), linha);
        return values;
    }

    // `itemLink` is merged into the detail's link field and `detailMore` into the detail block's
    // settings, so a test can vary either without rebuilding the rest of the page.
    int attendancePage(const QVariantMap &itemLink = {}, const QVariantMap &detailMore = {})
    {
        // The project is created only when none exists yet, so a test may call `project()` first
        // with its own settings, or build several pages in the same project.
        if (projeto == 0)
            project();
        const int pagina = page(QStringLiteral("Atendimentos"), QStringLiteral("atendimentos"),
                                QStringLiteral("ATENDIMENTOS"));
        const int master = block(pagina, QStringLiteral("ATENDIMENTOS"), QStringLiteral("M"));
        const QString atendimento = QStringLiteral("Atendimento");
        const QString clinico = QStringLiteral("Clínico");
        fields(
            pagina, master,
            {grupo(atendimento, 1, key()),
             grupo(atendimento, 1,
                   lookup(QStringLiteral("PACIENTE"), QStringLiteral("Paciente"), QStringLiteral("PACIENTE"),
                          {{QStringLiteral("OBRIGATORIO"), QStringLiteral("S")},
                           {QStringLiteral("COMPRIMENTO"), 5},
                           {QStringLiteral("MASCARAS"), QStringLiteral("ATIVO='S'")}})),
             grupo(atendimento, 1,
                   lookup(QStringLiteral("PROFISSIONAL"), QStringLiteral("Profissional"),
                          QStringLiteral("PROFISSIONAL"),
                          {{QStringLiteral("TIPO"), QStringLiteral("SELECTPICKER")},
                           {QStringLiteral("COMPRIMENTO"), 5}})),
             grupo(
                 atendimento, 2,
                 lookup(QStringLiteral("CONVENIO"), QStringLiteral("Convênio"), QStringLiteral("CONVENIOS"))),
             grupo(atendimento, 2,
                   f(QStringLiteral("DATA"), QStringLiteral("Data"), QStringLiteral("DATA"),
                     {{QStringLiteral("VALORPADRAO"), QStringLiteral("AGORA")}})),
             grupo(atendimento, 2, f(QStringLiteral("HORA"), QStringLiteral("Hora"), QStringLiteral("HORA"))),
             grupo(atendimento, 2,
                   f(QStringLiteral("SITUACAO"), QStringLiteral("Situação"), QStringLiteral("COMBO"),
                     {{QStringLiteral("VALORPOPUP"), QStringLiteral("ABERTO\r\nFINALIZADO\r\nCANCELADO")}})),
             grupo(atendimento, 3,
                   f(QStringLiteral("TOTAL"), QStringLiteral("Total"), QStringLiteral("DINHEIRO"),
                     {{QStringLiteral("LEITURASOMENTE"), QStringLiteral("S")}})),
             grupo(clinico, 4,
                   f(QStringLiteral("QUEIXAPRINCIPAL"), QStringLiteral("Queixa principal"),
                     QStringLiteral("MEMO"),
                     {{QStringLiteral("PERGUNTAIA"), QStringLiteral("S")},
                      {QStringLiteral("MICROFONE"), QStringLiteral("S")},
                      {QStringLiteral("COMPRIMENTO"), 12},
                      {QStringLiteral("TAMANHO"), 500}})),
             grupo(clinico, 5,
                   f(QStringLiteral("OBSERVACAO"), QStringLiteral("Observação"), QStringLiteral("MEMO"),
                     {{QStringLiteral("RESPOSTAIA"), QStringLiteral("S")},
                      {QStringLiteral("COMPRIMENTO"), 12}}))});
        // Detail block settings: it is linked through ID and pages ten rows at a time; the block
        // defaults (editable, insert and save buttons) still come from `block()`.
        QVariantMap detail{{QStringLiteral("DESCRICAO"), QStringLiteral("Procedimentos do Atendimento")},
                           {QStringLiteral("CAMPOLIGACAO"), QStringLiteral("ID")},
                           {QStringLiteral("LINHAPAGINA"), 10}};
        for (auto it = detailMore.begin(); it != detailMore.end(); ++it)
            detail.insert(it.key(), it.value());
        // Type "D" makes this the detail of the "M" block above, on the same page.
        const int itens = block(pagina, QStringLiteral("ATENDIMENTO_ITENS"), QStringLiteral("D"), detail);
        // The link field points at the master's ID; its MARCADO1 of "N" is written before the
        // other columns by `fields()`, ahead of the required-flag check.
        QVariantMap link =
            f(QStringLiteral("ATENDIMENTO"), QStringLiteral("Atendimento"), QStringLiteral("INTEIRO"),
              {{QStringLiteral("LIGACAO"), QStringLiteral("ID")},
               {QStringLiteral("MARCADO"), QStringLiteral("N")},
               {QStringLiteral("MARCADO1"), QStringLiteral("N")}});
        for (auto it = itemLink.begin(); it != itemLink.end(); ++it)
            link.insert(it.key(), it.value());
        // The items block: its own key, the link, a sequence, a required procedure lookup six
        // units wide, quantity with CAMPOCHAVE "99" and default 1, and a read-only total with SOMA
        // and two decimals.
        fields(
            pagina, itens,
            {f(QStringLiteral("ID"), QStringLiteral("Código"), QStringLiteral("INTEIRO"),
               {{QStringLiteral("CHAVEPRIMARIA"), QStringLiteral("S")},
                {QStringLiteral("MARCADO1"), QStringLiteral("N")}}),
             link, f(QStringLiteral("SEQUENCIA"), QStringLiteral("Sequência"), QStringLiteral("INTEIRO")),
             lookup(
                 QStringLiteral("PROCEDIMENTO"), QStringLiteral("Procedimento"),
                 QStringLiteral("PROCEDIMENTOS"),
                 {{QStringLiteral("OBRIGATORIO"), QStringLiteral("S")}, {QStringLiteral("COMPRIMENTO"), 6}}),
             f(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), QStringLiteral("INTEIRO"),
               {{QStringLiteral("CAMPOCHAVE"), QStringLiteral("99")},
                {QStringLiteral("VALORPADRAO"), QStringLiteral("1")}}),
             f(QStringLiteral("VALORUNITARIO"), QStringLiteral("Valor unitário"), QStringLiteral("DINHEIRO")),
             f(QStringLiteral("VALORTOTAL"), QStringLiteral("Valor total"), QStringLiteral("DINHEIRO"),
               {{QStringLiteral("LEITURASOMENTE"), QStringLiteral("S")},
                {QStringLiteral("MARCADO1"), QStringLiteral("N")},
                {QStringLiteral("FUNCAO"), QStringLiteral("SOMA")},
                {QStringLiteral("QUANTDECIMAL"), 2}})});
        // Made current only after every row is in, so the generator sees the finished page.
        select(pagina);
        return pagina;
    }

    // The patient page groups its fields by TABULACAO into the tabs "Dados" and "Contato" instead
    // of by GRUPO.
    int patientTabsPage()
    {
        if (projeto == 0)
            project();
        const int pagina = page(QStringLiteral("Cadastro de Pacientes"), QStringLiteral("paciente"),
                                QStringLiteral("PACIENTE"));
        const int master = block(pagina, QStringLiteral("PACIENTE"), QStringLiteral("M"));
        // Same pattern as `grupo`: it tags a copy of the row with the tab name and leaves its line
        // unchanged.
        const auto aba = [](const QString &tab, QVariantMap values) {
            values.insert(QStringLiteral("TABULACAO"), tab);
            return values;
        };
        const QString dados = QStringLiteral("Dados");
        const QString contato = QStringLiteral("Contato");
        fields(
            pagina, master,
            {aba(dados, key()),
             aba(dados, f(QStringLiteral("NOME"), QStringLiteral("Nome"), QStringLiteral("TEXTO"),
                          {{QStringLiteral("CHARCASE"), 1},
                           {QStringLiteral("COMPRIMENTO"), 6},
                           {QStringLiteral("TAMANHO"), 100}})),
             aba(dados, f(QStringLiteral("SEXO"), QStringLiteral("Sexo"), QStringLiteral("SEXO"))),
             aba(dados, f(QStringLiteral("NOME_MAE"), QStringLiteral("Nome da mãe"), QStringLiteral("TEXTO"),
                          {{QStringLiteral("SEXO"), QStringLiteral("F")}, {QStringLiteral("LINHA"), 2}})),
             aba(contato, f(QStringLiteral("EMAIL"), QStringLiteral("E-mail"), QStringLiteral("EMAIL"),
                            {{QStringLiteral("INCLUIR"), QStringLiteral("N")}})),
             aba(contato,
                 f(QStringLiteral("CELULAR"), QStringLiteral("Celular"), QStringLiteral("TELEFONE")))});
        // Buttons go straight into BOTAO with plain SQL, not through a row set, so the user, date,
        // IP and version stamps the row set would add are written here by hand; ID is passed to
        // `insert` as the key column.
        const auto button = [&](const char *titulo, const char *link) {
            insert(QStringLiteral("BOTAO"),
                   {{QStringLiteral("PAGINA"), pagina},
                    {QStringLiteral("TITULO"), QString::fromUtf8(titulo)},
                    {QStringLiteral("LEGENDA"), QString::fromUtf8(titulo)},
                    {QStringLiteral("LINK"), QString::fromUtf8(link)},
                    {QStringLiteral("USER1"), 1},
                    {QStringLiteral("DATAUSER1"), QDateTime::currentDateTime()},
                    {QStringLiteral("IP1"), QStringLiteral("127.0.0.1")},
                    {QStringLiteral("VERSAO1"), QStringLiteral("Palomir-9.9")}},
                   QStringLiteral("ID"));
        };
        // Two buttons in insertion order: one whose link is "-" and one linking to `ficha.php`.
        button("WHATSAPP", "-");
        button("Ficha", "ficha.php");
        select(pagina);
        return pagina;
    }

    int procedurePage()
    {
        if (projeto == 0)
            project();
        const int pagina =
            page(QStringLiteral("Cadastro de Procedimentos"), QStringLiteral("procedimentos"),
                 QStringLiteral("PROCEDIMENTOS"), {{QStringLiteral("SEMMENU"), QStringLiteral("S")}});
        const int master = block(pagina, QStringLiteral("PROCEDIMENTOS"), QStringLiteral("M"),
                                 {{QStringLiteral("BOTAOINSERT"), QStringLiteral("N")}});
        fields(pagina, master,
               {key(), f(QStringLiteral("CODIGO"), QStringLiteral("Código SUS"), QStringLiteral("INTEIRO")),
                f(QStringLiteral("NOME"), QStringLiteral("Nome"), QStringLiteral("TEXTO"),
                  {{QStringLiteral("LINHA"), 2}}),
                f(QStringLiteral("VALOR"), QStringLiteral("Valor"), QStringLiteral("DINHEIRO"),
                  {{QStringLiteral("LINHA"), 2}, {QStringLiteral("COMPRIMENTO"), 5}}),
                f(QStringLiteral("DURACAO"), QStringLiteral("Duração"), QStringLiteral("RANGE"),
                  {{QStringLiteral("LINHA"), 3}, {QStringLiteral("CAMPOCHAVE"), QStringLiteral("120")}})});
        select(pagina);
        return pagina;
    }

    // Generates the current page's record form.
    void generate()
    {
        // A fresh context over the shared data module and the recording surface, with an empty
        // string as its third argument.
        GenerationContext c = context();
        GeraFormularioPHP(c);
    }

    // The folder made by the constructor; generated pages go into a subfolder named after each
    // page's file name.
    QString pageFolder() const { return sitePath(QStringLiteral("cadastros")); }
    QString generated(const QString &page, const QString &file) const
    {
        return utf8(sitePath(QStringLiteral("cadastros/") + page + u'/' + file));
    }

    // A value of the demo database (first column of the first row).
    QVariant demoValue(const QString &sql)
    {
        // Runs on the demo database that the fixture constructor opened; the transaction is
        // committed only after the statement is closed.
        FirebirdTransaction transaction(dados->BancoOrigem());
        FirebirdStatement query(transaction, sql);
        query.execute();
        // With no rows the result is a null QVariant rather than a failure.
        const QVariant value = query.next() ? query.value(0) : QVariant();
        query.close();
        transaction.commit();
        return value;
    }
};
