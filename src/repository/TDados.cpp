/*
 * Owns the repository, source and destination connections with their transactions. It builds one
 * RowSet per definition, links details to their masters and installs the editing rules over them.
 * Row sets are found by name; rowSet also opens their connection on demand. The connection methods
 * close and reconfigure the source or destination before reopening it, and the access-menu row set
 * is closed before the destination. Calls about locking, cached changes, line width and checks are
 * handed to the installed RepositoryRules.
 */
#include "repository/TDados.h"

#include "platform/SqlScript.h"
#include "platform/UserInteraction.h"
#include "repository/AuditViewer.h"
#include "repository/RepositoryRules.h"
#include "repository/RowSetDefinitions.h"

#include <stdexcept>

namespace {

ConnectionParameters repositoryParameters(const AppConfig &config)
{
    return ConnectionParameters(config.repositoryDatabase(), 3, config.repositoryUser(),
                                config.repositoryPassword());
}

} // namespace

TDados::TDados(const AppConfig &config, Session &session, UserInteraction &interaction)
    : TDados(repositoryParameters(config), session, interaction)
{
    // Only this constructor stores the configuration, so a TDados built from bare parameters
    // always reports externalMode as false.
    m_config = config;
}

TDados::TDados(const ConnectionParameters &repository, Session &session, UserInteraction &interaction)
    : m_session(session), m_interaction(interaction), m_bancoProjeto(repository),
      m_bancoOrigem(Connections::builtInSource()), m_bancoFirebird(Connections::builtInDestination()),
      m_transBancoProjeto(m_bancoProjeto), m_ibTransaction2(m_bancoOrigem), m_ibTransaction1(m_bancoFirebird)
{
    for (const RowSetDefinition &definition : RowSetDefinitions::all()) {
        // Definitions on the destination connection share its transaction; every other row set
        // reads through the repository transaction.
        FirebirdTransaction &transaction =
            definition.connection == RowSetConnection::BancoFirebird ? m_ibTransaction1 : m_transBancoProjeto;
        auto rowSet = std::make_unique<RowSet>(definition, transaction, interaction);
        m_byName.insert(definition.name, rowSet.get());
        m_rowSets.push_back(std::move(rowSet));
    }
    // Masters come before their details in the definitions, so every master
    // already exists here.
    for (const RowSetDefinition &definition : RowSetDefinitions::all()) {
        if (definition.masterLinks.isEmpty())
            continue;
        // All links of a detail go to one master, the one named by its first link.
        RowSet *master = &namedRowSet(definition.masterLinks.first().masterRowSet);
        QList<RowSet::MasterLink> links;
        for (const RowSetMasterLink &link : definition.masterLinks)
            links.append({link.parameter, link.masterColumn});
        namedRowSet(definition.name).setMaster(master, links);
    }
    // The lookup handed to the rules throws std::out_of_range for an unknown name, as namedRowSet
    // does.
    m_rules = std::make_unique<RepositoryRules>(
        session, m_transBancoProjeto, [this](const QString &name) -> RowSet & { return namedRowSet(name); });
    m_rules->install();
}

// Row sets go first: their cursors belong to the transactions and connections.
TDados::~TDados()
{
    // The name map is cleared first so it never holds pointers to row sets already destroyed.
    m_byName.clear();
    m_rowSets.clear();
}

void TDados::ensureRepositoryOpen()
{
    if (!m_bancoProjeto.isOpen())
        m_bancoProjeto.open();
}

RowSet &TDados::namedRowSet(const QString &name) const
{
    RowSet *found = m_byName.value(name);
    if (!found)
        throw std::out_of_range("no row set named " + name.toStdString());
    return *found;
}

RowSet &TDados::rowSet(const QString &name)
{
    RowSet &found = namedRowSet(name);
    // A row set whose transaction has no connection is returned without opening anything.
    FirebirdConnection *connection = found.transaction().connection();
    if (connection && !connection->isOpen())
        connection->open();
    return found;
}

QStringList TDados::rowSetNames() const
{
    QStringList names;
    for (const auto &rowSet : m_rowSets)
        names.append(rowSet->name());
    return names;
}

// --- connections to the application database ----------------------------------

bool TDados::externalMode() const
{
    return m_config && m_config->externalMode();
}

QString TDados::projectExternalDatabase()
{
    return Connections::ProjectDatabase::of(namedRowSet(QStringLiteral("Projeto"))).bancoExt;
}

// The access menu reads through the destination: it goes before its connection.
void TDados::closeDestination()
{
    namedRowSet(QStringLiteral("MenuOrigem")).close();
    m_bancoFirebird.close();
}

void TDados::openSource(const Connections::DatabaseBar &bar)
{
    // In external mode the project's external database, taken from the Projeto row set, goes into
    // the parameters.
    const ConnectionParameters parameters =
        Connections::fromBar(bar, externalMode(), externalMode() ? projectExternalDatabase() : QString());
    // The source is closed first so the new parameters take effect when it reopens.
    m_bancoOrigem.close();
    m_bancoOrigem.setParameters(parameters);
    m_bancoOrigem.open();
}

void TDados::openDestination(const Connections::DatabaseBar &bar)
{
    const ConnectionParameters parameters =
        Connections::fromBar(bar, externalMode(), externalMode() ? projectExternalDatabase() : QString());
    closeDestination();
    m_bancoFirebird.setParameters(parameters);
    m_bancoFirebird.open();
}

QStringList TDados::runScriptOnDestination(const QString &destinationBox, const QString &script)
{
    const bool external = externalMode();
    closeDestination();
    m_bancoFirebird.setParameters(Connections::forScript(m_bancoFirebird.parameters(), destinationBox,
                                                         external,
                                                         external ? projectExternalDatabase() : QString()));
    m_bancoFirebird.open();
    SqlScript runner(m_bancoFirebird);
    runner.execute(script);
    // The commands the script runner skipped are handed back to the caller.
    return runner.ignoredCommands();
}

Connections::DatabaseBar TDados::projectOpened()
{
    const Connections::ProjectDatabase project =
        Connections::ProjectDatabase::of(namedRowSet(QStringLiteral("Projeto")));
    const bool external = externalMode();
    closeDestination();
    // The destination is only reconfigured here, not reopened. The source is opened with the bar
    // worked out for the project, and that bar is returned.
    m_bancoFirebird.setParameters(
        Connections::destinationForProject(m_bancoFirebird.parameters(), project, external));
    const Connections::DatabaseBar source = Connections::sourceBarForProject(project, external);
    openSource(source);
    return source;
}

// --- editing rules -----------------------------------------------------------

RowSet::Outcome TDados::lockPage()
{
    return m_rules->pageLockCommands().lock();
}

RowSet::Outcome TDados::lockPageTotally()
{
    return m_rules->pageLockCommands().lockTotally();
}

RowSet::Outcome TDados::unlockPage()
{
    return m_rules->pageLockCommands().unlock();
}

ColumnChecks::ProgrammaticWrite TDados::programmaticWrite()
{
    return ColumnChecks::ProgrammaticWrite(m_rules->columnChecks());
}

bool TDados::cacheEnabled() const
{
    return m_rules->commitPolicy().cacheEnabled();
}

bool TDados::setCacheEnabled(bool enabled)
{
    return m_rules->commitPolicy().setCacheEnabled(enabled);
}

bool TDados::hasHeldChanges()
{
    return m_rules->commitPolicy().hasHeldChanges();
}

RowSet::Outcome TDados::applyHeldChanges()
{
    return m_rules->commitPolicy().applyHeldChanges();
}

void TDados::discardHeldChanges()
{
    m_rules->commitPolicy().discardHeldChanges();
}

std::optional<CalculatedColumns::LineWidth> TDados::lineWidth()
{
    return m_rules->calculatedColumns().lineWidth();
}

QString TDados::windowCaption()
{
    RuleContext &context = m_rules->context();
    // A row set that is closed or has no current row adds an empty part, for example "Name ->  ->
    // ".
    return context.current(QStringLiteral("Projeto"), QStringLiteral("NOME")).toString() +
           QStringLiteral(" -> ") +
           context.current(QStringLiteral("Sistema"), QStringLiteral("DESCRICAO")).toString() +
           QStringLiteral(" -> ") +
           context.current(QStringLiteral("Paginas"), QStringLiteral("TITULO")).toString();
}

void TDados::showAudit(const RowSet &rowSet)
{
    RuleContext &context = m_rules->context();
    // A user stamp that is not a number after trimming, or has no USUARIOS row, gets no name; "12"
    // looks up the user with ID 12.
    const auto nameOf = [&context](const QString &user) -> std::optional<QString> {
        bool numeric = false;
        const int id = user.trimmed().toInt(&numeric);
        if (!numeric)
            return std::nullopt;
        const QVariant name = context.queryValue(QStringLiteral("SELECT NOME FROM USUARIOS WHERE ID = :ID"),
                                                 {{QStringLiteral("ID"), id}});
        return name.isNull() ? std::nullopt : std::optional<QString>(name.toString());
    };
    m_interaction.showMessage(AuditViewer::message(AuditViewer::stampsOf(rowSet), nameOf));
}
