/*
 * Builds and edits the two column grids of a transfer mapping. build fills them from the columns
 * of both tables. The other methods rewrite Ordem cells in place, either by shifting the numbered
 * ones or by copying them across grids through matching Campo names. All state lives in the
 * struct's two row lists; the statics hold the grid titles and the stamp column names that build
 * marks with "+".
 */
#include "design/transfer/TransferMapping.h"

#include "platform/FieldTypes.h"

const QStringList TransferMapping::sourceTitles{QStringLiteral("Ordem"), QStringLiteral("Campo"),
                                                QStringLiteral("Tipo"), QStringLiteral("Tamanho")};
const QStringList TransferMapping::destinationTitles{
    QStringLiteral("Ordem"),          QStringLiteral("Campo"),         QStringLiteral("Tipo"),
    QStringLiteral("Tamanho"),        QStringLiteral("Padrão p/ null"), QStringLiteral("Casas Decimais")};
const QStringList TransferMapping::stampColumns{QStringLiteral("USER1"), QStringLiteral("IP1"),
                                                QStringLiteral("DATAUSER1"), QStringLiteral("VERSAO1")};

namespace {

// Gives the fixed fill value for each stamp column; VERSAO1, and any name other than the first
// three, gets the last text.
QString stampDefault(const QString &column)
{
    if (column == QLatin1String("USER1"))
        return QStringLiteral("1");
    if (column == QLatin1String("IP1"))
        return QStringLiteral("127.0.0.1");
    if (column == QLatin1String("DATAUSER1"))
        return QStringLiteral("01/01/2020");
    return QStringLiteral("Importado");
}

// Only required columns get a default: "0" when the type text is exactly one of these names as
// TipoSQL writes them, "?" otherwise. For example, "NUMERIC(15,2)" matches none of them and gets
// "?".
QString nullDefault(const ColumnInfo &column, const QString &type)
{
    if (!column.required)
        return QString();
    static const QStringList zeroTypes{QStringLiteral("SMALLINT"), QStringLiteral("FLOAT"),
                                       QStringLiteral("DOUBLE PRECISION"), QStringLiteral("NUMERIC(12,2)"),
                                       QStringLiteral("INTEGER")};
    return zeroTypes.contains(type) ? QStringLiteral("0") : QStringLiteral("?");
}

} // namespace

TransferMapping TransferMapping::build(const QList<ColumnInfo> &sourceColumns,
                                       const QList<ColumnInfo> &destinationColumns)
{
    TransferMapping mapping;
    // Upper-cased so that the destination loop can match names without regard to case.
    QStringList sourceNames;
    for (int i = 0; i < sourceColumns.size(); ++i) {
        const ColumnInfo &column = sourceColumns.at(i);
        const QString name = column.name.trimmed();
        sourceNames << name.toUpper();
        mapping.source << SourceRow{QString::number(i + 1), name, NomeTipoCampo(column.typeCode),
                                    QString::number(column.size)};
    }
    for (int i = 0; i < destinationColumns.size(); ++i) {
        const ColumnInfo &column = destinationColumns.at(i);
        const QString name = column.name.trimmed();
        const QString type = TipoSQL(column.typeCode, column.size);
        // Ordem is the destination column's own position from 1 when some source column bears its
        // name, and "0" otherwise. For example, a third destination column DESCR gets "3" when the
        // source has a DESCR.
        DestinationRow row{sourceNames.contains(name.toUpper()) ? QString::number(i + 1) : QStringLiteral("0"),
                           name,
                           type,
                           QString::number(column.size),
                           nullDefault(column, type),
                           QString()};
        // Stamp columns are marked "+" and take a fixed default in place of the null default,
        // whether or not the source has them.
        if (stampColumns.contains(name.toUpper())) {
            row.ordem = QStringLiteral("+");
            row.padrao = stampDefault(name.toUpper());
        }
        mapping.destination << row;
    }
    return mapping;
}

void TransferMapping::trim()
{
    for (SourceRow &row : source)
        for (QString *cell : {&row.ordem, &row.campo, &row.tipo, &row.tamanho})
            *cell = cell->trimmed();
    for (DestinationRow &row : destination)
        for (QString *cell : {&row.ordem, &row.campo, &row.tipo, &row.tamanho, &row.padrao, &row.casas})
            *cell = cell->trimmed();
}

void TransferMapping::shiftDestination(int delta)
{
    for (DestinationRow &row : destination) {
        // Only Ordem cells that parse as a nonzero integer move, so "0" and "+" stay. With delta
        // -1, an Ordem of "1" becomes "0", and from then on it is neither copied nor shifted.
        bool number = false;
        const int ordem = row.ordem.trimmed().toInt(&number);
        if (number && ordem != 0)
            row.ordem = QString::number(ordem + delta);
    }
}

namespace {

// Each row takes the Ordem of the first row of the other grid with the same Campo.
template<typename Rows, typename From>
void takeOrdemByField(Rows &rows, const From &from)
{
    // Each row scans the whole other grid and the first match wins; a row with no match keeps its
    // Ordem. Both Campo texts are trimmed before the case-insensitive compare.
    for (auto &row : rows)
        for (const auto &other : from)
            if (other.campo.trimmed().compare(row.campo.trimmed(), Qt::CaseInsensitive) == 0) {
                row.ordem = other.ordem;
                break;
            }
}

} // namespace

void TransferMapping::organizeDestinationByField()
{
    takeOrdemByField(destination, source);
}

void TransferMapping::organizeSourceByField()
{
    takeOrdemByField(source, destination);
}
