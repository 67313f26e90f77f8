#pragma once

#include <QHash>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class RowSetGrid;
class RowSetTextBinding;
struct WorkspaceContext;

// The events tab ("Eventos") of the current field row: one box per event
// column (onfocus, onblur, onchange, oninput, onclick shown, the others kept
// hidden), shaded when it holds code, and the field's back-end code
// ("Codigo BackEnd do Campo"). Entering a box explains its event, shows its
// code in the preview and moves the function library to the function whose
// call is that code; each event's button opens the event editor.
class FieldEventsPanel : public QWidget
{
    Q_OBJECT

  public:
    FieldEventsPanel(WorkspaceContext &context, QWidget *parent = nullptr);

    QPlainTextEdit *box(const QString &column) const { return m_boxes.value(column.toUpper()); }
    QLabel *explanation() const { return m_explanation; }
    QPlainTextEdit *preview() const { return m_preview; }
    RowSetGrid *library() const { return m_library; }
    // An event button: the event editor on that column of the field row.
    void editorDeEventos(const QString &column);

    // The box of this event was entered.
    void eventEntered(const QString &column);
    void openLibrary();

  private:
    void shade();

    WorkspaceContext &m_context;
    QHash<QString, QPlainTextEdit *> m_boxes;
    QList<RowSetTextBinding *> m_bindings;
    QLabel *m_explanation;
    QPlainTextEdit *m_preview;
    RowSetGrid *m_library;
    QString m_previewColumn;
};
