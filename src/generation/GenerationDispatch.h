#pragma once

#include "generation/GeneratorId.h"

#include <QList>
#include <QString>

// Which generators each command runs, from the page's language
// (PAGINAS.LINGUAGEM), the project's target (PROJETO.TIPO) and the page kind
// (PAGINAS.TIPO). Pure tables: the driver runs what they answer.
namespace GenerationDispatch {

// The main page command (`BotaoConsultaSQLClick`).
struct MainPagePlan
{
    enum class Route {
        Generators, // run `generators` in order
        Classic,    // the classic path: shared-file checks, then `generators`
    };
    Route route = Route::Generators;
    QList<GeneratorId> generators;
};
MainPagePlan mainPage(const QString &linguagem, const QString &tipoProjeto, const QString &kind);

// The record-form command (`BitBtn13Click`), by the project's target.
QList<GeneratorId> recordForm(const QString &tipoProjeto, const QString &kind);

// The data command (`BotaoDadosClick`): the save endpoint, then the detail
// blocks' endpoints.
QList<GeneratorId> dataEndpoints(const QString &tipoProjeto, const QString &kind);

// "Tudo" (`BotaoTudoClick`) for an "ASP" or "PHP" project.
struct WholePagePlan
{
    bool runsAnything = false;
    // The three page commands (main page, record form, data) in this order,
    // instead of `generators`.
    bool pageCommands = false;
    QList<GeneratorId> generators;
    // Tick "Somente Campos Selecionados" first (form sheets).
    bool onlyMarkedFields = false;
    // Then send the page by FTP when "Envia por FTP" is ticked.
    bool thenFtp = false;
};
WholePagePlan wholePage(const QString &tipoProjeto, const QString &kind);

// "Construir Todo Projeto" of a target other than "ASP" and "PHP" runs the
// record-form command after the main page command for these kinds only (when
// the workspace shows its button).
bool classicBuildRunsRecordForm(const QString &kind);

// Whether the workspace shows the record-form button (`MudaBotao`): by the
// project's target, the page kind and the current block's EDITAVEL.
bool recordFormButtonShown(const QString &tipoProjeto, const QString &kind, const QString &editavel);

// True for "ASP" and "PHP", the targets of the Bootstrap family.
bool isBootstrapTarget(const QString &tipoProjeto);

} // namespace GenerationDispatch
