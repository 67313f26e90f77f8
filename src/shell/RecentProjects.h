#pragma once

#include <QList>
#include <QString>

#include <memory>

class QSettings;

// The projects a user opened last, newest first, kept in the program's
// settings under "ProjetosRecentes/<user>": the start page offers them.
// What the settings file holds is checked on reading (keys must be
// positive whole numbers, names not empty); anything else is skipped.
class RecentProjects
{
  public:
    struct Entry
    {
        qint64 key = 0; // PROJETO.PROJETO
        QString name;   // PROJETO.NOME when it was opened
        bool operator==(const Entry &) const = default;
    };
    static constexpr int limit = 8;

    // settingsPath as ProgramSettings takes it (empty: the desktop's store).
    RecentProjects(const QString &settingsPath, const QString &user);
    ~RecentProjects();

    QList<Entry> entries() const;
    // The project goes to the top (once), the oldest past the limit drops out.
    void remember(qint64 key, const QString &name);
    void forget(qint64 key);

  private:
    void write(const QList<Entry> &entries);

    std::unique_ptr<QSettings> m_owned;
    QSettings &m_settings;
    QString m_group;
};
