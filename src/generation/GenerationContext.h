#pragma once

#include "generation/OutputTree.h"
#include "generation/PageSnapshot.h"
#include "generation/PageSnapshotCache.h"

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
    // Set by the driver: the page's rows shared by the generators of one
    // command. Without it every generator reads them itself.
    PageSnapshotCache *pageCache = nullptr;
    // Set by a generator that refused the page (its message shown): the
    // driver writes none of the page's other files.
    bool pageRefused = false;

    // The output tree of the current project.
    OutputTree tree() const { return OutputTree::forCurrentProject(dados); }
    // The current page's rows as the repository holds them.
    PageSnapshot page() const { return pageCache ? pageCache->page(dados) : PageSnapshot::read(dados); }
};
