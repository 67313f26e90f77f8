#pragma once

#include "tools/ui/FieldColumnDialog.h"

#include <functional>

class QLabel;
class QTabWidget;
class RowSetGrid;

// "Editor de Eventos": one event column of the current field row (ONFOCUS,
// ONBLUR, ...) in the memo, "Mudanca de Cor" for the focus colours, and the
// standard functions, one of which "Adicionar" calls from the event (and
// adds to the page's functions).
class TEditorMemoEventos : public FieldColumnDialog
{
    Q_OBJECT

  public:
    TEditorMemoEventos(TDados &dados, UserInteraction &interaction, QWidget *parent = nullptr);

    // The event button's hint: the column edited and the title shown.
    void setColumn(const QString &column);
    QString column() const { return m_column; }

    void mudancaDeCor();
    bool adicionar();

    QLabel *title() const { return m_title; }
    RowSetGrid *functions() const { return m_functions; }
    QTabWidget *pages() const { return m_pages; }

  private:
    bool run(const std::function<bool()> &command);

    QString m_column;
    QTabWidget *m_pages;
    QLabel *m_title;
    QLabel *m_description;
    RowSetGrid *m_functions;
};
