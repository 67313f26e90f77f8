#pragma once

#include <functional>

// Operations of other subsystems that the generation commands start. An
// empty one is not available in this build: the driver says so instead of
// skipping it in silence.
struct GenerationServices
{
    // The field builder `MontaCampos` (the commands pass 1: refresh the
    // current page's field rows from its tables). false: the page's tables
    // could not be read (the builder has shown why); the page is not
    // generated.
    std::function<bool(int)> montaCampos;
    // The FTP command: send the current page's files.
    std::function<void()> enviaFtp;
};
