#pragma once

#include "platform/FirebirdConnection.h"
#include "tools/VisualRecordLayout.h"

#include <QHash>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class FirebirdTransaction;
class QLabel;
class QPushButton;
class QTabWidget;
class RowSet;
class RowSetTextBinding;
class TDados;
class UserInteraction;

// The visual record editor of desktop projects ("Banco de Dados" when the
// language is neither PHP nor ASP): from the marked field rows of the
// page's block it builds, on every activation, a working data-entry form on
// the source database. Dragging a control with Ctrl held moves it, with
// Shift held resizes it; the place or size is stored in its field row.
class TForm1 : public QWidget
{
    Q_OBJECT

  public:
    TForm1(TDados &dados, UserInteraction &interaction, QWidget *parent = nullptr);
    ~TForm1() override;

    // What each activation does: reconnect, statements, controls. False when
    // a step failed; the reason is shown in the state line, the controls
    // made so far stay.
    bool rebuild();

    // The controls by name ("vsDbEdit" + CAMPO, "vsLabel" + CAMPO, ...).
    QWidget *control(const QString &name) const;
    QWidget *dataPanel() const { return m_panel; }
    QLabel *estado() const { return m_estado; }
    QPushButton *button(const QString &name) const;
    RowSet *record() const { return m_record.get(); }

    // The end of a drag (what releasing the mouse does): the field row of
    // the control's CAMPO takes the new place or size. False when no field
    // row has that name (nothing is stored) or a rule refused it.
    bool storeMove(QWidget *control);
    bool storeResize(QWidget *control);

  protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void clearControls();
    void makeControl(const VisualRecordLayout::Control &placement, const VisualRecordLayout::Field &field);
    void bindCheckBox(class QCheckBox *box, const VisualRecordLayout::Field &field);
    void bindChoices(class QGroupBox *group, const VisualRecordLayout::Field &field);
    void showImage(QLabel *image, const QString &campo);
    void followState();
    bool act(const std::function<bool()> &action);
    bool storeIntoField(const QString &campo, const QList<QPair<QString, QVariant>> &values);

    TDados &m_dados;
    UserInteraction &m_interaction;
    FirebirdConnection m_connection;
    std::unique_ptr<FirebirdTransaction> m_transaction;
    std::unique_ptr<RowSet> m_record;
    QList<RowSetTextBinding *> m_bindings;
    QTabWidget *m_tabs;
    QLabel *m_title;
    QWidget *m_panel;
    QLabel *m_estado;
    QHash<QString, QPushButton *> m_buttons;
    QHash<QWidget *, QPointer<QLabel>> m_labels;
    bool m_rebuilding = false;

    // Drag state.
    QPointer<QWidget> m_dragged;
    bool m_capturing = false;  // moving
    bool m_capturing1 = false; // resizing
    QPoint m_objetoDownSpot;
    QPoint m_pressedAt; // global
    QRect m_startGeometry;
};
