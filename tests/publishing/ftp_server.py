"""A real FTP server (pyftpdlib) for the publishing tests, on 127.0.0.1.

Prints the port it listens on, then serves until killed.
  --root DIR --user U --password P
  --drop-after N   the first upload that reaches N bytes loses its
                   connections there (a server that drops mid-file)
  --tls CERT KEY   offers explicit TLS (AUTH TLS) with this certificate
"""
import argparse
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer


class DroppingDTPHandler(DTPHandler):
    drop_after = 0
    dropped = False

    def handle_read(self):
        DTPHandler.handle_read(self)
        cls = DroppingDTPHandler
        if (cls.drop_after and not cls.dropped and self.receive
                and self.tot_bytes_received >= cls.drop_after):
            cls.dropped = True
            self.file_obj.flush()
            self.cmd_channel.close()

    # The I/O loop calls this name (an alias of the base class's method).
    handle_read_event = handle_read


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--drop-after", type=int, default=0)
    parser.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"))
    args = parser.parse_args()

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")
    if args.tls:
        from OpenSSL import SSL
        from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler

        class EarlyHandshakeDTPHandler(TLS_DTPHandler):
            """Lets a client start the data connection's TLS handshake before
            it sends the transfer command, as libcurl does; the stock handler
            takes those early bytes for a disconnection."""

            def readable(self):
                if getattr(self, "_ssl_accepting", False):
                    return True
                return TLS_DTPHandler.readable(self)

        handler = TLS_FTPHandler
        handler.dtp_handler = EarlyHandshakeDTPHandler
        handler.certfile, handler.keyfile = args.tls
        context = SSL.Context(SSL.SSLv23_METHOD)
        context.use_certificate_chain_file(args.tls[0])
        context.use_privatekey_file(args.tls[1])
        # Clients resume the control connection's TLS session on the data
        # connection; without a session id context OpenSSL refuses that.
        context.set_session_id(b"palomir-test")
        handler.ssl_context = context
        handler.tls_control_required = False
        handler.tls_data_required = False
    else:
        handler = FTPHandler
        if args.drop_after:
            DroppingDTPHandler.drop_after = args.drop_after
            handler.dtp_handler = DroppingDTPHandler
    handler.authorizer = authorizer
    handler.banner = "palomir test server"
    server = FTPServer(("127.0.0.1", 0), handler)
    print(server.socket.getsockname()[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
