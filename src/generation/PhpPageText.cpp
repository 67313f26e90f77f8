#include "generation/PhpPageText.h"

#include "generation/ScriptLiteral.h"

namespace PhpPageText {

QStringList sessionGuard()
{
    const QStringList endSession{
        QStringLiteral("    session_unset();"),
        QStringLiteral("    session_destroy();"),
        QStringLiteral("    header(\"Location: /index.html\");"),
        QStringLiteral("    exit;"),
    };
    QStringList lines{
        QStringLiteral("<?php"),
        QStringLiteral("if (session_status() === PHP_SESSION_NONE) {"),
        QStringLiteral("    session_start();"),
        QStringLiteral("}"),
        QStringLiteral("// 2 - Cabeçalhos de segurança"),
        QStringLiteral("header(\"Strict-Transport-Security: max-age=31536000; includeSubDomains\");"),
        QStringLiteral("header(\"X-Frame-Options: DENY\");"),
        QStringLiteral("header(\"X-Content-Type-Options: nosniff\");"),
        QStringLiteral("// 3. Valida se o usuário está autenticado"),
        QStringLiteral("if (!isset($_SESSION['IDUSUARIO']) || empty($_SESSION['IDUSUARIO'])) {"),
    };
    lines << endSession << QStringLiteral("}")
          << QStringLiteral(
                 "// 4. Proteção adicional: Prevenção contra sequestro de sessão (Session Hijacking)")
          << QStringLiteral("$ipAtual = $_SERVER['REMOTE_ADDR'] ?? '127.0.0.1';")
          << QStringLiteral("if (isset($_SESSION['IP']) && $_SESSION['IP'] !== $ipAtual) {") << endSession
          << QStringLiteral("}") << QStringLiteral("?>");
    return lines;
}

QString include(const QString &siteFile)
{
    return QStringLiteral("include $_SERVER['DOCUMENT_ROOT'] . \"") + siteFile + QStringLiteral("\";");
}

QString htmlSignature(const QString &versionText)
{
    return QStringLiteral("<!-- Gerado por ") + versionText + QStringLiteral(" -->");
}

QString authorCredit()
{
    return QStringLiteral("Gerado pelo Palomir");
}

QString phpCharset(const QString &projectCharset)
{
    const QString charset = projectCharset.trimmed();
    return charset.isEmpty() ? QStringLiteral("UTF-8") : charset;
}

QString escaped(const QString &expression, const QString &charset)
{
    return QStringLiteral("htmlspecialchars((string) (%1), ENT_QUOTES | ENT_SUBSTITUTE, %2)")
        .arg(expression, ScriptLiteral::php(phpCharset(charset)));
}

} // namespace PhpPageText
