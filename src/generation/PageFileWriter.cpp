/*
 * Writes a page's generated files into its page folder through the context's OutputTree, as
 * bootstrap files without a byte-order mark, checking the folder only on the first write of each
 * writer.
 */
#include "generation/PageFileWriter.h"

#include "generation/GenerationContext.h"
#include "generation/GenerationSurface.h"
#include "generation/OutputTree.h"
#include "generation/PageSnapshot.h"

PageFileWriter::PageFileWriter(GenerationContext &context, const PageSnapshot &page)
    : m_context(context), m_page(page)
{
}

bool PageFileWriter::write(const QString &fileName, const QString &text, const QString &failureMessage)
{
    OutputTree tree = m_context.tree();
    const QString folder = m_page.pageFolder();
    // A folder that cannot be made is reported once; the write then fails.
    if (!m_folderChecked) {
        tree.ensureFolder(folder);
        m_folderChecked = true;
    }
    return tree.write(
        tree.bootstrapFile(OutputTree::join({folder, fileName}), text, OutputTree::ByteOrderMark::Without),
        failureMessage);
}

bool PageFileWriter::writeMain(const QString &fileName, const QString &text, const QString &failureMessage)
{
    // The text reaches the view before the write, so it shows even when the write then fails.
    m_context.surface.showText(QStringLiteral("Saida"), text);
    return write(fileName, text, failureMessage);
}
