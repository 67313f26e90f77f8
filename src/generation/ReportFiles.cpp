/*
 * Writes the generated report pages through the context's OutputTree, choosing the file encoding
 * by language, and reports refusals as error messages. writePage and writeLabel differ only in the
 * target folder and in whether the text is always shown in the "Saida" view.
 */
#include "generation/ReportFiles.h"

#include "generation/GenerationContext.h"
#include "generation/GenerationSurface.h"
#include "generation/OutputTree.h"
#include "generation/PageSnapshot.h"
#include "platform/UserInteraction.h"
#include "repository/TDados.h"

const QString ReportFiles::failureMessage =
    QStringLiteral("Página de Relatório não pode ser Criada! Arquivo pode estar protegido (Somente Leitura)");

namespace {

OutputTree::File fileOf(const OutputTree &tree, const QString &relative, const QString &text, ReportLanguage language)
{
    // PHP pages go through utf8File and ASP pages through bootstrapFile; both are written without
    // a byte-order mark.
    return language == ReportLanguage::Php
               ? tree.utf8File(relative, text, OutputTree::ByteOrderMark::Without)
               : tree.bootstrapFile(relative, text, OutputTree::ByteOrderMark::Without);
}

} // namespace

bool ReportFiles::writePage(GenerationContext &context, const PageSnapshot &page, const QString &fileName,
                            const QString &text, bool main, ReportLanguage language)
{
    // Only the main page is echoed to "Saida"; companion pages are written silently.
    if (main)
        context.surface.showText(QStringLiteral("Saida"), text);
    OutputTree tree = context.tree();
    const QString folder = page.pageFolder();
    tree.ensureFolder(folder);
    // The file name is lowercased, e.g. "Vendas.php" becomes "<folder>/vendas.php"; the result is
    // whatever the write reports.
    return tree.write(fileOf(tree, OutputTree::join({folder, fileName.toLower()}), text, language), failureMessage);
}

bool ReportFiles::writeLabel(GenerationContext &context, const QString &fileName, const QString &text,
                             ReportLanguage language)
{
    // Labels are always shown in "Saida", unlike pages, which are shown only when main.
    context.surface.showText(QStringLiteral("Saida"), text);
    OutputTree tree = context.tree();
    tree.ensureFolder(QStringLiteral("etiqueta"));
    return tree.write(fileOf(tree, OutputTree::join({QStringLiteral("etiqueta"), fileName.toLower()}), text, language),
                      failureMessage);
}

void ReportFiles::refuse(GenerationContext &context, const QString &message)
{
    // Only shows the message; writes nothing.
    context.dados.interaction().showMessage(message, UserInteraction::MessageKind::Error);
}
