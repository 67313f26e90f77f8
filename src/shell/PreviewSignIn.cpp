/*
 * Makes the preview server sign the browser in. prepare copies the bundled PHP entry file into a
 * private temporary folder once and puts a fresh random token into the server's environment.
 * applyTo has PHP prepend that file to every script. open probes a page with the token in a header
 * to learn whether a preview user exists. The calls must come in that order, with applyTo on a
 * server started with that environment. Before prepare m_token is empty, and open returns the
 * page's own address unchanged.
 */
#include "shell/PreviewSignIn.h"

#include "platform/HttpClient.h"
#include "shell/cli/PhpDevServer.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

// The core is a static library: its resources must be registered explicitly,
// outside any namespace.
static void registerPreviewResources()
{
    // The static local runs the resource registration only once per process, however often prepare
    // is called.
    static const bool registered = [] {
        Q_INIT_RESOURCE(preview);
        return true;
    }();
    Q_UNUSED(registered);
}

const char *const PreviewSignIn::tokenVariable = "PALOMIR_PREVIEW_TOKEN";
const char *const PreviewSignIn::userVariable = "PALOMIR_PREVIEW_USER";
const char *const PreviewSignIn::tokenParameter = "palomir_previa";

namespace {

const QString kSignedIn = QStringLiteral("Visualização local: entrada automática como %1.");
const QString kNotSignedIn =
    QStringLiteral("Visualização local sem entrada automática: %1. A página pede a entrada do site.");

QByteArray randomToken()
{
    QByteArray bytes(32, Qt::Uninitialized);
    // 32 bytes are filled as eight 32-bit words from the system generator, and hex encoding turns
    // them into a 64-character token.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    return bytes.toHex();
}

} // namespace

// QTemporaryDir replaces XXXXXX with a unique suffix and by default removes the folder with the
// object.
PreviewSignIn::PreviewSignIn() : m_folder(QDir::temp().filePath(QStringLiteral("palomir-previa-XXXXXX")))
{
}

bool PreviewSignIn::prepare(QProcessEnvironment &environment, QString *error)
{
    registerPreviewResources();
    // The file is written only once per object. Later servers reuse it and only get a new token.
    if (m_file.isEmpty()) {
        const QString target = m_folder.filePath(QStringLiteral("entradavisualizacao.php"));
        QFile source(QStringLiteral(":/shell/preview/entradavisualizacao.php"));
        QFile file(target);
        // Any failing step, from the folder through the owner-only permissions, returns before
        // m_file is set, so a later prepare tries again.
        if (!m_folder.isValid() || !source.open(QIODevice::ReadOnly) ||
            !file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(source.readAll()) < 0 ||
            !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)) {
            *error = QStringLiteral("A entrada automática da visualização não pôde ser preparada em %1.")
                         .arg(m_folder.path());
            return false;
        }
        m_file = target;
    }
    // A new token for every server: an address seen before opens nothing.
    m_token = randomToken();
    environment.insert(QString::fromLatin1(tokenVariable), QString::fromLatin1(m_token));
    return true;
}

void PreviewSignIn::applyTo(PhpDevServer &server) const
{
    server.addIniSetting(QStringLiteral("auto_prepend_file"), m_file);
}

PreviewSignIn::Outcome PreviewSignIn::open(const QString &pageAddress) const
{
    // Until a probe succeeds, the outcome is the page's own address, not signed in, with no note.
    Outcome outcome{pageAddress, QString(), false};
    // Without a token, because prepare was not run or failed, no request is made at all.
    if (m_token.isEmpty())
        return outcome;
    HttpRequest request;
    request.url = pageAddress;
    // The probe carries the token in a header rather than in the address.
    request.headers = {{QByteArrayLiteral("X-Palomir-Previa"), m_token}};
    request.connectTimeoutMs = 5000;
    request.timeoutMs = 60000;
    QString reason;
    try {
        const HttpResponse response = HttpClient::send(request);
        const QJsonObject answer = QJsonDocument::fromJson(response.body).object();
        // Only status 200 with a string usuario counts as signed in. The browser address then gets
        // the token as the query parameter named by tokenParameter.
        if (response.status == 200 && answer.value(QStringLiteral("usuario")).isString()) {
            outcome.signedIn = true;
            outcome.address = pageAddress + u'?' + QString::fromLatin1(tokenParameter) + u'=' +
                              QString::fromLatin1(m_token);
            outcome.note = kSignedIn.arg(answer.value(QStringLiteral("usuario")).toString());
            return outcome;
        }
        // A reason given in the page's own answer comes before the status, and a 404 gets a hint
        // to generate the page.
        if (answer.value(QStringLiteral("motivo")).isString())
            reason = answer.value(QStringLiteral("motivo")).toString();
        else if (response.status == 404)
            reason = QStringLiteral("a página não existe no site (gere a página)");
        else
            reason = QStringLiteral("a página respondeu com o status %1").arg(response.status);
    } catch (const HttpError &e) {
        // A failed request becomes a reason as well, so open does not pass HttpError on to its
        // caller.
        reason = QStringLiteral("o servidor do PHP não respondeu (%1)").arg(e.text());
    }
    outcome.note = kNotSignedIn.arg(reason);
    return outcome;
}
