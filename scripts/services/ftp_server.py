#!/usr/bin/python3
"""FTP server on loopback for the updater's tests (pyftpdlib).

With --zertifikat and --schluessel it speaks TLS (AUTH TLS) and requires it
for the log-in and the data connections, as the updater does by default.

Every user name of letters, digits, "_" and "-" logs in with the one password
and gets its own home folder below the root (created on first log-in), so
parallel tests do not see each other's files. Two marker files in a home
change the transfers of that user:
  .abbrechen  a download ends after half of the file (a cut transfer);
  .langsam    downloads run at 64 KiB per second (time to cancel one).
"""
import argparse
import os
import re
import sys

from pyftpdlib.authorizers import AuthenticationFailed, DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler

try:
    from pyftpdlib.handlers import TLS_FTPHandler
except ImportError:  # without PyOpenSSL
    TLS_FTPHandler = None
from pyftpdlib.servers import FTPServer

NAME = re.compile(r"^[A-Za-z0-9_-]{1,64}$")


class Anmeldung(DummyAuthorizer):
    def __init__(self, wurzel, kennwort):
        super().__init__()
        self.wurzel = wurzel
        self.kennwort = kennwort

    def validate_authentication(self, username, password, handler):
        if not NAME.match(username) or password != self.kennwort:
            raise AuthenticationFailed("Anmeldung fehlgeschlagen.")
        if not self.has_user(username):
            heim = os.path.join(self.wurzel, username)
            os.makedirs(heim, exist_ok=True)
            self.add_user(username, password, heim, perm="elr")


class HalbeDatei:
    """A file that ends after half of its bytes."""

    def __init__(self, datei):
        self._datei = datei
        self._rest = os.fstat(datei.fileno()).st_size // 2

    def read(self, n=-1):
        if self._rest <= 0:
            return b""
        if n < 0 or n > self._rest:
            n = self._rest
        daten = self._datei.read(n)
        self._rest -= len(daten)
        return daten

    def __getattr__(self, name):
        return getattr(self._datei, name)


class Dateien(AbstractedFS):
    def open(self, filename, mode):
        datei = super().open(filename, mode)
        if "r" in mode and os.path.exists(os.path.join(self.root, ".abbrechen")):
            return HalbeDatei(datei)
        return datei


class Daten(ThrottledDTPHandler):
    def __init__(self, sock, cmd_channel):
        if os.path.exists(os.path.join(cmd_channel.fs.root, ".langsam")):
            self.write_limit = 64 * 1024
        super().__init__(sock, cmd_channel)


if TLS_FTPHandler is not None:
    from pyftpdlib.handlers import TLS_DTPHandler

    class TlsDaten(TLS_DTPHandler, Daten):
        """The data connections of the TLS server, with the same markers.

        A client may start the TLS handshake of a data connection before it
        sends the transfer command; the plain handler would close such a
        connection as idle. It waits for the command instead.
        """

        def readable(self):
            if self._ssl_accepting or self._ssl_want_read:
                return True
            if not self.receive and not self._initialized:
                return False
            return super().readable()


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--wurzel", required=True)
    p.add_argument("--kennwort-datei", required=True)
    p.add_argument("--port-datei", required=True)
    p.add_argument("--zertifikat")
    p.add_argument("--schluessel")
    a = p.parse_args()
    with open(a.kennwort_datei) as f:
        kennwort = f.read().strip()
    handler = FTPHandler
    if a.zertifikat:
        if TLS_FTPHandler is None:
            sys.exit("TLS braucht PyOpenSSL (python3-openssl)")
        handler = TLS_FTPHandler
        handler.certfile = a.zertifikat
        handler.keyfile = a.schluessel
        handler.tls_control_required = True
        handler.tls_data_required = True
        handler.dtp_handler = TlsDaten
    handler.authorizer = Anmeldung(a.wurzel, kennwort)
    handler.abstracted_fs = Dateien
    if not a.zertifikat:
        handler.dtp_handler = Daten
    handler.passive_ports = None
    handler.banner = "Kavrilon-Testserver bereit."
    server = FTPServer(("127.0.0.1", 0), handler)
    port = server.socket.getsockname()[1]
    tmp = a.port_datei + ".neu"
    with open(tmp, "w") as f:
        f.write("%d\n" % port)
    os.replace(tmp, a.port_datei)
    sys.stdout.flush()
    server.serve_forever()


if __name__ == "__main__":
    main()
