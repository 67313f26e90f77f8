#pragma once

#include <QString>
#include <QStringList>

struct FormScan;

// The PHP code (in PHP mode) that arranges the form's descriptors at request
// time: by tab, group and line when the page has tabs, by group and line
// when it has groups, by line otherwise. Each field sits in a Bootstrap
// column of its width; hidden fields are drawn without a column.
class FormLayoutPHP
{
  public:
    // The call of the site library's field renderer for descriptor $item
    // with the record row in rowVariable.
    static QString campopuro(const QString &rowVariable);

    // The layout of $campos for the record in $row.
    static QStringList layout(const FormScan &scan);

    // Record mode over the rows of $tabela and, when inserting is allowed,
    // insert mode with an empty row. rowPrologue runs first for each record
    // row (the detail link value, the timeline query).
    static QStringList recordAndInsert(const FormScan &scan, bool insertAllowed,
                                       const QStringList &rowPrologue);

    // The fields of $itens (one line), each in its column wrapper (hidden
    // ones bare), drawn with the row rowExpression.
    static QStringList columns(const QString &indent, const QString &rowExpression, bool sexRule);
};
