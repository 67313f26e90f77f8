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
        if (cls.drop_after and not cls.dropped and self.receive and self.file_obj is not None
                and not self.file_obj.closed and self.file_obj.tell() >= cls.drop_after):
            cls.dropped = True
            self.file_obj.flush()
            self.cmd_channel.close()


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
        from pyftpdlib.handlers import TLS_FTPHandler
        handler = TLS_FTPHandler
        handler.certfile, handler.keyfile = args.tls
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
