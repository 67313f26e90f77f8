/*
 * Runs and reuses the local PHP preview server for a project folder and turns a path below that
 * folder into a browser address. address checks the folder and starts a PhpDevServer when none
 * serves that folder. The server gets the embedded Firebird root's environment and, when
 * PreviewSignIn could prepare, its prepended file. PreviewSignIn then supplies the page's address.
 * m_server and m_folder change together: stop clears both, and they are set only after a
 * successful start, so a failed start leaves neither behind.
 */
#include "shell/PhpPreview.h"

#include "generation/OutputTree.h"
#include "platform/FirebirdEmbeddedRoot.h"
#include "platform/FirebirdEngine.h"
#include "platform/UserInteraction.h"
#include "shell/cli/LocalPort.h"
#include "shell/cli/PhpDevServer.h"

#include <QDir>
#include <QFileInfo>

const QString PhpPreview::missingFolder =
    QStringLiteral("A pasta do projeto não existe: %1. Gere as páginas antes de visualizar.");

PhpPreview::PhpPreview(UserInteraction &interaction) : m_interaction(interaction)
{
}

PhpPreview::~PhpPreview() = default;

// The trimmed file name gets .php, backslashes become slashes and the whole path is lowered. A
// joined path such as Vendas\Lista.php becomes vendas/lista.php.
QString PhpPreview::pagePath(const QString &caminho, const QString &tabelaPadrao, const QString &nomeArquivo)
{
    const QString relative = OutputTree::join({OutputTree::pageFolder(caminho, tabelaPadrao),
                                               nomeArquivo.trimmed() + QStringLiteral(".php")});
    return QString(relative).replace(u'\\', u'/').toLower();
}

bool PhpPreview::isServing() const
{
    return m_server && m_server->isRunning();
}

void PhpPreview::stop()
{
    m_server.reset();
    m_folder.clear();
}

QString PhpPreview::address(const QString &projectFolder, const QString &relativePath)
{
    // The folder is made absolute with forward slashes so that the comparison with m_folder below
    // matches the same folder written differently.
    const QString folder = QDir(QString(projectFolder).replace(u'\\', u'/')).absolutePath();
    if (projectFolder.trimmed().isEmpty() || !QFileInfo(folder).isDir()) {
        m_interaction.showMessage(missingFolder.arg(projectFolder), UserInteraction::MessageKind::Warning);
        return QString();
    }
    // A running server is reused only for the same normalised folder. Any other folder, or a
    // stopped server, means a fresh start.
    if (!isServing() || m_folder != folder) {
        stop();
        QProcessEnvironment environment =
            FirebirdEmbeddedRoot(FirebirdEngine::rootFolder()).processEnvironment();
        const QString php = PhpDevServer::findPhp(environment);
        if (php.isEmpty()) {
            m_interaction.showMessage(PhpDevServer::missingPhpMessage(), UserInteraction::MessageKind::Error);
            return QString();
        }
        QString error;
        // A failed sign-in preparation is only a warning: the server still starts, just without
        // the prepended file.
        const bool signIn = m_signIn.prepare(environment, &error);
        if (!signIn)
            m_interaction.showMessage(error, UserInteraction::MessageKind::Warning);
        auto server = std::make_unique<PhpDevServer>(php, folder, environment);
        if (signIn)
            m_signIn.applyTo(*server);
        // Port 0 means pickFree found no free port. An empty error text selects the fixed message
        // below.
        const quint16 port = LocalPort::pickFree();
        if (port == 0 || !server->start(port, &error)) {
            m_interaction.showMessage(error.isEmpty() ? QStringLiteral("Nenhuma porta livre em 127.0.0.1.") : error,
                                      UserInteraction::MessageKind::Error);
            return QString();
        }
        // The server is kept only once it has started.
        m_server = std::move(server);
        m_folder = folder;
    }
    QString relative = relativePath;
    // Leading slashes are dropped because the relative path is appended directly to the server's
    // address.
    while (relative.startsWith(u'/'))
        relative.remove(0, 1);
    // The site's root needs no sign-in check, so the note is cleared and the bare server address
    // is returned.
    if (relative.isEmpty()) {
        m_note.clear();
        return m_server->address();
    }
    // For a page, PreviewSignIn chooses between the address with the token and the plain one, and
    // its note is kept for note().
    const PreviewSignIn::Outcome outcome = m_signIn.open(m_server->address() + relative);
    m_note = outcome.note;
    return outcome.address;
}
