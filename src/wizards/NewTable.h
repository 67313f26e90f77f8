#pragma once

#include "wizards/TableDefinition.h"

#include <QString>

class TDados;
class TabelaFireBird;

// "Criar Tabela" of the table dialog: runs the statements of
// TableDefinition on the application database (BancoOrigem), each
// committed at once, and tells the outcome ("Tabela Criarda",
// "Campo Adicionado", "Campo Atualizado") or the server's error after the
// mode's prefix. Nothing is rolled back beyond the failing statement.
//
// Names reach the statement text only as plain Firebird identifiers (a new
// table or column) or as names the catalogue lists (an existing table or
// column, quoted when they need it); any other name is refused with the
// mode's error prefix before a statement is prepared.
class NewTable
{
  public:
    using Mode = TableDefinition::Mode;

    static const QString createQuestion; // "Deseja Realmente Criar a Nova Tabela?"

    // The typed names and choices; the names as the user sees them.
    struct Request
    {
        QString table;
        QString column;
        QString type;
        QString size = QStringLiteral("1");
        bool notNull = false;
        bool primaryKey = false;
        bool descendingIndex = false; // create mode, with the key
    };

    NewTable(TDados &dados, TabelaFireBird &tabela) : m_dados(dados), m_tabela(tabela) {}

    // The dialog's mode from the caller's two flags CriarTabela and CriarNovoCampo.
    static Mode modeFor(bool criarTabela, bool criarNovoCampo);

    // True when the statements ran.
    bool run(Mode mode, const Request &request);

    static QString successMessage(Mode mode);
    static QString errorPrefix(Mode mode);
    // The text after the server's error in change mode.
    static QString changeErrorSuffix();

  private:
    TableDefinition::Column checkedNames(Mode mode, const Request &request);
    void tellError(Mode mode, const QString &text);

    TDados &m_dados;
    TabelaFireBird &m_tabela;
};
