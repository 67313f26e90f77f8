/*
 * Reads the address variable from the given environment and trims it. A blank value falls back to
 * the default, and every trailing slash is chopped, so "…/" and "…//" give the same base.
 */
#include "datatools/OllamaAddress.h"

namespace OllamaAddress {

QString resolve(const QProcessEnvironment &environment)
{
    QString address = environment.value(QString::fromLatin1(environmentVariable)).trimmed();
    if (address.isEmpty())
        address = QString::fromLatin1(defaultAddress);
    while (address.endsWith(u'/'))
        address.chop(1);
    return address;
}

} // namespace OllamaAddress
