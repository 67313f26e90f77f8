#include "generation/DadosASP.h"

#include "generation/AspPageText.h"
#include "generation/GenerationContext.h"
#include "generation/PageFileWriter.h"
#include "generation/PageSnapshot.h"
#include "generation/SaveEndpointASP.h"
#include "generation/TextLines.h"
#include "platform/FirebirdError.h"
#include "platform/UserInteraction.h"
#include "repository/TDados.h"

const QString DadosASP::failureMessage = QStringLiteral(
    "Página de Dados(Back end) não pode ser Criada! Arquivo pode estar protegido (Somente Leitura)");

QString DadosASP::text(const PageSnapshot &page, const DadosPHP::Settings &settings, QString *refusal)
{
    // A page without blocks yields empty text; GeraDadosASP checks for a block before calling.
    const PageBlock *block = page.firstBlock();
    if (!block)
        return QString();
    const auto options =
        SaveEndpointASP::Options::forRecord(page, *block, settings.viewStamp, settings.debug);
    const QList<RepositoryRow> fields = SaveEndpointPHP::savedFields(block->fields);
    // The names are vetted by SaveEndpointPHP's rules, so the ASP and PHP endpoints accept and
    // refuse the same names. A refusal fills *refusal and returns empty text.
    if (!SaveEndpointPHP(fields, options).namesAccepted(refusal))
        return QString();
    const SaveEndpointASP save(fields, options);
    // Success redirects go back to the form page: file "Clientes" returns to "clientes_tela.asp".
    const QString target = page.fileName().toLower() + QStringLiteral("_tela.asp");

    TextLines lines;
    // The record number falls back from OPCAO to registro. It is refused with 400 when it is
    // empty, longer than 9 characters, or changed by Digitos. Nine digits stay below CLng's limit
    // of 2147483647. CStr(CLng()) then drops leading zeros, so "007" becomes "7" and "000" becomes
    // "0", which means a new record.
    lines << save.prologue(page.page.text(QStringLiteral("TITULO")),
                           page.page.text(QStringLiteral("CONTROLEACESSO")))
          << save.failureSub(
                 settings.exceptions, settings.errorFields,
                 SaveEndpointPHP::unexpectedErrorText(page.page.text(QStringLiteral("TITULO"))))
          << QStringLiteral(
                 "' O registro: OPCAO (o campo registro do formulário quando falta), 0 para um novo.")
          << QStringLiteral("Dim opcao, sql, rs, novaChave")
          << QStringLiteral("opcao = Trim(Request.Form(\"OPCAO\") & \"\")")
          << QStringLiteral("If opcao = \"\" Then opcao = Trim(Request.Form(\"registro\") & \"\")")
          << QStringLiteral("If Digitos(opcao) <> opcao Or Len(opcao) > 9 Or opcao = \"\" Then Avisar "
                            "\"Registro inválido.\", "
                            "\"400 Bad Request\"")
          << QStringLiteral("opcao = CStr(CLng(opcao))")
          << SaveEndpointASP::rightsCheck(QStringLiteral("opcao = \"0\"")) << save.valueLines()
          << save.camposLines() << SaveEndpointASP::declarations() << QStringLiteral("On Error Resume Next")
          << QStringLiteral("If opcao = \"0\" Then") << save.insertLines();
    // In debug mode neither branch redirects, so the endpoint's own output stays on screen.
    if (!settings.debug)
        lines << QStringLiteral("    Response.Redirect %1 & \"?atitude=\" & novaChave & \"&sucesso=I\"")
                     .arg(AspPageText::literal(target));
    // The update is keyed by CLng(opcao), the number already checked above.
    lines << QStringLiteral("Else") << save.updateLines(QStringLiteral("CLng(opcao)"));
    if (!settings.debug)
        lines << QStringLiteral("    Response.Redirect %1 & \"?atitude=\" & opcao & \"&sucesso=A\"")
                     .arg(AspPageText::literal(target));
    lines << QStringLiteral("End If") << QStringLiteral("%>") << QStringLiteral("</body>")
          << QStringLiteral("</html>") << AspPageText::signature();
    return lines.text();
}

void GeraDadosASP(GenerationContext &context)
{
    const PageSnapshot page = context.page();
    UserInteraction &interaction = context.dados.interaction();
    // A page without blocks ends the command silently.
    if (!page.firstBlock())
        return;
    QString refusal;
    QString text;
    // settingsFor reads the databases and may throw FirebirdError. The error is shown here and no
    // file is written.
    try {
        text =
            DadosASP::text(page, DadosPHP::settingsFor(context.dados, page.firstBlock()->name()), &refusal);
    } catch (const FirebirdError &error) {
        interaction.showMessage(error.message(), UserInteraction::MessageKind::Error);
        return;
    }
    if (!refusal.isEmpty()) {
        interaction.showMessage(refusal, UserInteraction::MessageKind::Error);
        return;
    }
    PageFileWriter(context, page)
        .writeMain(page.fileName().toLower() + QStringLiteral("_dados.asp"), text, DadosASP::failureMessage);
}
