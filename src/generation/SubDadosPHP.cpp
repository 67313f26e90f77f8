/*
 * Builds, for each active detail block of the current page, a PHP endpoint that saves one child
 * row posted from the block's dialog. The endpoint checks the posted MASTER and OPCAO values and
 * then the user's rights. It inserts the row when OPCAO is empty or zero and updates it otherwise,
 * then redirects to the master's form. text assembles the script from SaveEndpointPHP pieces
 * configured by Options::forDetail. It reports refused field names through its refusal
 * out-parameter and returns an empty string in that case. writeEach numbers the blocks, runs a
 * supplied text builder for each and writes the result with one PageFileWriter.
 */
#include "generation/SubDadosPHP.h"

#include "generation/GenerationContext.h"
#include "generation/PageFileWriter.h"
#include "generation/PageSnapshot.h"
#include "generation/PhpPageText.h"
#include "generation/SaveEndpointPHP.h"
#include "generation/SaveErrorFields.h"
#include "generation/ScriptLiteral.h"
#include "generation/TextLines.h"
#include "platform/FirebirdError.h"
#include "platform/UserInteraction.h"
#include "repository/TDados.h"

// Passed to the writer for every detail file, so a failed write shows this message whichever block
// failed.
const QString SubDadosPHP::failureMessage = QStringLiteral(
    "Paginá de Sub_Dados(Back end) não pode ser Criada! Arquivo pode estar protegido (Somente Leitura)");

QString SubDadosPHP::text(const PageSnapshot &page, const PageBlock &detail, int n,
                          const DadosPHP::Settings &settings, QString *refusal)
{
    // The options derive the table, link column and suffix from the block and its number n; the
    // suffix is appended to OPCAO and handed to the error-field lines, so each block posts and
    // reads its own OPCAO field.
    const auto options = SaveEndpointPHP::Options::forDetail(detail, n, settings.viewStamp, settings.debug);
    const QString &suffix = options.suffix;
    const SaveEndpointPHP save(SaveEndpointPHP::savedFields(detail.fields, options.linkColumn), options);
    // A refused name fills refusal and returns an empty text; writeEach tests refusal, not the
    // empty string, to skip the block.
    if (!save.namesAccepted(refusal))
        return QString();
    // Built once so the validation, the new-or-update test and the update key in the generated
    // script all name the same PHP variable.
    const QString opcao = QStringLiteral("$vlOPCAO") + suffix;
    const QString fileName = page.fileName();

    TextLines lines;
    // In the generated order the token check runs before any posted value is read. MASTER must be
    // 1 to 10 digits and nonzero, and OPCAO must be empty or 1 to 10 digits; anything else gets a
    // 400. $novo is true for an empty or "0" OPCAO, so "0" inserts and "17" updates row 17. On a
    // database error a JSON request gets a 422 carrying the field named by the error-field lines;
    // other requests get a 500 HTML page.
    lines << SaveEndpointPHP::prologue(QStringLiteral("Sub_") + options.table,
                                       QStringLiteral("Gravação de Sub-Detalhe ") + options.table,
                                       page.charset())
          << QStringLiteral("$nometabela = %1;").arg(ScriptLiteral::php(options.table)) << save.helpers()
          << SaveEndpointPHP::tokenCheck()
          << QStringLiteral("// O registro mestre e o filho (0 ou vazio: um novo).")
          << QStringLiteral("$MASTER = trim((string) ($postado('MASTER') ?? ''));")
          << QStringLiteral("%1 = trim((string) ($postado(%2) ?? ''));")
                 .arg(opcao, ScriptLiteral::php(QStringLiteral("OPCAO") + suffix))
          << QStringLiteral(
                 "if (!preg_match('/^\\d{1,10}$/', $MASTER) || (int) $MASTER === 0 || (%1 !== '' && "
                 "!preg_match('/^\\d{1,10}$/', %1))) {")
                 .arg(opcao)
          << QStringLiteral("    $avisar('Registro inválido.', 400);") << QStringLiteral("}")
          << QStringLiteral("$MASTER = (int) $MASTER;")
          << QStringLiteral("$novo = (%1 === '' || (int) %1 === 0);").arg(opcao)
          << QStringLiteral("$retorno = %1 . $MASTER;")
                 .arg(ScriptLiteral::php(QStringLiteral("location:") + fileName.toLower() +
                                         QStringLiteral("_tela.php?atitude=")))
          << SaveEndpointPHP::rightsCheck(page.page.text(QStringLiteral("CONTROLEACESSO")),
                                          QStringLiteral("$novo"))
          << save.valueLines() << save.camposLines() << SaveEndpointPHP::stampLines()
          << QStringLiteral("try {") << QStringLiteral("if ($novo) {") << save.insertLines()
          << QStringLiteral("} else {") << save.updateLines(QStringLiteral("[(int) %1]").arg(opcao))
          << QStringLiteral("}") << QStringLiteral("} catch (PDOException $e) {")
          << QStringLiteral("    error_log(%1 . $e->getMessage());")
                 .arg(ScriptLiteral::php(QStringLiteral("Erro ao gravar ") + options.table +
                                         QStringLiteral(": ")))
          << QStringLiteral("    if (kit_pede_json()) {") << QStringLiteral("    $erro = $e->getMessage();")
          << SaveErrorFields::phpLines(settings.errorFields, suffix)
          << QStringLiteral("    $avisar(handleFirebirdException($e), 422, $campoErro);")
          << QStringLiteral("    }")
          << QStringLiteral("    $_SESSION['error'] = handleFirebirdException($e);")
          << QStringLiteral("    http_response_code(500);")
          << QStringLiteral("    echo '<div class=\"container text-center mt-5\">';")
          << QStringLiteral("    echo '<img src=\"/imagens/nofind.png\" alt=\"\">';")
          << QStringLiteral("    echo '<p class=\"mt-3\">Erro capturado: ' . %1 . '</p>';")
                 .arg(PhpPageText::escaped(QStringLiteral("$_SESSION['error']"), page.charset()))
          << QStringLiteral("    echo '<button type=\"button\" class=\"btn btn-primary\" "
                            "onclick=\"window.history.back();\">Retornar</button>';")
          << QStringLiteral("    echo '</div></body></html>';") << QStringLiteral("    exit;")
          << QStringLiteral("}");
    // The comparison is exact and case-sensitive, so only that one page name adds the date to the
    // return address.
    if (fileName == QLatin1String("MarcacaoConsulta")) {
        bool hasDate = false;
        // The fields are fetched again here. A field counts when its CAMPO, trimmed and
        // upper-cased, is DATA; once hasDate is true, the || skips further comparisons.
        for (const RepositoryRow &field : SaveEndpointPHP::savedFields(detail.fields, options.linkColumn))
            hasDate = hasDate || field.trimmed(QStringLiteral("CAMPO")).toUpper() == QLatin1String("DATA");
        if (hasDate)
            lines << QStringLiteral(
                "$retorno .= '&data=' . rawurlencode(ConverterDataBanco3((string) ($vlDATA ?? '')));");
    }
    // In debug mode no Location header is sent, so the response stays on the endpoint instead of
    // returning to the master's form.
    if (!settings.debug)
        lines << QStringLiteral("header($retorno);");
    lines << SaveEndpointPHP::epilogue(settings.versionText);
    return lines.text();
}

// One page snapshot and one writer serve every block. Each block's settings come from
// DadosPHP::settingsFor keyed by the block's name.
void SubDadosPHP::writeEach(GenerationContext &context, const QString &extension, const Text &text,
                            const QString &failureMessage)
{
    const PageSnapshot page = context.page();
    UserInteraction &interaction = context.dados.interaction();
    PageFileWriter writer(context, page);
    // n is incremented before its first use, so the first active block is number 2, the second 3,
    // and so on.
    int n = 1;
    for (const PageBlock *detail : page.activeDetails()) {
        ++n;
        QString refusal;
        QString generated;
        try {
            generated =
                text(page, *detail, n, DadosPHP::settingsFor(context.dados, detail->name()), &refusal);
        } catch (const FirebirdError &error) {
            interaction.showMessage(error.message(), UserInteraction::MessageKind::Error);
            return;
        }
        // A refused block is only skipped; the loop goes on with the next one.
        if (!refusal.isEmpty()) {
            interaction.showMessage(refusal, UserInteraction::MessageKind::Error);
            continue;
        }
        // The file name is the lower-cased block name plus "_sub_dados." and the extension, so a
        // block "Itens" gives "itens_sub_dados.php".
        writer.write(detail->name().toLower() + QStringLiteral("_sub_dados.") + extension, generated,
                     failureMessage);
    }
}

// The PHP entry point passes the static text builder and the shared failure message to writeEach.
void GeraSubDadosPHP(GenerationContext &context)
{
    SubDadosPHP::writeEach(context, QStringLiteral("php"), &SubDadosPHP::text, SubDadosPHP::failureMessage);
}
