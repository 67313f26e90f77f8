#pragma once

#include <QString>

// The generation buttons of the page tab follow the project's language and
// the page kind (`MudaBotao`): the caption of the main button
// (`BotaoLista`), whether the record-form button is shown and with which
// caption, whether the data button and the "Comprimento Edição" box are
// shown.
struct GenerationButtons
{
    QString mainCaption;
    bool recordFormVisible = true;
    QString recordFormCaption;
    bool dataVisible = true;
    bool comprimentoEdicaoVisible = true;

    bool operator==(const GenerationButtons &) const = default;
};

namespace MudaBotao {

// The default captions of the record-form and data buttons.
QString manipulationCaption();  // "Gerar Página de Manipulação"
QString dataCaption();          // "Gera Arquivo de Dados"

// projectTipo: PROJETO.TIPO; kind: PAGINAS.TIPO; editavel: EDITAVEL of the
// current table block.
GenerationButtons forPage(const QString &projectTipo, const QString &kind, const QString &editavel);

// Moving to another table block: on report, chart and sheet pages of the
// "ASP" and "PHP" targets (whose record-form command writes the report) the
// record-form button shows only when the block's EDITAVEL is not "N".
GenerationButtons forBlock(const QString &projectTipo, const QString &kind, const QString &editavel);

} // namespace MudaBotao
