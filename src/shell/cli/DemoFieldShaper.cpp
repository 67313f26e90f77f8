/*
 * Rewrites the field rows of the block currently open in Campos. First it applies the catalogue
 * values row by row. Then it rereads the row set so its order follows the new tab and group
 * values. Last, unless the layout is Shaped, it renumbers LINHA so form fields fill lines of 12
 * grid columns. Every write goes through change, which moves to the row and then runs edit, set
 * and post.
 */
#include "shell/cli/DemoFieldShaper.h"

#include "shell/cli/CliError.h"
#include "shell/cli/RowWrite.h"

#include "design/BlockFields.h"
#include "repository/TDados.h"

namespace {

const QString kCampo = QStringLiteral("CAMPO");
const QString kLinha = QStringLiteral("LINHA");
constexpr int gridColumns = 12;

QString text(RowSet &campos, int row, const QString &column)
{
    return campos.valueAt(row, column).toString().trimmed();
}

} // namespace

DemoFieldShaper::DemoFieldShaper(TDados &dados) : m_dados(dados) {}

void DemoFieldShaper::shape(const QList<DemoFieldShape> &shapes, DemoLayout layout)
{
    // The returned object is held until shape returns, so every write below happens while it
    // lives.
    const auto writing = m_dados.programmaticWrite();
    BlockFields(m_dados).select(BlockFields::FilterSpacing::Blank);
    RowSet &campos = m_dados.Campos();
    applyShapes(campos, shapes, layout);
    // The list order (tab, group, line) follows what was just written.
    campos.close();
    campos.open();
    campos.fetchAll();
    if (layout != DemoLayout::Shaped)
        packLines(campos);
}

void DemoFieldShaper::applyShapes(RowSet &campos, const QList<DemoFieldShape> &shapes, DemoLayout layout)
{
    for (int row = 0; row < campos.rowCount(); ++row) {
        const QString campo = text(campos, row, kCampo);
        RowWrite::Values values;
        // Lines and Shaped layouts clear GRUPO, and that pair goes ahead of any shape values in
        // the list.
        if (layout == DemoLayout::Lines || layout == DemoLayout::Shaped)
            values.append({QStringLiteral("GRUPO"), QVariant()});
        for (const DemoFieldShape &shape : shapes) {
            // A shape named "*" applies to every row, and several matching shapes add their values
            // in list order.
            if (shape.campo == campo || shape.campo == QLatin1String("*"))
                values += shape.values;
        }
        if (!values.isEmpty())
            change(campos, row, values);
    }
}

void DemoFieldShaper::packLines(RowSet &campos)
{
    int line = 0;
    int used = gridColumns; // the first form field opens line 1
    QString place;
    for (int row = 0; row < campos.rowCount(); ++row) {
        // Rows with LINHA 999 or more keep their line and take no part in the packing.
        if (campos.valueAt(row, kLinha).toInt() >= 999)
            continue;
        const QString rowPlace = text(campos, row, QStringLiteral("TABULACAO")) + u'\x1f' +
                                 text(campos, row, QStringLiteral("GRUPO"));
        const bool onForm = text(campos, row, QStringLiteral("MARCADO1")) == u"S" &&
                            text(campos, row, QStringLiteral("TIPO")) != u"OCULTO";
        // A new tab and group pair forces the next form field onto a fresh line. The line number
        // itself keeps counting across places.
        if (rowPlace != place) {
            place = rowPlace;
            used = gridColumns;
        }
        if (onForm) {
            const int width =
                qBound(1, campos.valueAt(row, QStringLiteral("COMPRIMENTO")).toInt(), gridColumns);
            if (used + width > gridColumns) {
                ++line;
                used = 0;
            }
            used += width;
        } else if (line == 0) {
            line = 1; // fields off the form keep their place among the others
        }
        if (campos.valueAt(row, kLinha).toInt() != line)
            change(campos, row, {{kLinha, line}});
    }
}

void DemoFieldShaper::change(RowSet &campos, int row, const RowWrite::Values &values)
{
    const QString what = QStringLiteral("O campo %1 da demonstração").arg(text(campos, row, kCampo));
    if (!campos.moveTo(row))
        throw CliError(what + QStringLiteral(" não foi encontrado."));
    RowWrite::edit(campos, what);
    RowWrite::set(campos, values, what);
    RowWrite::post(campos, what);
}
