#pragma once

class RowSet;
class RuleContext;

// The values a new repository row receives as soon as it exists, before
// anything is typed into it: parent keys from the current rows, the
// designer's usual settings, the key placeholder an editor shows until the
// database gives the real key, and the insertion stamp (the viewing stamp
// too for field rows). Side-menu rows, buttons and the user editor's rows
// are stamped with user 1, the others with the logged-in user.
class InsertDefaults
{
  public:
    explicit InsertDefaults(RuleContext &context) : m_context(context) {}

    // Hangs the defaults on every row set that has any.
    void install();

  private:
    void projeto(RowSet &row);
    void paginas(RowSet &row);
    void tabelas(RowSet &row);
    void campos(RowSet &row);
    void menu(RowSet &row);
    void menuLateral(RowSet &row);
    void menuVert(RowSet &row);
    void userEditorProjectLinks(RowSet &row);

    RuleContext &m_context;
};
