/*
 * Generates the ASP save endpoint for one detail block. text builds the detail's options and saved
 * fields and has the PHP endpoint accept the names. It then assembles the page: prologue, failure
 * handler, request checks, rights check, field reading, and insert or update. The page ends with a
 * redirect back to the page's screen. GeraSubDadosASP hands this text function to the shared
 * per-detail writer of the PHP twin, with the "asp" extension.
 */
#include "generation/SubDadosASP.h"

#include "generation/AspPageText.h"
#include "generation/PageSnapshot.h"
#include "generation/SaveEndpointASP.h"
#include "generation/SubDadosPHP.h"
#include "generation/TextLines.h"

// Shares the PHP twin's failure message, so both languages report the same text.
const QString SubDadosASP::failureMessage = SubDadosPHP::failureMessage;

QString SubDadosASP::text(const PageSnapshot &page, const PageBlock &detail, int n,
                          const DadosPHP::Settings &settings, QString *refusal)
{
    const auto options = SaveEndpointASP::Options::forDetail(detail, n, settings.viewStamp, settings.debug);
    const QString &suffix = options.suffix;
    const QList<RepositoryRow> fields = SaveEndpointPHP::savedFields(detail.fields, options.linkColumn);
    // Names are checked through the PHP endpoint class; on refusal an empty text is returned with
    // *refusal already set.
    if (!SaveEndpointPHP(fields, options).namesAccepted(refusal))
        return QString();
    const SaveEndpointASP save(fields, options);
    // The option variable and its form field both carry the detail's suffix, so several details on
    // one page stay distinct.
    const QString opcao = QStringLiteral("vlOPCAO") + suffix;

    // MASTER must be non-blank, digits only and at most 9 characters: "123" passes, while "12a" or
    // "1234567890" get a 400. An empty option, or one equal to 0, means a new record. The return
    // link is the lowercased page file name plus "_tela.asp?atitude=" and the master number.
    TextLines lines;
    lines << save.prologue(QStringLiteral("Sub_") + options.table,
                           page.page.text(QStringLiteral("CONTROLEACESSO")))
          << save.failureSub(settings.exceptions, settings.errorFields, QStringLiteral("Erro capturado: "))
          << QStringLiteral("' O registro mestre e o filho (0 ou vazio: um novo).")
          << QStringLiteral("Dim MASTER, %1, novo, sql, rs, novaChave, retorno").arg(opcao)
          << QStringLiteral("MASTER = Trim(Request.Form(\"MASTER\") & \"\")")
          << QStringLiteral("%1 = Trim(Request.Form(%2) & \"\")")
                 .arg(opcao, AspPageText::literal(QStringLiteral("OPCAO") + suffix))
          << QStringLiteral(
                 "If MASTER = \"\" Or Digitos(MASTER) <> MASTER Or Len(MASTER) > 9 Then Avisar \"Registro "
                 "inválido.\", \"400 Bad Request\"")
          << QStringLiteral(
                 "If %1 <> \"\" And (Digitos(%1) <> %1 Or Len(%1) > 9) Then Avisar \"Registro inválido.\", "
                 "\"400 Bad Request\"")
                 .arg(opcao)
          << QStringLiteral("MASTER = CLng(MASTER)") << QStringLiteral("novo = (%1 = \"\")").arg(opcao)
          << QStringLiteral("If Not novo Then novo = (CLng(%1) = 0)").arg(opcao)
          << QStringLiteral("retorno = %1 & MASTER")
                 .arg(AspPageText::literal(page.fileName().toLower() + QStringLiteral("_tela.asp?atitude=")))
          << SaveEndpointASP::rightsCheck(QStringLiteral("novo")) << save.valueLines() << save.camposLines()
          << SaveEndpointASP::declarations() << QStringLiteral("On Error Resume Next")
          << QStringLiteral("If novo Then") << save.insertLines() << QStringLiteral("Else")
          << save.updateLines(QStringLiteral("CLng(") + opcao + u')') << QStringLiteral("End If");
    // In debug mode there is no redirect, so the endpoint's own output stays on screen.
    if (!settings.debug)
        lines << QStringLiteral("Response.Redirect retorno");
    lines << QStringLiteral("%>") << QStringLiteral("</body>") << QStringLiteral("</html>")
          << AspPageText::signature();
    return lines.text();
}

void GeraSubDadosASP(GenerationContext &context)
{
    // Writing, naming and failure reporting per detail are done by SubDadosPHP::writeEach, which
    // calls this text for each detail.
    SubDadosPHP::writeEach(context, QStringLiteral("asp"), &SubDadosASP::text, SubDadosASP::failureMessage);
}
