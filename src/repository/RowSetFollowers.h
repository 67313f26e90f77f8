#pragma once

class RuleContext;

// Row sets that follow another one beyond their master link:
//   - the side menu shows the current system's items: system 1 until a
//     system is current, then the current `Sistema` row's each time it
//     changes;
//   - opening the page list also opens the page's library-function list
//     (`JavaScript`), which then follows the current page.
// A database error while following is shown to the user; the row set that
// moved stays where it is.
class RowSetFollowers
{
  public:
    explicit RowSetFollowers(RuleContext &context) : m_context(context) {}

    void install();

  private:
    RuleContext &m_context;
};
