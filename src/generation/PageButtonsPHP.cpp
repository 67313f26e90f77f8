#include "generation/PageButtonsPHP.h"

#include "generation/CodeText.h"
#include "generation/FormFields.h"
#include "generation/RepositoryRow.h"

using namespace FormFields;

namespace {

QString buttonTag(const RepositoryRow &botao, const QString &extra = QString())
{
    const QString id = QStringLiteral("button") + trimmed(botao, "ID");
    return QStringLiteral("<button type=\"button\" class=\"btn btn-warning\" name=\"%1\" id=\"%1\" title=\"%2\"%3>")
        .arg(id, CodeText::html(text(botao, "LEGENDA")), extra);
}

QString icon(const RepositoryRow &botao, const QString &fallback)
{
    const QString name = blank(botao, "ICONE") ? fallback : QStringLiteral("bi ") + trimmed(botao, "ICONE");
    return name.isEmpty() ? QString() : QStringLiteral("<i class=\"%1\"></i> ").arg(CodeText::html(name));
}

// The record query again, one button per row of its result.
QStringList perRecordRow(const QString &open, const QString &link, const QString &close)
{
    return {QStringLiteral("$stmt1 = $pdo->prepare($SQL);"),
            QStringLiteral("$stmt1->execute([$atitude]);"),
            QStringLiteral("$tabela1 = $stmt1->fetchAll(PDO::FETCH_ASSOC);"),
            QStringLiteral("foreach ($tabela1 as $row1) {"),
            QStringLiteral("    echo %1 . htmlspecialchars(%2, ENT_QUOTES) . %3;")
                .arg(CodeText::php(open), link, CodeText::php(close)),
            QStringLiteral("}")};
}

// The link of a button: LINK as it is when it has a query already,
// otherwise with the record key as "atitude".
QString linkStatement(const QString &link, const QString &open, const QString &close, bool keyAfterQuery)
{
    if (link.contains(u'?')) {
        if (!keyAfterQuery)
            return QStringLiteral("echo %1;").arg(CodeText::php(open + CodeText::html(link) + close));
        return QStringLiteral("echo %1 . (int) $atitude . %2;")
            .arg(CodeText::php(open + CodeText::html(link)), CodeText::php(close));
    }
    return QStringLiteral("echo %1 . (int) $atitude . %2;")
        .arg(CodeText::php(open + CodeText::html(link + QStringLiteral("?atitude="))), CodeText::php(close));
}

} // namespace

QStringList PageButtonsPHP::statements(const QList<RepositoryRow> &botoes)
{
    QStringList lines;
    for (const RepositoryRow &botao : botoes) {
        const QString titulo = trimmed(botao, "TITULO");
        const QString upper = titulo.toUpper();
        const QString caption = CodeText::html(titulo);
        const QString link = trimmed(botao, "LINK");
        if (upper == QLatin1String("WHATSAPP")) {
            lines << perRecordRow(buttonTag(botao) + QStringLiteral("<a href=\"/whatsapp.php?celular="),
                                  QStringLiteral("urlencode((string) ($row1['CELULAR'] ?? ''))"),
                                  QStringLiteral("\">") + caption + QStringLiteral("</a></button>"));
        } else if (upper == QLatin1String("MAPA")) {
            lines << perRecordRow(
                buttonTag(botao) + QStringLiteral("<a target=\"_blank\" rel=\"noopener\" "
                                                  "href=\"https://www.openstreetmap.org/search?query="),
                QStringLiteral("urlencode(trim(($row1['ENDERECO'] ?? '') . ' ' . ($row1['NUMERO'] ?? '') . ' ' . "
                               "($row1['BAIRRO'] ?? '') . ' ' . ($row1['CIDADE'] ?? '')))"),
                QStringLiteral("\">") + caption + QStringLiteral("</a></button>"));
        } else if (link.startsWith(QLatin1String("ONCLICK"), Qt::CaseInsensitive)) {
            // The link is the button's own script (onclick="...").
            lines << QStringLiteral("echo %1;").arg(CodeText::php(buttonTag(botao, u' ' + link) +
                                                                  text(botao, "LOGO") + caption +
                                                                  QStringLiteral("</button>")));
        } else {
            const QString close = QStringLiteral("\">") + buttonTag(botao) +
                                  icon(botao, upper == QLatin1String("DOCUMENTOS")
                                                  ? QString()
                                                  : QStringLiteral("bi bi-file-earmark-pdf")) +
                                  caption + QStringLiteral("</button></a>");
            lines << linkStatement(link, QStringLiteral("<a href=\""), close, upper != QLatin1String("DOCUMENTOS"));
        }
    }
    return lines;
}
