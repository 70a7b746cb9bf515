#!/usr/bin/python3
"""A small Nominatim-compatible server for the service's tests.

Answers GET /search in format jsonv2 from a fixed list of places, and writes every request it
receives as one JSON line to LOG_FILE. The word in MODE_FILE (read at each request; "normal"
when the file is missing) changes how it answers:
  normal   answers from the list
  silent   accepts the request and never answers
  error    answers 503
  garbage  answers 200 with a body that is not JSON
Usage: nominatim_peer.py PORT_FILE LOG_FILE MODE_FILE  (binds a free loopback port, writes it to
PORT_FILE once it accepts connections).
"""

import json
import os
import sys
import threading
import time
import unicodedata
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

PLACES = [
    {
        "lat": "-23.0365", "lon": "-45.5446", "category": "highway", "type": "residential",
        "display_name": "1250, Avenida Independência, Independência, Taubaté, São Paulo, "
                        "12031-001, Brasil",
        "address": {"house_number": "1250", "road": "Avenida Independência",
                    "suburb": "Independência", "city": "Taubaté", "postcode": "12031-001"},
    },
    {
        "lat": "-23.0290", "lon": "-45.5574", "category": "highway", "type": "residential",
        "display_name": "Rua Anísio Ortiz Monteiro, Centro, Taubaté, São Paulo, 12020-270, Brasil",
        "address": {"road": "Rua Anísio Ortiz Monteiro", "suburb": "Centro", "city": "Taubaté",
                    "postcode": "12020-270"},
    },
    {
        "lat": "-23.0260", "lon": "-45.5587", "category": "highway", "type": "residential",
        "display_name": "Rua XV de Novembro, Centro, Taubaté, São Paulo, 12020-000, Brasil",
        "address": {"road": "Rua XV de Novembro", "suburb": "Centro", "city": "Taubaté",
                    "postcode": "12020-000"},
    },
    {
        "lat": "-22.9250", "lon": "-45.4600", "category": "highway", "type": "residential",
        "display_name": "Rua XV de Novembro, Centro, Pindamonhangaba, São Paulo, 12400-240, "
                        "Brasil",
        "address": {"road": "Rua XV de Novembro", "suburb": "Centro", "city": "Pindamonhangaba",
                    "postcode": "12400-240"},
    },
    {
        "lat": "-23.2636", "lon": "-45.5422", "category": "place", "type": "postcode",
        "display_name": "Redenção da Serra, São Paulo, 12170-000, Brasil",
        "address": {"town": "Redenção da Serra", "postcode": "12170-000"},
    },
]


def folded(text):
    plain = unicodedata.normalize("NFKD", text).encode("ascii", "ignore").decode()
    return " ".join(plain.lower().split())


def road_in(place, text):
    """The road's name after its kind word ("Avenida", "Rua") appears in the text."""
    road = place["address"].get("road")
    return road is not None and folded(road).split(" ", 1)[1] in folded(text)


def search(params):
    if "postalcode" in params:
        return [p for p in PLACES if p["address"].get("postcode") == params["postalcode"]]
    if "street" in params:
        return [p for p in PLACES if road_in(p, params["street"])]
    if "q" in params:
        words = folded(params["q"]).split()
        return [p for p in PLACES if "road" in p["address"]
                and all(w in folded(p["address"]["road"]) for w in words)]
    return []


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
        parts = urlsplit(self.path)
        params = {k: v[0] for k, v in parse_qs(parts.query, keep_blank_values=True).items()}
        with Handler.log_lock, open(Handler.log_file, "a", encoding="utf-8") as log:
            log.write(json.dumps({"path": parts.path, "params": params,
                                  "userAgent": self.headers.get("User-Agent", "")}) + "\n")
        mode = current_mode()
        if mode == "silent":
            time.sleep(600)
            return
        if mode == "error":
            self.answer(503, b"overloaded", "text/plain")
            return
        if mode == "garbage":
            self.answer(200, b"<html>manutencao</html>", "text/html")
            return
        if parts.path != "/search":
            self.answer(404, b"[]", "application/json")
            return
        body = json.dumps(search(params), ensure_ascii=False).encode()
        self.answer(200, body, "application/json; charset=utf-8")

    def answer(self, status, body, content_type):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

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
