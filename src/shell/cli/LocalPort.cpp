#include "shell/cli/LocalPort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace LocalPort {

namespace {

// A TCP socket closed with the object.
class Socket
{
  public:
    Socket() : m_fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
    ~Socket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Socket(const Socket &) = delete;
    Socket &operator=(const Socket &) = delete;

    int fd() const { return m_fd; }

  private:
    int m_fd;
};

sockaddr_in loopback(quint16 port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Binds as a server would (address reuse on, as PHP's built-in server does),
// so that a port held only by closed connections still counts as free.
bool bindTo(const Socket &socket, quint16 port)
{
    if (socket.fd() < 0)
        return false;
    const int on = 1;
    ::setsockopt(socket.fd(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const sockaddr_in address = loopback(port);
    return ::bind(socket.fd(), reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
}

} // namespace

bool isFree(quint16 port)
{
    Socket socket;
    return bindTo(socket, port);
}

quint16 pickFree()
{
    Socket socket;
    if (!bindTo(socket, 0))
        return 0;
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    if (::getsockname(socket.fd(), reinterpret_cast<sockaddr *>(&bound), &length) != 0)
        return 0;
    return ntohs(bound.sin_port);
}

bool accepts(quint16 port)
{
    Socket socket;
    if (socket.fd() < 0)
        return false;
    const sockaddr_in address = loopback(port);
    return ::connect(socket.fd(), reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
}

} // namespace LocalPort
