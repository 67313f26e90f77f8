/*
 * Tests the checks that run when a column of a project row is assigned, using the rows, session
 * and captured user messages of RulesFixture. Each test opens a page, appends or edits a row in
 * one of the data module's row sets, assigns a value and then checks the returned Outcome, what
 * the column holds, what the user was shown and the row's state. The first two tests are
 * table-driven and open the page afresh for each case. The remaining tests cover the
 * programmatic-write guard that suspends the typing checks, and the rule on who may rename a
 * page's file.
 */
#include "RulesFixture.h"

#include "repository/ColumnChecks.h"

namespace {

using Outcome = RowSet::Outcome;

// Adds one helper to the fixture; the tests call it after append() so that each case starts from
// known flags on a field row.
class RulesColumnChecksTest : public RulesFixture
{
  protected:
    // Puts a field row into a state without running into the checks being
    // tested: OBRIGATORIO last, so it never has to be cleared on the way.
    void prepareField(RowSet &campos, const char *campo, const char *marcado1, const char *incluir,
                      const char *obrigatorio)
    {
        // Clearing OBRIGATORIO first means the later MARCADO1 and INCLUIR assignments find
        // required already off, so the check that clears required when a form flag becomes N
        // cannot fire or show its message.
        ASSERT_EQ(campos.setValue(QStringLiteral("OBRIGATORIO"), QStringLiteral("N")), Outcome::Done);
        ASSERT_EQ(campos.setValue(QStringLiteral("CAMPO"), QString::fromLatin1(campo)), Outcome::Done);
        ASSERT_EQ(campos.setValue(QStringLiteral("MARCADO1"), QString::fromLatin1(marcado1)), Outcome::Done);
        ASSERT_EQ(campos.setValue(QStringLiteral("INCLUIR"), QString::fromLatin1(incluir)), Outcome::Done);
        ASSERT_EQ(campos.setValue(QStringLiteral("OBRIGATORIO"), QString::fromLatin1(obrigatorio)),
                  Outcome::Done);
        // Drops any message raised while preparing, so that a case's expected message list holds
        // only what its own assignment produced.
        ui.clear();
    }
};

// Field-row checks, each on a new row of a block: the outcome of the
// assignment, what the column then holds, what OBRIGATORIO holds and what
// the user was shown.
TEST_F(RulesColumnChecksTest, FieldRowChecksRefuseOrCorrectWithTheirMessages)
{
    // The one message shared by every column that accepts only S or N.
    const QString refused = ColumnChecks::onlySOrN;
    // One case per row: the field row's flags before the assignment, the assignment itself, and
    // everything expected after it.
    const struct
    {
        const char *name;
        // Index into blocks and pages below: 0 and 1 are blocks on the pacientes page, and 2 is
        // the block on the formulario page.
        int block;
        const char *campo, *marcado1, *incluir, *obrigatorio; // the row before
        const char *column;
        const char *value;
        Outcome outcome;
        // Compared with QVariant equality, so the type matters: 12 means an integer, and
        // QVariant() means the column must be null.
        QVariant stored;
        // An empty string also matches a null OBRIGATORIO, because a null QVariant converts to an
        // empty string.
        const char *obrigatorioAfter;
        // Empty means no message may be shown at all.
        QString message;
    } cases[] = {
        {"required must be S or N", 0, "NOME", "S", "S", "N", "OBRIGATORIO", "X", Outcome::Aborted, "N", "N",
         refused},
        {"lower-case s is not S", 0, "NOME", "S", "S", "N", "OBRIGATORIO", "s", Outcome::Aborted, "N", "N",
         refused},
        {"required on both forms", 0, "NOME", "S", "S", "N", "OBRIGATORIO", "S", Outcome::Done, "S", "S", {}},
        {"required off the insert form is cleared", 0, "NOME", "S", "N", "N", "OBRIGATORIO", "S",
         Outcome::Done, QVariant(), "", ColumnChecks::requiredNeedsForms},
        {"required off the edit form is cleared", 0, "NOME", "N", "S", "N", "OBRIGATORIO", "S", Outcome::Done,
         QVariant(), "", ColumnChecks::requiredNeedsForms},
        {"an audit field may be required off the forms",
         0,
         "IP1",
         "S",
         "N",
         "N",
         "OBRIGATORIO",
         "S",
         Outcome::Done,
         "S",
         "S",
         {}},
        {"edit form flag must be S or N", 0, "NOME", "S", "S", "N", "MARCADO1", "x", Outcome::Aborted, "S",
         "N", refused},
        {"insert form flag must be S or N", 0, "NOME", "S", "S", "N", "INCLUIR", "Sim", Outcome::Aborted, "S",
         "N", refused},
        {"leaving the edit form clears required", 0, "NOME", "S", "S", "S", "MARCADO1", "N", Outcome::Done,
         "N", "N", ColumnChecks::setRequiredToN},
        {"leaving the insert form clears required", 0, "NOME", "S", "S", "S", "INCLUIR", "N", Outcome::Done,
         "N", "N", ColumnChecks::setRequiredToN},
        {"not without an insert button",
         1,
         "NOME",
         "S",
         "S",
         "S",
         "INCLUIR",
         "N",
         Outcome::Done,
         "N",
         "S",
         {}},
        {"not for an audit field", 0, "USER2", "S", "S", "S", "MARCADO1", "N", Outcome::Done, "N", "S", {}},
        {"microphone must be S or N", 0, "NOME", "S", "S", "N", "MICROFONE", "X", Outcome::Aborted,
         QVariant(), "N", refused},
        {"AI question", 0, "NOME", "S", "S", "N", "PERGUNTAIA", "S", Outcome::Done, "S", "N", {}},
        {"AI answer must be S or N", 0, "NOME", "S", "S", "N", "RESPOSTAIA", "?", Outcome::Aborted,
         QVariant(), "N", refused},
        {"tab name without blanks",
         0,
         "NOME",
         "S",
         "S",
         "N",
         "TABULACAO",
         " Dados ",
         Outcome::Done,
         " Dados ",
         "N",
         {}},
        {"tab name with a blank", 0, "NOME", "S", "S", "N", "TABULACAO", "Dados Gerais", Outcome::Aborted,
         QVariant(), "N", ColumnChecks::noBlanksInTab},
        {"tab name with a blank on a Ficha Forms page",
         2,
         "NOME",
         "S",
         "S",
         "N",
         "TABULACAO",
         "Dados Gerais",
         Outcome::Done,
         "Dados Gerais",
         "N",
         {}},
        {"filter mode keeps its letter",
         0,
         "NOME",
         "S",
         "S",
         "N",
         "PESQUISA",
         "D-Pesq. por Intervalo de Data",
         Outcome::Done,
         "D",
         "N",
         {}},
        {"filter mode left empty",
         0,
         "NOME",
         "S",
         "S",
         "N",
         "PESQUISA",
         "",
         Outcome::Done,
         QVariant(),
         "N",
         {}},
        {"width within the grid", 0, "NOME", "S", "S", "N", "COMPRIMENTO", "12", Outcome::Done, 12, "N", {}},
        {"width beyond the grid", 0, "NOME", "S", "S", "N", "COMPRIMENTO", "13", Outcome::Aborted, QVariant(),
         "N",
         QStringLiteral(
             "13 não é um valor válido para o campo COMPRIMENTO. O intervalo permitido é de 1 a 12")},
        {"width zero", 0, "NOME", "S", "S", "N", "COMPRIMENTO", "0", Outcome::Aborted, QVariant(), "N",
         QStringLiteral(
             "0 não é um valor válido para o campo COMPRIMENTO. O intervalo permitido é de 1 a 12")},
    };
    const int blocks[] = {paciente, consulta, anamnese};
    const int pages[] = {pacientes, pacientes, formulario};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The page is reopened for every case, so one case's row cannot leak into the next.
        openPage(pages[c.block], blocks[c.block]);
        RowSet &campos = dados->Campos();
        // append() puts the row in Insert state. The check at the end of the loop expects that
        // state to survive even a refused assignment.
        ASSERT_EQ(campos.append(), Outcome::Done);
        prepareField(campos, c.campo, c.marcado1, c.incluir, c.obrigatorio);
        const QString column = QString::fromLatin1(c.column);
        // The value is always sent as text, so COMPRIMENTO receives "12" and must store it as the
        // integer 12.
        EXPECT_EQ(campos.setValue(column, QString::fromUtf8(c.value)), c.outcome);
        // Shows the conversions: "D-Pesq. por Intervalo de Data" is stored as "D", and an empty
        // filter mode is stored as null.
        EXPECT_EQ(campos.value(column), c.stored);
        EXPECT_EQ(campos.value(QStringLiteral("OBRIGATORIO")).toString(),
                  QString::fromLatin1(c.obrigatorioAfter));
        // Exactly one message or none; a duplicated message would fail this check.
        EXPECT_EQ(ui.messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(campos.state(), RowSet::State::Insert) << "a refused value leaves the row being edited";
        // Discards the appended row before the next case.
        campos.cancel();
    }
}

// Shows that writes made while a programmatic-write guard is alive skip the interactive checks,
// but not code conversion or range checks.
TEST_F(RulesColumnChecksTest, ProgramsFillingRowsAreNotStoppedByTheTypingChecks)
{
    openPage(pacientes, paciente);
    RowSet &campos = dados->Campos();
    ASSERT_EQ(campos.append(), Outcome::Done);
    {
        // The guard lives until the closing brace. After that, assignments are checked as typing
        // again.
        const ColumnChecks::ProgrammaticWrite filling = dados->programmaticWrite();
        // INCLUIR N followed by OBRIGATORIO S would be cleared when typed; here both are kept.
        ASSERT_EQ(campos.setValue(QStringLiteral("INCLUIR"), QStringLiteral("N")), Outcome::Done);
        ASSERT_EQ(campos.setValue(QStringLiteral("OBRIGATORIO"), QStringLiteral("S")), Outcome::Done);
        ASSERT_EQ(campos.setValue(QStringLiteral("TABULACAO"), QStringLiteral("Dados Gerais")),
                  Outcome::Done);
        // Codes and ranges still apply.
        ASSERT_EQ(campos.setValue(QStringLiteral("PESQUISA"), QStringLiteral("T-Pesquisa Campo Texto")),
                  Outcome::Done);
        // 20 is outside the 1 to 12 range. It is refused even under the guard, and its message is
        // the single one counted below.
        EXPECT_EQ(campos.setValue(QStringLiteral("COMPRIMENTO"), 20), Outcome::Aborted);
    }
    // Required stayed S although INCLUIR is N, because the guard was active when both were
    // written.
    EXPECT_EQ(campos.value(QStringLiteral("OBRIGATORIO")).toString(), QStringLiteral("S"));
    EXPECT_EQ(campos.value(QStringLiteral("PESQUISA")).toString(), QStringLiteral("T"));
    EXPECT_EQ(ui.messages().size(), 1);

    ui.clear();
    // The same assignment, now without the guard, is accepted but cleared, with the message about
    // the forms.
    EXPECT_EQ(campos.setValue(QStringLiteral("OBRIGATORIO"), QStringLiteral("S")), Outcome::Done);
    EXPECT_EQ(ui.messages(), QStringList{ColumnChecks::requiredNeedsForms}) << "typing is checked again";
}

// Checks block-kind and menu-layout codes, the MDTI rule that depends on the page kind, and the
// range on sheet columns.
TEST_F(RulesColumnChecksTest, BlockAndProjectCodesAndMdti)
{
    const struct
    {
        const char *name;
        // Index into pages below: 0 opens pacientes and 1 opens formulario.
        int page;
        const char *rowSet, *column, *value;
        Outcome outcome;
        // Compared only as text and nullness, so an integer and its string form count as equal
        // here.
        QVariant stored;
        QString message;
    } cases[] = {
        {"Mdti on a Banco de Dados page", 0, "Tabelas", "MDTI", "S", Outcome::Aborted, QVariant(),
         ColumnChecks::mdtiNeedsSheetPage},
        {"Mdti N on a Banco de Dados page", 0, "Tabelas", "MDTI", "N", Outcome::Done, "N", {}},
        {"Mdti on a Ficha Forms page", 1, "Tabelas", "MDTI", "S", Outcome::Done, "S", {}},
        {"block kind from its description", 0, "Tabelas", "TIPO", "Detalhe", Outcome::Done, "D", {}},
        {"block kind master", 0, "Tabelas", "TIPO", "Master", Outcome::Done, "M", {}},
        {"menu layout from its description", 0, "Projeto", "TIPOMENU", "2-Vertical", Outcome::Done, "2", {}},
        {"sheet columns at most 10", 0, "Paginas", "COLUNAS", "11", Outcome::Aborted, 1, // the default stays
         QStringLiteral("11 não é um valor válido para o campo COLUNAS. O intervalo permitido é de 0 a 10")},
        {"sheet columns 10", 0, "Paginas", "COLUNAS", "10", Outcome::Done, 10, {}},
    };
    const int pages[] = {pacientes, formulario};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // No block is passed, so the row sets used here belong to the page rather than to one of
        // its blocks.
        openPage(pages[c.page]);
        // Clears messages after opening, so only the assignment's message is compared.
        ui.clear();
        // Looks up the row set by the table name in the case.
        RowSet &rows = dados->rowSet(QString::fromLatin1(c.rowSet));
        ASSERT_EQ(rows.append(), Outcome::Done);
        EXPECT_EQ(rows.setValue(QString::fromLatin1(c.column), QString::fromLatin1(c.value)), c.outcome);
        const QVariant stored = rows.value(QString::fromLatin1(c.column));
        EXPECT_EQ(stored.toString(), c.stored.toString());
        EXPECT_EQ(stored.isNull(), c.stored.isNull());
        EXPECT_EQ(ui.messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        rows.cancel();
    }
}

// Only the administrator renames the file of a page that exists; any user
// names a new page's file.
TEST_F(RulesColumnChecksTest, OnlyUserOneRenamesAnExistingPageFile)
{
    // A user code other than 1, so renaming an existing page's file must be refused.
    session.codusuario = QString::number(maria);
    openPage(pacientes);
    RowSet &paginas = dados->Paginas();
    ASSERT_EQ(paginas.edit(), Outcome::Done);
    ASSERT_EQ(paginas.setValue(QStringLiteral("TITULO"), QStringLiteral("Cadastro de Pacientes")),
              Outcome::Done);
    // Assigning the name the file already has counts as no rename and is accepted.
    EXPECT_EQ(paginas.setValue(QStringLiteral("NOMEARQUIVO"), QStringLiteral("pacientes")), Outcome::Done)
        << "the same name renames nothing";
    EXPECT_EQ(paginas.setValue(QStringLiteral("NOMEARQUIVO"), QStringLiteral("cadpac")), Outcome::Aborted);
    EXPECT_EQ(ui.messages(), QStringList{ColumnChecks::fileNameNeedsAdministrator});
    // The refusal cancels the whole edit rather than just this column. That is why TITULO falls
    // back to its stored value below.
    EXPECT_EQ(paginas.state(), RowSet::State::Browse) << "the whole edit is cancelled";
    EXPECT_EQ(paginas.value(QStringLiteral("TITULO")).toString(), QStringLiteral("Pacientes"));
    EXPECT_EQ(paginas.value(QStringLiteral("NOMEARQUIVO")).toString(), QStringLiteral("pacientes"));

    // A new row may name its file freely. PAGINACAO and TITULO are filled before posting.
    ASSERT_EQ(paginas.append(), Outcome::Done);
    ASSERT_EQ(paginas.setValue(QStringLiteral("PAGINACAO"), 20), Outcome::Done);
    ASSERT_EQ(paginas.setValue(QStringLiteral("TITULO"), QStringLiteral("Agenda")), Outcome::Done);
    ASSERT_EQ(paginas.setValue(QStringLiteral("NOMEARQUIVO"), QStringLiteral("agenda")), Outcome::Done);
    ASSERT_EQ(paginas.post(), Outcome::Done);
    // After post() the same row counts as existing, so the rename is refused and the edit
    // cancelled.
    ASSERT_EQ(paginas.edit(), Outcome::Done);
    EXPECT_EQ(paginas.setValue(QStringLiteral("NOMEARQUIVO"), QStringLiteral("agenda2")), Outcome::Aborted)
        << "once posted, the page is no longer new";
    EXPECT_EQ(paginas.state(), RowSet::State::Browse);

    // User code 1 is the administrator, for whom the rename goes through.
    session.codusuario = QStringLiteral("1");
    ASSERT_EQ(paginas.edit(), Outcome::Done);
    ASSERT_EQ(paginas.setValue(QStringLiteral("NOMEARQUIVO"), QStringLiteral("agenda2")), Outcome::Done);
    ASSERT_EQ(paginas.post(), Outcome::Done);
    // Reads the committed database rather than the row set, proving that post() stored the new
    // name.
    EXPECT_EQ(committed(QStringLiteral("SELECT NOMEARQUIVO FROM PAGINAS WHERE TITULO = 'Agenda'")),
              QStringLiteral("agenda2"));
}

} // namespace
