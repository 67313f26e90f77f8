#pragma once

#include <QDialog>

class RowSetGrid;
struct WorkspaceContext;

// The project list offered by "Abrir Projeto": the signed-in user's
// projects, newest first, on the last one opened; "&Abrir Projeto" (or a
// double click) makes the chosen one current and accepts.
class ProjectChooser : public QDialog
{
    Q_OBJECT

  public:
    ProjectChooser(WorkspaceContext &context, QWidget *parent = nullptr);

    RowSetGrid *grid() const { return m_grid; }

  private:
    RowSetGrid *m_grid;
};
