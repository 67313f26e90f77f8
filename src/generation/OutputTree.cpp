/*
 * Maps relative paths of the two file families onto the project folder and writes whole texts
 * there in the chosen encoding. Paths are normalized once: the root by trimmedRoot in the
 * constructor, each relative path by join, and Bootstrap paths are lower-cased in relativeFor. The
 * three factory methods build File values and hand them to tryWrite, which write and writeOrThrow
 * wrap to report failure by message or by exception. Only the root is created with its parents;
 * other folders come from ensureFolder one level at a time.
 */
#include "generation/OutputTree.h"

#include "generation/GenerationError.h"
#include "platform/TextFile.h"
#include "platform/UserInteraction.h"
#include "repository/TDados.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString withSlashes(QString path)
{
    return path.replace(u'\\', u'/');
}

QString trimmedRoot(const QString &projectFolder)
{
    QString root = withSlashes(projectFolder.trimmed());
    // A lone "/" is kept, so a root at the top of the file system stays non-empty.
    while (root.size() > 1 && root.endsWith(u'/'))
        root.chop(1);
    return root;
}

} // namespace

OutputTree::OutputTree(const QString &projectFolder, const QString &charset, UserInteraction &interaction)
    : m_root(trimmedRoot(projectFolder)), m_charset(charset.trimmed()), m_interaction(interaction)
{
}

OutputTree OutputTree::forCurrentProject(TDados &dados)
{
    RowSet &projeto = dados.Projeto();
    return OutputTree(projeto.value(QStringLiteral("CAMINHO")).toString(),
                      projeto.value(QStringLiteral("TIPOCHARSET")).toString(), dados.interaction());
}

bool OutputTree::isUtf8() const
{
    return m_charset.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0;
}

QString OutputTree::pageFolder(const QString &caminho, const QString &tabelaPadrao)
{
    return join({caminho, tabelaPadrao});
}

// For example, {" a\\b/ ", "", "/c/"} gives "a/b/c": separators become "/", and each piece loses
// surrounding spaces and leading and trailing slashes before blank pieces are dropped.
QString OutputTree::join(const QStringList &pieces)
{
    QStringList kept;
    for (const QString &piece : pieces) {
        QString cleaned = withSlashes(piece.trimmed());
        while (cleaned.startsWith(u'/'))
            cleaned.remove(0, 1);
        while (cleaned.endsWith(u'/'))
            cleaned.chop(1);
        if (!cleaned.isEmpty())
            kept << cleaned;
    }
    return kept.join(u'/');
}

QString OutputTree::relativeFor(Family family, const QString &relative) const
{
    const QString joined = join({relative});
    // Only the part below the root is lower-cased; the root keeps its case.
    return family == Family::Bootstrap ? joined.toLower() : joined;
}

QString OutputTree::path(Family family, const QString &relative) const
{
    const QString below = relativeFor(family, relative);
    if (below.isEmpty())
        return m_root;
    // The root ends in "/" only when it is "/" itself, so no doubled separator is written.
    return m_root.endsWith(u'/') ? m_root + below : m_root + u'/' + below;
}

bool OutputTree::exists(Family family, const QString &relative) const
{
    return QFileInfo::exists(path(family, relative));
}

OutputTree::File OutputTree::bootstrapFile(const QString &relative, const QString &text,
                                           ByteOrderMark mark) const
{
    using TextEncoding::Encoding;
    // A project that is not UTF-8 gets windows-1252, and the byte-order mark is ignored.
    const Encoding encoding = !isUtf8()                     ? Encoding::Windows1252
                              : mark == ByteOrderMark::With ? Encoding::Utf8WithBom
                                                            : Encoding::Utf8;
    return {Family::Bootstrap, relative, text, encoding};
}

OutputTree::File OutputTree::utf8File(const QString &relative, const QString &text, ByteOrderMark mark) const
{
    using TextEncoding::Encoding;
    return {Family::Bootstrap, relative, text,
            mark == ByteOrderMark::With ? Encoding::Utf8WithBom : Encoding::Utf8};
}

OutputTree::File OutputTree::classicFile(const QString &relative, const QString &text) const
{
    return {Family::Classic, relative, text, TextEncoding::Encoding::Windows1252};
}

// The project folder is the one folder created with its parents: it is where
// the user asked the files to go.
bool OutputTree::ensureRoot() const
{
    if (m_root.isEmpty())
        return false;
    // An existing folder is accepted; otherwise mkpath creates it with any missing parents.
    return QFileInfo(m_root).isDir() || QDir().mkpath(m_root);
}

bool OutputTree::ensureFolder(const QString &relative, Family family)
{
    const QString folder = path(family, relative);
    if (ensureRoot()) {
        const QFileInfo info(folder);
        // mkdir in the parent creates one level only, so a missing parent makes this fail and show
        // the message.
        if (info.isDir() || QDir(info.absolutePath()).mkdir(info.fileName()))
            return true;
    }
    m_interaction.showMessage(QStringLiteral("Não foi possível criar o diretório: ") + folder,
                              UserInteraction::MessageKind::Error);
    return false;
}

bool OutputTree::tryWrite(const File &file, QString *error)
{
    if (!ensureRoot()) {
        if (error)
            *error = m_root.isEmpty()
                         ? QStringLiteral("Pasta do projeto não definida")
                         : QStringLiteral("Não foi possível criar a pasta do projeto: %1").arg(m_root);
        return false;
    }
    const QString target = path(file.family, file.relative);
    // The target's folder is not created here; it must already exist.
    const QString folder = QFileInfo(target).absolutePath();
    if (!QFileInfo(folder).isDir()) {
        if (error)
            *error = QStringLiteral("A pasta não existe: %1").arg(folder);
        return false;
    }
    return TextFile::write(target, file.text, file.encoding, error);
}

bool OutputTree::write(const File &file, const QString &failureMessage)
{
    QString error;
    // The file system's reason is dropped; only failureMessage reaches the user.
    if (tryWrite(file, &error))
        return true;
    if (!failureMessage.isEmpty())
        m_interaction.showMessage(failureMessage, UserInteraction::MessageKind::Error);
    return false;
}

void OutputTree::writeOrThrow(const File &file)
{
    QString error;
    // Runs the same write as write(), but the reason becomes the exception's message.
    if (!tryWrite(file, &error))
        throw GenerationError(error);
}
