/*
 * Derives the page tab's generation buttons. forPage picks the main caption by target, and by page
 * kind only when the target is none of ASP .NET, PHP or DELPHI. It takes record-form visibility
 * from GenerationDispatch. forBlock starts from forPage and overrides that visibility only for
 * report kinds on targets GenerationDispatch::isBootstrapTarget accepts.
 */
#include "shell/MudaBotao.h"

#include "generation/GenerationDispatch.h"

namespace {

// Report, chart and sheet kinds, compared exactly without trimming.
bool isReportKind(const QString &kind)
{
    return kind == QStringLiteral("Relatório") || kind == QStringLiteral("Grafico") ||
           kind == QStringLiteral("Ficha (Banco de Dados)");
}

} // namespace

namespace MudaBotao {

QString manipulationCaption()
{
    return QStringLiteral("Gerar Página de Manipulação");
}

QString dataCaption()
{
    return QStringLiteral("Gera Arquivo de Dados");
}

GenerationButtons forPage(const QString &projectTipo, const QString &kind, const QString &editavel)
{
    const QString target = projectTipo.trimmed();
    GenerationButtons buttons;
    buttons.recordFormCaption = manipulationCaption();
    // Whether the record-form command does anything on this page is the
    // dispatcher's answer; the window only shows it.
    buttons.recordFormVisible = GenerationDispatch::recordFormButtonShown(target, kind, editavel);
    // Targets are compared after trimming; the kind itself is never trimmed.
    if (target == QLatin1String("ASP .NET")) {
        buttons.mainCaption = QStringLiteral("Gerar Página .Net");
    } else if (target == QLatin1String("PHP")) {
        buttons.mainCaption = QStringLiteral("Gerar Página PHP");
        // PHP hides the data button on report kinds, e.g. "Grafico", and shows it on every other
        // kind.
        buttons.dataVisible = !isReportKind(kind);
    } else if (target == QLatin1String("DELPHI")) {
        buttons.mainCaption = QStringLiteral("Gera Delphi");
        buttons.comprimentoEdicaoVisible = false;
    } else if (kind == QLatin1String("Login")) {
        buttons.mainCaption = QStringLiteral("Gerar Página de Senha");
    } else if (isReportKind(kind)) {
        buttons.mainCaption = QStringLiteral("Gerar Página de Relatórios");
    } else {
        buttons.mainCaption = QStringLiteral("Gerar Página de Consultas");
        if (kind == QLatin1String("Banco de Dados"))
            buttons.recordFormCaption = QStringLiteral("Gerar Ficha BD");
    }
    return buttons;
}

GenerationButtons forBlock(const QString &projectTipo, const QString &kind, const QString &editavel)
{
    GenerationButtons buttons = forPage(projectTipo, kind, editavel);
    // e.g. EDITAVEL " N " hides the record-form button, while any other value, empty included,
    // shows it.
    if (isReportKind(kind) && GenerationDispatch::isBootstrapTarget(projectTipo.trimmed()))
        buttons.recordFormVisible = editavel.trimmed() != QLatin1String("N");
    return buttons;
}

} // namespace MudaBotao
