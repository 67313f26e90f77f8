#pragma once

#include <QString>
#include <QStringList>

// Pieces every generated PHP page of the ordinary page family shares: the
// session guard, the includes of the site library and the closing signature.
namespace PhpPageText {

// The session guard: session start, the three security headers, a missing
// user or a changed client address ends the session and sends the visitor
// to "/index.html".
QStringList sessionGuard();

// "include $_SERVER['DOCUMENT_ROOT'] . "/<file>";"
QString include(const QString &siteFile);

// "<!-- Gerado por <version> -->"
QString htmlSignature(const QString &versionText);

// The author credit of the meta author tags.
QString authorCredit();

// Escaping of a value for HTML in generated PHP code:
// "htmlspecialchars((string) (<expression>), ENT_QUOTES | ENT_SUBSTITUTE, '<charset>')".
QString escaped(const QString &expression, const QString &charset);

// The charset name PHP's htmlspecialchars takes for a project charset
// (UTF-8 when none is set).
QString phpCharset(const QString &projectCharset);

} // namespace PhpPageText
