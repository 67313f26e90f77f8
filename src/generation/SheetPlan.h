#pragma once

#include "generation/PageSnapshot.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// What the record sheet needs from the page, in either language: the master
// block, one descriptor per field on the sheet, the grouping and the detail
// block it lists (the first active one), with the checks that refuse the page.
struct SheetPlan
{
    // A field's descriptor values; a value of `origem`, `chave`, `listar`
    // left empty is written as the language's null.
    struct Field
    {
        QString grupo;
        int linha = 0;
        int coluna = 12;
        QString campo;
        QString tipo;
        QString caption;
        int tamanho = 0;
        QString obrigatorio;
        QString origem; // COMBO: "[A,B,C]"; LISTA: the lookup table
        QString chave;
        QString listar;

        // The eleven values in the order above, texts through quote, an
        // empty origem, chave or listar as null.
        QStringList values(const std::function<QString(const QString &)> &quote, const QString &null) const;
    };

    const PageBlock *master = nullptr;
    QList<Field> fields;
    bool groups = false;
    const PageBlock *detail = nullptr;

    // False with *refusal set when the page cannot be built.
    bool read(const PageSnapshot &page, QString *refusal);
};
