/*
 * Tests the bulk field commands against a Firebird-backed design fixture. The commands are copy
 * tab or group down, set one flag across the block, apply the domain registry, and import or
 * duplicate from another page. SetUp builds one block of four fields, empties DOMINIOCAMPO, orders
 * the grid by CAMPO and records `before`, the text of kColumns for every field. Each test runs a
 * command and compares `shown()` with `changed(...)`, which is `before` with the expected cells
 * replaced. The returned snapshot goes to FieldBulkRun::undo, which should bring back `before`.
 * Answers to prompts are queued on `ui`, which also records every message and event.
 */
#include "DesignFixture.h"

#include "design/FieldBulkCommands.h"
#include "design/FieldBulkRun.h"
#include "design/FieldImport.h"
#include "platform/NumberQuestion.h"
#include "repository/PageLock.h"
#include "shell/RowSetWrite.h"
#include "shell/WorkspaceRows.h"

#include <functional>

namespace {

using Status = FieldBulkRun::Status;
using Rows = QMap<QString, QVariantMap>;

// Only these columns are compared. They are compared as text, so a stored 3 and an expected "3"
// are equal, and a NULL reads as "".
const QStringList kColumns{QStringLiteral("TABULACAO"),   QStringLiteral("GRUPO"),
                           QStringLiteral("LINHA"),       QStringLiteral("NUMERO"),
                           QStringLiteral("MARCADO"),     QStringLiteral("INCLUIR"),
                           QStringLiteral("MARCADO1"),    QStringLiteral("TITULO"),
                           QStringLiteral("COMPRIMENTO"), QStringLiteral("TIPO")};

// A block of four fields on a "Banco de Dados" page, shown in the grid in
// name order (CPF, DATANASC, ID, NOME): tabs and groups partly empty, a
// grouped listing column (MARCADO "1"), every flag value.
class FieldBulkCommandsTest : public DesignFixture
{
  protected:
    // The order matters: fields are inserted straight through SQL, the registry is cleared, and
    // only then is the grid ordered and checked to follow the block before `before` is taken.
    void SetUp() override
    {
        page = addBlockPage(QStringLiteral("Banco de Dados"));
        block = dados->Tabelas().value(QStringLiteral("INDICE"));
        // CPF has a tab and a group and holds "N" in every flag, so it is the source row for the
        // copy-down cases.
        addField(page, block,
                 {{"CAMPO", "CPF"},
                  {"TABULACAO", "Dados"},
                  {"GRUPO", "A"},
                  {"MARCADO", "N"},
                  {"INCLUIR", "S"},
                  {"MARCADO1", "N"},
                  {"LINHA", 2},
                  {"NUMERO", 1},
                  {"TITULO", "Cpf"},
                  {"COMPRIMENTO", 3}});
        // DATANASC has no tab, group or INCLUIR, and MARCADO holds "1", the grouped listing code
        // that "listing yes" must keep.
        addField(page, block,
                 {{"CAMPO", "DATANASC"},
                  {"MARCADO", "1"},
                  {"MARCADO1", "S"},
                  {"LINHA", 2},
                  {"NUMERO", 2},
                  {"TITULO", "Data"},
                  {"COMPRIMENTO", 3}});
        // ID has its own tab ("Outra") and no group, so copying the tab skips it but copying the
        // group fills it.
        addField(page, block,
                 {{"CAMPO", "ID"},
                  {"TABULACAO", "Outra"},
                  {"MARCADO", "S"},
                  {"INCLUIR", "N"},
                  {"MARCADO1", "S"},
                  {"LINHA", 1},
                  {"NUMERO", 1},
                  {"TITULO", "Código"},
                  {"COMPRIMENTO", 2}});
        // NOME has its own group ("B") and no tab. In name order it is the last row, so copying
        // down from it reaches nothing.
        addField(page, block,
                 {{"CAMPO", "NOME"},
                  {"GRUPO", "B"},
                  {"MARCADO", "N"},
                  {"INCLUIR", "S"},
                  {"MARCADO1", "S"},
                  {"LINHA", 1},
                  {"NUMERO", 2},
                  {"TITULO", "Nome"},
                  {"COMPRIMENTO", 6}});
        // The registry's own rows are not this test's.
        repository->executeImmediate(QStringLiteral("DELETE FROM DOMINIOCAMPO"));
        // Name order makes the grid run CPF, DATANASC, ID, NOME, and "below" in the copy commands
        // means later in this order.
        rows.setFieldOrder(QStringLiteral("CAMPO"));
        ASSERT_TRUE(rows.fieldsFollowBlock());
        before = shown();
    }

    // A page of the kind with one master block on CLIENTES, current in
    // `Paginas` and `Tabelas`.
    QVariant addBlockPage(const QString &kind)
    {
        // Tabelas is closed, re-parameterised on project 1 and the new page, and reopened before
        // the append, so the new block row belongs to this page. The page key is returned.
        addPage(kind, QStringLiteral("CLIENTES"));
        const QVariant key = dados->Paginas().value(QStringLiteral("INDICE"));
        RowSet &tabelas = dados->Tabelas();
        tabelas.close();
        tabelas.setParameter(QStringLiteral("PROJETO"), 1);
        tabelas.setParameter(QStringLiteral("PAGINA"), key);
        tabelas.open();
        EXPECT_TRUE(RowSetWrite::append(tabelas, {{QStringLiteral("NOME"), QStringLiteral("CLIENTES")}}));
        return key;
    }

    void addField(const QVariant &pagina, const QVariant &tabela,
                  const QList<QPair<const char *, QVariant>> &values)
    {
        // The column list starts with PROJETO, PAGINA, TABELA and appends the given names. Each
        // parameter is named after its column, so {CAMPO, LINHA} gives "INSERT INTO CAMPOS
        // (PROJETO, PAGINA, TABELA, CAMPO, LINHA) VALUES (:PROJETO, :PAGINA, :TABELA, :CAMPO,
        // :LINHA)".
        QStringList columns{QStringLiteral("PROJETO"), QStringLiteral("PAGINA"), QStringLiteral("TABELA")};
        for (const auto &[column, value] : values)
            columns << QLatin1String(column);
        // Each field is inserted in its own transaction, committed before the helper returns.
        FirebirdTransaction transaction(*repository);
        FirebirdStatement insert(
            transaction, QStringLiteral("INSERT INTO CAMPOS (%1) VALUES (:%2)")
                             .arg(columns.join(QStringLiteral(", ")), columns.join(QStringLiteral(", :"))));
        insert.setParameter(QStringLiteral("PROJETO"), 1);
        insert.setParameter(QStringLiteral("PAGINA"), pagina);
        insert.setParameter(QStringLiteral("TABELA"), tabela);
        for (const auto &[column, value] : values)
            insert.setParameter(QLatin1String(column), value);
        insert.execute();
        transaction.commit();
    }

    // The stored columns of the block's fields, as text.
    Rows shown()
    {
        // The result is keyed as fieldsOfBlock keys it, by CAMPO as the tests use it. A column the
        // row lacks becomes "".
        Rows result;
        const QMap<QString, QVariantMap> stored = fieldsOfBlock(block);
        for (auto it = stored.begin(); it != stored.end(); ++it) {
            QVariantMap row;
            for (const QString &column : kColumns)
                row.insert(column, it->value(column).toString());
            result.insert(it.key(), row);
        }
        return result;
    }

    // The rows before, with these columns changed.
    Rows changed(const QMap<QString, QVariantMap> &changes) const
    {
        // The values are converted to text so that an expected 4 matches the "4" that shown()
        // produces.
        Rows result = before;
        for (auto it = changes.begin(); it != changes.end(); ++it) {
            for (auto value = it->begin(); value != it->end(); ++value)
                result[it.key()][value.key()] = value.value().toString();
        }
        return result;
    }

    // The lock is written straight to PAGINAS. The refresh makes Paginas see TRAVADO = 'S' before
    // the next command checks it.
    void lockPage()
    {
        repository->executeImmediate(
            QStringLiteral("UPDATE PAGINAS SET TRAVADO = 'S' WHERE INDICE = %1").arg(page.toInt()));
        dados->Paginas().refresh();
    }

    // This moves the grid's current row to the named field and returns false if no row matches.
    bool moveTo(const char *campo)
    {
        return dados->Campos().locate(QStringLiteral("CAMPO"), QLatin1String(campo));
    }

    // A second page with a block whose fields are the source of imports.
    QVariant addSourcePage(const QString &kind = QStringLiteral("Banco de Dados"))
    {
        // The target key is kept because addBlockPage makes the new source page current. At the
        // end, Paginas and Tabelas are moved back to it.
        const QVariant target = page;
        const QVariant source = addBlockPage(kind);
        sourceBlock = dados->Tabelas().value(QStringLiteral("INDICE"));
        addField(source, sourceBlock,
                 {{"CAMPO", "CPF"},
                  {"LINHA", 5},
                  {"NUMERO", 3},
                  {"GRUPO", "G"},
                  {"TABULACAO", "Pessoa"},
                  {"TITULO", "Cadastro de Pessoa Física"},
                  {"COMPRIMENTO", 4},
                  {"TIPO", "CPF"}});
        addField(source, sourceBlock,
                 {{"CAMPO", "NOME"},
                  {"LINHA", 1},
                  {"NUMERO", 2},
                  {"GRUPO", "H"},
                  {"TITULO", "Nome"},
                  {"COMPRIMENTO", 6}});
        // OUTRO has no namesake on the target page, so every import is expected to leave it out.
        addField(source, sourceBlock, {{"CAMPO", "OUTRO"}, {"LINHA", 9}, {"NUMERO", 9}});
        // A second CPF: imports take the first.
        addField(
            source, sourceBlock,
            {{"CAMPO", "CPF"}, {"TABULACAO", "Zeta"}, {"LINHA", 7}, {"NUMERO", 7}, {"TITULO", "Outro CPF"}});
        // Back to the page under design.
        EXPECT_TRUE(dados->Paginas().locate(QStringLiteral("INDICE"), target));
        RowSet &tabelas = dados->Tabelas();
        tabelas.close();
        tabelas.setParameter(QStringLiteral("PAGINA"), target);
        tabelas.open();
        EXPECT_TRUE(rows.fieldsFollowBlock());
        return source;
    }

    // This finds an import kind by its caption and throws std::out_of_range, failing the test, if
    // no kind matches.
    const FieldImport::Kind &importKind(const char *caption)
    {
        for (const FieldImport::Kind &kind : FieldImport::kinds()) {
            if (kind.caption == QString::fromUtf8(caption))
                return kind;
        }
        throw std::out_of_range(caption);
    }

    WorkspaceRows rows{*dados};
    QVariant page;
    // INDICE of the target block, read right after it was appended.
    QVariant block;
    // INDICE of the source block. It is set only by addSourcePage.
    QVariant sourceBlock;
    Rows before;
};

// One table-driven bulk command. `changes` lists, by CAMPO, only the cells that must change. An
// empty map means the command must write nothing and leave an empty snapshot.
struct BulkCase
{
    const char *name;
    const char *currentField; // the grid's current row
    std::function<FieldBulkRun::Result(TDados &)> command;
    QMap<QString, QVariantMap> changes; // by CAMPO
};

QList<BulkCase> bulkCases()
{
    // flag(i) wraps flags().at(i). Going by the case names, indexes 0 to 5 are listing yes/no,
    // insert yes/no and edit yes/no.
    const auto flag = [](int index) {
        return [index](TDados &dados) {
            return FieldBulkCommands(dados).selecionarTodos(FieldBulkCommands::flags().at(index));
        };
    };
    const auto copyTab = [](TDados &dados) { return FieldBulkCommands(dados).replicarTabulacao(); };
    const auto copyGroup = [](TDados &dados) { return FieldBulkCommands(dados).replicarGrupo(); };
    // In each case, rows that already hold the target value are left out. For example, "ListingNo"
    // from CPF changes only DATANASC ("1") and ID ("S"), since CPF and NOME already hold "N".
    return {
        {"CopyTabFillsOnlyEmptyTabsBelow",
         "CPF",
         copyTab,
         {{"DATANASC", {{"TABULACAO", "Dados"}}}, {"NOME", {{"TABULACAO", "Dados"}}}}},
        {"CopyGroupFillsOnlyEmptyGroupsBelow",
         "CPF",
         copyGroup,
         {{"DATANASC", {{"GRUPO", "A"}}}, {"ID", {{"GRUPO", "A"}}}}},
        {"CopyTabFromTheLastRowChangesNothing", "NOME", copyTab, {}},
        {"CopyGroupOfARowWithoutOneChangesNothing", "ID", copyGroup, {}},
        {"ListingYesTurnsOnlyNAndKeepsTheGroupCode",
         "CPF",
         flag(0),
         {{"CPF", {{"MARCADO", "S"}}}, {"NOME", {{"MARCADO", "S"}}}}},
        {"ListingNoTurnsEverythingElse",
         "CPF",
         flag(1),
         {{"DATANASC", {{"MARCADO", "N"}}}, {"ID", {{"MARCADO", "N"}}}}},
        {"InsertYesFillsEmptyAndN",
         "CPF",
         flag(2),
         {{"DATANASC", {{"INCLUIR", "S"}}}, {"ID", {{"INCLUIR", "S"}}}}},
        {"InsertNo",
         "CPF",
         flag(3),
         {{"CPF", {{"INCLUIR", "N"}}}, {"DATANASC", {{"INCLUIR", "N"}}}, {"NOME", {{"INCLUIR", "N"}}}}},
        {"EditYes", "CPF", flag(4), {{"CPF", {{"MARCADO1", "S"}}}}},
        {"EditNo",
         "CPF",
         flag(5),
         {{"DATANASC", {{"MARCADO1", "N"}}}, {"ID", {{"MARCADO1", "N"}}}, {"NOME", {{"MARCADO1", "N"}}}}},
    };
}

// Each case starts from `before` because the previous case's undo must restore it. A failed undo
// would break every case after it.
TEST_F(FieldBulkCommandsTest, EachCommandChangesTheRowsItShouldAndIsUndoneAtOnce)
{
    for (const BulkCase &test : bulkCases()) {
        SCOPED_TRACE(test.name);
        ASSERT_TRUE(rows.fieldsFollowBlock());
        ASSERT_TRUE(moveTo(test.currentField));
        const FieldBulkRun::Result result = test.command(*dados);
        EXPECT_EQ(result.status, Status::Done);
        EXPECT_EQ(shown(), changed(test.changes));
        // The snapshot holds exactly the rows written: two for the tab copy from CPF, none for the
        // copy from NOME.
        EXPECT_EQ(result.snapshot.rows.size(), test.changes.size());

        // The grid is checked again before undo, since undo runs through the same rows as the
        // command.
        ASSERT_TRUE(rows.fieldsFollowBlock());
        EXPECT_EQ(FieldBulkRun(*dados, QStringLiteral("Desfazer")).undo(result.snapshot).status,
                  Status::Done);
        EXPECT_EQ(shown(), before);
    }
    // A successful run and its undo should show no message at all.
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'|').toStdString();
}

TEST_F(FieldBulkCommandsTest, ALockedPageRefusesEveryCommandWithTheLocksMessage)
{
    // A source page exists so that the import and duplicate commands have something they could
    // read, and the refusal can only come from the lock.
    addSourcePage();
    lockPage();
    QList<std::pair<const char *, std::function<FieldBulkRun::Result()>>> commands{
        {"copy tab", [this] { return FieldBulkCommands(*dados).replicarTabulacao(); }},
        {"copy group", [this] { return FieldBulkCommands(*dados).replicarGrupo(); }},
        {"ajustes", [this] { return FieldBulkCommands(*dados).ajustes(); }},
        {"import", [this] { return FieldImport(*dados).importar(importKind("Importar Linha e Coluna")); }},
        {"duplicate", [this] { return FieldImport(*dados).duplicaDaOrigem(); }},
    };
    // Every flag of flags() is added as a further command, so all six flag commands are checked as
    // well.
    for (const FieldBulkCommands::Flag &flag : FieldBulkCommands::flags())
        commands.append({"flag", [this, &flag] { return FieldBulkCommands(*dados).selecionarTodos(flag); }});
    for (const auto &[name, command] : commands) {
        SCOPED_TRACE(name);
        // The messages are cleared per command so that the equality below sees only this command's
        // output.
        ui.clear();
        ASSERT_TRUE(rows.fieldsFollowBlock());
        ASSERT_TRUE(moveTo("CPF"));
        EXPECT_EQ(command().status, Status::Refused);
        // Refused before anything is asked.
        EXPECT_EQ(ui.messages(), QStringList{PageLock::editRefused});
        EXPECT_EQ(shown(), before);
    }
}

TEST_F(FieldBulkCommandsTest, UndoOnALockedPageOrAfterALaterChangeWritesNothing)
{
    const FieldBulkRun::Result result =
        FieldBulkCommands(*dados).selecionarTodos(FieldBulkCommands::flags().at(1));
    ASSERT_EQ(result.status, Status::Done);
    const Rows after = shown();

    lockPage();
    // With the page locked, undo is refused with the same lock message as the commands.
    EXPECT_EQ(FieldBulkRun(*dados, QStringLiteral("Desfazer")).undo(result.snapshot).status, Status::Refused);
    EXPECT_EQ(ui.messages().last(), PageLock::editRefused);
    repository->executeImmediate(
        QStringLiteral("UPDATE PAGINAS SET TRAVADO = 'N' WHERE INDICE = %1").arg(page.toInt()));
    dados->Paginas().refresh();

    // Someone changed one of the rows since: putting the old values back
    // would undo that too.
    repository->executeImmediate(
        QStringLiteral("UPDATE CAMPOS SET MARCADO = 'S' WHERE CAMPO = 'ID' AND TABELA = %1")
            .arg(block.toInt()));
    // ID's MARCADO no longer matches what the command wrote. Undo refuses as a whole, so DATANASC
    // stays "N" too, as `expected` below shows.
    EXPECT_EQ(FieldBulkRun(*dados, QStringLiteral("Desfazer")).undo(result.snapshot).status, Status::Refused);
    EXPECT_EQ(ui.messages().last(), FieldBulkRun::changedSince.arg(FieldBulkCommands::flags().at(1).caption));
    Rows expected = after;
    expected[QStringLiteral("ID")][QStringLiteral("MARCADO")] = QStringLiteral("S");
    EXPECT_EQ(shown(), expected);
}

TEST_F(FieldBulkCommandsTest, ARefusalHalfWayLeavesEveryRowAsItWas)
{
    // NOME's size is outside the grid's 1 to 12: CPF is written first, then NOME is refused.
    const QVariant source = addSourcePage();
    // 20 is outside the grid's 1 to 12, so the import is refused at NOME after CPF has been
    // written.
    repository->executeImmediate(
        QStringLiteral("UPDATE CAMPOS SET COMPRIMENTO = 20 WHERE CAMPO = 'NOME' AND TABELA = %1")
            .arg(sourceBlock.toInt()));
    ui.answerText(source.toString());
    const FieldBulkRun::Result result = FieldImport(*dados).importar(importKind("Importar Tamanho"));
    EXPECT_EQ(result.status, Status::Refused);
    // An empty snapshot and rows equal to `before` show that CPF's write did not survive the
    // refusal.
    EXPECT_TRUE(result.snapshot.isEmpty());
    EXPECT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(shown(), before);
}

TEST_F(FieldBulkCommandsTest, ADatabaseErrorHalfWayIsShownAndLeavesEveryRowAsItWas)
{
    // The domain's type is wider than the field's column: CPF is written, NOME fails.
    repository->executeImmediate(QStringLiteral(
        "INSERT INTO DOMINIOCAMPO (INDICE, CAMPO, TITULO, TIPO) VALUES (901, 'CPF', 'CPF', 'CPF')"));
    repository->executeImmediate(QStringLiteral("INSERT INTO DOMINIOCAMPO (INDICE, CAMPO, TITULO, TIPO) "
                                                "VALUES (902, 'NOME', 'Nome', 'TEXTOMUITOCOMPRIDO')"));
    const FieldBulkRun::Result result = FieldBulkCommands(*dados).ajustes();
    EXPECT_EQ(result.status, Status::Failed);
    // The database error is reported as exactly one error event.
    ASSERT_EQ(ui.events().size(), 1);
    EXPECT_EQ(ui.events().first().messageKind, UserInteraction::MessageKind::Error);
    EXPECT_EQ(shown(), before);
}

TEST_F(FieldBulkCommandsTest, AjustesAppliesTheDomainRegistryToNamesakes)
{
    // CPF's domain differs in title, type and TAMANHO, so three of its cells change, TAMANHO 4
    // landing in COMPRIMENTO.
    repository->executeImmediate(
        QStringLiteral("INSERT INTO DOMINIOCAMPO (INDICE, CAMPO, TITULO, TIPO, TAMANHO, "
                       "TABELAORIGEM) VALUES (901, 'CPF', 'C.P.F.', 'CPF', 4, '')"));
    // DATANASC's domain has no TAMANHO, so its COMPRIMENTO of 3 is kept.
    repository->executeImmediate(QStringLiteral("INSERT INTO DOMINIOCAMPO (INDICE, CAMPO, TITULO, TIPO) "
                                                "VALUES (902, 'DATANASC', 'Data de Nascimento', 'DATA')"));
    // Already as its domain says: not written.
    repository->executeImmediate(
        QStringLiteral("INSERT INTO DOMINIOCAMPO (INDICE, CAMPO, TITULO) VALUES (903, 'NOME', 'Nome')"));
    const FieldBulkRun::Result result = FieldBulkCommands(*dados).ajustes();
    EXPECT_EQ(result.status, Status::Done);
    // An empty TAMANHO keeps the field's size.
    EXPECT_EQ(shown(), changed({{"CPF", {{"TITULO", "C.P.F."}, {"TIPO", "CPF"}, {"COMPRIMENTO", 4}}},
                                {"DATANASC", {{"TITULO", "Data de Nascimento"}, {"TIPO", "DATA"}}}}));
    // Only the two rows that differed from their domain are counted. NOME's domain matches its
    // title and is not written.
    EXPECT_EQ(result.changed, 2);
}

// An import caption and the cells, by CAMPO, that it must change.
struct ImportCase
{
    const char *caption;
    QMap<QString, QVariantMap> changes;
};

TEST_F(FieldBulkCommandsTest, ImportsCopyFromTheFirstNamesakeOfTheOtherPage)
{
    const QVariant source = addSourcePage();
    // Values come from the first source CPF (LINHA 5, tab "Pessoa"), never from the second (LINHA
    // 7, tab "Zeta"). Where NOME already matches the source (LINHA 1, NUMERO 2, title, size 6), it
    // is not listed as changed.
    const QList<ImportCase> cases{
        {"Importar Linha e Coluna", {{"CPF", {{"LINHA", 5}, {"NUMERO", 3}}}}},
        {"Importar Tabulação e Grupos",
         {{"CPF", {{"TABULACAO", "Pessoa"}, {"GRUPO", "G"}, {"LINHA", 5}, {"NUMERO", 3}}},
          {"NOME", {{"GRUPO", "H"}}}}},
        {"Importar Somente Grupos", {{"CPF", {{"GRUPO", "G"}}}, {"NOME", {{"GRUPO", "H"}}}}},
        {"Importar Titulo", {{"CPF", {{"TITULO", "Cadastro de Pessoa Física"}}}}},
        {"Importar Tipos", {{"CPF", {{"TIPO", "CPF"}}}}},
        {"Importar Tamanho", {{"CPF", {{"COMPRIMENTO", 4}}}}},
    };
    for (const ImportCase &test : cases) {
        SCOPED_TRACE(test.caption);
        // Each import asks for a page, and the answer is queued before each call.
        ui.answerText(source.toString());
        const FieldBulkRun::Result result = FieldImport(*dados).importar(importKind(test.caption));
        EXPECT_EQ(result.status, Status::Done);
        EXPECT_EQ(shown(), changed(test.changes));
        // Undo must restore `before` so that the next caption starts from the same rows.
        ASSERT_EQ(FieldBulkRun(*dados, QStringLiteral("Desfazer")).undo(result.snapshot).status,
                  Status::Done);
        EXPECT_EQ(shown(), before);
    }
    const QList<RecordingUserInteraction::Event> &events = ui.events();
    // The first recorded event is the page prompt of the first import: a text prompt with the
    // number question's text and its title.
    ASSERT_FALSE(events.isEmpty());
    EXPECT_EQ(events.first().kind, RecordingUserInteraction::Kind::TextPrompt);
    EXPECT_EQ(events.first().text, NumberQuestion::prompt);
    EXPECT_EQ(events.first().title, QStringLiteral("Importar de qual página? (Título)"));
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(FieldBulkCommandsTest, ImportAnswersThatAreNotAPageNumberImportNothing)
{
    const QVariant source = addSourcePage();
    const FieldImport::Kind &kind = importKind("Importar Linha e Coluna");

    // An answer that is not a plain page number is rejected with the invalid-number message, and
    // nothing is imported.
    ui.answerText(QStringLiteral("12; DELETE FROM CAMPOS"));
    EXPECT_EQ(FieldImport(*dados).importar(kind).changed, 0);
    EXPECT_EQ(ui.messages(),
              QStringList{NumberQuestion::invalidNumber.arg(QStringLiteral("12; DELETE FROM CAMPOS"))});

    ui.clear();
    // A blank answer and a cancelled prompt import nothing and show no message.
    ui.answerText(QStringLiteral("   "));
    EXPECT_EQ(FieldImport(*dados).importar(kind).changed, 0);
    ui.cancelText();
    EXPECT_EQ(FieldImport(*dados).importar(kind).changed, 0);
    // A page without namesakes (the empty page 0 and this page's own fields as they are).
    ui.answerText(QStringLiteral("0"));
    EXPECT_EQ(FieldImport(*dados).importar(kind).changed, 0);
    ui.answerText(page.toString());
    EXPECT_EQ(FieldImport(*dados).importar(kind).changed, 0);
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(shown(), before);
}

TEST_F(FieldBulkCommandsTest, DuplicateCopiesTheBlocksFieldsAndTheGroupOnlyOfTheKeyNames)
{
    addSourcePage();
    // This answers with the source block's key and then declines the confirmation. Event 1 is that
    // question, after the prompt at index 0.
    ui.answerText(sourceBlock.toString());
    ui.answerNo();
    EXPECT_EQ(FieldImport(*dados).duplicaDaOrigem().changed, 0);
    EXPECT_EQ(ui.events().at(1).text, FieldImport::duplicateQuestion);
    EXPECT_EQ(shown(), before);

    ui.answerText(sourceBlock.toString());
    ui.answerYes();
    // This time the same answer is followed by yes, so the duplicate runs.
    const FieldBulkRun::Result result = FieldImport(*dados).duplicaDaOrigem();
    EXPECT_EQ(result.status, Status::Done);
    // NOME takes its group on a "Banco de Dados" page, CPF does not; the
    // source's empty flags and tabs are copied as they are.
    EXPECT_EQ(shown(),
              changed({{"CPF",
                        {{"TABULACAO", "Pessoa"},
                         {"LINHA", 5},
                         {"NUMERO", 3},
                         {"TITULO", "Cadastro de Pessoa Física"},
                         {"COMPRIMENTO", 4},
                         {"TIPO", "CPF"},
                         {"MARCADO", ""},
                         {"INCLUIR", ""},
                         {"MARCADO1", ""}}},
                       {"NOME", {{"GRUPO", "H"}, {"MARCADO", ""}, {"INCLUIR", ""}, {"MARCADO1", ""}}}}));
}

TEST_F(FieldBulkCommandsTest, ALargeBlockReportsItsProgressToTheEnd)
{
    // progressFrom extra fields are added, each with MARCADO "S", which makes the block large
    // enough to report progress.
    for (int n = 0; n < FieldBulkRun::progressFrom; ++n)
        addField(page, block, {{"CAMPO", QStringLiteral("EXTRA%1").arg(n)}, {"MARCADO", "S"}});
    ASSERT_TRUE(rows.fieldsFollowBlock());
    const FieldBulkRun::Result result =
        FieldBulkCommands(*dados).selecionarTodos(FieldBulkCommands::flags().at(1));
    // Flag 1 turns every extra field to "N", plus DATANASC and ID.
    EXPECT_EQ(result.changed, FieldBulkRun::progressFrom + 2);
    const QStringList progress = ui.texts(RecordingUserInteraction::Kind::Progress);
    // At least two progress reports are expected. The first carries the command's caption.
    ASSERT_GE(progress.size(), 2);
    EXPECT_EQ(progress.first(), FieldBulkCommands::flags().at(1).caption);
    const RecordingUserInteraction::Event &last = ui.events().last();
    EXPECT_EQ(last.kind, RecordingUserInteraction::Kind::Progress);
    // The run ends with a progress event at its total.
    EXPECT_EQ(last.current, last.total);
}

} // namespace
