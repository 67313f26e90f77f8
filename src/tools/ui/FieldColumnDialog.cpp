/*
 * Base of the one-column memo editors over the current field row of Campos. A derived editor calls
 * bindColumn to tie the memo to a column and okCancelButtons to get the button row. ok commits the
 * memo and posts a row in edit or insert. cancelar drops only an edit that began after
 * construction.
 */
#include "tools/ui/FieldColumnDialog.h"

#include "platform/FirebirdError.h"
#include "platform/UserInteraction.h"
#include "repository/RowSet.h"
#include "repository/TDados.h"
#include "shell/ui/RowSetTextBinding.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>

// The state is sampled before any binding exists, so cancelar can tell an edit this dialog started
// (state Browse here) from one its caller had already opened.
FieldColumnDialog::FieldColumnDialog(TDados &dados, UserInteraction &interaction, QWidget *parent)
    : QDialog(parent), m_dados(dados), m_interaction(interaction), m_memo(new QPlainTextEdit),
      m_wasBrowsing(dados.Campos().state() == RowSet::State::Browse)
{
}

FieldColumnDialog::~FieldColumnDialog() = default;

void FieldColumnDialog::bindColumn(const QString &column)
{
    m_binding = std::make_unique<RowSetTextBinding>(m_dados.Campos(), column, m_memo, m_interaction);
    m_binding->refresh();
}

QHBoxLayout *FieldColumnDialog::okCancelButtons()
{
    auto *okButton = new QPushButton(QStringLiteral("&Ok"));
    auto *cancelarButton = new QPushButton(QStringLiteral("&Cancelar"));
    // The dialog closes only when ok() returns true, so a failed commit or post leaves it open
    // with the typed text.
    connect(okButton, &QPushButton::clicked, this, [this] {
        if (ok())
            accept();
    });
    connect(cancelarButton, &QPushButton::clicked, this, [this] {
        cancelar();
        reject();
    });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelarButton);
    return buttons;
}

bool FieldColumnDialog::ok()
{
    if (!m_binding)
        return true;
    RowSet &campos = m_dados.Campos();
    try {
        if (!m_binding->commit())
            return false;
        // Posting happens only for a row in edit or insert; a row in browse has nothing pending
        // and gives true.
        if (campos.state() == RowSet::State::Edit || campos.state() == RowSet::State::Insert)
            return campos.post() == RowSet::Outcome::Done;
    } catch (const FirebirdError &error) {
        // The row stays in edit, with what was typed.
        m_interaction.showMessage(error.message(), UserInteraction::MessageKind::Error);
        return false;
    }
    return true;
}

void FieldColumnDialog::cancelar()
{
    RowSet &campos = m_dados.Campos();
    if (m_wasBrowsing && campos.state() == RowSet::State::Edit)
        campos.cancel();
    if (m_binding)
        m_binding->refresh();
}
