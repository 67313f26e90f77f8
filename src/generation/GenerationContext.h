#pragma once

#include "generation/OutputTree.h"

#include <QString>

class GenerationSurface;
class TDados;

// What a generator works with: the data module (whose current rows say which
// project, page, block and fields), the workspace surface and the
// installation folder the site kit is copied from.
struct GenerationContext
{
    TDados &dados;
    GenerationSurface &surface;
    QString installationFolder;

    // The output tree of the current project.
    OutputTree tree() const { return OutputTree::forCurrentProject(dados); }
};
