/*
 * Reads and writes the workspace's last-session file as eleven newline-separated lines: four text
 * boxes first, then flags stored as "S" or "N". read accepts a missing or short file by padding it
 * with empty lines, so absent boxes come back empty and absent flags false. write joins the lines
 * with a trailing newline and gives the file owner-only permissions.
 */
#include "shell/WorkspaceMemory.h"

#include <QDir>
#include <QStringList>

#include "platform/TextFile.h"
#include "platform/UserInteraction.h"

namespace {

constexpr int kLineCount = 11;
const QString kRetiredLine = QStringLiteral("Não Existe mais - Esta no Arquivo de Configuração");

QString flag(bool on)
{
    return on ? QStringLiteral("S") : QStringLiteral("N");
}

// The boxes hold one line each; a stray line break would shift every later line.
QString singleLine(QString text)
{
    return text.remove(u'\r').remove(u'\n');
}

} // namespace

WorkspaceMemory WorkspaceMemory::read(const QString &path)
{
    WorkspaceMemory memory;
    const std::optional<QString> text = TextFile::read(path);
    if (!text)
        return memory;
    // Splitting on \n and chopping a trailing \r reads both LF and CRLF files; the newline that
    // write puts at the end only adds an extra empty element, which is ignored.
    QStringList lines = text->split(u'\n');
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    // A three-line file, for example, is padded to eleven: the destination password comes back
    // empty and every flag false.
    while (lines.size() < kLineCount)
        lines.append(QString());
    // isOn takes the 1-based line numbers used in the header; only an exact "S" counts, so "s" or
    // "S " read as false.
    auto isOn = [&lines](int lineNumber) { return lines.at(lineNumber - 1) == QLatin1String("S"); };

    memory.sourceDatabase = lines.at(0);
    memory.destinationDatabase = lines.at(1);
    memory.sourcePassword = lines.at(2);
    memory.destinationPassword = lines.at(3);
    memory.showWebPageTab = isOn(6);
    memory.showPageList = isOn(7);
    memory.showDatabaseBar = isOn(8);
    memory.countRecords = isOn(9);
    memory.showFunctionsTab = isOn(11);
    return memory;
}

bool WorkspaceMemory::write(const QString &path, UserInteraction &ui) const
{
    // The order of this list is the file format and must match the line numbers read uses.
    const QStringList lines = {
        singleLine(sourceDatabase),
        singleLine(destinationDatabase),
        singleLine(sourcePassword),
        singleLine(destinationPassword),
        kRetiredLine,
        flag(showWebPageTab),
        flag(showPageList),
        flag(showDatabaseBar),
        flag(countRecords),
        QStringLiteral("S"),
        flag(showFunctionsTab),
    };
    QString error;
    if (TextFile::write(path, lines.join(u'\n') + u'\n', TextEncoding::Encoding::Utf8, &error,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return true;
    // On failure the user sees the native path and the file error, and the caller gets false.
    ui.showMessage(
        QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(QDir::toNativeSeparators(path), error),
        UserInteraction::MessageKind::Error);
    return false;
}
