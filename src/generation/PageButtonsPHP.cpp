/*
 * Turns the page's BOTAO rows, as PageButtons::of splits them into HTML around one request-time
 * value, into PHP statements for the record form. Complete HTML is echoed as it is. A key button
 * puts $atitude, cast to int, between its two pieces. A CELULAR or address button runs the record
 * query again with $atitude and echoes one button per result row, its value URL-encoded and then
 * HTML-escaped.
 */
#include "generation/PageButtonsPHP.h"

#include "generation/CodeText.h"
#include "generation/PageButtons.h"

QStringList PageButtonsPHP::statements(const QList<RepositoryRow> &botoes)
{
    using Value = PageButtons::Button::Value;
    QStringList lines;
    for (const PageButtons::Button &button : PageButtons::of(botoes)) {
        const QString before = CodeText::php(button.before);
        const QString after = CodeText::php(button.after);
        switch (button.value) {
        case Value::None:
            lines << QStringLiteral("echo %1;").arg(before);
            break;
        case Value::Key:
            // The (int) cast means only a number reaches the link, whatever text $atitude holds.
            lines << QStringLiteral("echo %1 . (int) $atitude . %2;").arg(before, after);
            break;
        case Value::Celular:
        case Value::Endereco: {
            // Missing columns become empty text and only the ends are trimmed, so ENDERECO 'Rua
            // A', NUMERO '10', no BAIRRO and CIDADE 'X' give 'Rua A 10  X' with two inner spaces.
            const QString value =
                button.value == Value::Celular
                    ? QStringLiteral("urlencode((string) ($row1['CELULAR'] ?? ''))")
                    : QStringLiteral("urlencode(trim(($row1['ENDERECO'] ?? '') . ' ' . ($row1['NUMERO'] "
                                     "?? '') . ' ' . ($row1['BAIRRO'] ?? '') . ' ' . ($row1['CIDADE'] ?? "
                                     "'')))");
            // The record query again, one button per row of its result.
            lines << QStringLiteral("$stmt1 = $pdo->prepare($SQL);")
                  << QStringLiteral("$stmt1->execute([$atitude]);")
                  << QStringLiteral("$tabela1 = $stmt1->fetchAll(PDO::FETCH_ASSOC);")
                  << QStringLiteral("foreach ($tabela1 as $row1) {")
                  << QStringLiteral("    echo %1 . htmlspecialchars(%2, ENT_QUOTES) . %3;")
                         .arg(before, value, after)
                  << QStringLiteral("}");
            break;
        }
        }
    }
    return lines;
}
