#pragma once

#include "generation/SaveErrorFields.h"
#include "generation/TriggerExceptions.h"

#include <QList>
#include <QString>

struct GenerationContext;
class TDados;
class PageSnapshot;

// `GeraDadosPHP`: <file>_dados.php, the save endpoint of the record form.
// A new record (OPCAO "0") is inserted and the form reopens on its key
// ("&sucesso=I"); an existing one is compared with the stored row field by
// field and updated only when something changed ("&sucesso=A").
class DadosPHP
{
  public:
    static const QString failureMessage;

    struct Settings
    {
        QString versionText;
        bool debug = false;     // "Debug SQL"
        bool viewStamp = false; // the table has USERVISUALIZADOR
        QList<TriggerExceptions::Exception> exceptions;
        QList<SaveErrorFields::Rule> errorFields; // the field each refusal of the table concerns
    };

    // What a save endpoint of the table needs to know at generation time:
    // the version text, the debug switch, whether the table has the viewing
    // stamp, the trigger exceptions of the application database and the
    // fields its refusals concern.
    // Throws FirebirdError.
    static Settings settingsFor(TDados &dados, const QString &table);

    // The endpoint's text; empty with *refusal set when a name the
    // statements need is not a plain identifier.
    static QString text(const PageSnapshot &page, const Settings &settings, QString *refusal);
};

void GeraDadosPHP(GenerationContext &context);
