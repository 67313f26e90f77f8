/*
 * Describes the event columns of a field: a group of five shown and a group of twelve hidden. It
 * maps a column to its event attribute name by lower-casing it, and gives a Portuguese explanation
 * for each. The two lists do not overlap, and each of their seventeen columns has a text in
 * explanation(), so a caller can walk either list and always find one.
 */
#include "shell/FieldEvents.h"

#include <QHash>

namespace FieldEvents {

QStringList shownColumns()
{
    return {QStringLiteral("ONFOCUS"), QStringLiteral("ONBLUR"), QStringLiteral("ONCHANGE"), QStringLiteral("ONINPUT"),
            QStringLiteral("ONCLICK")};
}

QStringList hiddenColumns()
{
    return {QStringLiteral("ONSELECT"),    QStringLiteral("ONLOAD"),     QStringLiteral("ONUNLOAD"),
            QStringLiteral("ONMOUSEOVER"), QStringLiteral("ONMOUSEOUT"), QStringLiteral("ONMOUSEMOVE"),
            QStringLiteral("ONMOUSEUP"),   QStringLiteral("ONMOUSEDOWN"), QStringLiteral("ONDBLCLICK"),
            QStringLiteral("ONKEYPRESS"),  QStringLiteral("ONKEYDOWN"),  QStringLiteral("ONKEYUP")};
}

QString eventName(const QString &column)
{
    // No check that the column is an event column: "ONMOUSEOVER" gives "onmouseover", and any
    // other name is lower-cased the same way.
    return column.toLower();
}

QString explanation(const QString &column)
{
    // A function-local static, built once on the first call and shared by all later calls; each
    // text opens with the event's lower-case name.
    static const QHash<QString, QString> texts{
        {QStringLiteral("ONFOCUS"), QStringLiteral("onfocus: executado quando o campo recebe o foco.")},
        {QStringLiteral("ONBLUR"), QStringLiteral("onblur: executado quando o campo perde o foco.")},
        {QStringLiteral("ONCHANGE"),
         QStringLiteral("onchange: executado quando o valor do campo muda e o campo perde o foco.")},
        {QStringLiteral("ONINPUT"), QStringLiteral("oninput: executado a cada alteração digitada no campo.")},
        {QStringLiteral("ONCLICK"), QStringLiteral("onclick: executado quando o campo é clicado.")},
        {QStringLiteral("ONSELECT"), QStringLiteral("onselect: executado quando um texto do campo é selecionado.")},
        {QStringLiteral("ONLOAD"), QStringLiteral("onload: executado quando o elemento termina de carregar.")},
        {QStringLiteral("ONUNLOAD"), QStringLiteral("onunload: executado quando a página é fechada.")},
        {QStringLiteral("ONMOUSEOVER"), QStringLiteral("onmouseover: executado quando o mouse entra no campo.")},
        {QStringLiteral("ONMOUSEOUT"), QStringLiteral("onmouseout: executado quando o mouse sai do campo.")},
        {QStringLiteral("ONMOUSEMOVE"), QStringLiteral("onmousemove: executado quando o mouse se move sobre o campo.")},
        {QStringLiteral("ONMOUSEUP"), QStringLiteral("onmouseup: executado quando o botão do mouse é solto.")},
        {QStringLiteral("ONMOUSEDOWN"), QStringLiteral("onmousedown: executado quando o botão do mouse é pressionado.")},
        {QStringLiteral("ONDBLCLICK"), QStringLiteral("ondblclick: executado com um duplo clique no campo.")},
        {QStringLiteral("ONKEYPRESS"), QStringLiteral("onkeypress: executado quando uma tecla é digitada.")},
        {QStringLiteral("ONKEYDOWN"), QStringLiteral("onkeydown: executado quando uma tecla é pressionada.")},
        {QStringLiteral("ONKEYUP"), QStringLiteral("onkeyup: executado quando uma tecla é solta.")}};
    // Looked up upper-cased, so "onblur" and "OnBlur" both find ONBLUR; an unknown column gives an
    // empty string.
    return texts.value(column.toUpper());
}

} // namespace FieldEvents
