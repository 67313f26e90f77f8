/*
 * Turns the field rows of a record page into a visual form layout, and a moved or resized control
 * back into field values. fields copies every CAMPOS row into plain Field values. statements and
 * controls both work from that list and use only the fields marked in MARCADO1. moved and resized
 * give the column values to store. rowHeight links the two directions: rows are placed rowHeight
 * apart, and a stored position is turned back into a row by dividing by it.
 */
#include "tools/VisualRecordLayout.h"

#include "repository/RowSet.h"

namespace VisualRecordLayout {

namespace {

constexpr int rowHeight = 24;
constexpr int columnStep = 300;

QString text(RowSet &rows, int row, const char *column)
{
    return rows.valueAt(row, QLatin1String(column)).toString();
}

bool isSet(const QVariant &value)
{
    // Null and blank both count as unset, so a stored position of "0" is kept while an empty one
    // falls back to the computed layout.
    return !value.isNull() && !value.toString().trimmed().isEmpty();
}

Kind kindOf(const Field &field)
{
    // The order of the tests decides overlapping cases. A field with a popup list is a combo box,
    // or a radio group when TIPOCAMPO is R, even when CHECKBOX is S or it has an origin table.
    if (!field.valorPopup.isEmpty())
        return field.tipoCampo == QLatin1String("R") ? Kind::RadioGroup : Kind::ComboBox;
    if (field.tipoCampo == QLatin1String("I"))
        return Kind::Image;
    if (field.checkbox == QLatin1String("S"))
        return Kind::CheckBox;
    if (!field.tabelaOrigem.isEmpty())
        return Kind::LookupComboBox;
    return Kind::Edit;
}

QString prefix(Kind kind)
{
    switch (kind) {
    case Kind::RadioGroup:
        return QStringLiteral("vsDBRadioGroup");
    case Kind::ComboBox:
        return QStringLiteral("vsDBComboBox");
    case Kind::Image:
        return QStringLiteral("vsDbImage");
    case Kind::CheckBox:
        return QStringLiteral("vsDbCheckBox");
    case Kind::LookupComboBox:
        return QStringLiteral("vsDBLookupComboBox");
    case Kind::Edit:
        break;
    }
    return QStringLiteral("vsDbEdit");
}

} // namespace

QList<Field> fields(RowSet &campos)
{
    QList<Field> found;
    if (!campos.isOpen())
        return found;
    // Every row is fetched first, so rowCount covers all rows before the loop; a closed row set
    // gives an empty list.
    campos.fetchAll();
    for (int row = 0; row < campos.rowCount(); ++row) {
        Field f;
        f.campo = text(campos, row, "CAMPO").trimmed();
        f.titulo = text(campos, row, "TITULO");
        f.linha = campos.valueAt(row, QStringLiteral("LINHA"));
        f.topo = campos.valueAt(row, QStringLiteral("TOPO"));
        f.esquerda = campos.valueAt(row, QStringLiteral("ESQUERDA"));
        f.dropDownCount = campos.valueAt(row, QStringLiteral("DROPDOWNCOUNT")).toInt();
        f.comprimentoEdit = campos.valueAt(row, QStringLiteral("COMPRIMENTOEDIT")).toInt();
        f.valorPopup = text(campos, row, "VALORPOPUP");
        f.tipoCampo = text(campos, row, "TIPOCAMPO").trimmed();
        f.checkbox = text(campos, row, "CHECKBOX").trimmed();
        f.tabelaOrigem = text(campos, row, "TABELAORIGEM").trimmed();
        f.marcado1 = text(campos, row, "MARCADO1").trimmed();
        f.chavePrimaria = text(campos, row, "CHAVEPRIMARIA").trimmed();
        f.color = campos.valueAt(row, QStringLiteral("COLOR"));
        f.valorChecado = text(campos, row, "VALORCHECADO");
        f.valorNaoChecado = text(campos, row, "VALORNAOCHECADO");
        found.append(f);
    }
    return found;
}

Statements statements(const QString &table, const QString &stringSql, const QList<Field> &fields)
{
    QStringList marked;
    QString key;
    // Marked fields keep the field order. If several fields are flagged as primary key, the last
    // one wins, and the key field need not be marked.
    for (const Field &field : fields) {
        if (field.marcado1 == QLatin1String("S"))
            marked << field.campo;
        if (field.chavePrimaria == QLatin1String("S"))
            key = field.campo;
    }
    Statements s;
    s.select = stringSql;
    QStringList values;
    QStringList sets;
    for (const QString &campo : marked) {
        values << u':' + campo;
        sets << campo + QStringLiteral("=:") + campo;
    }
    // For table CLI with NOME and FONE marked: insert into CLI (NOME, FONE) values (:NOME, :FONE).
    s.insert = QStringLiteral("insert into ") + table + QStringLiteral(" (") + marked.join(QStringLiteral(", ")) +
               QStringLiteral(") values (") + values.join(QStringLiteral(", ")) + u')';
    // With no key field only the select and the insert are filled; refresh, update and remove stay
    // as Statements starts them.
    if (key.isEmpty())
        return s;
    s.refresh = QStringLiteral("SELECT ") + marked.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + table +
                QStringLiteral(" WHERE ") + key + QStringLiteral(" = :") + key;
    s.update = QStringLiteral("update ") + table + QStringLiteral(" set ") + sets.join(QStringLiteral(", ")) +
               QStringLiteral(" where ") + key + QStringLiteral("=:") + key;
    s.remove = QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + key + QStringLiteral(" = :") + key;
    return s;
}

QList<Control> controls(const QList<Field> &fields, const std::function<int(const QString &)> &labelWidth)
{
    QList<Control> made;
    // r counts layout rows from 1 and x is the column offset within a row; r stays 0 until the
    // first marked field.
    int r = 0;
    int x = 0;
    QString previousLine;
    for (const Field &field : fields) {
        if (field.marcado1 != QLatin1String("S"))
            continue;
        const QString line = field.linha.toString();
        // A field starts a new row when its LINHA differs from the previous marked field's, and
        // otherwise shares the row 300 further right. LINHA values 1, 1, 2 give r 1, 1, 2 and x 0,
        // 300, 0.
        if (r == 0) {
            r = 1;
            x = 0;
        } else if (line != previousLine) {
            ++r;
            x = 0;
        } else {
            x += columnStep;
        }
        previousLine = line;
        // A stored TOPO or ESQUERDA wins. Without them, the fields of that example land at top 24,
        // 24, 48 and left 140, 440, 140.
        const int top = isSet(field.topo) ? field.topo.toInt() : rowHeight * r;
        const bool placed = isSet(field.esquerda);
        const int left = placed ? field.esquerda.toInt() : x + 140;

        Control c;
        c.kind = kindOf(field);
        c.campo = field.campo;
        c.name = prefix(c.kind) + field.campo;
        c.hasLabel = c.kind != Kind::CheckBox && c.kind != Kind::RadioGroup;
        c.labelName = QStringLiteral("vsLabel") + field.campo;
        c.labelHeight = 18 * field.dropDownCount;
        // An unplaced label sits at x + 10. A placed label ends 4 to the left of its control,
        // using the measured width of its title.
        c.labelPosition = QPoint(placed ? left - (labelWidth(field.titulo) + 4) : x + 10, top);
        switch (c.kind) {
        case Kind::RadioGroup:
            c.caption = field.titulo;
            c.geometry = QRect(left, top, field.comprimentoEdit, field.dropDownCount + 30);
            break;
        case Kind::ComboBox:
            c.geometry = QRect(left, top, field.comprimentoEdit, field.dropDownCount);
            break;
        case Kind::Image:
            c.geometry = QRect(left, top, field.comprimentoEdit, field.dropDownCount);
            break;
        case Kind::CheckBox:
            c.caption = field.titulo;
            // A check box's width comes from its trimmed title, 10 per character, so "Ativo" gives
            // 50 by 17.
            c.geometry = QRect(left, top, 10 * int(field.titulo.trimmed().size()), 17);
            break;
        case Kind::LookupComboBox:
        case Kind::Edit:
            // Here DROPDOWNCOUNT counts rows of 18, so a value of 2 gives a height of 36.
            c.geometry = QRect(left, top, field.comprimentoEdit, 18 * field.dropDownCount);
            break;
        }
        // Radio groups and plain combo boxes are not draggable; every other kind is.
        c.draggable = c.kind != Kind::RadioGroup && c.kind != Kind::ComboBox;
        made.append(c);
    }
    return made;
}

QList<QPair<QString, QVariant>> moved(int left, int top)
{
    // LINHA follows the new top in whole rows: top 50 gives LINHA 2, so fields dropped at the same
    // height share a LINHA.
    return {{QStringLiteral("ESQUERDA"), left}, {QStringLiteral("TOPO"), top}, {QStringLiteral("LINHA"), top / rowHeight}};
}

QList<QPair<QString, QVariant>> resized(int width, int height)
{
    // Height is stored as DROPDOWNCOUNT, counted in whole rows of rowHeight plus one, so a height
    // of 40 gives 2.
    return {{QStringLiteral("COMPRIMENTOEDIT"), width}, {QStringLiteral("DROPDOWNCOUNT"), height / rowHeight + 1}};
}

} // namespace VisualRecordLayout
