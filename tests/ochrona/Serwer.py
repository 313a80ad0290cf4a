"""A local HTTP server for the protection's pages: files of one folder, and
under /csp/ the same files with `Content-Security-Policy: script-src 'self'`
(and style-src 'self') whose violations the browser reports to /raport-csp
(kept in `raporty`); under other prefixes given, other policies. Every file
is served with `Access-Control-Allow-Origin: *`, as static hosts such as
GitHub Pages serve them."""

import functools
import http.server
import json
import threading

# Inline style is refused too: the level promises none.
POLITYKA = "script-src 'self'; style-src 'self'; report-uri /raport-csp"


class Obsluga(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *argumenty, serwer_ochrony, **nazwane):
        self.serwer_ochrony = serwer_ochrony
        super().__init__(*argumenty, **nazwane)

    def Przedrostek(self, sciezka):
        return next((p for p in self.serwer_ochrony.polityki if sciezka.startswith(p + "/")), "")

    def translate_path(self, sciezka):
        return super().translate_path(sciezka.removeprefix(self.Przedrostek(sciezka)))

    def end_headers(self):
        if self.Przedrostek(self.path):
            self.send_header("Content-Security-Policy", self.serwer_ochrony.polityki[self.Przedrostek(self.path)])
        self.send_header("Access-Control-Allow-Origin", "*")
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def do_POST(self):
        dlugosc = int(self.headers.get("Content-Length", "0"))
        tresc = self.rfile.read(dlugosc)
        if self.path == "/raport-csp":
            try:
                self.serwer_ochrony.raporty.append(json.loads(tresc))
            except ValueError:
                self.serwer_ochrony.raporty.append({"nieczytelny": tresc.decode("utf-8", "replace")})
        self.send_response(204)
        self.end_headers()

    def log_message(self, *argumenty):
        pass


class Serwer:
    def __init__(self, folder, polityki=None):
        self.raporty = []
        self.polityki = {"/csp": POLITYKA, **(polityki or {})}
        obsluga = functools.partial(Obsluga, directory=folder, serwer_ochrony=self)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), obsluga)
        self.adres = f"http://127.0.0.1:{self.httpd.server_port}"
        self.watek = threading.Thread(target=self.httpd.serve_forever, daemon=True)

    def __enter__(self):
        self.watek.start()
        return self

    def __exit__(self, *wyjatek):
        self.httpd.shutdown()
        self.httpd.server_close()
