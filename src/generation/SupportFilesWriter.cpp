#include "generation/SupportFilesWriter.h"

#include "generation/GenerationContext.h"
#include "generation/InstallationFolder.h"
#include "generation/OutputTree.h"
#include "generation/SiteTemplates.h"
#include "generation/TextLines.h"
#include "platform/UserInteraction.h"
#include "platform/VersionInfo.h"
#include "repository/TDados.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

const char *const kAssetFolders[] = {"imagens", "bootstrap-5.1.3-dist", "assets", "datatables",
                                     "css",     "javascript",           "lib"};
const char *const kSiteFolders[] = {"cadastros", "relatorios", "extensao"};
const char *const kSupportPages[] = {"commondados",  "cabecalhorelatorio",
                                     "topotela",     "topotela1",
                                     "tabelaslist",  "principal",
                                     "tabelaslist2", "tabelaslist3",
                                     "tabelaslistd", "sobre",
                                     "rotina",       "foto",
                                     "loginx",       "global",
                                     "funcoes",      "funcoesbanco",
                                     "imagens",      "salvar_foto",
                                     "salvar_foto2", "incluir",
                                     "excluir",      "deletar",
                                     "desconectar",  "auditoria",
                                     "main.css",     "rodape"};

// Copies what the target folder lacks of the source folder, recursively, and
// never replaces a file the target has; false when any piece failed.
bool copyMissing(const QString &source, const QString &target, int &copied)
{
    if (!QDir().mkpath(target))
        return false;
    bool ok = true;
    QDirIterator it(source, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString destination = QDir(target).filePath(QDir(source).relativeFilePath(path));
        if (it.fileInfo().isDir()) {
            ok = QDir().mkpath(destination) && ok;
        } else if (!QFileInfo::exists(destination)) {
            const bool done = QFile::copy(path, destination);
            copied += done ? 1 : 0;
            ok = done && ok;
        }
    }
    return ok;
}

} // namespace

SupportFilesWriter::SupportFilesWriter(GenerationContext &context, Flavour flavour)
    : m_context(context), m_flavour(flavour)
{
}

QStringList SupportFilesWriter::supportFiles(Flavour flavour)
{
    const QString extension = flavour == Flavour::Php ? QStringLiteral(".php") : QStringLiteral(".asp");
    QStringList files;
    for (const char *page : kSupportPages) {
        const QString name = QString::fromLatin1(page);
        files << (name.endsWith(QLatin1String(".css")) ? name : name + extension);
    }
    return files;
}

QString SupportFilesWriter::indexText(const QString &projectName, const QString &charset, Flavour flavour)
{
    QString text = SiteTemplates::text(QStringLiteral("index.html"));
    // The PHP site signs in through the kit's loginx.php, from any folder,
    // and its forgotten-password link leads to the kit's PHP page.
    const bool php = flavour == Flavour::Php;
    text.replace(QStringLiteral("{{LOGIN}}"), php ? QStringLiteral("/loginx.php") : QStringLiteral("loginx.asp"));
    text.replace(QStringLiteral("{{REENVIAR}}"),
                 php ? QStringLiteral("/reenviarsenha.php") : QStringLiteral("reenviarsenha.asp"));
    text.replace(QStringLiteral("{{CHARSET}}"), charset.trimmed().toHtmlEscaped());
    text.replace(QStringLiteral("{{NOME}}"), projectName.toHtmlEscaped());
    // The generator's own version, the one its about box and the site's footer show.
    text.replace(QStringLiteral("{{VERSAO}}"), VersionInfo::buildVersion().toHtmlEscaped());
    return TextLines().addText(text).text();
}

void SupportFilesWriter::copyIfMissing(OutputTree &tree, const QString &source, const QString &target,
                                       Report &report, QStringList &failed)
{
    // Without an installation folder, or missing from it: nothing to copy.
    if (m_context.installationFolder.isEmpty())
        return;
    const QFileInfo from(QDir(m_context.installationFolder).filePath(source));
    if (!from.exists())
        return;
    const QString destination = tree.path(OutputTree::Family::Classic, target);
    if (from.isDir()) {
        // A folder the site already has still gets the kit files it lacks: a
        // page built before the shared files puts its own scripts into
        // javascript/, and the pages also load the kit's scripts from there.
        int copied = 0;
        if (!copyMissing(from.absoluteFilePath(), destination, copied))
            failed << target;
        else if (copied > 0)
            report.copied << target;
        return;
    }
    if (QFileInfo::exists(destination))
        return;
    if (QDir().mkpath(QFileInfo(destination).absolutePath()) &&
        QFile::copy(from.absoluteFilePath(), destination))
        report.copied << target;
    else
        failed << target;
}

SupportFilesWriter::Report SupportFilesWriter::write()
{
    OutputTree tree = m_context.tree();
    Report report;
    QStringList failed;

    // The standard names are lower case; the site gets them lower-cased as
    // the rest of the family, the extras keep the names the pages use.
    for (const char *folder : kAssetFolders) {
        const QString name = QString::fromLatin1(folder);
        copyIfMissing(tree, name, name.toLower(), report, failed);
    }
    for (const char *folder : kSiteFolders) {
        const QString name = QString::fromLatin1(folder);
        if (!tree.exists(OutputTree::Family::Bootstrap, name) && tree.ensureFolder(name))
            report.created << name;
    }
    for (const QString &file : supportFiles(m_flavour))
        copyIfMissing(tree, file, file.toLower(), report, failed);
    // extras.txt serves both flavours: an ASP site takes its ".asp" pages, a
    // PHP site everything else.
    for (QString extra : InstallationFolder::extras(m_context.installationFolder)) {
        if (extra.endsWith(QLatin1String(".asp"), Qt::CaseInsensitive) != (m_flavour == Flavour::Asp))
            continue;
        if (extra.endsWith(u'/'))
            extra.chop(1);
        copyIfMissing(tree, extra, extra, report, failed);
    }
    if (!failed.isEmpty())
        m_context.dados.interaction().showMessage(QStringLiteral("Não foi possível copiar para o site: ") +
                                                      failed.join(QStringLiteral(", ")),
                                                  UserInteraction::MessageKind::Warning);

    const QString project = m_context.dados.Projeto().value(QStringLiteral("NOME")).toString();
    const OutputTree::File index =
        tree.bootstrapFile(QStringLiteral("index.html"), indexText(project, tree.charset(), m_flavour),
                           OutputTree::ByteOrderMark::With);
    report.indexWritten = tree.write(
        index,
        QStringLiteral("O fragmento do Formulário não pôde ser Criado! Verifique as permissões da pasta."));
    return report;
}
