#pragma once

#include <QList>
#include <QString>

// Facts about the machine the designer runs on, read from the operating system.
namespace Workstation {

// One IPv4 address of a network interface, as the system lists them.
struct InterfaceAddress
{
    QString address; // dotted form
    bool up = false;
    bool loopback = false;
};

// The workstation's address stamped into IP columns: the first IPv4 address
// of an interface that is up and not the loopback, an ordinary address
// preferred to a link-local one (169.254.x.x, what an interface takes when
// no network answered); "127.0.0.1" when there is none.
QString ipv4Address();
QString chooseIPv4Address(const QList<InterfaceAddress> &addresses);

// The operating-system name of the logged-on user; empty when it cannot be read.
QString userName();

// The folder of the running executable.
QString programFolder();

} // namespace Workstation
