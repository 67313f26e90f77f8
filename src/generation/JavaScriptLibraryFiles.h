#pragma once

#include "generation/RepositoryRow.h"

#include <QList>
#include <QString>

class OutputTree;
class UserInteraction;

// The standard JavaScript functions attached to a page (JAVASCRIPT rows
// joined to FUNCOESPADROES), each saved under its ARQUIVO name in the site's
// "javascript" folder, in the page's encoding.
class JavaScriptLibraryFiles
{
  public:
    // A file name fit for the folder: letters, digits, ".", "_" and "-",
    // not starting with a dot (so nothing is written outside the folder).
    static bool isSafeFileName(const QString &name);

    // Creates the folder when missing and writes every file. A file that
    // cannot be written (or whose name is unfit) shows failureMessage; the
    // rest are still written. False when any failed.
    static bool write(OutputTree &tree, UserInteraction &interaction, const QList<RepositoryRow> &javaScripts,
                      const QString &failureMessage);
};
