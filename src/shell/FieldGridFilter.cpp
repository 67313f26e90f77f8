/*
 * Builds the WHERE line of the field grid from the filter flags. The page and block parameters
 * always come first. Then at most one of three branches is added (group, listing or selected), and
 * the search comes last. Only parameter names and fixed text are joined, never typed values.
 */
#include "shell/FieldGridFilter.h"

namespace {

// Only "N" takes a field off the listing; an empty flag does not.
const QString kListed = QStringLiteral("COALESCE(MARCADO, '') <> 'N'");

} // namespace

bool FieldGridFilter::listsOnly(const QString &pageKind)
{
    const QString kind = pageKind.trimmed();
    return kind == QStringLiteral("Relatório") || kind == QLatin1String("Grafico");
}

QString FieldGridFilter::listingOrder()
{
    return QStringLiteral("ORDER BY MARCADO, LINHA, NUMERO");
}

QString FieldGridFilter::line() const
{
    QString line = QStringLiteral("WHERE PAGINA = :PAGINA AND TABELA = :TABELA");
    const bool reportKind = listsOnly(pageKind);
    // The branches exclude each other in this order: with byGroup and listingOnly both set,
    // listingOnly is ignored, and onlyMarked counts only inside the group branch or when neither
    // of the others is set.
    if (byGroup) {
        if (onlyMarked)
            line += reportKind ? QStringLiteral(" AND ") + kListed
                               : QStringLiteral(" AND (") + kListed + QStringLiteral(" OR MARCADO1 = 'S')");
        // A field without a group filters the fields without one.
        line += QStringLiteral(" AND COALESCE(GRUPO, '') = CAST(:GRUPO AS VARCHAR(60))");
    } else if (listingOnly) {
        line += QStringLiteral(" AND ") + kListed;
    } else if (onlyMarked) {
        line += reportKind ? QStringLiteral(" AND ") + kListed
                           : QStringLiteral(" AND (MARCADO = 'S' OR INCLUIR = 'S' OR MARCADO1 = 'S')");
    }
    // The search text is compared through a cast whose width is searchLimit, so the statement
    // always declares the same parameter type.
    if (bySearch)
        line += QStringLiteral(" AND CAMPO CONTAINING CAST(:BUSCACAMPO AS VARCHAR(%1))").arg(searchLimit);
    return line;
}
