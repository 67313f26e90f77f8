/*
 * Checks the names that generated SQL will carry and keeps a list of the ones it turns down.
 * require trims each name and tests it, refuse records a turned-down name once in the form what
 * "name", and message joins every entry into one text for the user. valid stays true only while
 * that list is empty.
 */
#include "generation/GeneratedSqlNames.h"

#include "design/CatalogueName.h"

void GeneratedSqlNames::require(const QString &name, const QString &what)
{
    const QString trimmed = name.trimmed();
    if (!trimmed.isEmpty() && CatalogueName::isIdentifier(trimmed))
        return;
    refuse(trimmed, what);
}

void GeneratedSqlNames::refuse(const QString &name, const QString &what)
{
    const QString entry = what + QStringLiteral(" \"") + name + QStringLiteral("\"");
    if (!m_refused.contains(entry))
        m_refused << entry;
}

void GeneratedSqlNames::requireForCode(const QString &name, const QString &what)
{
    // This rule is stricter than require's because a "$" is turned down even where a plain SQL
    // name would allow it. The name is trimmed here because refuse stores it exactly as it is
    // given.
    if (name.contains(u'$'))
        refuse(name.trimmed(), what);
    else
        require(name, what);
}

QString GeneratedSqlNames::message() const
{
    return QStringLiteral("Nome inválido para o SQL gerado: ") + m_refused.join(QStringLiteral(", ")) +
           QStringLiteral(".\rUse apenas letras, números, _ e $, começando por uma letra.");
}
