#pragma once

#include <QtGlobal>

// TCP ports of the loopback address 127.0.0.1, for the local site preview.
namespace LocalPort {

// True when a server could listen on the port now.
bool isFree(quint16 port);
// A port the system reports free at this moment; 0 when none could be had.
quint16 pickFree();
// True when something accepts connections on the port.
bool accepts(quint16 port);

} // namespace LocalPort
