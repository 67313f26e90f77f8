#pragma once

#include <QList>
#include <QString>

class RowSet;
class UserInteraction;

// The five browser buttons of the tool bar: each starts the browser whose
// program CONFIGURACAO names (an empty path disables its button) with the
// project's site, or with the current page of it.
class BrowserPreview
{
  public:
    enum class Browser { Firefox, InternetExplorer, Opera, Chrome, Safari };

    static QList<Browser> browsers();
    // "Executar no Navegador Externo - Firefox", ...
    static QString hint(Browser browser);
    // The CONFIGURACAO column holding the browser's program.
    static QString configurationColumn(Browser browser);
    // The program of the first CONFIGURACAO row, trimmed; empty when none.
    static QString program(RowSet &configuracao, Browser browser);

    // On the visual map: SITE. Elsewhere SITE + "/" + NOMEARQUIVO and the
    // target's extension (".asp", ".php", ".aspx"); nothing for the other
    // targets.
    static QString address(bool onMap, const QString &site, const QString &projectTipo, const QString &nomeArquivo);

    static const QString startFailure; // %1: the program
    // Starts the program with the address, detached. False, told, when it
    // could not be started.
    static bool open(const QString &program, const QString &address, UserInteraction &interaction);
};
