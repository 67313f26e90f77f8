#pragma once

#include "tools/ui/FieldColumnDialog.h"

// "Editor de Lista de String" ("Tabela PopUp"): the current field's option
// list (VALORPOPUP, one option per line), with three ready-made lists on
// the memo's pop-up menu and under "Listas Prontas".
class TEditorMemoTab : public FieldColumnDialog
{
    Q_OBJECT

  public:
    TEditorMemoTab(TDados &dados, UserInteraction &interaction, QWidget *parent = nullptr);

    // The ready-made list of that caption.
    bool applyPreset(const QString &caption);
};
