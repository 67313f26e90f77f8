/*
 * Changes the application database from the table dialog. modeFor picks the mode, and run asks for
 * confirmation in create mode. It then opens BancoOrigem and checks the names through
 * checkedNames. It runs TableDefinition's statements in order. Any exception from checking or
 * running ends in tellError, which shows the mode's prefix, the text and, in change mode, a
 * suffix; success shows successMessage.
 */
#include "wizards/NewTable.h"

#include "design/CatalogueName.h"
#include "design/TabelaFireBird.h"
#include "platform/FirebirdError.h"
#include "platform/UserInteraction.h"
#include "repository/TDados.h"

#include <exception>

const QString NewTable::createQuestion = QStringLiteral("Deseja Realmente Criar a Nova Tabela?");

NewTable::Mode NewTable::modeFor(bool criarTabela, bool criarNovoCampo)
{
    // criarTabela wins: (true, true) is CreateTable, and (false, false) is ChangeColumn.
    if (criarTabela)
        return Mode::CreateTable;
    return criarNovoCampo ? Mode::AddColumn : Mode::ChangeColumn;
}

QString NewTable::successMessage(Mode mode)
{
    switch (mode) {
    case Mode::CreateTable:
        return QStringLiteral("Tabela Criarda");
    case Mode::AddColumn:
        return QStringLiteral("Campo Adicionado");
    case Mode::ChangeColumn:
        break;
    }
    // ChangeColumn leaves the switch, so this return gives its text and ends every other path too.
    return QStringLiteral("Campo Atualizado");
}

QString NewTable::errorPrefix(Mode mode)
{
    switch (mode) {
    case Mode::CreateTable:
        return QStringLiteral("Erro na Criação da Tabela:");
    case Mode::AddColumn:
        return QStringLiteral("Erro na Criação do Campo:");
    case Mode::ChangeColumn:
        break;
    }
    return QStringLiteral("Erro na Alteração do Campo:");
}

QString NewTable::changeErrorSuffix()
{
    return QStringLiteral(". Se for not null e já possuir valor, a atualização irá dar erro");
}

// A new name must be a plain identifier; an existing one must be listed by
// the catalogue (and is quoted when it needs it).
TableDefinition::Column NewTable::checkedNames(Mode mode, const Request &request)
{
    TableDefinition::Column column;
    const QString table = request.table.trimmed();
    const QString name = request.column.trimmed();
    FirebirdTransaction &origem = m_dados.IBTransaction2();
    // A new table must be an identifier, while add and change modes need a table the catalogue
    // lists. checkedNames runs inside run's try, so a name refused here reaches tellError like a
    // server error.
    column.table =
        mode == Mode::CreateTable ? CatalogueName::identifier(table) : CatalogueName::table(origem, table);
    column.column = mode == Mode::ChangeColumn ? CatalogueName::column(origem, table, name)
                                               : CatalogueName::identifier(name);
    column.type = request.type;
    column.size = request.size;
    column.notNull = request.notNull;
    column.primaryKey = request.primaryKey;
    // The descending index is dropped in add and change modes, whatever the request says.
    column.descendingIndex = mode == Mode::CreateTable && request.descendingIndex;
    return column;
}

void NewTable::tellError(Mode mode, const QString &text)
{
    // In change mode the message reads "Erro na Alteração do Campo:" followed by the server text
    // and then ". Se for not null...".
    const QString suffix = mode == Mode::ChangeColumn ? changeErrorSuffix() : QString();
    m_dados.interaction().showMessage(errorPrefix(mode) + text + suffix, UserInteraction::MessageKind::Error);
}

bool NewTable::run(Mode mode, const Request &request)
{
    // The design dataset reads the table's columns again when next opened.
    m_tabela.NaoTemNovoCampo = 1;
    UserInteraction &interaction = m_dados.interaction();
    // Only create mode asks, with No as the default. NaoTemNovoCampo was set before this, so a
    // declined create still leaves it at 1.
    if (mode == Mode::CreateTable &&
        !interaction.askYesNo(createQuestion, UserInteraction::Answer::No, QStringLiteral("Confirmação")))
        return false;
    try {
        if (!m_dados.BancoOrigem().isOpen())
            m_dados.BancoOrigem().open();
        const QStringList statements = TableDefinition::statements(mode, checkedNames(mode, request));
        // The loop stops at the first statement that throws; the statements after it never run.
        for (const QString &statement : statements)
            m_dados.BancoOrigem().executeImmediate(statement);
    } catch (const FirebirdError &error) {
        tellError(mode, error.message());
        return false;
    } catch (const std::exception &error) {
        tellError(mode, QString::fromLocal8Bit(error.what()));
        return false;
    }
    interaction.showMessage(successMessage(mode));
    return true;
}
