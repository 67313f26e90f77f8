/*
 * Supports the tool bar's browser buttons: the label of each browser, its column in CONFIGURACAO,
 * the program read from that column, the address to open and the detached start. The caller chains
 * them: program() and address() give the two texts that open() needs, and open() does nothing when
 * either is empty.
 */
#include "shell/BrowserPreview.h"

#include "platform/UserInteraction.h"
#include "repository/RowSet.h"

#include <QProcess>

const QString BrowserPreview::startFailure = QStringLiteral("Não foi possível iniciar o navegador %1.");

QList<BrowserPreview::Browser> BrowserPreview::browsers()
{
    // Every enumerator is listed, so a loop over this list reaches each browser.
    return {Browser::Firefox, Browser::InternetExplorer, Browser::Opera, Browser::Chrome, Browser::Safari};
}

QString BrowserPreview::hint(Browser browser)
{
    const QString prefix = QStringLiteral("Executar no Navegador Externo - ");
    switch (browser) {
    case Browser::Firefox:
        return prefix + QStringLiteral("Firefox");
    case Browser::InternetExplorer:
        return prefix + QStringLiteral("Internet Explorer");
    case Browser::Opera:
        return prefix + QStringLiteral("Opera");
    case Browser::Chrome:
        return prefix + QStringLiteral("Crome");
    case Browser::Safari:
        return prefix + QStringLiteral("Safari");
    }
    // Reached only with a value outside the enumerators, since every case returns.
    return prefix;
}

QString BrowserPreview::configurationColumn(Browser browser)
{
    switch (browser) {
    case Browser::Firefox:
        return QStringLiteral("FIREFOX");
    case Browser::InternetExplorer:
        return QStringLiteral("EXPLORER");
    case Browser::Opera:
        return QStringLiteral("OPERA");
    case Browser::Chrome:
        return QStringLiteral("CHROME");
    case Browser::Safari:
        return QStringLiteral("SAFARI");
    }
    return QString();
}

QString BrowserPreview::program(RowSet &configuracao, Browser browser)
{
    // Opened on demand; with no rows the program is empty, which the header says disables the
    // button.
    if (!configuracao.isOpen())
        configuracao.open();
    if (configuracao.isEmpty())
        return QString();
    // Only the first row is read; trimming makes a path of blanks count as empty.
    return configuracao.valueAt(0, configurationColumn(browser)).toString().trimmed();
}

QString BrowserPreview::address(bool onMap, const QString &site, const QString &projectTipo,
                                const QString &nomeArquivo)
{
    // On the map the site is returned as it is, even empty.
    if (onMap)
        return site;
    // TIPO is trimmed and then compared in exact case: "php" gives no address. Example: site s,
    // NOMEARQUIVO cad and "PHP" give "s/cad.php".
    const QString target = projectTipo.trimmed();
    QString extension;
    if (target == QLatin1String("ASP"))
        extension = QStringLiteral(".asp");
    else if (target == QLatin1String("PHP"))
        extension = QStringLiteral(".php");
    else if (target == QLatin1String("ASP .NET"))
        extension = QStringLiteral(".aspx");
    else
        return QString();
    return site + u'/' + nomeArquivo + extension;
}

bool BrowserPreview::open(const QString &program, const QString &address, UserInteraction &interaction)
{
    // An empty program or address returns false without a message; only a failed start is told.
    if (program.isEmpty() || address.isEmpty())
        return false;
    // The address goes as one argument, so blanks in it do not split it.
    if (QProcess::startDetached(program, {address}))
        return true;
    interaction.showMessage(startFailure.arg(program), UserInteraction::MessageKind::Error);
    return false;
}
