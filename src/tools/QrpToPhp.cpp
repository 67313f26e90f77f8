/*
 * Reads a report layout given as text lines and writes a page skeleton from it. reportTitle and
 * bands each scan the lines on their own. page calls both, puts the title in the head, and uses
 * the one band list twice, once for empty style rules and once for empty divs. As a result each
 * div has a class rule of the same name, in the same order.
 */
#include "tools/QrpToPhp.h"

namespace QrpToPhp {

QString reportTitle(const QStringList &layout)
{
    static const QString key = QStringLiteral("REPORTTITLE = ");
    for (const QString &line : layout) {
        // Only a copy of the line is upper-cased for the search, so the match ignores letter case
        // while the returned text keeps the line's own case, key included: "  ReportTitle =
        // 'Lista'" gives "ReportTitle = 'Lista'".
        const qsizetype at = line.toUpper().indexOf(key);
        if (at >= 0)
            return line.mid(at);
    }
    return QString();
}

QString bandName(const QString &line)
{
    if (!line.contains(QLatin1String("object "), Qt::CaseInsensitive))
        return QString();
    const qsizetype colon = line.indexOf(u':');
    if (colon < 0)
        return QString();
    // The name runs from just after the last blank before the colon. With no blank, lastIndexOf
    // gives -1 and the name starts at the line's first character.
    const qsizetype blank = line.lastIndexOf(u' ', colon);
    return line.mid(blank + 1, colon - blank - 1);
}

QStringList bands(const QStringList &layout)
{
    QStringList names;
    for (const QString &line : layout) {
        // Names are kept in layout order, duplicates included.
        if (line.contains(QLatin1String("TQRBand"), Qt::CaseInsensitive))
            names << bandName(line);
    }
    return names;
}

QStringList page(const QStringList &layout, const QString &charset)
{
    const QStringList names = bands(layout);
    QStringList out{
        QStringLiteral("<!DOCTYPE html>"),
        QStringLiteral("<html lang=\"pt-BR\">"),
        QStringLiteral("<head>"),
        QStringLiteral("    <meta charset=\"%1\">").arg(charset.trimmed()),
        QStringLiteral("    <title>") + reportTitle(layout) + QStringLiteral("</title>"),
        QStringLiteral("    <meta name=\"viewport\" content=\"width=device-width, initial-scale=1, shrink-to-fit=no\">"),
        QStringLiteral("    <meta name=\"description\" content=\"Listagem de Convênios\">"),
        QStringLiteral("    <meta name=\"author\" content=\"Gerado pelo Palomir\">"),
        QStringLiteral("    <link rel=\"icon\" href=\"imagens/icone.png\">"),
        QStringLiteral("    <link rel=\"stylesheet\" href=\"/tabelarel.css\">"),
        QStringLiteral("    <!-- Bootstrap core CSS -->"),
        QStringLiteral("    <link href=\"/bootstrap-5.1.3-dist/css/bootstrap.css\" rel=\"stylesheet\">"),
        QStringLiteral("    <script src=\"/bootstrap-5.1.3-dist/js/jquery.min.js\"></script>"),
        QStringLiteral("    <script src=\"/bootstrap-5.1.3-dist/js/bootstrap.min.js\"></script>"),
        QStringLiteral("    <meta name=\"robots\" content=\"noindex, nofollow\">"),
        QStringLiteral("    <style>"),
        QStringLiteral("    /* página A4 como a do relatório original */"),
        QStringLiteral("    body {"),
        QStringLiteral("        font-family: Sora, Verdana, Arial;"),
        QStringLiteral("        font-size: 13pt;"),
        QStringLiteral("        color: black;"),
        QStringLiteral("        width: 210mm;"),
        QStringLiteral("        margin: 0 auto;"),
        QStringLiteral("        padding: 10mm 20mm;"),
        QStringLiteral("    }"),
    };
    // One empty rule per band, in the order the bands were found.
    for (const QString &name : names)
        out << QStringLiteral("    .") + name + QStringLiteral(" {") << QStringLiteral("    }");
    // The PHP block starts the session and includes the connection file before any band markup is
    // written.
    out << QStringLiteral("    </style>") << QStringLiteral("</head>") << QStringLiteral("<body>")
        << QStringLiteral("<?php") << QStringLiteral("if ( ! session_id() ) @ session_start();")
        << QStringLiteral("include \"../../conexao.php\";") << QStringLiteral("?>");
    for (const QString &name : names)
        out << QStringLiteral("    <div class=\"") + name + QStringLiteral("\">") << QStringLiteral("    </div>");
    out << QStringLiteral("</body>") << QStringLiteral("</html>");
    return out;
}

} // namespace QrpToPhp
