#pragma once

#include "design/FieldBulkRun.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TDados;

// Copies columns into the fields of the current block from the fields of the
// same name (exact) elsewhere in the repository:
//
//   the eight "Importar ..." items of the grid's menu  from another page,
//       whose number (PAGINAS.INDICE) is asked; a field takes the imported
//       columns of the page's first field of its name when any of them
//       differs ("Importar Titulo" compares and copies titles cut to 150
//       characters)
//   "Duplica  a partir da Origem"  from another table block, whose number
//       (TABELAS.INDICE) is asked and confirmed; a field takes the layout,
//       flags, title, type, size and look-up of the block's first field of
//       its name (in form order); GRUPO only for ID, NOME and CNPJ on
//       "Banco de Dados" pages
//
// Fields without a namesake are left alone. The number is bound as a
// parameter: an empty answer or a cancelled prompt does nothing, text that
// is not a number is refused with a message, and nothing is written either
// way. Each import is one FieldBulkRun; `Campos` is left on every row of
// the block.
class FieldImport
{
  public:
    struct Kind
    {
        QString caption;     // the menu item
        QString title;       // the number prompt's caption
        QStringList columns; // what is copied
    };

    static const QString duplicateCaption;  // "Duplica  a partir da Origem"
    static const QString duplicateQuestion; // "Você gostaria realmente de copiar os Campos?"
    // The eight import items, in menu order.
    static const QList<Kind> &kinds();

    explicit FieldImport(TDados &dados) : m_dados(dados) {}

    FieldBulkRun::Result importar(const Kind &kind);
    FieldBulkRun::Result duplicaDaOrigem();

  private:
    // Reads the source rows (`sql` with :ORIGEM), keeps the first of each
    // name and copies the columns a field's name calls for.
    FieldBulkRun::Result copyFromNamesakes(const QString &caption, const QString &sql, const QVariant &source,
                                           const std::function<QStringList(const QString &campo)> &columns);

    TDados &m_dados;
};
