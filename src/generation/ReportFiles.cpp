#include "generation/ReportFiles.h"

#include "generation/GenerationContext.h"
#include "generation/GenerationSurface.h"
#include "generation/OutputTree.h"
#include "generation/PageSnapshot.h"
#include "platform/UserInteraction.h"
#include "repository/TDados.h"

const QString ReportFiles::failureMessage =
    QStringLiteral("Página de Relatório não pode ser Criada! Arquivo pode estar protegido (Somente Leitura)");

bool ReportFiles::writePage(GenerationContext &context, const PageSnapshot &page, const QString &fileName,
                            const QString &text, bool main)
{
    if (main)
        context.surface.showText(QStringLiteral("Saida"), text);
    OutputTree tree = context.tree();
    const QString folder = page.pageFolder();
    tree.ensureFolder(folder);
    return tree.write(tree.utf8File(OutputTree::join({folder, fileName.toLower()}), text,
                                    OutputTree::ByteOrderMark::Without),
                      failureMessage);
}

bool ReportFiles::writeLabel(GenerationContext &context, const QString &fileName, const QString &text)
{
    context.surface.showText(QStringLiteral("Saida"), text);
    OutputTree tree = context.tree();
    tree.ensureFolder(QStringLiteral("etiqueta"));
    return tree.write(tree.utf8File(OutputTree::join({QStringLiteral("etiqueta"), fileName.toLower()}), text,
                                    OutputTree::ByteOrderMark::Without),
                      failureMessage);
}

void ReportFiles::refuse(GenerationContext &context, const QString &message)
{
    context.dados.interaction().showMessage(message, UserInteraction::MessageKind::Error);
}
