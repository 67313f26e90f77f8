#include "generation/JavaScriptLibraryFiles.h"

#include "generation/OutputTree.h"
#include "platform/UserInteraction.h"

#include <QRegularExpression>

// The first character may not be a dot, and ".." is refused anywhere in the name. So "lib.min.js"
// passes, while ".htaccess", "a..js" and "x/y.js" each fail.
bool JavaScriptLibraryFiles::isSafeFileName(const QString &name)
{
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_\\-][A-Za-z0-9_.\\-]*$"));
    return safe.match(name).hasMatch() && !name.contains(QStringLiteral(".."));
}

bool JavaScriptLibraryFiles::write(OutputTree &tree, UserInteraction &interaction,
                                   const QList<RepositoryRow> &javaScripts, const QString &failureMessage)
{
    const QString folder = QStringLiteral("javascript");
    tree.ensureFolder(folder);
    bool allWritten = true;
    // An unfit name is reported and skipped rather than ending the loop, so the remaining files
    // are still written; the result is then false.
    for (const RepositoryRow &row : javaScripts) {
        const QString name = row.trimmed(QStringLiteral("ARQUIVO"));
        if (!isSafeFileName(name)) {
            interaction.showMessage(failureMessage, UserInteraction::MessageKind::Error);
            allWritten = false;
            continue;
        }
        if (!tree.write(tree.bootstrapFile(OutputTree::join({folder, name}),
                                           row.text(QStringLiteral("EXIBEFUNCAO")),
                                           OutputTree::ByteOrderMark::Without),
                        failureMessage))
            allWritten = false;
    }
    return allWritten;
}
