#pragma once

#include <functional>

class GenerationDriver;
class TDados;
class TabelaFireBird;
class UserInteraction;
class WorkspaceRows;

// What the parts of the main window share: the data module, the way to talk
// to the user, the workspace's hold on the row sets, the design dataset and
// the generation commands. Owned by the main window.
struct WorkspaceContext
{
    TDados &dados;
    UserInteraction &interaction;
    WorkspaceRows &rows;
    TabelaFireBird &tabela;
    GenerationDriver &driver;

    // Runs a command from a signal: errors of the database, of the
    // generators or of anything else are shown with their own text, and the
    // window stays usable. False when the command ended in an error.
    bool run(const std::function<void()> &command) const;
};
