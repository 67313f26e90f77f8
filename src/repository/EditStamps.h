#pragma once

class RuleContext;

// The change stamp a repository row receives when it enters editing: field
// rows, blocks, pages and menu items with the logged-in user, side-menu items
// and buttons with user 1 (a side-menu item without a system also takes the
// current one), the user editor's rows with user 1, and library functions
// only their USER2. No other row set stamps itself.
class EditStamps
{
  public:
    explicit EditStamps(RuleContext &context) : m_context(context) {}

    void install();

  private:
    RuleContext &m_context;
};
