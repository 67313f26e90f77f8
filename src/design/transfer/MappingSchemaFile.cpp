/*
 * Reads and writes the fixed-width ".CXL" schema files behind the source and destination mapping
 * grids. The two write functions turn rows into cell lists and pass them to write, which pads
 * every cell to its column width from kWidths and adds a title line and a blank closing line. The
 * two read functions call read, which cuts every later line back into trimmed cells by the same
 * widths and drops a blank last row. writeSource and readSource use only the first four widths,
 * and the destination pair uses all six.
 */
#include "design/transfer/MappingSchemaFile.h"

#include <QFile>
#include <QSaveFile>

#include <stdexcept>

namespace MappingSchemaFile {

namespace {

// Widths in characters, shared by writing and reading: Ordem fills characters 0–9, Campo 10–34,
// Tipo 35–54, and so on.
constexpr int kWidths[] = {10, 25, 20, 10, 20, 20};

// Each cell is cut to its width and then padded, so a line is exactly the sum of its widths long:
// six cells give 105 characters, and a 30-character field name keeps only its first 25.
QString line(const QStringList &cells)
{
    QString text;
    for (int i = 0; i < cells.size(); ++i)
        text += cells.at(i).left(kWidths[i]).leftJustified(kWidths[i], u' ');
    return text;
}

// Slices by a running offset; a line shorter than the layout yields empty cells for the missing
// part, and trimming drops both the padding and any spaces the user typed around a value.
QStringList cells(const QString &line, int count)
{
    QStringList result;
    int position = 0;
    for (int i = 0; i < count; ++i) {
        result << line.mid(position, kWidths[i]).trimmed();
        position += kWidths[i];
    }
    return result;
}

void write(const QString &path, const QStringList &titles, const QList<QStringList> &rows)
{
    QString text = line(titles) + QStringLiteral("\r\n");
    for (const QStringList &row : rows)
        text += line(row) + QStringLiteral("\r\n");
    // A closing line of blank cells, one per title, stands for the grid's empty last row.
    text += line(QStringList(titles.size(), QString())) + QStringLiteral("\r\n");
    // QSaveFile replaces the file only on commit, so a failed write leaves any earlier schema file
    // in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        throw std::runtime_error(
            QStringLiteral("Não foi possível gravar %1: %2").arg(path, file.errorString()).toStdString());
}

QList<QStringList> read(const QString &path, int columns)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Não foi possível ler %1: %2").arg(path, file.errorString()).toStdString());
    // Splitting on LF and then chopping a trailing CR reads both CRLF and LF files.
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (QString &text : lines)
        if (text.endsWith(u'\r'))
            text.chop(1);
    // Drops the empty strings left by the final line break before counting rows.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // The grid gets (lines - 1) rows: every line after the title; the last
    // one is the grid's empty row, dropped when it is blank.
    QList<QStringList> rows;
    for (int i = 1; i < lines.size(); ++i)
        rows << cells(lines.at(i), columns);
    // A file holding only the title line therefore yields no rows.
    if (!rows.isEmpty() && rows.last().join(QString()).isEmpty())
        rows.removeLast();
    return rows;
}

} // namespace

namespace {

// A file table's name loses its extension (".DBF"); a Firebird table's name
// has none and is kept whole, so that two tables never share a schema file.
QString withoutExtension(const QString &table)
{
    const QString name = table.trimmed();
    // The dot must be fourth from the end and the name longer than four characters: "CLIENTES.DBF"
    // gives "CLIENTES", "CLIENTES" and "A.DB" stay whole.
    return name.size() > 4 && name.at(name.size() - 4) == u'.' ? name.left(name.size() - 4) : name;
}

} // namespace

QString sourceFileName(const QString &table)
{
    return withoutExtension(table) + QStringLiteral(".CXL");
}

QString destinationFileName(const QString &table)
{
    // "CLIENTES.DBF" gives "CLIENTES2.CXL", next to the source's "CLIENTES.CXL".
    return withoutExtension(table) + QStringLiteral("2.CXL");
}

void writeSource(const QString &path, const QList<TransferMapping::SourceRow> &rows)
{
    QList<QStringList> cells;
    for (const auto &row : rows)
        cells << QStringList{row.ordem, row.campo, row.tipo, row.tamanho};
    write(path, TransferMapping::sourceTitles, cells);
}

void writeDestination(const QString &path, const QList<TransferMapping::DestinationRow> &rows)
{
    QList<QStringList> cells;
    for (const auto &row : rows)
        cells << QStringList{row.ordem, row.campo, row.tipo, row.tamanho, row.padrao, row.casas};
    write(path, TransferMapping::destinationTitles, cells);
}

QList<TransferMapping::SourceRow> readSource(const QString &path)
{
    QList<TransferMapping::SourceRow> rows;
    // cells always returns exactly the requested count, so c.at(0) to c.at(3) exist even for short
    // lines.
    for (const QStringList &c : read(path, 4))
        rows << TransferMapping::SourceRow{c.at(0), c.at(1), c.at(2), c.at(3)};
    return rows;
}

QList<TransferMapping::DestinationRow> readDestination(const QString &path)
{
    QList<TransferMapping::DestinationRow> rows;
    for (const QStringList &c : read(path, 6))
        rows << TransferMapping::DestinationRow{c.at(0), c.at(1), c.at(2), c.at(3), c.at(4), c.at(5)};
    return rows;
}

} // namespace MappingSchemaFile
