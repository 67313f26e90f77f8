/*
 * Implements the CLI "ask" command: it reads the options, opens the chosen project's workspace and
 * a connection to its database, picks an Ollama model and answers the question through
 * AssistantPipeline, or with --simples by one SQL generation over the analysed schema.
 * TerminalSink adapts the pipeline's panes and query results to CliContext, sending rows and
 * general answers to result output and messages to tell. Failures, including the pipeline's
 * refusals, end as CliError exceptions.
 */
#include "shell/cli/AskCommand.h"

#include "shell/cli/CliArguments.h"
#include "shell/cli/CliContext.h"
#include "shell/cli/CliError.h"
#include "shell/cli/CliWorkspace.h"
#include "shell/cli/ProjectSelection.h"

#include "datatools/AssistantConnection.h"
#include "datatools/AssistantPipeline.h"
#include "datatools/OllamaAddress.h"
#include "datatools/TDatabaseAnalyzer.h"
#include "datatools/TOllamaIntegration.h"
#include "platform/FirebirdConnection.h"
#include "repository/TDados.h"

#include <QDate>
#include <QDateTime>
#include <QProcessEnvironment>

namespace {

const QString kModel = QStringLiteral("model");
const QString kOllama = QStringLiteral("ollama");
const QString kGeral = QStringLiteral("geral");
const QString kNovamente = QStringLiteral("novamente");
const QString kLimite = QStringLiteral("limite");
const QString kTempo = QStringLiteral("tempo");
const QString kDetalhes = QStringLiteral("detalhes");
const QString kSimples = QStringLiteral("simples");

// Turns one cell into text for a tab-separated row: null gives empty text, dates and times get
// fixed formats, and tabs and line breaks become spaces so that "a\tb" cannot split the row.
QString cell(const QVariant &value)
{
    if (value.isNull())
        return QString();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(Qt::ISODate);
    QString text = value.toString();
    text.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
    return text;
}

// The panes go to standard error; the rows and a general answer to standard output.
class TerminalSink : public AssistantSink
{
  public:
    TerminalSink(CliContext &context, bool searchAgain, bool details)
        : m_context(context), m_searchAgain(searchAgain), m_details(details)
    {
    }

    void appendLine(Pane pane, const QString &line) override
    {
        // The Resposta pane is always shown; the other panes only with --detalhes.
        if (pane == Pane::Resposta || m_details)
            m_context.tell(line);
    }
    void setText(Pane pane, const QString &text) override
    {
        if (!text.isEmpty())
            appendLine(pane, text);
    }
    // A refusal ends the command at once as a CliError; the second text is ignored.
    void refuse(const QString &text, const QString &) override { throw CliError(text); }
    bool askSearchAgain() override
    {
        // Without --novamente the stored command is reused, and the user is told so.
        if (!m_searchAgain)
            m_context.tell(QStringLiteral("Já existe resposta para isso: usando o comando guardado "
                                          "(--novamente pergunta ao modelo outra vez)."));
        return m_searchAgain;
    }
    void showRows(const QueryResult &result) override
    {
        // Statement lines, a blank line, the header and then the rows, as the syntax's output text
        // describes.
        for (const QString &line : result.statement.split(u'\n'))
            m_context.result(line);
        m_context.result(QString());
        m_context.resultRow(result.columns);
        for (const QVariantList &row : result.rows) {
            QStringList cells;
            for (const QVariant &value : row)
                cells.append(cell(value));
            m_context.resultRow(cells);
        }
        if (result.truncated)
            m_context.tell(QStringLiteral("Mostrando só as primeiras %1 linhas.").arg(result.rows.size()));
    }
    // Only records that a general answer came; run prints pipeline.ultimaresposta after the
    // pipeline returns.
    void showGeneralAnswer() override { m_generalAnswer = true; }
    bool generalAnswer() const { return m_generalAnswer; }

  private:
    CliContext &m_context;
    bool m_searchAgain;
    bool m_details;
    bool m_generalAnswer = false;
};

} // namespace

CliCommandSyntax AskCommand::syntax() const
{
    CliCommandSyntax syntax{
        QStringLiteral("ask"),
        QStringLiteral("responde uma pergunta sobre o banco de dados do projeto com o modelo local (Ollama)"),
        QList<CliOption>{
            ProjectSelection::projectOption(),
            {kModel, QStringLiteral("MODELO"), QStringLiteral("modelo instalado no Ollama (padrão: o primeiro da lista)")},
            {kOllama, QStringLiteral("URL"),
             QStringLiteral("endereço do serviço (padrão: PALOMIR_OLLAMA_URL, senão http://127.0.0.1:11434)")},
            {kGeral, QString(), QStringLiteral("a pergunta pode ser geral: o modelo decide se é sobre o banco")},
            {kNovamente, QString(), QStringLiteral("pergunta ao modelo mesmo quando o histórico já tem a resposta")},
            {kLimite, QStringLiteral("N"), QStringLiteral("no máximo N linhas (padrão 1000)")},
            {kTempo, QStringLiteral("S"), QStringLiteral("a consulta é interrompida depois de S segundos (padrão 30)")},
            {kDetalhes, QString(), QStringLiteral("mostra também o registro técnico das chamadas")},
            {kSimples, QString(),
             QStringLiteral("uma só chamada (/api/generate) com o esquema inteiro do banco, sem histórico")}} +
            CliWorkspace::options(),
        QStringLiteral("Saída: o comando SQL, uma linha vazia e as linhas do resultado separadas por tabulação "
                       "(cabeçalho primeiro); uma pergunta geral escreve a resposta. O comando gerado só roda se "
                       "for um SELECT, numa transação somente leitura.")};
    syntax.operandName = QStringLiteral("\"PERGUNTA\"");
    return syntax;
}

void AskCommand::run(const CliArguments &arguments, CliContext &context)
{
    // The project number is required, and an empty or blank question is a usage error.
    const int project = arguments.requiredInteger(ProjectSelection::projectOption().name);
    const QString question = arguments.operand().trimmed();
    if (question.isEmpty())
        throw CliError::usage(QStringLiteral("falta a pergunta (veja palomir-cli ask --help)"));
    ReadOnlyQuery::Limits limits;
    limits.rowLimit = arguments.integer(kLimite, limits.rowLimit);
    // --tempo is in seconds and the limit in milliseconds: --tempo 5 gives 5000, and with no
    // option the default is divided by 1000 and multiplied back.
    limits.timeoutMs = arguments.integer(kTempo, limits.timeoutMs / 1000) * 1000;

    // An environment holding only the Ollama variable, read through the context, is what
    // OllamaAddress::resolve sees.
    QProcessEnvironment environment;
    environment.insert(QString::fromLatin1(OllamaAddress::environmentVariable),
                       context.environment(QString::fromLatin1(OllamaAddress::environmentVariable)));
    // --ollama, when given, wins over the environment and the built-in address.
    const QString address =
        arguments.has(kOllama) ? arguments.value(kOllama).trimmed() : OllamaAddress::resolve(environment);

    CliWorkspace workspace(arguments, context);
    TDados &dados = workspace.dados();
    // The project is selected before projectOpened, and the connection is built from the opened
    // project's data.
    ProjectSelection::selectProject(dados, workspace.userId(), project);
    dados.projectOpened();
    FirebirdConnection connection(AssistantConnection::forProject(dados));
    connection.open();

    QString model = arguments.value(kModel).trimmed();
    // Without --model the first model listed by the service is used; a failed listing or an empty
    // list stops the command with the address in the message.
    if (model.isEmpty()) {
        const TOllamaIntegration::ModelList models = TOllamaIntegration(address).ListarModelos();
        if (!models.ok)
            throw CliError(models.message + QStringLiteral(" (serviço de modelos em %1)").arg(address));
        if (models.names.isEmpty())
            throw CliError(QStringLiteral("Nenhum modelo instalado no serviço em %1.").arg(address));
        model = models.names.first();
    }

    TerminalSink sink(context, arguments.has(kNovamente), arguments.has(kDetalhes));
    // The --simples path uses no history: the generated statement is told first, then run
    // read-only, and a refusal becomes a CliError.
    if (arguments.has(kSimples)) {
        TDatabaseAnalyzer analyzer(connection);
        analyzer.AnalyzeDatabase();
        TOllamaIntegration client(address);
        client.setModelName(model);
        const QString statement = client.GenerateSQLFromNaturalLanguage(question, analyzer.GetTableSchemaDescription());
        context.tell(statement);
        try {
            sink.showRows(ReadOnlyQuery::run(connection, statement, limits));
        } catch (const ReadOnlyQuery::Refused &refused) {
            throw CliError(refused.text());
        }
        return;
    }

    AssistantPipeline pipeline(connection, address);
    pipeline.setLimits(limits);
    const AssistantPipeline::Outcome outcome =
        pipeline.perguntar({question, model, !arguments.has(kGeral)}, sink);
    // A general answer is printed before the outcome is checked, so it appears even when the
    // outcome then raises an error.
    if (sink.generalAnswer())
        context.result(pipeline.ultimaresposta);
    // Answered and Reused end normally; NoTables has its own message, and any other outcome gets
    // the general one.
    switch (outcome) {
    case AssistantPipeline::Outcome::Answered:
    case AssistantPipeline::Outcome::Reused:
        return;
    case AssistantPipeline::Outcome::NoTables:
        throw CliError(QStringLiteral("O banco de dados não tem tabelas para consultar."));
    default:
        throw CliError(QStringLiteral("A pergunta não pôde ser respondida."));
    }
}
