#pragma once

#include <QString>

class UserInteraction;

// ULTIMAENTRADA.TXT: what the workspace showed when it was last closed, eleven
// lines of text. A missing file, or a short one, leaves the missing lines
// empty: empty boxes, optional tabs and panels hidden. The passwords are kept
// as typed, so the file is written for its owner only (0600); its content is
// never logged.
class WorkspaceMemory
{
  public:
    static constexpr const char *fileName = "ULTIMAENTRADA.TXT";

    static WorkspaceMemory read(const QString &path);
    // Tells the user, with the file error, when the file cannot be written.
    bool write(const QString &path, UserInteraction &ui) const;

    QString sourceDatabase;        // line 1
    QString destinationDatabase;   // line 2
    QString sourcePassword;        // line 3
    QString destinationPassword;   // line 4
    bool showWebPageTab = false;   // line 6: the "Pagina Web" tab
    bool showPageList = false;     // line 7: the page list panel
    bool showDatabaseBar = false;  // line 8: the source/destination database bar
    bool countRecords = false;     // line 9: "Contar Registros"
    bool showFunctionsTab = false; // line 11: the "Funções" tab

    bool operator==(const WorkspaceMemory &) const = default;
};
