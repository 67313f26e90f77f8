#pragma once

class RuleContext;

// Deleting a page or a table block takes the rows that belong to it along,
// in the same transaction and savepoint as the row itself: a page's blocks,
// fields, buttons, JavaScript links, functions and vertical-menu items; a
// block's fields. Left behind, they would be read again as the rows of
// another page (field rows are looked up by name across the project and
// copied into new pages).
class OwnedRows
{
  public:
    explicit OwnedRows(RuleContext &context) : m_context(context) {}

    void install();

  private:
    RuleContext &m_context;
};
