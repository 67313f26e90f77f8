/*
 * Reads facts about the machine from POSIX and Linux interfaces: interface addresses through
 * getifaddrs, the user through the passwd database with an environment fallback, and the program
 * folder through /proc/self/exe. The choice of address is kept apart from reading the system list,
 * so chooseIPv4Address can work on any list it is given.
 */
#include "platform/Workstation.h"

#include <QDir>
#include <QFileInfo>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace Workstation {

namespace {

QList<InterfaceAddress> systemAddresses()
{
    QList<InterfaceAddress> result;
    ifaddrs *list = nullptr;
    if (getifaddrs(&list) != 0)
        return result;
    for (const ifaddrs *entry = list; entry; entry = entry->ifa_next) {
        // Entries without an address or not IPv4 are skipped; an interface can still appear once
        // per IPv4 address.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET)
            continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto *ipv4 = reinterpret_cast<const sockaddr_in *>(entry->ifa_addr);
        if (!inet_ntop(AF_INET, &ipv4->sin_addr, text, sizeof text))
            continue;
        // Up means both up and running, so an interface with no link counts as down.
        result.append({QString::fromLatin1(text),
                       (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING),
                       (entry->ifa_flags & IFF_LOOPBACK) != 0});
    }
    freeifaddrs(list);
    return result;
}

bool isLinkLocal(const QString &address)
{
    return address.startsWith(QLatin1String("169.254."));
}

} // namespace

QString chooseIPv4Address(const QList<InterfaceAddress> &addresses)
{
    QString linkLocal;
    for (const InterfaceAddress &candidate : addresses) {
        // Any 127.x address is skipped even when its interface is not flagged as loopback.
        if (!candidate.up || candidate.loopback || candidate.address.startsWith(QLatin1String("127.")))
            continue;
        if (!isLinkLocal(candidate.address))
            return candidate.address;
        if (linkLocal.isEmpty())
            linkLocal = candidate.address;
    }
    return linkLocal.isEmpty() ? QStringLiteral("127.0.0.1") : linkLocal;
}

QString ipv4Address()
{
    return chooseIPv4Address(systemAddresses());
}

QString userName()
{
    long bufferSize = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when there is no fixed limit; 16384 bytes are used then.
    std::vector<char> buffer(bufferSize > 0 ? static_cast<size_t>(bufferSize) : 16384);
    passwd entry{};
    passwd *found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    // Containers often run under an id without a passwd entry.
    return qEnvironmentVariable("USER", qEnvironmentVariable("LOGNAME"));
}

QString programFolder()
{
    const QString executable = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    // The canonical path is empty when /proc cannot be read, and the working folder is used then.
    return executable.isEmpty() ? QDir::currentPath() : QFileInfo(executable).absolutePath();
}

} // namespace Workstation
