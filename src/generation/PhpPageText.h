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

// Loads the site's session helpers and starts the session when none is
// active (cookie HttpOnly, SameSite=Lax, strict mode).
QStringList sessionStart();

// What the rights gate of a page refuses with: a page inside the site's
// layout, or a JSON error.
enum class ReadGate { Page, Json };

// Connection, $acesso, rotina.php and the refusal (403) of a user who may not
// read the routine's records. Written before any output of the page.
QStringList readRightsGate(const QString &acessoLiteral, ReadGate kind);

// The gate of a record form: the requested key ("atitude": 0 or the key's
// values joined by "-") must be well formed (400), the user needs the insert
// right for a new record and the view or change right for an existing one
// (403), and the record must exist (404). Leaves $chaveRegistro (the key's
// values, [] for a new record) and $versaoRegistro (the record's fingerprint,
// posted back as `versao` so a stale copy is refused).
QStringList recordGate(const QString &acessoLiteral, const QString &table, const QStringList &keyColumns);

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
