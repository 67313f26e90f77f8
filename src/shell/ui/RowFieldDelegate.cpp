/*
 * Moves values between record-form editors and a model's EditRole data, using the Kind registered
 * for each editor, with Text when none is set. setEditorData fills an editor from the stored
 * value. setModelData calls changedValue, which reads the editor through editorValue and drops any
 * value that sameValue finds equal to the stored one, and then calls write. write calls setData
 * and keeps any refusal in m_refused until takeRefusal reads and clears it.
 */
#include "shell/ui/RowFieldDelegate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// The same format fills date editors and is used by sameValue to compare them, so an untouched
// date always matches its stored value.
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");
const QString kYes = QStringLiteral("S");
const QString kNo = QStringLiteral("N");

// Only line edits and plain-text memos hold text; any other widget reads as empty.
QString textOf(QWidget *editor)
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        return line->text();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(editor))
        return memo->toPlainText();
    return QString();
}

void setTextOf(QWidget *editor, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setText(text);
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(editor))
        memo->setPlainText(text);
}

// Keeps every digit character in order: "123.456-78" gives "12345678".
QString digitsOf(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit())
            digits += c;
    }
    return digits;
}

QString dateText(const QVariant &value)
{
    // A null value shows as empty text instead of the text of an invalid date.
    return value.isNull() ? QString() : value.toDate().toString(kDateFormat);
}

} // namespace

void RowFieldDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QVariant value = index.data(Qt::EditRole);
    switch (kindOf(editor)) {
    case Kind::Text:
    case Kind::Digits:
        setTextOf(editor, value.toString());
        break;
    case Kind::Date:
        setTextOf(editor, dateText(value));
        break;
    case Kind::Password:
        // A password editor always starts empty, whatever is stored.
        setTextOf(editor, QString());
        break;
    case Kind::Flag:
        if (auto *box = qobject_cast<QCheckBox *>(editor))
            box->setChecked(value.toString() == kYes);
        break;
    case Kind::Code:
        if (auto *combo = qobject_cast<QComboBox *>(editor))
            combo->setCurrentIndex(value.isNull() ? -1 : combo->findData(value.toString()));
        break;
    }
}

std::optional<QVariant> RowFieldDelegate::editorValue(QWidget *editor, Kind kind) const
{
    switch (kind) {
    case Kind::Text:
        return QVariant(textOf(editor));
    case Kind::Digits:
        return QVariant(digitsOf(textOf(editor)));
    case Kind::Date: {
        // A masked box gives its separators back even when nothing was typed.
        const QString text = textOf(editor);
        // For example "__/__/____" has no digits and becomes NULL. Any text with a digit is kept
        // exactly as typed, not parsed as a date.
        return digitsOf(text).isEmpty() ? QVariant() : QVariant(text);
    }
    case Kind::Password: {
        const QString typed = textOf(editor);
        // An empty password box writes nothing, which leaves the stored password in place.
        return typed.isEmpty() ? std::nullopt : std::optional<QVariant>(typed);
    }
    case Kind::Flag:
        if (auto *box = qobject_cast<QCheckBox *>(editor))
            return QVariant(box->isChecked() ? kYes : kNo);
        // When the registered kind does not match the widget's type, nothing is written.
        return std::nullopt;
    case Kind::Code:
        if (auto *combo = qobject_cast<QComboBox *>(editor))
            return combo->currentIndex() < 0 ? QVariant() : combo->currentData();
        return std::nullopt;
    }
    return std::nullopt;
}

bool RowFieldDelegate::sameValue(const QVariant &stored, const QVariant &typed, Kind kind)
{
    switch (kind) {
    case Kind::Date:
        // The stored date is formatted as dd/MM/yyyy and compared as text with what was typed.
        return dateText(stored) == typed.toString();
    case Kind::Flag:
        // An unset flag reads as "no".
        return (stored.toString() == kYes) == (typed.toString() == kYes);
    case Kind::Password:
        // Any typed password counts as a change, since a password editor never shows the stored
        // one.
        return false;
    default:
        // Text, digits and codes compare as strings, so a stored number 123 equals a typed "123".
        return stored.toString() == typed.toString();
    }
}

std::optional<QVariant> RowFieldDelegate::changedValue(QWidget *editor, const QModelIndex &index) const
{
    const Kind kind = kindOf(editor);
    const std::optional<QVariant> typed = editorValue(editor, kind);
    // Nothing is returned when the editor holds nothing to write or its value equals the stored
    // one.
    if (!typed || sameValue(index.data(Qt::EditRole), *typed, kind))
        return std::nullopt;
    return typed;
}

void RowFieldDelegate::write(QAbstractItemModel *model, const QModelIndex &index, const QVariant &value) const
{
    // m_refused is mutable so this const method can record a refusal. It stays set across later
    // successful writes until takeRefusal.
    if (!model->setData(index, value, Qt::EditRole))
        m_refused = true;
}

void RowFieldDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                    const QModelIndex &index) const
{
    if (const std::optional<QVariant> typed = changedValue(editor, index))
        write(model, index, *typed);
}

bool RowFieldDelegate::takeRefusal()
{
    // Reading the flag also clears it, so each refusal is reported only once.
    const bool refused = m_refused;
    m_refused = false;
    return refused;
}
