/*
 * Pre-fills the login from a hand-written INI file. The code mapped to the account name in section
 * "usuario" is tried first, then the shared code in "main". A password is read only once one of
 * them passes the digit check.
 */
#include "shell/LoginMemory.h"

#include <QRegularExpression>

#include "platform/IniFile.h"

namespace {

constexpr int kAccountNameRoom = 30;

// Returns the text unchanged when it is one to eight ASCII digits, else empty; e.g. "0042" is
// kept, while "42a" and "123456789" are dropped.
QString validCode(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,8}$"));
    return digits.match(text).hasMatch() ? text : QString();
}

} // namespace

QString LoginMemory::accountKey(const QString &osUserName)
{
    if (osUserName.isEmpty() || osUserName.size() > kAccountNameRoom)
        return QStringLiteral("Não foi possível obter o nome neste computador...");
    return osUserName;
}

LoginMemory LoginMemory::read(const QString &path, const QString &osUserName)
{
    LoginMemory memory;
    const IniFile ini = IniFile::load(path);
    const QString main = QStringLiteral("main");
    memory.m_code = validCode(ini.readString(QStringLiteral("usuario"), accountKey(osUserName)));
    if (memory.m_code.isEmpty())
        memory.m_code = validCode(ini.readString(main, QStringLiteral("usuario")));
    if (!memory.m_code.isEmpty())
        memory.m_password = ini.readString(main, QStringLiteral("senha"));
    return memory;
}
