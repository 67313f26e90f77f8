#pragma once

#include "platform/ConnectionParameters.h"
#include "platform/FirebirdConnection.h"
#include "platform/FirebirdTransaction.h"
#include "repository/CalculatedColumns.h"
#include "repository/ColumnChecks.h"
#include "repository/Connections.h"
#include "repository/RowSet.h"
#include "shell/AppConfig.h"
#include "shell/Session.h"

#include <QHash>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class RepositoryRules;
class UserInteraction;

// The data module: every connection, transaction and named row set of the
// designer for the whole run. Windows, wizards, generators and tools receive
// it by reference and move its row sets; nothing else opens the repository.
//
// The three connections start configured and closed. A row set handed out by
// rowSet() (or the named accessors) has its connection opened first, so the
// first statement finds it open; the database layer's error comes out of
// that call when the database cannot be reached. `BancoProjeto` holds the
// repository; `BancoOrigem` the application database pages are designed
// against; `BancoFirebird` the destination of scripts and data transfers
// (and the application database's own MENU table).
//
// The editing rules of the repository are installed on the row sets here
// (RepositoryRules), so nobody writes around them; the operations below are
// the explicit ways past or around them that the designer has.
class TDados
{
  public:
    // The repository from config.ini (already loaded: it told the user when
    // the file was missing or unreadable); externo is read from it at each
    // connection operation.
    TDados(const AppConfig &config, Session &session, UserInteraction &interaction);
    // The repository given directly; external mode is off.
    TDados(const ConnectionParameters &repository, Session &session, UserInteraction &interaction);
    ~TDados();
    TDados(const TDados &) = delete;
    TDados &operator=(const TDados &) = delete;

    FirebirdConnection &BancoProjeto() { return m_bancoProjeto; }
    FirebirdConnection &BancoOrigem() { return m_bancoOrigem; }
    FirebirdConnection &BancoFirebird() { return m_bancoFirebird; }
    FirebirdTransaction &TransBancoProjeto() { return m_transBancoProjeto; }
    FirebirdTransaction &IBTransaction2() { return m_ibTransaction2; }
    FirebirdTransaction &IBTransaction1() { return m_ibTransaction1; }

    // Opens the repository connection when it is closed.
    void ensureRepositoryOpen();

    // A named row set ("Projeto", "Paginas", "Campos", ...), its connection
    // open; throws std::out_of_range for a name that does not exist.
    RowSet &rowSet(const QString &name);
    QStringList rowSetNames() const;

    RowSet &Projeto() { return rowSet(QStringLiteral("Projeto")); }
    RowSet &Sistema() { return rowSet(QStringLiteral("Sistema")); }
    RowSet &Paginas() { return rowSet(QStringLiteral("Paginas")); }
    RowSet &Tabelas() { return rowSet(QStringLiteral("Tabelas")); }
    RowSet &Campos() { return rowSet(QStringLiteral("Campos")); }
    RowSet &Menu() { return rowSet(QStringLiteral("Menu")); }
    RowSet &MenuLateral() { return rowSet(QStringLiteral("MenuLateral")); }
    RowSet &Usuarios() { return rowSet(QStringLiteral("Usuarios")); }

    Session &session() { return m_session; }
    UserInteraction &interaction() { return m_interaction; }

    // --- connections to the application database --------------------------
    // config.ini's externo is exactly "SIM".
    bool externalMode() const;
    // The source bar's "open": BancoOrigem with the bar's dialect, database
    // (PROJETO.BANCOEXT of the current project in external mode) and
    // credentials. FirebirdError when the dialect is not 1-3 or the database
    // cannot be opened.
    void openSource(const Connections::DatabaseBar &bar);
    // The destination bar's "open", the same for BancoFirebird.
    void openDestination(const Connections::DatabaseBar &bar);
    // Reopens BancoFirebird on the destination box's database (or the external
    // one) with the credentials it has, and runs the script there (see
    // SqlScript); returns the isql-only commands it skipped.
    QStringList runScriptOnDestination(const QString &destinationBox, const QString &script);
    // After the current `Projeto` row has become the open project: points
    // BancoFirebird at the project's database, fills the source bar from the
    // project, opens the source with it and returns the bar's new boxes.
    Connections::DatabaseBar projectOpened();

    // --- editing rules ----------------------------------------------------
    // "Bloquear", "Bloquear Total, nem gera" and "Desbloquear" on the current page.
    RowSet::Outcome lockPage();
    RowSet::Outcome lockPageTotally();
    RowSet::Outcome unlockPage();

    // While the returned scope lives, values are being filled in by a
    // program (field builder, wizards), not typed: the checks that guard
    // typed values stay quiet.
    [[nodiscard]] ColumnChecks::ProgrammaticWrite programmaticWrite();

    // The "Cache" box and "Gravar Tudo" (see CommitPolicy).
    bool cacheEnabled() const;
    bool setCacheEnabled(bool enabled);
    bool hasHeldChanges();
    [[nodiscard]] RowSet::Outcome applyHeldChanges();
    void discardHeldChanges();

    // The width of the current field row's form line ("Comp. Total Linha").
    std::optional<CalculatedColumns::LineWidth> lineWidth();

    // The main window's caption for the current project, system and page:
    // NOME -> DESCRICAO -> TITULO.
    QString windowCaption();

    // The audit viewer on the current row of a row set: shows who created
    // and last changed it.
    void showAudit(const RowSet &rowSet);

  private:
    RowSet &namedRowSet(const QString &name) const;
    QString projectExternalDatabase();
    void closeDestination();

    std::optional<AppConfig> m_config;
    Session &m_session;
    UserInteraction &m_interaction;
    FirebirdConnection m_bancoProjeto;
    FirebirdConnection m_bancoOrigem;
    FirebirdConnection m_bancoFirebird;
    FirebirdTransaction m_transBancoProjeto;
    FirebirdTransaction m_ibTransaction2;
    FirebirdTransaction m_ibTransaction1;
    // After the transactions: the rules keep prepared look-ups on the
    // repository transaction and go before it.
    std::unique_ptr<RepositoryRules> m_rules;
    std::vector<std::unique_ptr<RowSet>> m_rowSets;
    QHash<QString, RowSet *> m_byName;
};
