#pragma once

#include <QHash>
#include <QString>

#include <optional>

// A read-only INI file with the semantics of the Windows profile functions,
// because config.ini and user.ini are written by hand on Windows machines:
//
// - sections and keys compare without regard to letter case;
// - "[name]" opens a section, "key=value" sets a key; the name, the key and the
//   value are trimmed of surrounding white space, and a value enclosed in a
//   matching pair of double or single quotes loses the quotes;
// - no escapes: a backslash or a ";" inside a value is part of the value;
// - lines starting with ";" or "#" are comments; lines before the first
//   section and lines without "=" are ignored;
// - the first occurrence wins: of a section repeated further down only the
//   first is read, and of a key repeated inside it only the first value;
// - the file may be UTF-8 (with or without byte-order mark) or windows-1252.
//
// The designer never writes these files, so there is no writer.
class IniFile
{
  public:
    enum class Status {
        Loaded,
        Missing,
        Unreadable,
    };

    static IniFile load(const QString &path);

    Status status() const { return m_status; }
    bool isLoaded() const { return m_status == Status::Loaded; }
    QString path() const { return m_path; }
    // Why an existing file could not be read.
    QString errorString() const { return m_error; }

    // Nothing when the key is absent (or the file is missing); the empty text
    // when it is present without a value.
    std::optional<QString> value(const QString &section, const QString &key) const;
    // The profile-function reading: the default only when the key is absent.
    QString readString(const QString &section, const QString &key, const QString &defaultValue = {}) const;

  private:
    using Section = QHash<QString, QString>;

    void parse(const QString &text);

    Status m_status = Status::Missing;
    QString m_path;
    QString m_error;
    QHash<QString, Section> m_sections; // both levels keyed by case-folded names
};
