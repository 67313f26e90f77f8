/*
 * Builds the fixed PHP fragments that generated pages share, as lists of lines or single strings
 * for the page writers to splice into their output. sessionGuard puts sessionStart's lines into
 * its own PHP block, sends security headers and ends the session when the user is missing or the
 * client address has changed. readRightsGate and recordGate emit includes and refusals that run
 * before any page output. include, escaped and phpCharset each return one statement or expression.
 * Table and column names pass through ScriptLiteral::php, so they reach the PHP as literals.
 */
#include "generation/PhpPageText.h"

#include "generation/ScriptLiteral.h"

namespace PhpPageText {

QStringList sessionGuard()
{
    // endSession is emitted twice, once for a missing user and once for a changed address, so both
    // branches clear the session, redirect to /index.html and stop the script with exit.
    const QStringList endSession{
        QStringLiteral("    session_unset();"),
        QStringLiteral("    session_destroy();"),
        QStringLiteral("    header(\"Location: /index.html\");"),
        QStringLiteral("    exit;"),
    };
    // The list opens with its own "<?php" and closes with "?>", so callers place it as a whole
    // block and not inside an open PHP section.
    QStringList lines{QStringLiteral("<?php")};
    // The session is started before the checks below read $_SESSION.
    lines << sessionStart()
          << QStringLiteral("// 2 - Cabeçalhos de segurança")
          << QStringLiteral("header(\"Strict-Transport-Security: max-age=31536000; includeSubDomains\");")
          << QStringLiteral("header(\"X-Frame-Options: DENY\");")
          << QStringLiteral("header(\"X-Content-Type-Options: nosniff\");")
          << QStringLiteral("// Política de conteúdo das páginas; o servidor não anuncia o PHP.")
          << QStringLiteral("kit_cabecalhos_seguranca();")
          << QStringLiteral("// 3. Valida se o usuário está autenticado")
          << QStringLiteral("if (!isset($_SESSION['IDUSUARIO']) || empty($_SESSION['IDUSUARIO'])) {");
    lines << endSession << QStringLiteral("}")
          << QStringLiteral(
                 "// 4. Proteção adicional: Prevenção contra sequestro de sessão (Session Hijacking)")
          << QStringLiteral("$ipAtual = $_SERVER['REMOTE_ADDR'] ?? '127.0.0.1';")
          << QStringLiteral("if (isset($_SESSION['IP']) && $_SESSION['IP'] !== $ipAtual) {") << endSession
          << QStringLiteral("}") << QStringLiteral("?>");
    return lines;
}

// Returns bare statements with no PHP tags, so the lines can go inside a PHP block that is already
// open.
QStringList sessionStart()
{
    return {
        QStringLiteral("require_once $_SERVER['DOCUMENT_ROOT'] . '/lib/core/session.php';"),
        QStringLiteral("if (session_status() === PHP_SESSION_NONE) {"),
        QStringLiteral("    // Cookie HttpOnly e SameSite=Lax, modo estrito (só ids que o servidor criou)."),
        QStringLiteral("    kit_iniciar_sessao();"),
        QStringLiteral("}"),
    };
}

// acessoLiteral is written as-is after "$acesso =", so the caller must pass it already as PHP
// source. The generated check reads $rowAcessoVer and $rowAcessoAlterar after rotina.php is
// included.
QStringList readRightsGate(const QString &acessoLiteral, ReadGate kind)
{
    QStringList lines{
        include(QStringLiteral("/conexao.php")),
        QStringLiteral("$acesso = %1;").arg(acessoLiteral),
        include(QStringLiteral("/rotina.php")),
    };
    // Both kinds refuse unless the view right or the change right is 'S'. They differ only in the
    // argument to kit_acesso_negado: false for Page, true for Json.
    switch (kind) {
    case ReadGate::Page:
        lines << QStringLiteral("// Só quem pode ver (ou alterar) os registros da rotina lê esta página.")
              << QStringLiteral("if ($rowAcessoVer !== 'S' && $rowAcessoAlterar !== 'S') {")
              << QStringLiteral("    kit_acesso_negado(false);") << QStringLiteral("}");
        break;
    case ReadGate::Json:
        lines << QStringLiteral("// Só quem pode ver (ou alterar) os registros da rotina os recebe.")
              << QStringLiteral("if ($rowAcessoVer !== 'S' && $rowAcessoAlterar !== 'S') {")
              << QStringLiteral("    kit_acesso_negado(true);") << QStringLiteral("}");
        break;
    }
    return lines;
}

// The generated code runs its checks in this order: key format (400), rights (403), existence
// (404). keyColumns.size() is written into the kit_chave_registro call, and the same column order
// maps each column to $chaveRegistro[i].
QStringList recordGate(const QString &acessoLiteral, const QString &table, const QStringList &keyColumns)
{
    QStringList lines{
        include(QStringLiteral("/conexao.php")),
        include(QStringLiteral("/funcoesbanco.php")),
        QStringLiteral("$acesso = %1;").arg(acessoLiteral),
        include(QStringLiteral("/rotina.php")),
        QStringLiteral("// O registro pedido: 0 para um novo; uma chave malformada não abre nada."),
        QStringLiteral("$atitudePedida = filter_input(INPUT_GET, 'atitude', FILTER_UNSAFE_RAW, FILTER_REQUIRE_SCALAR);"),
        QStringLiteral("$atitudePedida = ($atitudePedida === null) ? '0' : trim((string) $atitudePedida);"),
        QStringLiteral("$chaveRegistro = kit_chave_registro($atitudePedida, %1);").arg(keyColumns.size()),
        QStringLiteral("if ($chaveRegistro === null) {"),
        QStringLiteral("    kit_pagina_recusada(400, 'Registro inválido.');"),
        QStringLiteral("}"),
        QStringLiteral("// Um registro novo pede o direito de incluir; um existente, o de ver ou alterar."),
        QStringLiteral("$podeAbrir = ($chaveRegistro === []) ? $rowAcessoIncluir === 'S'"),
        QStringLiteral("    : ($rowAcessoVer === 'S' || $rowAcessoAlterar === 'S');"),
        QStringLiteral("if (!$podeAbrir) {"),
        QStringLiteral("    kit_acesso_negado(false);"),
        QStringLiteral("}"),
        QStringLiteral("// A versão do registro, que o formulário leva para a gravação (e o registro existe?)."),
        QStringLiteral("$versaoRegistro = '';"),
        QStringLiteral("if ($chaveRegistro !== []) {"),
    };
    // For keyColumns ("EMPRESA", "ID") this yields the EMPRESA literal => $chaveRegistro[0], then
    // the ID literal => $chaveRegistro[1], joined by ", ". With no key columns the map is [].
    QStringList pairs;
    for (int i = 0; i < keyColumns.size(); ++i)
        pairs << QStringLiteral("%1 => $chaveRegistro[%2]").arg(ScriptLiteral::php(keyColumns.at(i))).arg(i);
    // The lookup runs only for an existing key. An empty version string is treated as not found
    // (404), while a new record keeps $versaoRegistro as ''.
    lines << QStringLiteral("    $versaoRegistro = kit_versao_registro_tabela($pdo, %1, [%2]);")
                 .arg(ScriptLiteral::php(table), pairs.join(QStringLiteral(", ")))
          << QStringLiteral("    if ($versaoRegistro === '') {")
          << QStringLiteral("        kit_pagina_recusada(404, 'Registro não encontrado.');")
          << QStringLiteral("    }") << QStringLiteral("}");
    return lines;
}

// siteFile is inserted raw between double quotes after DOCUMENT_ROOT, so it needs its leading "/".
// For example, "/conexao.php" gives include $_SERVER['DOCUMENT_ROOT'] . "/conexao.php";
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

// " ISO-8859-1 " becomes "ISO-8859-1", and an empty or all-space value becomes "UTF-8".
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
