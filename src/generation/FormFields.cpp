/*
 * Small readers over repository rows shared by the record form generators: plain text, trimmed
 * text, exact flag tests and integers by column name. Field rules are built on top of these
 * readers. usable excludes LINHA 999 and above and the CAMPOHASH column, and onForm also needs
 * MARCADO1 = "S". The kind predicates compare the trimmed, upper-cased TIPO with fixed names.
 * Block and page questions (hasKind, isEditable, isTimeline) apply the same readers to PageBlock
 * fields and the page row.
 */
#include "generation/FormFields.h"

#include "generation/PageSnapshot.h"

namespace FormFields {

QString text(const RepositoryRow &row, const char *column)
{
    return row.text(QString::fromLatin1(column));
}

QString trimmed(const RepositoryRow &row, const char *column)
{
    return text(row, column).trimmed();
}

bool is(const RepositoryRow &row, const char *column, const char *flag)
{
    // The trimmed value must match exactly, so "s" is not "S".
    return trimmed(row, column) == QLatin1String(flag);
}

bool blank(const RepositoryRow &row, const char *column)
{
    return trimmed(row, column).isEmpty();
}

int integer(const RepositoryRow &row, const char *column, int fallback)
{
    return row.integer(QString::fromLatin1(column), fallback);
}

bool usable(const RepositoryRow &campo)
{
    // LINHA 999 or above keeps a field out of the page, as does the column named CAMPOHASH.
    return integer(campo, "LINHA") < 999 && name(campo) != QLatin1String("CAMPOHASH");
}

bool onForm(const RepositoryRow &campo)
{
    return usable(campo) && is(campo, "MARCADO1", "S");
}

QString name(const RepositoryRow &campo)
{
    return trimmed(campo, "CAMPO");
}

QString kind(const RepositoryRow &campo)
{
    return trimmed(campo, "TIPO").toUpper();
}

bool isLookup(const QString &kind)
{
    return kind == QLatin1String("LISTA") || kind == QLatin1String("LISTAPROC") ||
           kind == QLatin1String("LISTAPROC2") || kind == QLatin1String("SELECTPICKER");
}

bool isNumeric(const QString &kind)
{
    return kind == QLatin1String("NUMERO") || kind == QLatin1String("INTEIRO") ||
           kind == QLatin1String("DINHEIRO") || kind == QLatin1String("RANGE");
}

bool isBinary(const QString &kind)
{
    return kind == QLatin1String("FOTO") || kind == QLatin1String("IMAGE") || kind == QLatin1String("DICOM");
}

QString lookupProblem(const RepositoryRow &campo)
{
    // The checks stop at the first gap, in the order source table, key column, shown column. The
    // \r puts "Impossivel Prosseguir" on its own line.
    const QString stop = QStringLiteral("\rImpossivel Prosseguir");
    if (blank(campo, "TABELAORIGEM"))
        return QStringLiteral("Tabela Origem para o campo ") + name(campo) + QStringLiteral(" está vazia.") +
               stop;
    if (blank(campo, "CAMPOCHAVE"))
        return QStringLiteral("O Campo chave para o campo ") + name(campo) + QStringLiteral(" está vazio.") +
               stop;
    if (blank(campo, "MOSTRARCAMPO"))
        return QStringLiteral("Os valores a seres listado para o campo ") + name(campo) +
               QStringLiteral(" está vazio.") + stop;
    return QString();
}

QString eventText(const RepositoryRow &campo)
{
    static const char *const events[][2] = {{"ONFOCUS", " onfocus="},
                                            {"ONBLUR", " onblur="},
                                            {"ONCHANGE", " onchange="},
                                            {"ONINPUT", " oninput="},
                                            {"ONCLICK", " onclick="}};
    QString result;
    for (const auto &event : events) {
        // The attribute value is appended exactly as stored; only the check for emptiness uses the
        // trimmed text. Attributes always follow the order of the table above.
        const QString value = text(campo, event[0]);
        if (!value.trimmed().isEmpty())
            result += QString::fromLatin1(event[1]) + value;
    }
    return result;
}

bool hasKind(const PageBlock &block, const char *wanted, bool onFormOnly)
{
    for (const RepositoryRow &campo : block.fields) {
        if ((!onFormOnly || onForm(campo)) && kind(campo) == QLatin1String(wanted))
            return true;
    }
    return false;
}

bool isEditable(const PageBlock &block)
{
    // Only an exact "N" forbids editing, so a blank EDITAVEL counts as editable.
    return !is(block.row, "EDITAVEL", "N");
}

bool isTimeline(const PageSnapshot &page)
{
    return trimmed(page.page, "TIPO") == QLatin1String("Linha do Tempo");
}

QStringList codeLines(const QString &code)
{
    // CRLF and lone CR become LF and trailing newlines are dropped, so "a\r\nb\r\r" gives [a, b].
    // An empty fragment gives a single empty line.
    QString normalised = code;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    while (normalised.endsWith(u'\n'))
        normalised.chop(1);
    return normalised.split(u'\n');
}

} // namespace FormFields
