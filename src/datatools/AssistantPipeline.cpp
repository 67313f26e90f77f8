/*
 * Runs one assistant question end to end. It checks the history table for an earlier answer, asks
 * the model whether the question concerns the database, and then either chats freely or walks a
 * three-prompt chain: pick tables, pick fields per table, generate SQL. The generated SQL is then
 * run read-only. Every message goes through write, which mirrors each pane's text in m_panes and
 * forwards it to the sink. The mirrored Final pane feeds the last prompt, and the Resposta pane is
 * saved to history. TipoPergunta and ultimaresposta carry state between EnviarChat,
 * ProcessarResposta and the steps that read the model's last answer.
 */
#include "datatools/AssistantPipeline.h"

#include "datatools/AssistantCatalogue.h"
#include "datatools/AssistantHistory.h"
#include "datatools/ChatReply.h"
#include "datatools/OllamaChat.h"
#include "datatools/SqlExtraction.h"
#include "platform/FirebirdConnection.h"
#include "platform/FirebirdError.h"
#include "platform/HttpClient.h"

#include <QDateTime>
#include <QElapsedTimer>

using Pane = AssistantSink::Pane;

namespace {

// The two values TipoPergunta takes; anything other than geral switches the SQL-specialist system
// message and SQL extraction on.
const QString geral = QStringLiteral("Geral");
const QString bancoDeDados = QStringLiteral("Banco de Dados");
// A rule of 26 equals signs written between a model answer and the SQL lines listed from it.
const QString separator = QString(26, u'=');

} // namespace

// Ends a question early: cancelled, or an error already written.
class AssistantPipeline::Stopped
{
  public:
    // Thrown through the pipeline by checkCancel or after a step has already written its own
    // message; perguntar turns it into the returned outcome.
    explicit Stopped(Outcome outcome) : outcome(outcome) {}
    Outcome outcome;
};

// Splits on commas and whitespace outside double quotes, and drops the quotes themselves. For
// example, A, "B C",D gives A, B C and D.
QStringList AssistantPipeline::splitCommaText(const QString &text)
{
    QStringList items;
    QString item;
    bool quoted = false;
    bool pending = false;
    for (const QChar c : text) {
        if (c == u'"') {
            quoted = !quoted;
            // Marks that an item was started even if it stays empty, so a quoted empty item is
            // kept until removeAll below drops it.
            pending = true;
        } else if (!quoted && (c == u',' || c.isSpace())) {
            // Consecutive separators such as ", " produce no item because neither pending nor item
            // is set.
            if (pending || !item.isEmpty())
                items.append(item);
            item.clear();
            pending = false;
        } else {
            item.append(c);
            pending = true;
        }
    }
    if (pending || !item.isEmpty())
        items.append(item);
    items.removeAll(QString());
    return items;
}

void AssistantPipeline::write(Pane pane, const QString &line)
{
    // The mirrored text lets later steps read a whole pane back, for example Final for the last
    // prompt and Resposta for the history row.
    QString &text = m_panes[int(pane)];
    if (!text.isEmpty())
        text += u'\n';
    text += line;
    // Requires m_sink to be set, which perguntar does before its first write.
    m_sink->appendLine(pane, line);
}

void AssistantPipeline::clear(Pane pane)
{
    m_panes[int(pane)].clear();
    m_sink->setText(pane, QString());
}

void AssistantPipeline::checkCancel() const
{
    // A null flag means the question cannot be cancelled.
    if (m_cancel && m_cancel->load())
        throw Stopped(Outcome::Cancelled);
}

AssistantPipeline::Outcome AssistantPipeline::perguntar(const Question &question, AssistantSink &sink,
                                                        const std::atomic<bool> *cancel)
{
    // The trimmed text is used for the checks and the history lookup, while the untrimmed text is
    // what the prompts and the history row receive.
    const QString q = question.text.trimmed();
    if (!m_connection.isOpen()) {
        // Refusals go straight to the sink because m_sink has not been set for this question yet.
        sink.refuse(QStringLiteral("Conecte-se ao banco de dados primeiro!"), QStringLiteral("Erro"));
        return Outcome::Refused;
    }
    if (q.isEmpty()) {
        sink.refuse(QStringLiteral("Digite uma pergunta primeiro!"), QStringLiteral("Aviso"));
        return Outcome::Refused;
    }
    // These members are reused across questions and must be reset before anything calls write or
    // checkCancel.
    m_sink = &sink;
    m_cancel = cancel;
    m_model = question.model;
    for (QString &pane : m_panes)
        pane.clear();
    QElapsedTimer elapsed;
    elapsed.start();
    // Only Resposta is cleared on the sink here; m_panes was emptied for every pane just above.
    clear(Pane::Resposta);

    try {
        AssistantHistory history(m_connection);
        // Without the table, the question is neither looked up nor recorded.
        const bool keepsHistory = history.exists();
        if (!keepsHistory)
            write(Pane::Log, QStringLiteral("A tabela HISTORICO_IA não existe neste banco: a pergunta não será "
                                            "guardada nem procurada no histórico."));
        if (keepsHistory) {
            const std::optional<AssistantHistory::Entry> earlier = history.lookup(q);
            // A match is reused only if the user declines to search again. The stored SQL replaces
            // the Resposta pane and is rerun, and no new history row is written.
            if (earlier && !sink.askSearchAgain()) {
                write(Pane::Resposta, QStringLiteral("🧠 Reescrevendo o resultado ja existente..."));
                m_panes[int(Pane::Resposta)] = earlier->textoSql;
                sink.setText(Pane::Resposta, earlier->textoSql);
                runStatement(earlier->textoSql);
                return Outcome::Reused;
            }
        }
        checkCancel();

        bool databaseQuestion = question.direcionada;
        if (!databaseQuestion) {
            // Set before the yes/no prompt so ProcessarResposta stores the raw, untrimmed reply in
            // ultimaresposta.
            TipoPergunta = geral;
            EnviarChat(QStringLiteral("A questão:") + question.text + QStringLiteral(". ") +
                       QStringLiteral("lhe parece com uma a consulta a ser realizada a um banco de dados, lembre-se "
                                      "este codigo é integrado ao um banco de dados? Responda simplesmente Sim ou "
                                      "Não. Nenhum texto ou comentário a mais. "));
            // Only the exact text "Sim" counts, so a reply such as "Sim." or "sim" sends the
            // question down the general path.
            databaseQuestion = ultimaresposta == QLatin1String("Sim");
        }
        if (databaseQuestion)
            estradaBancoDeDados(question.text);
        else
            EnviarChat(question.text);

        if (keepsHistory) {
            AssistantHistory::Record record;
            record.modelo = m_model;
            record.prompt = question.text;
            // For a database question, the whole Resposta pane becomes the stored answer and the
            // final SQL goes to TEXTOSQL. For a general one, TEXTOSQL stays a null QVariant.
            if (TipoPergunta != geral) {
                record.resposta = m_panes[int(Pane::Resposta)];
                record.textoSql = ultimaresposta;
            } else {
                record.resposta = ultimaresposta;
            }
            record.end = QDateTime::currentDateTime();
            record.elapsedMs = elapsed.elapsed();
            history.insert(record);
        }
        // The history row is written before the general answer replaces the Resposta pane.
        if (TipoPergunta == geral) {
            m_panes[int(Pane::Resposta)] = ultimaresposta;
            sink.setText(Pane::Resposta, ultimaresposta);
            sink.showGeneralAnswer();
        }
        return Outcome::Answered;
    } catch (const Stopped &stopped) {
        // NoTables already wrote its message, so only a cancellation is reported here.
        if (stopped.outcome == Outcome::Cancelled)
            write(Pane::Resposta, QStringLiteral("⏹ Pergunta cancelada."));
        return stopped.outcome;
    } catch (const HttpError &error) {
        if (error.kind() == HttpError::Kind::Cancelled) {
            write(Pane::Resposta, QStringLiteral("⏹ Pergunta cancelada."));
            return Outcome::Cancelled;
        }
        // Every HTTP failure other than cancellation is reported with the service address held in
        // m_ollamaAddress.
        const QString what = error.kind() == HttpError::Kind::Timeout
                                 ? QStringLiteral("O serviço de modelos em %1 não respondeu a tempo: ")
                                 : QStringLiteral("O serviço de modelos em %1 não pôde ser alcançado: ");
        write(Pane::Resposta, QStringLiteral("❌ ERRO CRÍTICO: ") + what.arg(m_ollamaAddress) + error.text());
        write(Pane::Resposta, QStringLiteral("Classe: HttpError"));
    } catch (const ReadOnlyQuery::Refused &refused) {
        write(Pane::Resposta, QStringLiteral("❌ ERRO CRÍTICO: ") + refused.text());
        write(Pane::Resposta, QStringLiteral("Classe: ReadOnlyQuery::Refused"));
    } catch (const FirebirdError &error) {
        // Any database error that arrives while the cancel flag is set is reported as a
        // cancellation rather than a failure.
        if (m_cancel && m_cancel->load()) {
            write(Pane::Resposta, QStringLiteral("⏹ Pergunta cancelada."));
            return Outcome::Cancelled;
        }
        write(Pane::Resposta, QStringLiteral("❌ ERRO CRÍTICO: ") + QString::fromStdString(error.what()));
        write(Pane::Resposta, QStringLiteral("Classe: FirebirdError"));
    }
    return Outcome::Failed;
}

void AssistantPipeline::estradaBancoDeDados(const QString &question)
{
    // Makes every later EnviarChat use the SQL system message and makes ProcessarResposta extract
    // SQL into ultimaresposta.
    TipoPergunta = bancoDeDados;
    write(Pane::Resposta, QStringLiteral("=== INICIANDO CONSULTA AO BANCO DE DADOS ==="));
    write(Pane::Resposta, QStringLiteral("Pergunta: ") + question);
    write(Pane::Resposta, QString());
    write(Pane::Resposta, QStringLiteral("📊 Buscando tabelas do banco..."));

    AssistantCatalogue catalogue(m_connection);
    QStringList tables;
    QStringList readSoFar;
    try {
        // If listing fails, the pipeline carries on with the names read before the error, after
        // reporting it.
        tables = catalogue.ListarTabelas(&readSoFar);
    } catch (const FirebirdError &error) {
        tables = readSoFar;
        write(Pane::Resposta, QStringLiteral("❌ Erro ao buscar tabelas: ") + QString::fromStdString(error.what()));
    }
    for (const QString &table : std::as_const(tables))
        write(Pane::Log, table);
    write(Pane::Resposta, QStringLiteral("✅ Tabelas encontradas: ") + QString::number(tables.size()));

    // The table names just logged are wiped from the Log pane before descriptions are built.
    clear(Pane::Log);
    const QString list = catalogue.DescreverTabelas(tables);
    // An empty list means no name passed TabelaRelevante; the question stops with NoTables and no
    // prompt is sent.
    if (list.isEmpty()) {
        write(Pane::Resposta, QStringLiteral("❌ Nenhuma tabela relevante encontrada!"));
        throw Stopped(Outcome::NoTables);
    }
    write(Pane::Resposta, list);
    checkCancel();

    const QString p1 = QStringLiteral("na lista de tabelas do banco de dados :") + list + QStringLiteral(".") +
                       question + QStringLiteral(". ") +
                       QStringLiteral("Qual(is) seriam a(s) tabela(s) que teriam importância para a consulta ") +
                       QStringLiteral("Liste unica e somente o nome da(s) tabela(s), separadas por (,) nao quero "
                                      "consultas SQL. quero a resposta sem comentários");
    write(Pane::Resposta, QString());
    write(Pane::Resposta,
          QStringLiteral("🧠 Enviando para Ollama, %1 caracteres ...").arg(p1.size()));
    // The chosen table names arrive in ultimaresposta after passing through
    // SqlExtraction::ExtrairSQL, because TipoPergunta is not geral.
    EnviarChat(p1);
    write(Pane::Resposta, QStringLiteral("📋 Tabelas selecionadas:"));
    write(Pane::Resposta, QStringLiteral("***") + ultimaresposta + QStringLiteral("***"));
    write(Pane::Resposta, QString());
    write(Pane::Resposta, QStringLiteral("🏗️  Coletando estrutura das tabelas..."));
    clear(Pane::Final);

    QString schema;
    // Each selected name gets its own schema text and its own field-selection prompt.
    for (const QString &table : splitCommaText(ultimaresposta)) {
        checkCancel();
        // Called with a single name, so schema holds just that table's structure, capped by
        // schemaLimit.
        schema = catalogue.MontarEsquema(table);
        write(Pane::Resposta, schema);
        const QString p2 =
            QStringLiteral("Na estrutura da tabela ") + table + QStringLiteral(" diante da QUESTÃO: [ ") + question +
            QStringLiteral("]. O metadados da ") + schema + QStringLiteral(". Baseado no CAMPOS da tabela ") + table +
            QStringLiteral(", sendo assim liste o nome do campo e seu tipo de dado separados por um espaço em branco "
                           "sempre, de um CAMPO para o outro separar com vírgula, ") +
            QStringLiteral("excluindo os campos que não serão utlizados na QUESTÃO. ") +
            QStringLiteral("Não quero a consulta SQL em si, NÃO QUERO COMENTÁRIOS");
        write(Pane::Resposta, QStringLiteral("🧠 Enviando para Ollama..."));
        EnviarChat(p2);
        // The Final pane accumulates one "Tabela: ..., campo(s): ..." entry per table, which p3
        // below embeds as the database structure.
        write(Pane::Final, QStringLiteral("Tabela: ") + table + QStringLiteral(", campo(s): ") + ultimaresposta);
        write(Pane::Final, QString());
    }
    write(Pane::Resposta, QStringLiteral("✅ Schema preparado: %1 caracteres").arg(schema.size()));
    checkCancel();

    const QString p3 =
        QStringLiteral("Com base na seguinte estrutura do banco de dados Firebird 5.0:") + m_panes[int(Pane::Final)] +
        QStringLiteral(". ") + QStringLiteral("Pergunta: ") + question + QStringLiteral(".") +
        QStringLiteral("Por favor, gere uma consulta SQL Firebird adequada para responder à pergunta. Cada tabela tem "
                       "um chave primaria cujo nome sempre é chamado ID,") +
        QStringLiteral("este fará referência, caso precise usar um left join ou inner join, a tabela destino ao qual "
                       "o nome campo sendo sempre igual ao nome tabela.") +
        QStringLiteral(", USAR SEMPRE CAST PARA CONVERTER O CAMPO NUMERIC PARA DOUBLE PRECISION, Retorne APENAS o "
                       "código SQL, sem explicações adicionais.");
    write(Pane::Resposta, QString());
    write(Pane::Resposta, QStringLiteral("🧠 Enviando para Ollama..."));
    EnviarChat(p3);
    write(Pane::Log, ultimaresposta);

    // Runs whatever ultimaresposta holds after the last prompt, normally the SQL extracted from
    // the model's answer.
    runStatement(ultimaresposta);
    write(Pane::Resposta, QString());
    write(Pane::Resposta, QStringLiteral("=== CONSULTA FINALIZADA ==="));
}

void AssistantPipeline::runStatement(const QString &statement)
{
    checkCancel();
    // Runs read-only within m_limits, polling the same cancel flag; a refused statement surfaces
    // as ReadOnlyQuery::Refused in perguntar.
    const QueryResult result = ReadOnlyQuery::run(m_connection, statement, m_limits, m_cancel);
    // The warning reports the configured row limit, not the number of rows actually returned.
    if (result.truncated)
        write(Pane::Resposta, QStringLiteral("⚠️ Mostrando só as primeiras %1 linhas.").arg(m_limits.rowLimit));
    m_sink->showRows(result);
}

void AssistantPipeline::EnviarChat(const QString &prompt)
{
    // Checked before every model call, so a cancel takes effect between prompts as well as during
    // one.
    checkCancel();
    write(Pane::Log, QStringLiteral("🚀 Iniciando processamento com API de Chat..."));
    // Returns without a request, leaving ultimaresposta as the previous answer.
    if (m_model.isEmpty()) {
        write(Pane::Log, QStringLiteral("❌ Erro: Nenhum modelo selecionado."));
        return;
    }
    const QString systemMessage =
        TipoPergunta != geral
            ? QStringLiteral("Você é um especialista em SQL. Analise o esquema das tabelas do banco firebird 5 e "
                             "responda apenas o SQL ou o que for solicitado.")
            : QStringLiteral("Você é um IA Geral");
    const QByteArray body = OllamaChat::requestBody(m_model, systemMessage, prompt);
    write(Pane::Log, QStringLiteral("⏳ Enviando dados (%1 bytes)...").arg(body.size()));
    write(Pane::Log, QStringLiteral("JSON Enviado: ") + QString::fromUtf8(body));

    // A new client per call; cancellation or a network failure is thrown as HttpError and handled
    // in perguntar.
    const HttpResponse response = OllamaChat(m_ollamaAddress).send(body, m_cancel);
    // Any status other than 200 writes the body as detail and returns, leaving ultimaresposta
    // unchanged for the step that reads it next.
    if (response.status != 200) {
        write(Pane::Log, QStringLiteral("❌ Erro HTTP ") + QString::number(response.status));
        write(Pane::Resposta, QStringLiteral("Detalhe: ") + QString::fromUtf8(response.body));
        return;
    }
    write(Pane::Log, QStringLiteral("✅ Sucesso!"));
    ProcessarResposta(response.body);
}

void AssistantPipeline::ProcessarResposta(const QByteArray &reply)
{
    write(Pane::Log, QStringLiteral("Processando resposta do Ollama..."));
    const QString raw = QString::fromUtf8(reply);
    // The reply is classified once; each kind below writes its own message, and only Message
    // updates ultimaresposta.
    const ChatReply read = ChatReply::read(reply);
    switch (read.kind) {
    case ChatReply::Kind::NotJson:
        write(Pane::Resposta, QStringLiteral("Erro: Resposta JSON inválida"));
        write(Pane::Resposta, QStringLiteral("Resposta bruta: ") + raw);
        return;
    case ChatReply::Kind::NotObject:
        write(Pane::Resposta, QStringLiteral("Resposta não é um objeto JSON válido"));
        return;
    case ChatReply::Kind::Error:
        write(Pane::Resposta, QStringLiteral("Erro da Ollama: ") + read.text);
        return;
    case ChatReply::Kind::Message:
        // Database prompts keep the trimmed content for display, but store only the SQL extracted
        // from it for the next step.
        if (TipoPergunta != geral) {
            const QString content = read.text.trimmed();
            write(Pane::Resposta, QStringLiteral("=== RESPOSTA DA OLLAMA ==="));
            write(Pane::Resposta, content);
            ultimaresposta = SqlExtraction::ExtrairSQL(content);
            write(Pane::Resposta, separator);
            for (const QString &line : SqlExtraction::ListarSQL(content))
                write(Pane::Resposta, line);
        } else {
            // General answers are kept raw, which is what the exact "Sim" test in perguntar
            // compares against.
            ultimaresposta = read.text;
        }
        return;
    case ChatReply::Kind::Response:
        // This kind lists SQL lines but does not assign ultimaresposta, so the previous value
        // remains.
        if (TipoPergunta != geral)
            write(Pane::Resposta, QStringLiteral("=== RESPOSTA DA OLLAMA ==="));
        write(Pane::Resposta, read.text);
        write(Pane::Resposta, separator);
        for (const QString &line : SqlExtraction::ListarSQL(read.text))
            write(Pane::Resposta, line);
        return;
    // Neither expected field was present, so the full JSON is shown for diagnosis.
    case ChatReply::Kind::Missing:
        write(Pane::Resposta, QStringLiteral("Resposta não contém campo \"message\" ou \"response\""));
        write(Pane::Resposta, QStringLiteral("JSON completo:"));
        write(Pane::Resposta, raw);
        return;
    }
}
