/*
 * Loads an INI file into a two-level hash keyed by case-folded section and key names. Lookups fold
 * the requested names the same way. load() records whether the file was missing, unreadable or
 * loaded, and parse() keeps only the first occurrence of each section and key.
 */
#include "platform/IniFile.h"

#include <QFileInfo>
#include <QStringList>

#include "platform/TextFile.h"

namespace {

QString unquoted(const QString &value)
{
    // Only a matching pair is stripped: "'a'" gives a, while "'a" or "\"a'" stay as they are.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

QString folded(const QString &name)
{
    return name.toCaseFolded();
}

} // namespace

IniFile IniFile::load(const QString &path)
{
    IniFile ini;
    ini.m_path = path;
    // A directory at the path counts as Unreadable and gets a message; nothing at the path is
    // Missing and gets none.
    if (!QFileInfo(path).isFile()) {
        ini.m_status = QFileInfo::exists(path) ? Status::Unreadable : Status::Missing;
        if (ini.m_status == Status::Unreadable)
            ini.m_error = QStringLiteral("%1 não é um arquivo").arg(path);
        return ini;
    }
    const std::optional<QString> text = TextFile::read(path, &ini.m_error);
    if (!text) {
        ini.m_status = Status::Unreadable;
        return ini;
    }
    ini.m_status = Status::Loaded;
    ini.parse(*text);
    return ini;
}

void IniFile::parse(const QString &text)
{
    // Empty while outside a section or inside a repeated one.
    std::optional<QString> current;
    // Splitting on \n alone leaves any \r at the line end, and trimmed() then removes it.
    const QStringList lines = text.split(u'\n');
    for (const QString &rawLine : lines) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            // Without a "]" the rest of the line is the name, so "[Main" reads as main.
            const QString name = folded(line.mid(1, close < 0 ? -1 : close - 1).trimmed());
            // A repeated section sets current to nothing, so its keys are skipped until the next
            // new section.
            current = m_sections.contains(name) ? std::nullopt : std::optional<QString>(name);
            if (current)
                m_sections.insert(name, {});
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // equals <= 0 also drops lines such as "=x" that have no key.
        if (!current || equals <= 0)
            continue;
        Section &section = m_sections[*current];
        const QString key = folded(line.left(equals).trimmed());
        if (key.isEmpty() || section.contains(key))
            continue;
        section.insert(key, unquoted(line.mid(equals + 1).trimmed()));
    }
}

std::optional<QString> IniFile::value(const QString &section, const QString &key) const
{
    const auto sectionIt = m_sections.constFind(folded(section));
    if (sectionIt == m_sections.constEnd())
        return std::nullopt;
    const auto keyIt = sectionIt->constFind(folded(key));
    if (keyIt == sectionIt->constEnd())
        return std::nullopt;
    return *keyIt;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    return value(section, key).value_or(defaultValue);
}
