#pragma once

#include <QStringList>

struct FormScan;
class PageSnapshot;
struct PageBlock;

// The list of a detail block on the record form: its query over the child
// rows of the current record (bound to the master key), and a card with an
// "Incluir" button and an editable list (listatabelaD), or a read-only list
// with totals (listatabela2) when the block is not editable. PHP mode.
class DetailListPHP
{
  public:
    // isProcedure: the block's NOME is a selectable procedure of the
    // application database, called with the master key. Throws FormRefusal
    // for an incomplete lookup or a detail without a link field.
    static QStringList section(const PageSnapshot &page, const FormScan &scan, const PageBlock &block, int n,
                               bool isProcedure);

    // PHP expression of the master's link value for the block: the record
    // key, or the master column the hidden link field names.
    static QString masterValue(const FormScan &scan, const PageBlock &block);
};
