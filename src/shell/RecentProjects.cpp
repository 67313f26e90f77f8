/*
 * Keeps a per-user list of recently opened projects as a QSettings array named projetos under
 * ProjetosRecentes/<user>, using 0 when the user is empty. entries reads and filters the stored
 * array. remember and forget rebuild the list from entries and rewrite the whole group through
 * write, so invalid or duplicate stored items disappear on the next write. m_settings refers into
 * m_owned, which is why m_owned is declared first.
 */
#include "shell/RecentProjects.h"

#include "shell/ProgramSettings.h"

#include <QSettings>

#include <algorithm>

namespace {

const QString kKey = QStringLiteral("projeto");
const QString kName = QStringLiteral("nome");

} // namespace

RecentProjects::RecentProjects(const QString &settingsPath, const QString &user)
    : m_owned(ProgramSettings::open(settingsPath)), m_settings(*m_owned),
      m_group(QStringLiteral("ProjetosRecentes/") + (user.isEmpty() ? QStringLiteral("0") : user))
{
}

RecentProjects::~RecentProjects() = default;

QList<RecentProjects::Entry> RecentProjects::entries() const
{
    QList<Entry> result;
    m_settings.beginGroup(m_group);
    const int size = m_settings.beginReadArray(QStringLiteral("projetos"));
    // Reading stops after limit valid entries, and skipped items do not count toward it.
    for (int i = 0; i < size && result.size() < limit; ++i) {
        m_settings.setArrayIndex(i);
        bool whole = false;
        // Keys are converted from text, so 12 stored as a number or as text passes, while 1.5 or x
        // leave whole false and are skipped.
        const qint64 key = m_settings.value(kKey).toString().toLongLong(&whole);
        const QString name = m_settings.value(kName).toString().trimmed();
        // The list is newest first, so a repeated key keeps its first, newer place and later
        // copies are dropped.
        const bool seen = std::any_of(result.cbegin(), result.cend(), [key](const Entry &e) { return e.key == key; });
        if (whole && key > 0 && !name.isEmpty() && !seen)
            result << Entry{key, name};
    }
    m_settings.endArray();
    m_settings.endGroup();
    return result;
}

void RecentProjects::remember(qint64 key, const QString &name)
{
    QList<Entry> list = entries();
    list.removeIf([key](const Entry &e) { return e.key == key; });
    // With [5, 3, 9], remembering 3 gives [3, 5, 9]. With eight entries, a new key pushes the last
    // one out through mid(0, limit).
    list.prepend(Entry{key, name.trimmed()});
    write(list.mid(0, limit));
}

void RecentProjects::forget(qint64 key)
{
    QList<Entry> list = entries();
    list.removeIf([key](const Entry &e) { return e.key == key; });
    write(list);
}

void RecentProjects::write(const QList<Entry> &entries)
{
    m_settings.beginGroup(m_group);
    // Removing every key of the group first drops old items beyond the new array size, which would
    // otherwise stay.
    m_settings.remove(QString());
    m_settings.beginWriteArray(QStringLiteral("projetos"), int(entries.size()));
    for (int i = 0; i < entries.size(); ++i) {
        m_settings.setArrayIndex(i);
        m_settings.setValue(kKey, entries.at(i).key);
        m_settings.setValue(kName, entries.at(i).name);
    }
    m_settings.endArray();
    m_settings.endGroup();
    // sync flushes the change to permanent storage right away.
    m_settings.sync();
}
