/*
 * Builds PHP variable names, turning each character that is not an ASCII letter, digit or "_" into
 * "_".
 */
#include "generation/PhpNames.h"

namespace PhpNames {

QString variable(const QString &prefix, const QString &name)
{
    QString cleaned = name;
    for (QChar &c : cleaned) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_')
            c = u'_';
    }
    return u'$' + prefix + cleaned;
}

} // namespace PhpNames
