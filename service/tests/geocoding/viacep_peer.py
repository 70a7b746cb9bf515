#!/usr/bin/python3
"""A small ViaCEP-compatible server for the service's tests.

Answers GET /ws/{8 digits}/json/ from a fixed list of CEPs, and writes every request it receives
as one JSON line to LOG_FILE. The word in MODE_FILE (read at each request; "normal" when the file
is missing) changes how it answers:
  normal   answers from the list ({"erro": true} for a CEP it does not know)
  silent   accepts the request and never answers
  slow     answers normally, but only after several seconds
  error    answers 503
  garbage  answers 200 with a body that is not JSON
Usage: viacep_peer.py PORT_FILE LOG_FILE MODE_FILE  (binds a free loopback port, writes it to
PORT_FILE once it accepts connections).
"""

import json
import os
import re
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

CEPS = {
    "12020270": {"cep": "12020-270", "logradouro": "Rua Anísio Ortiz Monteiro",
                 "complemento": "", "bairro": "Centro", "localidade": "Taubaté", "uf": "SP",
                 "ibge": "3554102", "ddd": "12"},
    # A street whose record carries no neighbourhood at all.
    "12031001": {"cep": "12031-001", "logradouro": "Avenida Independência", "complemento": "",
                 "localidade": "Taubaté", "uf": "SP"},
    # A general CEP: the whole town, no street.
    "12170000": {"cep": "12170-000", "logradouro": "", "complemento": "", "bairro": "",
                 "localidade": "Redenção da Serra", "uf": "SP"},
    # Some answers write the unknown mark as text.
    "99999999": {"erro": "true"},
}

PATH = re.compile(r"^/ws/(\d{8})/json/$")


def current_mode():
    try:
        with open(Handler.mode_file, encoding="utf-8") as f:
            return f.read().strip() or "normal"
    except FileNotFoundError:
        return "normal"


class Handler(BaseHTTPRequestHandler):
    mode_file = None
    log_file = None
    log_lock = threading.Lock()

    def do_GET(self):
        with Handler.log_lock, open(Handler.log_file, "a", encoding="utf-8") as log:
            log.write(json.dumps({"path": self.path,
                                  "userAgent": self.headers.get("User-Agent", "")}) + "\n")
        mode = current_mode()
        if mode == "silent":
            time.sleep(600)
            return
        if mode == "slow":
            time.sleep(5)
        if mode == "error":
            self.answer(503, b"overloaded", "text/plain")
            return
        if mode == "garbage":
            self.answer(200, b"<html>manutencao</html>", "text/html")
            return
        match = PATH.match(self.path)
        if match is None:
            self.answer(400, b"<h1>Http 400</h1>", "text/html")
            return
        reply = CEPS.get(match.group(1), {"erro": True})
        body = json.dumps(reply, ensure_ascii=False).encode()
        self.answer(200, body, "application/json; charset=utf-8")

    def answer(self, status, body, content_type):
        try:
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the client gave up waiting

    def log_message(self, *args):
        pass


def main():
    port_file, log_file, mode_file = sys.argv[1:4]
    Handler.mode_file = mode_file
    Handler.log_file = log_file
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    with open(port_file + ".tmp", "w") as out:
        out.write(str(server.server_address[1]))
    # Renamed whole, so the test never reads half a number.
    os.rename(port_file + ".tmp", port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
