#pragma once

#include <QWidget>

struct WorkspaceContext;

// The script tab ("Script"): the creation script of a table shaped like the
// source one, on the pages "Tabela", "Generator" and "Trigger".
class ScriptTab : public QWidget
{
    Q_OBJECT

  public:
    ScriptTab(WorkspaceContext &context, QWidget *parent = nullptr);
};
