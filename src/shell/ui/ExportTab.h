#pragma once

#include <QWidget>

class QLineEdit;
struct WorkspaceContext;

// The export tab ("Exportar Dados"): the source and destination column
// grids of a data transfer, its key, generator and trigger, and the transfer
// commands.
class ExportTab : public QWidget
{
    Q_OBJECT

  public:
    ExportTab(WorkspaceContext &context, QWidget *parent = nullptr);

    QLineEdit *generatorBox() const { return m_generator; }

  private:
    QLineEdit *m_generator;
};
