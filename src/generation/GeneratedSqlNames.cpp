#include "generation/GeneratedSqlNames.h"

#include "design/CatalogueName.h"

void GeneratedSqlNames::require(const QString &name, const QString &what)
{
    const QString trimmed = name.trimmed();
    if (!trimmed.isEmpty() && CatalogueName::isIdentifier(trimmed))
        return;
    const QString entry = what + QStringLiteral(" \"") + trimmed + QStringLiteral("\"");
    if (!m_refused.contains(entry))
        m_refused << entry;
}

QString GeneratedSqlNames::message() const
{
    return QStringLiteral("Nome inválido para o SQL gerado: ") + m_refused.join(QStringLiteral(", ")) +
           QStringLiteral(".\rUse apenas letras, números, _ e $, começando por uma letra.");
}
