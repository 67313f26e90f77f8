/*
 * Previews the data-entry form of the current page. On each activation it reconnects to the source
 * database with its own connection and transaction, builds a RowSet whose SQL VisualRecordLayout
 * derives from the current table and its Campos rows, and places one control per laid-out field on
 * a panel. The navigation and edit buttons act on that record through act, which shows Firebird
 * errors and keeps the buttons and status line in step with the record's state. Draggable controls
 * move with Ctrl-drag, and edit boxes resize with Shift-drag. The new geometry is written back
 * into the matching Campos row.
 */
#include "tools/ui/TForm1.h"

#include "platform/FirebirdError.h"
#include "platform/FirebirdTransaction.h"
#include "platform/UserInteraction.h"
#include "repository/RowSet.h"
#include "repository/TDados.h"
#include "shell/RowSetWrite.h"
#include "shell/ui/RowSetTextBinding.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using VisualRecordLayout::Kind;

// A dynamic property holding the field each control shows. storeMove and storeResize read it to
// find the Campos row to update.
const char *const campoProperty = "campo";

// Any state other than Edit or Insert, or no record at all, reads as browsing.
QString stateText(RowSet *record)
{
    if (record && record->state() == RowSet::State::Edit)
        return QStringLiteral("Editando...");
    if (record && record->state() == RowSet::State::Insert)
        return QStringLiteral("Incluindo...");
    return QStringLiteral("Navegando...");
}

} // namespace

TForm1::TForm1(TDados &dados, UserInteraction &interaction, QWidget *parent)
    : QWidget(parent, Qt::Window), m_dados(dados), m_interaction(interaction), m_tabs(new QTabWidget),
      m_title(new QLabel), m_panel(new QWidget), m_estado(new QLabel(QStringLiteral("Navegando...")))
{
    setObjectName(QStringLiteral("Form1"));
    resize(1000, 640);
    m_title->setObjectName(QStringLiteral("vsPanelTopo"));
    QFont big = m_title->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    m_title->setFont(big);
    m_panel->setObjectName(QStringLiteral("vsPanelDados"));
    m_panel->setMinimumSize(900, 420);
    m_estado->setObjectName(QStringLiteral("Estado"));

    // Button images are optional files in a "figuras" folder next to the executable. A missing
    // file leaves the text caption.
    const QString figuras = QCoreApplication::applicationDirPath() + QStringLiteral("/figuras/");
    struct ButtonDefinition
    {
        const char *name, *caption, *hint, *glyph;
        std::function<bool(RowSet &)> action;
    };
    // Each definition pairs a button name with its action on the record. Navigation calls return
    // bool directly, while the editing calls are compared with Outcome::Done.
    const QList<ButtonDefinition> buttonDefinitions{
        {"Button1", "|<", "Primeiro Registro-Ctrl+Down", "primeiro.bmp", [](RowSet &r) { return r.first(); }},
        {"Button2", "<", "Registro Anterior-Ctrl+Left", "menosUm.bmp", [](RowSet &r) { return r.prior(); }},
        {"Button3", ">", "Proximo Registro-Ctrl+Right", "maisUm.bmp", [](RowSet &r) { return r.next(); }},
        {"Button4", ">|", "Ultimo Registro-Ctrl+Up", "ultimo.bmp", [](RowSet &r) { return r.last(); }},
        {"Incluir", "Incluir", "Incluir", "Incluir.bmp",
         [](RowSet &r) { return r.append() == RowSet::Outcome::Done; }},
        {"Alterar", "Alterar", "Alterar", "alterar.bmp", [](RowSet &r) { return r.edit() == RowSet::Outcome::Done; }},
        {"Excluir", "Excluir", "Excluir", "excluir.bmp",
         [](RowSet &r) { return r.deleteRow() == RowSet::Outcome::Done; }},
        {"Confirmar", "Confirmar", "Confirmar", "gravar.bmp",
         [](RowSet &r) { return r.post() == RowSet::Outcome::Done; }},
        {"NaoConfirmar", "Cancelar", "Cancelar", "cancelar.bmp", [](RowSet &r) {
             // Cancel never reports failure to act.
             r.cancel();
             return true;
         }},
    };
    // Buttons are created in the order of these groups. The inner loop below matches each listed
    // name to its definition.
    const QList<QPair<QString, QList<const char *>>> groups{
        {QStringLiteral("Movimentação"), {"Button1", "Button2", "Button3", "Button4"}},
        {QStringLiteral("Confirmação"), {"Confirmar", "NaoConfirmar"}},
        {QStringLiteral("Ação"), {"Incluir", "Alterar", "Excluir"}}};
    auto *bottom = new QHBoxLayout;
    for (const auto &[caption, names] : groups) {
        auto *group = new QGroupBox(caption);
        auto *row = new QHBoxLayout(group);
        for (const char *name : names) {
            for (const ButtonDefinition &button : buttonDefinitions) {
                if (qstrcmp(button.name, name) != 0)
                    continue;
                auto *b = new QPushButton(QString::fromUtf8(button.caption));
                b->setObjectName(QLatin1String(button.name));
                b->setToolTip(QString::fromUtf8(button.hint));
                if (QFile::exists(figuras + QLatin1String(button.glyph))) {
                    b->setIcon(QIcon(figuras + QLatin1String(button.glyph)));
                    // With an icon the caption is dropped, and the tooltip still names the action.
                    b->setText(QString());
                }
                // Copied so the lambda owns its own std::function rather than referring into the
                // local definition list, which is gone once the constructor returns.
                const auto action = button.action;
                connect(b, &QPushButton::clicked, this, [this, action] {
                    act([this, action] {
                        // What the boxes hold goes into the row before it is posted.
                        for (RowSetTextBinding *binding : std::as_const(m_bindings))
                            if (!binding->commit())
                                return false;
                        // act has already checked that m_record exists and is open before this
                        // runs.
                        return action(*m_record);
                    });
                });
                // followState looks these buttons up by these names and relies on all nine being
                // present.
                m_buttons.insert(QLatin1String(button.name), b);
                row->addWidget(b);
            }
        }
        bottom->addWidget(group);
    }
    bottom->addStretch(1);
    bottom->addWidget(m_estado);

    auto *edicao = new QWidget;
    auto *edicaoLayout = new QVBoxLayout(edicao);
    edicaoLayout->addWidget(m_title);
    edicaoLayout->addWidget(m_panel, 1);
    edicaoLayout->addLayout(bottom);
    // The Listagem tab is an empty page, and the window opens on the editing tab.
    m_tabs->addTab(new QWidget, QStringLiteral("Listagem"));
    m_tabs->addTab(edicao, QStringLiteral("Edição de Dados"));
    m_tabs->setCurrentIndex(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    // With no record yet, every button is disabled and the status reads "Navegando...".
    followState();
}

TForm1::~TForm1()
{
    // The bindings are deleted before the panel's controls they refer to.
    clearControls();
}

QWidget *TForm1::control(const QString &name) const
{
    // Searches only the panel's direct children, which is where makeControl places every control
    // and label.
    return m_panel->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
}

QPushButton *TForm1::button(const QString &name) const
{
    return m_buttons.value(name);
}

bool TForm1::event(QEvent *event)
{
    // m_rebuilding stops an activation that arrives while rebuild is running from starting a
    // second rebuild.
    if (event->type() == QEvent::WindowActivate && !m_rebuilding)
        rebuild();
    return QWidget::event(event);
}

void TForm1::clearControls()
{
    // qDeleteAll destroys the bindings. The labels are panel children removed by the loop below,
    // so m_labels only needs clearing.
    qDeleteAll(m_bindings);
    m_bindings.clear();
    m_labels.clear();
    for (QWidget *child : m_panel->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        delete child;
}

bool TForm1::rebuild()
{
    m_rebuilding = true;
    // The guard resets the flag on every return path, including the error return.
    const auto done = qScopeGuard([this] { m_rebuilding = false; });
    RowSet &paginas = m_dados.Paginas();
    // The title is the current page's TITULO, or empty when Paginas has no current row.
    m_title->setText(paginas.isOpen() && paginas.currentRow() >= 0 ? paginas.value(QStringLiteral("TITULO")).toString()
                                                                   : QString());
    clearControls();
    try {
        // Torn down in dependency order: the record uses the transaction, and the transaction uses
        // the connection.
        if (m_record)
            m_record->close();
        m_record.reset();
        m_transaction.reset();
        m_connection.close();
        // A separate connection object opened with the source database's parameters, so this form
        // has its own transaction.
        m_connection.setParameters(m_dados.BancoOrigem().parameters());
        m_connection.open();
        m_transaction = std::make_unique<FirebirdTransaction>(m_connection);

        RowSet &tabelas = m_dados.Tabelas();
        // The fields come from the Campos row set. The table name and base SQL come from the
        // current Tabelas row.
        const QList<VisualRecordLayout::Field> fields = VisualRecordLayout::fields(m_dados.Campos());
        const VisualRecordLayout::Statements statements = VisualRecordLayout::statements(
            tabelas.value(QStringLiteral("NOME")).toString().trimmed(),
            tabelas.value(QStringLiteral("STRINGSQL")).toString(), fields);
        m_record = std::make_unique<RowSet>(*m_transaction, m_interaction);
        // The select is split at line breaks because setSelectLines takes a list of lines.
        m_record->setSelectLines(statements.select.split(u'\n'));
        m_record->setInsertSql(statements.insert);
        m_record->setModifySql(statements.update);
        m_record->setDeleteSql(statements.remove);
        m_record->setRefreshSql(statements.refresh);
        for (const VisualRecordLayout::Field &field : fields) {
            // Every field marked "S" becomes a key column, so a compound key gives one call per
            // field.
            if (field.chavePrimaria == QLatin1String("S"))
                m_record->setKeyColumn(field.campo);
        }
        // Connected before open so that the first row already updates the buttons and status.
        connect(m_record.get(), &RowSet::stateChanged, this, [this] { followState(); });
        connect(m_record.get(), &RowSet::currentRowChanged, this, [this] { followState(); });
        m_record->open();

        // Caption widths are measured with this window's font, so the computed layout depends on
        // it.
        const QFontMetrics metrics(font());
        const QList<VisualRecordLayout::Control> controls = VisualRecordLayout::controls(
            fields, [&metrics](const QString &text) { return metrics.horizontalAdvance(text); });
        for (const VisualRecordLayout::Control &placement : controls) {
            // Each placement is matched to its field by campo. A placement without a matching
            // field gets no control.
            for (const VisualRecordLayout::Field &field : fields) {
                if (field.campo == placement.campo) {
                    makeControl(placement, field);
                    break;
                }
            }
        }
    } catch (const std::exception &error) {
        // The build stops here; what was made stays, and the line says why.
        const auto *firebird = dynamic_cast<const FirebirdError *>(&error);
        // A FirebirdError gives its own message; any other exception gives its what() text.
        m_estado->setText(QStringLiteral("Formulário incompleto: ") +
                          (firebird ? firebird->message() : QString::fromUtf8(error.what())));
        // Returning here skips followState, which would replace this status text.
        return false;
    }
    followState();
    return true;
}

void TForm1::makeControl(const VisualRecordLayout::Control &placement, const VisualRecordLayout::Field &field)
{
    QWidget *made = nullptr;
    switch (placement.kind) {
    case Kind::Edit: {
        auto *edit = new QLineEdit(m_panel);
        // m_bindings owns the binding until clearControls deletes it.
        m_bindings.append(new RowSetTextBinding(*m_record, field.campo, edit, m_interaction));
        made = edit;
        break;
    }
    case Kind::ComboBox:
    case Kind::LookupComboBox: {
        auto *combo = new QComboBox(m_panel);
        combo->setEditable(true);
        // One option per line of VALORPOPUP.
        combo->addItems(QString(field.valorPopup).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                            .replace(u'\r', u'\n')
                            .split(u'\n', Qt::SkipEmptyParts));
        // The binding sits on the combo's line edit, so a typed value that is not in the list is
        // written too.
        m_bindings.append(new RowSetTextBinding(*m_record, field.campo, combo->lineEdit(), m_interaction));
        if (placement.draggable)
            combo->lineEdit()->installEventFilter(this);
        made = combo;
        break;
    }
    case Kind::CheckBox: {
        auto *box = new QCheckBox(placement.caption, m_panel);
        bindCheckBox(box, field);
        made = box;
        break;
    }
    case Kind::RadioGroup: {
        auto *group = new QGroupBox(placement.caption, m_panel);
        bindChoices(group, field);
        made = group;
        break;
    }
    case Kind::Image: {
        auto *image = new QLabel(m_panel);
        image->setFrameShape(QFrame::Box);
        image->setScaledContents(true);
        showImage(image, field.campo);
        // The picture reloads on every row change. The image is the context object, so the
        // connection ends when the image is deleted.
        connect(m_record.get(), &RowSet::currentRowChanged, image,
                [this, image, campo = field.campo] { showImage(image, campo); });
        made = image;
        break;
    }
    }
    // control() finds widgets by this name, and storeMove and storeResize find the field through
    // the property.
    made->setObjectName(placement.name);
    made->setProperty(campoProperty, placement.campo);
    made->setGeometry(placement.geometry);
    // A colour is applied only when the value is valid and not blank.
    if (field.color.isValid() && !field.color.toString().trimmed().isEmpty()) {
        // A Windows colour value: blue, green and red bytes from the top.
        const int bgr = field.color.toInt();
        // For example, 0x0080FF gives red 255, green 128 and blue 0, so the CSS is rgb(255, 128,
        // 0).
        made->setStyleSheet(QStringLiteral("background-color: rgb(%1, %2, %3);")
                                .arg(bgr & 0xFF)
                                .arg((bgr >> 8) & 0xFF)
                                .arg((bgr >> 16) & 0xFF));
    }
    if (placement.draggable)
        made->installEventFilter(this);
    if (placement.hasLabel) {
        auto *label = new QLabel(field.titulo, m_panel);
        label->setObjectName(placement.labelName);
        label->adjustSize();
        label->move(placement.labelPosition);
        // The label is at least placement.labelHeight tall, and never shorter than its text needs.
        label->resize(label->width(), std::max(placement.labelHeight, label->height()));
        label->show();
        // Remembered so storeMove can carry the label along with its control.
        m_labels.insert(made, label);
    }
    made->show();
}

void TForm1::bindCheckBox(QCheckBox *box, const VisualRecordLayout::Field &field)
{
    // The box is checked only when the column text equals valorChecado. Empty or other values, a
    // closed record or no current row all show it unchecked.
    const auto follow = [this, box, field] {
        // Blocks the box's signals while it copies the row's value.
        const QSignalBlocker blocker(box);
        box->setChecked(m_record->isOpen() && m_record->currentRow() >= 0 &&
                        m_record->value(field.campo).toString() == field.valorChecado);
    };
    connect(m_record.get(), &RowSet::currentRowChanged, box, follow);
    connect(m_record.get(), &RowSet::rowChanged, box, follow);
    // A click puts the record into edit and writes valorChecado or valorNaoChecado. If that fails,
    // follow sets the box back to what the row holds.
    connect(box, &QCheckBox::clicked, this, [this, field, follow](bool ticked) {
        if (!act([&] {
                return m_record->edit() == RowSet::Outcome::Done &&
                       m_record->setValue(field.campo, ticked ? field.valorChecado : field.valorNaoChecado) ==
                           RowSet::Outcome::Done;
            }))
            follow();
    });
    follow();
}

void TForm1::bindChoices(QGroupBox *group, const VisualRecordLayout::Field &field)
{
    auto *layout = new QVBoxLayout(group);
    QList<QRadioButton *> buttons;
    // CRLF, a lone CR and LF all end an option, and empty lines are dropped. For example,
    // "A\r\nB\r\rC" gives the options A, B and C.
    for (const QString &option : QString(field.valorPopup)
                                     .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                     .replace(u'\r', u'\n')
                                     .split(u'\n', Qt::SkipEmptyParts)) {
        auto *radio = new QRadioButton(option, group);
        layout->addWidget(radio);
        buttons.append(radio);
        connect(radio, &QRadioButton::clicked, this, [this, option, campo = field.campo] {
            act([&] {
                return m_record->edit() == RowSet::Outcome::Done &&
                       m_record->setValue(campo, option) == RowSet::Outcome::Done;
            });
        });
    }
    // Auto-exclusivity is switched off around setChecked because, while it is on, Qt will not
    // uncheck the one checked button. With it off, a value that matches no option leaves every
    // button clear.
    const auto follow = [this, buttons, campo = field.campo] {
        const QString value = m_record->isOpen() && m_record->currentRow() >= 0 ? m_record->value(campo).toString()
                                                                                : QString();
        for (QRadioButton *radio : buttons) {
            const QSignalBlocker blocker(radio);
            radio->setAutoExclusive(false);
            radio->setChecked(radio->text() == value);
            radio->setAutoExclusive(true);
        }
    };
    connect(m_record.get(), &RowSet::currentRowChanged, group, follow);
    connect(m_record.get(), &RowSet::rowChanged, group, follow);
    follow();
}

void TForm1::showImage(QLabel *image, const QString &campo)
{
    QPixmap picture;
    // With no current row, or data that does not decode, the label gets an empty pixmap, which
    // clears the previous picture.
    if (m_record && m_record->isOpen() && m_record->currentRow() >= 0)
        picture.loadFromData(m_record->value(campo).toByteArray());
    image->setPixmap(picture);
}

void TForm1::followState()
{
    // Inactive counts as browsing. Confirmar and Cancelar are enabled only while an open record is
    // in edit or insert.
    const bool browsing = !m_record || m_record->state() == RowSet::State::Browse ||
                          m_record->state() == RowSet::State::Inactive;
    const bool open = m_record && m_record->isOpen();
    for (const char *name : {"Button1", "Button2", "Button3", "Button4", "Incluir", "Alterar", "Excluir"})
        m_buttons.value(QLatin1String(name))->setEnabled(open && browsing);
    for (const char *name : {"Confirmar", "NaoConfirmar"})
        m_buttons.value(QLatin1String(name))->setEnabled(open && !browsing);
    m_estado->setText(stateText(m_record.get()));
}

bool TForm1::act(const std::function<bool()> &action)
{
    // Nothing runs without an open record, and the buttons are not refreshed in that case.
    if (!m_record || !m_record->isOpen())
        return false;
    try {
        const bool done = action();
        followState();
        return done;
    } catch (const FirebirdError &error) {
        m_interaction.showMessage(error.message(), UserInteraction::MessageKind::Error);
    } catch (const std::logic_error &) {
        // A move with no row to move to, an edit with no row: nothing to do.
    }
    // Resyncs after an exception, because the action may have changed the record's state before it
    // threw.
    followState();
    return false;
}

bool TForm1::storeIntoField(const QString &campo, const QList<QPair<QString, QVariant>> &values)
{
    RowSet &campos = m_dados.Campos();
    try {
        // Moves Campos to the control's field by CAMPO before writing. An unknown field returns
        // false.
        if (!campos.isOpen() || !campos.locate(QStringLiteral("CAMPO"), campo))
            return false;
        // RowSetWrite::edit writes the given column values into that Campos row.
        return RowSetWrite::edit(campos, values);
    } catch (const FirebirdError &error) {
        m_interaction.showMessage(error.message(), UserInteraction::MessageKind::Error);
    }
    return false;
}

bool TForm1::storeMove(QWidget *control)
{
    // Places the label 4 pixels to the left of the control, at the same top. For example, a
    // control at x=200 with a label 60 wide puts the label at x=136.
    if (QLabel *label = m_labels.value(control))
        label->move(control->x() - label->width() - 4, control->y());
    return storeIntoField(control->property(campoProperty).toString(),
                          VisualRecordLayout::moved(control->x(), control->y()));
}

bool TForm1::storeResize(QWidget *control)
{
    return storeIntoField(control->property(campoProperty).toString(),
                          VisualRecordLayout::resized(control->width(), control->height()));
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return QWidget::eventFilter(watched, event);
    // The line of an editable combo box stands for the combo box.
    QWidget *target = widget->parentWidget() == m_panel ? widget : widget->parentWidget();
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const Qt::KeyboardModifiers held = mouse->modifiers();
        // Ctrl on the press starts a move. Shift on the press starts a resize, but only on an edit
        // box. Both can start at once.
        m_capturing = held.testFlag(Qt::ControlModifier);
        // Resizing is for edit boxes only.
        m_capturing1 = held.testFlag(Qt::ShiftModifier) && qobject_cast<QLineEdit *>(target) != nullptr;
        // Any other press reaches the widget as usual.
        if (!m_capturing && !m_capturing1)
            break;
        m_dragged = target;
        m_objetoDownSpot = mouse->position().toPoint();
        // Global positions keep the delta correct while the widget itself moves under the pointer.
        m_pressedAt = mouse->globalPosition().toPoint();
        m_startGeometry = target->geometry();
        return true;
    }
    case QEvent::MouseMove: {
        if (!m_dragged || (!m_capturing && !m_capturing1))
            break;
        const QPoint delta = static_cast<QMouseEvent *>(event)->globalPosition().toPoint() - m_pressedAt;
        // Only a move follows the pointer live; a resize is applied once, on release.
        if (m_capturing)
            m_dragged->move(m_startGeometry.topLeft() + delta);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_dragged || (!m_capturing && !m_capturing1))
            break;
        const QPoint delta = static_cast<QMouseEvent *>(event)->globalPosition().toPoint() - m_pressedAt;
        QWidget *dragged = m_dragged;
        const bool moving = m_capturing;
        const bool resizing = m_capturing1;
        // The capture state is cleared before storing, so a failed store leaves no drag in
        // progress.
        m_dragged = nullptr;
        m_capturing = m_capturing1 = false;
        if (moving) {
            dragged->move(m_startGeometry.topLeft() + delta);
            storeMove(dragged);
        }
        if (resizing) {
            // For example, a 120x21 box released 30 pixels right and 5 pixels down becomes 150x26.
            dragged->resize(m_startGeometry.width() + delta.x(), m_startGeometry.height() + delta.y());
            storeResize(dragged);
        }
        // The press, moves and release of a capture are consumed, so the control itself never
        // reacts to them.
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
