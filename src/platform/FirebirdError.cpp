/*
 * Builds FirebirdError values, either from a status vector filled by the client or from another
 * error with text put before its own, keeping its codes and line.
 */
#include "FirebirdError.h"

#include "FirebirdEngine.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <cstring>

FirebirdError::FirebirdError(const QString &message, int sqlCode, long iscCode)
    : std::runtime_error(message.toStdString()), m_message(message), m_sqlCode(sqlCode), m_iscCode(iscCode)
{
}

FirebirdError FirebirdError::fromStatus(Firebird::IStatus *status)
{
    char buffer[4096];
    buffer[0] = '\0';
    // formatStatus writes the readable text, cut at 4096 bytes; strnlen keeps the length inside
    // the buffer even if no terminator fits.
    FirebirdEngine::instance().util()->formatStatus(buffer, sizeof buffer, status);
    const QString text = QString::fromUtf8(buffer, static_cast<qsizetype>(strnlen(buffer, sizeof buffer)));
    const ISC_STATUS *errors = status->getErrors();
    // The ISC code is read only when the vector starts with an isc_arg_gds entry, whose next slot
    // holds the code; otherwise it is 0.
    const long iscCode = errors[0] == isc_arg_gds ? static_cast<long>(errors[1]) : 0;
    return FirebirdError(text.trimmed(), static_cast<int>(isc_sqlcode(errors)), iscCode);
}

FirebirdError FirebirdError::introducedBy(const QString &sentence) const
{
    FirebirdError error(sentence + u'\n' + m_message, m_sqlCode, m_iscCode);
    error.m_line = m_line;
    return error;
}

FirebirdError FirebirdError::atLine(int line) const
{
    FirebirdError error(QStringLiteral("Linha %1: %2").arg(line).arg(m_message), m_sqlCode, m_iscCode);
    error.m_line = line;
    return error;
}
