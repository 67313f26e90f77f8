/*
 * Adds --no-sandbox to the Chromium switches only for a root process whose switches do not already
 * contain it.
 */
#include "shell/ui/ChromiumSandbox.h"

#include <QList>
#include <QtGlobal>

#include <unistd.h>

namespace ChromiumSandbox {

QByteArray switchesFor(const QByteArray &current, bool root)
{
    const QByteArray noSandbox("--no-sandbox");
    if (!root || current.split(' ').contains(noSandbox))
        return current;
    // For example, "--disable-gpu " becomes "--disable-gpu --no-sandbox", and an empty or blank
    // value becomes just the switch.
    return current.trimmed().isEmpty() ? noSandbox : current.trimmed() + ' ' + noSandbox;
}

void applyToThisProcess()
{
    const QByteArray current = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    // geteuid() checks the effective user, so a program started with root's rights counts as root.
    const QByteArray wanted = switchesFor(current, ::geteuid() == 0);
    if (wanted != current)
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", wanted);
}

} // namespace ChromiumSandbox
