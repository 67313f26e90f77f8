/*
 * Tests the display values that the data module derives from the fixture's seeded repository.
 * These cover which projects, blocks and fields are listed and in what order, the calculated
 * TemEvento and TOTAL columns, a form line's width, the window caption, and the side menu and page
 * scripts that follow the current rows. Each fixture test opens a page through openPage, moves row
 * sets with locate and reads values back. The audit tests first call AuditViewer::message directly
 * with a name lookup, then go through showAudit, which reports to the recording user interaction.
 */
#include "RulesFixture.h"

#include "repository/AuditViewer.h"

#include <QSet>

namespace {

using Outcome = RowSet::Outcome;

class RulesDisplaysTest : public RulesFixture
{
  protected:
    // Returns the named column of every row as text, in the row set's order; fetchAll runs first
    // so that rowCount is not limited to the rows fetched so far.
    QStringList column(RowSet &rows, const char *name)
    {
        rows.fetchAll();
        QStringList values;
        for (int r = 0; r < rows.rowCount(); ++r)
            values << rows.valueAt(r, QString::fromLatin1(name)).toString();
        return values;
    }
};

TEST_F(RulesDisplaysTest, ProjectsOfTheUserOnlyAndFieldsWithoutAuditRowsInTheirOrder)
{
    openPage(pacientes, paciente);
    // Only one project is listed, because the Projeto parameter is user 1 and the seed links that
    // user to clinica alone, never to isolado.
    EXPECT_EQ(column(dados->Projeto(), "NOME"), QStringList{QStringLiteral("Clínica Central")});
    EXPECT_EQ(column(dados->Tabelas(), "NOME"),
              (QStringList{QStringLiteral("PACIENTE"), QStringLiteral("CONSULTA")}))
        << "master blocks first, whatever their ORDEM";

    // A group of blanks is no group: it sorts after the grouped fields.
    addField(paciente, pacientes, QStringLiteral("BLANCO"),
             {{QStringLiteral("GRUPO"), QStringLiteral("   ")}, {QStringLiteral("LINHA"), 0}});
    // Paciente now has seven fields, but DATASINC and the seeded IP2 are expected to stay out of
    // the list, so five rows remain.
    addField(paciente, pacientes, QStringLiteral("DATASINC"));
    // Campos was opened before the two inserts, so it must be read again before the new rows
    // appear.
    ASSERT_TRUE(dados->Campos().refresh());
    const QStringList campos = column(dados->Campos(), "CAMPO");
    ASSERT_EQ(campos.size(), 5) << campos.join(u',').toStdString();
    // The three fields of "1 - Dados Gerais" come first; their order among themselves is not
    // checked, hence the set.
    EXPECT_EQ(QSet<QString>(campos.begin(), campos.begin() + 3),
              (QSet<QString>{QStringLiteral("ID"), QStringLiteral("NOME"), QStringLiteral("CPF")}));
    EXPECT_EQ(campos.mid(3), (QStringList{QStringLiteral("BLANCO"), QStringLiteral("OBS")}));
}

TEST_F(RulesDisplaysTest, TemEventoSaysWhetherAnyEventHoldsCode)
{
    // ONKEYUP is written on the seeder connection before the page opens, so TemEvento is computed
    // from stored data.
    run(QStringLiteral("UPDATE CAMPOS SET ONKEYUP = 'mascara(this)' WHERE INDICE = :I"),
        {{QStringLiteral("I"), campoCpf}});
    openPage(pacientes, paciente);
    RowSet &campos = dados->Campos();
    ASSERT_TRUE(campos.locate(QStringLiteral("INDICE"), campoCpf));
    EXPECT_EQ(campos.value(QStringLiteral("TemEvento")).toString(), QStringLiteral("S"));
    ASSERT_TRUE(campos.locate(QStringLiteral("INDICE"), campoNome));
    EXPECT_EQ(campos.value(QStringLiteral("TemEvento")).toString(), QStringLiteral("N"));
    // The edit is never posted: the check below shows TemEvento following the unposted buffer.
    ASSERT_EQ(campos.edit(), Outcome::Done);
    ASSERT_EQ(campos.setValue(QStringLiteral("ONINPUT"), QStringLiteral("contar(this)")), Outcome::Done);
    EXPECT_EQ(campos.value(QStringLiteral("TemEvento")).toString(), QStringLiteral("S"))
        << "at once, while typing";
}

TEST_F(RulesDisplaysTest, BlockTotalSumsTheListedWidthsAndFollowsFieldChanges)
{
    openPage(pacientes, paciente);
    RowSet &tabelas = dados->Tabelas();
    // ID 2 + NOME 6 + OBS 12; CPF is not listed, IP2 has no width.
    EXPECT_EQ(tabelas.value(QStringLiteral("TOTAL")).toInt(), 20);
    ASSERT_TRUE(tabelas.locate(QStringLiteral("INDICE"), consulta));
    // CONSULTA has no fields, so its total is 0 rather than null.
    EXPECT_EQ(tabelas.value(QStringLiteral("TOTAL")), QVariant(0));

    ASSERT_TRUE(tabelas.locate(QStringLiteral("INDICE"), paciente));
    RowSet &campos = dados->Campos();
    ASSERT_TRUE(campos.locate(QStringLiteral("INDICE"), campoCpf));
    ASSERT_EQ(campos.edit(), Outcome::Done);
    ASSERT_EQ(campos.setValue(QStringLiteral("MARCADO"), QStringLiteral("S")), Outcome::Done);
    ASSERT_EQ(campos.post(), Outcome::Done);
    // Once posted, CPF is listed (MARCADO 'S'), and its width 3 is added to the parent block's
    // total: 20 + 3 = 23.
    EXPECT_EQ(tabelas.value(QStringLiteral("TOTAL")).toInt(), 23);

    ASSERT_EQ(tabelas.append(), Outcome::Done);
    EXPECT_TRUE(tabelas.value(QStringLiteral("TOTAL")).isNull()) << "no total for a block being inserted";
    // The appended block is cancelled so the fixture's rows stay as seeded.
    tabelas.cancel();
}

TEST_F(RulesDisplaysTest, LineWidthAddsTheFieldsOfOneFormLine)
{
    const QString group = QStringLiteral("1 - Dados Gerais");
    const auto extra = [&](const char *campo, const QVariant &grupo, const char *tipo, const char *marcado,
                           const char *marcado1, int width) {
        return addField(paciente, pacientes, QString::fromLatin1(campo),
                        {{QStringLiteral("GRUPO"), grupo},
                         {QStringLiteral("LINHA"), 1},
                         {QStringLiteral("TIPO"), QString::fromLatin1(tipo)},
                         {QStringLiteral("MARCADO"), QString::fromLatin1(marcado)},
                         {QStringLiteral("MARCADO1"), QString::fromLatin1(marcado1)},
                         {QStringLiteral("COMPRIMENTO"), width}});
    };
    extra("OCULTO1", group, "OCULTO", "S", "S", 5);      // hidden: never counted
    extra("SOLISTA", group, "TEXTO", "S", "N", 4);       // listed, not on the edit form
    extra("SEMGRUPO", QVariant(), "TEXTO", "N", "S", 2); // no group, same line
    extra("OUTRO", QStringLiteral("2 - Outros"), "TEXTO", "S", "S", 7);
    // SEMLINHA gets no LINHA, which is the no-line case below.
    const int semLinha = addField(paciente, pacientes, QStringLiteral("SEMLINHA"));
    // This field sits on the sheet page's block and is listed but kept off the edit form (MARCADO1
    // 'N'); the sheet case still counts it.
    const int naFicha = addField(fichaBloco, ficha, QStringLiteral("NOME"),
                                 {{QStringLiteral("LINHA"), 3},
                                  {QStringLiteral("MARCADO"), QStringLiteral("S")},
                                  {QStringLiteral("MARCADO1"), QStringLiteral("N")},
                                  {QStringLiteral("COMPRIMENTO"), 13}});

    const struct
    {
        const char *name;
        int page, block, field;
        // std::nullopt means lineWidth is expected to give no value at all.
        std::optional<int> total;
    } cases[] = {
        // ID 2 + NOME 6 + CPF 3 on the edit form, + SEMGRUPO 2 without a group.
        {"a grouped field", pacientes, paciente, campoNome, 13},
        // OBS 12 alone on line 2.
        {"a field without a group", pacientes, paciente, campoObs, 12},
        {"no line", pacientes, paciente, semLinha, std::nullopt},
        // A record sheet lays out its listed fields.
        {"a sheet page", ficha, fichaBloco, naFicha, 13},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case reopens its page and block so that Campos holds that block's fields before
        // locate.
        openPage(c.page, c.block);
        ASSERT_TRUE(dados->Campos().locate(QStringLiteral("INDICE"), c.field));
        const std::optional<CalculatedColumns::LineWidth> width = dados->lineWidth();
        ASSERT_EQ(width.has_value(), c.total.has_value());
        if (width) {
            EXPECT_EQ(width->total, *c.total);
            // exceedsGrid is expected to be true exactly when the total is above 12: 13 exceeds
            // it, but OBS's 12 does not.
            EXPECT_EQ(width->exceedsGrid(), *c.total > 12);
        }
    }
}

TEST_F(RulesDisplaysTest, WindowCaptionNamesProjectSystemAndPage)
{
    openPage(pacientes);
    // The caption joins the current project, system and page title with " -> ".
    EXPECT_EQ(dados->windowCaption(), QStringLiteral("Clínica Central -> Atendimento -> Pacientes"));
    ASSERT_TRUE(dados->Paginas().locate(QStringLiteral("INDICE"), formulario));
    ASSERT_TRUE(dados->Sistema().locate(QStringLiteral("INDICE"), financeiro));
    // The system part follows Sistema's current row, not the page's own system: formulario was
    // seeded under Atendimento, yet the caption says Financeiro.
    EXPECT_EQ(dados->windowCaption(), QStringLiteral("Clínica Central -> Financeiro -> Formulário"));
}

TEST_F(RulesDisplaysTest, SideMenuFollowsTheCurrentSystemAndPagesOpenTheirFunctions)
{
    // Each system gets one side-menu item, so the listed description shows which system the menu
    // follows.
    for (const auto &[system, item] : {std::pair{atendimento, "Agenda"}, {financeiro, "Caixa"}})
        run(QStringLiteral(
                "INSERT INTO MENULATERAL (PROJETO, SISTEMA, ITEM, DESCRICAO) VALUES (:P, :S, 1, :D)"),
            {{QStringLiteral("P"), clinica},
             {QStringLiteral("S"), system},
             {QStringLiteral("D"), QString::fromLatin1(item)}});
    // The standard function's INDICE is returned so that the page can be linked to it through
    // JAVASCRIPT.
    const int funcao =
        run(QStringLiteral("INSERT INTO FUNCOESPADROES (NOME, ARQUIVO, FUNCAO) "
                           "VALUES ('mascara', 'funcoes.js', 'function mascara(){}') RETURNING INDICE"))
            .toInt();
    run(QStringLiteral("INSERT INTO JAVASCRIPT (PAGINA, FUNCAO) VALUES (:P, :F)"),
        {{QStringLiteral("P"), pacientes}, {QStringLiteral("F"), funcao}});

    openProject();
    RowSet &menuLateral = dados->MenuLateral();
    // MenuLateral is opened once; after Sistema moves, column is expected to show the other
    // system's items without reopening it.
    menuLateral.open();
    EXPECT_EQ(column(menuLateral, "DESCRICAO"), QStringList{QStringLiteral("Agenda")});
    ASSERT_TRUE(dados->Sistema().locate(QStringLiteral("INDICE"), financeiro));
    EXPECT_EQ(column(menuLateral, "DESCRICAO"), QStringList{QStringLiteral("Caixa")});

    RowSet &javaScript = dados->rowSet(QStringLiteral("JavaScript"));
    EXPECT_TRUE(javaScript.isOpen()) << "opened with the page list";
    ASSERT_TRUE(dados->Paginas().locate(QStringLiteral("INDICE"), pacientes));
    // The JavaScript row set lists, by name, the standard functions linked to the current page;
    // formulario has none.
    EXPECT_EQ(column(javaScript, "NOME"), QStringList{QStringLiteral("mascara")});
    ASSERT_TRUE(dados->Paginas().locate(QStringLiteral("INDICE"), formulario));
    EXPECT_TRUE(column(javaScript, "NOME").isEmpty());
}

// The eight stamp values in the viewer's order; those not given are empty.
AuditViewer::Stamps stamps(const QStringList &values)
{
    const auto at = [&values](int i) { return values.value(i); };
    return {at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7)};
}

TEST(AuditViewerTest, TellsWhoCreatedAndWhoChangedARow)
{
    // Only users "1" and "2" have names; any other code yields nullopt, which shows as nothing
    // after " - " in the unknown-user case.
    const AuditViewer::NameLookup names = [](const QString &user) -> std::optional<QString> {
        if (user == u"1")
            return QStringLiteral("Administrador");
        if (user == u"2")
            return QStringLiteral("Maria Souza");
        return std::nullopt;
    };
    //                     USER1, DATAUSER1, VERSAO1, IP1, USER2, DATAUSER2, VERSAO2, IP2
    const QString created = QStringLiteral("01/02/2024 10:00");
    const QString changed = QStringLiteral("03/04/2024 15:30");
    // Each stamps list fills the viewer's eight values in the order of the comment above, and
    // anything left out stays empty.
    const struct
    {
        const char *name;
        QStringList stamps;
        QString expected;
    } cases[] = {
        {"no stamps at all", {}, AuditViewer::noStamps},
        {"only blanks", {" ", "", "", "", " "}, AuditViewer::noStamps},
        {"created by nobody", {"0"}, AuditViewer::noAuthorship},
        {"created only",
         {"2", created, "Palomir-2.5.0", "10.0.0.9"},
         QStringLiteral("Responsável pela inclusão: 2 - Maria Souza\rData da inclusão: 01/02/2024 10:00\r"
                        "Ip da máquina da inclusao:10.0.0.9\rVersão na inclusao:Palomir-2.5.0")},
        {"created by an unknown user, no address",
         {"7", created},
         QStringLiteral("Responsável pela inclusão: 7 - \rData da inclusão: 01/02/2024 10:00")},
        {"created and changed",
         {"1", created, "Palomir-1.0", "10.0.0.1", "2", changed, "Palomir-2.5.0", "10.0.0.9"},
         QStringLiteral(
             "Responsável pela inclusão/Geração: 1 - Administrador\rData da inclusão: 01/02/2024 10:00\r"
             "Ip da máquina de inclusao:10.0.0.1\rVersão na inclusao:Palomir-1.0\r\r"
             "Responsável pela ultima alteração: 2 - Maria Souza\rData da alteração: 03/04/2024 15:30\r"
             "Ip da máquina da alteração:10.0.0.9\rVersão na alteração:Palomir-2.5.0")},
        {"changed, creator unknown and unstamped",
         {"0", "", "", "", "2", changed},
         QStringLiteral(
             "\rResponsável pela ultima alteração: 2 - Maria Souza\rData da alteração: 03/04/2024 15:30")},
    };
    // The stamp lists are converted through stamps, so a short list such as {"0"} leaves the
    // change stamps empty.
    for (const auto &c : cases)
        EXPECT_EQ(AuditViewer::message(stamps(c.stamps), names), c.expected) << c.name;
}

TEST_F(RulesDisplaysTest, AuditViewerShowsTheStampsOfTheCurrentRow)
{
    // The maria user becomes the session user before any row is posted, so new rows are stamped
    // with that code.
    session.codusuario = QString::number(maria);
    openPage(pacientes, paciente);
    RowSet &campos = dados->Campos();
    dados->showAudit(campos);
    EXPECT_EQ(ui.messages(), QStringList{AuditViewer::noStamps}) << "the seeded rows carry no stamps";

    ASSERT_EQ(campos.append(), Outcome::Done);
    ASSERT_EQ(campos.post(), Outcome::Done);
    // The earlier message is cleared, so only the one from the second showAudit is counted.
    ui.clear();
    dados->showAudit(campos);
    ASSERT_EQ(ui.messages().size(), 1);
    const QStringList lines = ui.messages().first().split(u'\r');
    // The new row carries creation stamps only, so the message has four lines: user, date, address
    // and version.
    ASSERT_EQ(lines.size(), 4) << ui.messages().first().toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Responsável pela inclusão: %1 - Maria Souza").arg(maria));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Data da inclusão: ")));
    // The date comes from the post itself, so only its presence is checked, not its value.
    EXPECT_GT(lines[1].size(), QStringLiteral("Data da inclusão: ").size());
    EXPECT_EQ(lines[2], QStringLiteral("Ip da máquina da inclusao:192.168.0.15"));
    EXPECT_EQ(lines[3], QStringLiteral("Versão na inclusao:Palomir-2.5.0"));
}

} // namespace
