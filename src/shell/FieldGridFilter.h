#pragma once

#include <QString>

// The filter line of the field grid (`Campos`), from the state of its
// controls. The page and block are the parameters :PAGINA and :TABELA; the
// group of "Filtrar somente o Grupo" is :GRUPO and the typed search
// :BUSCACAMPO, so nothing typed or stored ever becomes SQL text.
//
//   "Somente Campos Selecionados"  on "Relatório" and "Grafico" pages the
//                                  listing columns (MARCADO not "N"); on any
//                                  other kind the fields on the listing or
//                                  on either form
//   "Filtrar somente o Grupo"      the current field's group; with the box
//                                  ticked, of the listed fields (on other
//                                  kinds also those on the edit form)
//   "Só Campos Listagem"           the listing columns
//
// A group filter goes before the listing box, and that box before the
// selected-fields box.
struct FieldGridFilter
{
    QString pageKind;
    bool onlyMarked = false;  // "Somente Campos Selecionados"
    bool listingOnly = false; // "Só Campos Listagem"
    bool byGroup = false;     // "Filtrar somente o Grupo"
    bool bySearch = false;    // "Buscar pelo Campo"

    // Longer than any title, description or column name: a longer search
    // text matches nothing either way.
    static constexpr int searchLimit = 200;

    // "Relatório" and "Grafico" pages select by the listing flag alone.
    static bool listsOnly(const QString &pageKind);
    // The order line of "Só Campos Listagem": the listing columns first, in
    // listing order.
    static QString listingOrder();

    QString line() const;
};
