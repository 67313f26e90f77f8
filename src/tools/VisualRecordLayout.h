#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class RowSet;

// The working data-entry form the visual record editor builds from a
// block's field rows: its statements on the application table and where
// each control goes. Positions dragged on the form come back as TOPO,
// ESQUERDA and LINHA, sizes as COMPRIMENTOEDIT and DROPDOWNCOUNT.
namespace VisualRecordLayout {

// What the editor reads of a field row.
struct Field
{
    QString campo;
    QString titulo;
    QVariant linha;
    QVariant topo;     // null: not placed by hand
    QVariant esquerda; // null: not placed by hand
    int dropDownCount = 0;
    int comprimentoEdit = 0;
    QString valorPopup;
    QString tipoCampo;
    QString checkbox;
    QString tabelaOrigem;
    QString marcado1;
    QString chavePrimaria;
    QVariant color;
    QString valorChecado;
    QString valorNaoChecado;
};
// Every field row of the row set, in its order.
QList<Field> fields(RowSet &campos);

struct Statements
{
    QString select, refresh, insert, update, remove;
};
// Over table T: the fields marked for the form (MARCADO1 "S") and the key
// K, the last field whose CHAVEPRIMARIA is "S". The select is the block's
// own STRINGSQL. Without a key the statements that need one are empty.
Statements statements(const QString &table, const QString &stringSql, const QList<Field> &fields);

enum class Kind { RadioGroup, ComboBox, Image, CheckBox, LookupComboBox, Edit };

struct Control
{
    Kind kind;
    QString name;      // prefix + CAMPO ("vsDbEdit" + CAMPO, ...)
    QString caption;   // radio groups and check boxes
    QRect geometry;
    bool hasLabel;
    QString labelName; // "vsLabel" + CAMPO
    QPoint labelPosition;
    int labelHeight;
    bool draggable;
    QString campo;
};
// The controls of the marked fields. labelWidth gives the width the
// window's font gives a title (placing a label left of a hand-placed
// control).
QList<Control> controls(const QList<Field> &fields, const std::function<int(const QString &)> &labelWidth);

// A control dropped at this place / resized to this size: the columns its
// field row takes.
QList<QPair<QString, QVariant>> moved(int left, int top);
QList<QPair<QString, QVariant>> resized(int width, int height);

} // namespace VisualRecordLayout
