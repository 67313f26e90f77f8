#include "generation/DadosPHP.h"

#include "generation/GenerationContext.h"
#include "generation/Global.h"
#include "generation/PageFileWriter.h"
#include "generation/PageSnapshot.h"
#include "generation/SaveEndpointPHP.h"
#include "generation/ScriptLiteral.h"
#include "generation/TextLines.h"
#include "platform/FirebirdError.h"
#include "platform/UserInteraction.h"
#include "repository/TDados.h"

const QString DadosPHP::failureMessage = QStringLiteral(
    "Paginá de Dados(Back end) não pode ser Criada! Arquivo pode estar protegido (Somente Leitura)");

QString DadosPHP::text(const PageSnapshot &page, const Settings &settings, QString *refusal)
{
    const PageBlock *block = page.firstBlock();
    if (!block)
        return QString();
    const auto options =
        SaveEndpointPHP::Options::forRecord(page, *block, settings.viewStamp, settings.debug);
    const SaveEndpointPHP save(SaveEndpointPHP::savedFields(block->fields), options);
    // A refusal leaves *refusal set and empty text, which GeraDadosPHP reports before its own
    // empty-text check.
    if (!save.namesAccepted(refusal))
        return QString();

    // The title is passed as both prologue arguments and also names the page in the
    // unexpected-error messages from exceptionLines.
    const QString title = page.page.text(QStringLiteral("TITULO"));
    TextLines lines;
    // $retorno starts as the header to the form page, for example "location:clientes_tela.php" for
    // file "Clientes". kit_chave_registro receives the number of key fields. A null result is
    // refused with 400, [] means a new record and sets OPCAO to '0', and otherwise the parts are
    // joined by '-', so key values 3 and 15 give '3-15'.
    lines << SaveEndpointPHP::prologue(title, title, page.charset())
          << QStringLiteral("$nometabela = %1;").arg(ScriptLiteral::php(options.table))
          << QStringLiteral("$retorno = %1;")
                 .arg(ScriptLiteral::php(QStringLiteral("location:") + page.fileName().toLower() +
                                         QStringLiteral("_tela.php")))
          << save.helpers() << SaveEndpointPHP::tokenCheck()
          << QStringLiteral(
                 "// O registro: OPCAO (o campo registro do formulário quando falta), 0 para um novo.")
          << QStringLiteral("$OPCAO = trim((string) ($postado('OPCAO') ?? $postado('registro') ?? ''));")
          << QStringLiteral("// A chave inteira do registro (valores unidos por \"-\" numa chave composta); [] "
                            "para um novo.")
          << QStringLiteral("$chaveRegistro = kit_chave_registro($OPCAO, %1);").arg(options.keys.size())
          << QStringLiteral("if ($chaveRegistro === null) {")
          << QStringLiteral("    $avisar('Registro inválido.', 400);") << QStringLiteral("}")
          << QStringLiteral("$OPCAO = ($chaveRegistro === []) ? '0' : implode('-', $chaveRegistro);")
          << SaveEndpointPHP::rightsCheck(page.page.text(QStringLiteral("CONTROLEACESSO")),
                                          QStringLiteral("$OPCAO === '0'"));
    // On pages flagged for attendance, the attendance id comes from the session's CLPPACIENTE, or
    // 0 when it is absent.
    if (options.attendance)
        lines << QStringLiteral("$vlATENDIMENTO = (int) ($_SESSION['CLPPACIENTE'] ?? 0);");
    // An insert appends the new key, url-encoded, with sucesso=I; an update appends OPCAO with
    // sucesso=A. A PDOException is logged with the table name, then mapped through the trigger
    // exceptions and error-field rules into the message, status and field passed to $avisar.
    lines << save.valueLines() << save.camposLines() << SaveEndpointPHP::stampLines()
          << QStringLiteral("try {") << QStringLiteral("if ($OPCAO === '0') {") << save.insertLines()
          << QStringLiteral("    $retorno .= '?atitude=' . rawurlencode((string) $novaChave) . '&sucesso=I';")
          << QStringLiteral("} else {") << save.updateLines(QStringLiteral("$chaveRegistro"))
          << QStringLiteral("    $retorno .= '?atitude=' . rawurlencode($OPCAO) . '&sucesso=A';")
          << QStringLiteral("}") << QStringLiteral("} catch (PDOException $e) {")
          << QStringLiteral("    error_log(%1 . $e->getMessage());")
                 .arg(ScriptLiteral::php(QStringLiteral("Erro ao gravar ") + options.table +
                                         QStringLiteral(": ")))
          << SaveEndpointPHP::exceptionLines(settings.exceptions, title)
          << SaveErrorFields::phpLines(settings.errorFields, QString())
          << QStringLiteral("    $avisar($mensagemErro, $statusErro, $campoErro);") << QStringLiteral("}");
    // In debug mode the header is left out, so the endpoint does not redirect.
    if (!settings.debug)
        lines << QStringLiteral("header($retorno);");
    lines << SaveEndpointPHP::epilogue(settings.versionText);
    return lines.text();
}

DadosPHP::Settings DadosPHP::settingsFor(TDados &dados, const QString &table)
{
    Settings settings;
    settings.versionText = dados.session().versionText;
    // The debug flag comes from the session's xDebug, the same switch that removes the redirects.
    settings.debug = dados.session().xDebug;
    // Read first: it opens the application database when it is configured.
    settings.exceptions = TriggerExceptions::read(dados);
    // viewStamp is set when the table has a USERVISUALIZADOR column in the origin database.
    settings.viewStamp = ExisteCampo(&dados.BancoOrigem(), table, QStringLiteral("USERVISUALIZADOR"));
    settings.errorFields = SaveErrorFields::read(dados, table);
    return settings;
}

void GeraDadosPHP(GenerationContext &context)
{
    const PageSnapshot page = context.page();
    UserInteraction &interaction = context.dados.interaction();
    QString refusal;
    QString text;
    try {
        // Here the block test sits inside the try, and empty text is checked again before writing.
        if (!page.firstBlock())
            return;
        text =
            DadosPHP::text(page, DadosPHP::settingsFor(context.dados, page.firstBlock()->name()), &refusal);
    } catch (const FirebirdError &error) {
        interaction.showMessage(error.message(), UserInteraction::MessageKind::Error);
        return;
    }
    if (!refusal.isEmpty()) {
        interaction.showMessage(refusal, UserInteraction::MessageKind::Error);
        return;
    }
    if (text.isEmpty())
        return;
    PageFileWriter(context, page)
        .writeMain(page.fileName().toLower() + QStringLiteral("_dados.php"), text, DadosPHP::failureMessage);
}
