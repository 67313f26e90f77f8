/*
 * Edits the current field's VALORPOPUP column in a memo, and offers the OptionListPresets lists
 * from a single menu. That menu is shown both as the memo's context menu and under the "Listas
 * Prontas" button. Choosing a list writes it into the Campos row through OptionListPresets::apply
 * and then refreshes the memo from the row.
 */
#include "tools/ui/TEditorMemoTab.h"

#include "repository/TDados.h"
#include "shell/ui/RowSetTextBinding.h"
#include "tools/OptionListPresets.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TEditorMemoTab::TEditorMemoTab(TDados &dados, UserInteraction &interaction, QWidget *parent)
    : FieldColumnDialog(dados, interaction, parent)
{
    setObjectName(QStringLiteral("EditorMemoTab"));
    setWindowTitle(QStringLiteral("Editor de Lista de String"));
    resize(420, 480);
    memo()->setObjectName(QStringLiteral("VALORPOPUP"));
    bindColumn(QStringLiteral("VALORPOPUP"));
    auto *presets = new QMenu(this);
    for (const OptionListPresets::Preset &preset : OptionListPresets::all()) {
        const QString caption = preset.caption;
        // The caption is copied into the lambda, and applyPreset looks the preset up again by that
        // caption when the action fires.
        connect(presets->addAction(caption), &QAction::triggered, this, [this, caption] { applyPreset(caption); });
    }
    memo()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(memo(), &QWidget::customContextMenuRequested, this,
            [this, presets](const QPoint &at) { presets->popup(memo()->mapToGlobal(at)); });
    auto *listas = new QPushButton(QStringLiteral("Listas Prontas"));
    listas->setMenu(presets);
    QHBoxLayout *buttons = okCancelButtons();
    // Puts "Listas Prontas" before the Ok and Cancel buttons.
    buttons->insertWidget(0, listas);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(memo(), 1);
    layout->addLayout(buttons);
}

bool TEditorMemoTab::applyPreset(const QString &caption)
{
    // Linear search by caption: the first preset with that caption is applied, and an unknown
    // caption returns false.
    for (const OptionListPresets::Preset &preset : OptionListPresets::all()) {
        if (preset.caption != caption)
            continue;
        if (!OptionListPresets::apply(m_dados.Campos(), preset))
            return false;
        // Brings the memo in line with the value that apply wrote into the row.
        binding()->refresh();
        return true;
    }
    return false;
}
