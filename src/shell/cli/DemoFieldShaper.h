#pragma once

#include "shell/cli/DemoCatalogue.h"
#include "shell/cli/RowWrite.h"

#include <QList>

class RowSet;
class TDados;

// Shapes the field rows of the current table block the way a designer does
// after the field builder ran: the catalogue's settings on the named fields,
// then the record form laid out (a "lines" page loses its groups; the form
// fields of each tab and group are packed into lines of at most 12 grid
// columns, in the field list's order, so the form is not one field per line).
// Every change goes through `Campos`, so the repository's rules see it.
class DemoFieldShaper
{
  public:
    explicit DemoFieldShaper(TDados &dados);

    // Throws CliError when a rule refuses a value (its message was shown).
    void shape(const QList<DemoFieldShape> &shapes, DemoLayout layout);

  private:
    void applyShapes(RowSet &campos, const QList<DemoFieldShape> &shapes, DemoLayout layout);
    void packLines(RowSet &campos);
    void change(RowSet &campos, int row, const RowWrite::Values &values);

    TDados &m_dados;
};
