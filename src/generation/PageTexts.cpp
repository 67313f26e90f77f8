/*
 * Builds two texts of the classic pages from the data module's current rows. One is the security
 * call. The other is the page head, whose style sheet name depends on the page TIPO and whose
 * extra scripts come from the Campos rows marked AJAX.
 */
#include "generation/PageTexts.h"

#include "repository/TDados.h"

#include <QStringList>

QString TextoSeguranca(const RowSet &paginas)
{
    // Only an exact S after trimming asks for the check.
    return paginas.value(QStringLiteral("SEGURANCA")).toString().trimmed() == QLatin1String("S")
               ? QStringLiteral("CheckSecurity(2)")
               : QString();
}

QString CabecalhoFicha(TDados &dados)
{
    RowSet &paginas = dados.Paginas();
    const QString nome = paginas.value(QStringLiteral("NOMEARQUIVO")).toString();
    const QString tipo = paginas.value(QStringLiteral("TIPO")).toString().trimmed();
    // e.g. NOMEARQUIVO Cli gives css\CliList.css for either database kind and css\Cli.css for any
    // other kind.
    const bool listing =
        tipo == QLatin1String("Banco de Dados") || tipo == QLatin1String("Ficha (Banco de Dados)");

    QStringList lines{
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("    <title>Portal @tarnvell ... {FormTitle}</title>"),
        QStringLiteral("    <meta http-equiv=\"pragma\" content=\"no-cache\">"),
        QStringLiteral("    <meta http-equiv=\"expires\" content=\"0\">"),
        QStringLiteral("    <meta http-equiv=\"cache-control\" content=\"no-cache\">"),
        QStringLiteral("    <meta http-equiv=\"Content-Type\" content=\"text/html\">"),
        QStringLiteral("    <link rel=\"stylesheet\" href=\"css\\") + nome +
            (listing ? QStringLiteral("List.css") : QStringLiteral(".css")) +
            QStringLiteral("\" type=\"text/css\">"),
        QStringLiteral("    <link rel=\"stylesheet\" href=\"Default.css\" type=\"text/css\">"),
        QStringLiteral("    <link rel=\"stylesheet\" href=\"Header.css\" type=\"text/css\">"),
        QStringLiteral("    <script language=\"Javascript\" src=\"ajax.js\"></script>"),
        QStringLiteral("    <script language=\"Javascript\" src=\"funcoesjavascript.js\"></script>")};
    RowSet &campos = dados.Campos();
    // A closed field set adds no scripts.
    if (campos.isOpen()) {
        campos.fetchAll();
        for (int r = 0; r < campos.rowCount(); ++r) {
            // CAMPO is not trimmed; page Cli with field CPF marked AJAX adds vldCliCPF.js.
            if (campos.valueAt(r, QStringLiteral("AJAX")).toString().trimmed() == QLatin1String("S"))
                lines << QStringLiteral("    <script language=\"Javascript\" src=\"vld") + nome +
                             campos.valueAt(r, QStringLiteral("CAMPO")).toString() +
                             QStringLiteral(".js\"></script>");
        }
        // Callers that need another field row must move the cursor again.
        campos.last();
    }
    lines << QStringLiteral("</head>");
    // Lines are joined with CR LF.
    return lines.join(QStringLiteral("\r\n"));
}
