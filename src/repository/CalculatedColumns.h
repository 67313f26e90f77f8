#pragma once

#include <QVariant>

#include <optional>

class RowSet;
class RuleContext;

// Columns and figures the repository computes for the workspace:
//
//   `TemEvento` (field rows)  "S" when any JavaScript event column holds code
//   `TOTAL` (blocks)          the width of the block's listed fields, the sum
//                             of COMPRIMENTO over its fields with MARCADO "S"
//   line width                the width of the form line of the current field
//                             row, which should not exceed the 12 columns of
//                             the grid
class CalculatedColumns
{
  public:
    struct LineWidth
    {
        int total = 0;
        bool exceedsGrid() const { return total > 12; }
    };

    explicit CalculatedColumns(RuleContext &context) : m_context(context) {}

    // Adds the columns (before the row sets are first opened) and keeps TOTAL
    // up to date when field rows change.
    void install();

    // The line width of the current `Campos` row; nothing when there is no
    // current row or its LINHA is empty.
    std::optional<LineWidth> lineWidth();

    static QVariant temEvento(const RowSet &campos, int row);

  private:
    QVariant total(const RowSet &tabelas, int row);

    RuleContext &m_context;
};
