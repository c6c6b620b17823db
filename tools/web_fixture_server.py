#!/usr/bin/env python3
"""A local HTTP server for tests: serves fixed bodies and statuses by path.

Usage: web_fixture_server.py ROUTES.json

ROUTES.json maps a path to a route:
  {"status": 200, "body": "text"}         a text body
  {"file": "/abs/path"}                    a file's bytes
  {"length": N}                            declares Content-Length N whatever is sent
  {"delay": S}                             waits S seconds before answering
  {"close": true}                          closes the connection without answering
  {"repeat": "x", "times": N}              the text repeated N times
  {"redirect": "URL"}                      302 to URL (another path of this server's, or anything)
  {"trickle": N, "every": S}               N bytes of a body, one every S seconds
  {"raw": "text"}                          the text as it is, no status line nor headers, then closes
Unknown paths answer 404. Binds 127.0.0.1 on a free port and prints
"PORT <n>" on its first line of output.
"""
import http.server
import json
import sys
import time


class Server(http.server.ThreadingHTTPServer):
    # The default backlog of 5 drops parallel requests.
    request_queue_size = 128
    daemon_threads = True

    def handle_error(self, request, client_address):
        # Clients that hang up early (size caps, timeouts) are expected here.
        pass


def make_handler(routes):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def do_GET(self):
            route = routes.get(self.path)
            if route is None:
                self.answer(404, b"not found")
                return
            if route.get("delay"):
                time.sleep(float(route["delay"]))
            if route.get("close"):
                self.close_connection = True
                return
            if "raw" in route:
                self.close_connection = True
                try:
                    self.wfile.write(route["raw"].encode())
                except OSError:
                    pass
                return
            if "redirect" in route:
                target = route["redirect"].replace("{port}", str(self.server.server_port))
                self.send_response(302)
                self.send_header("Location", target)
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            if "trickle" in route:
                self.send_response(200)
                self.send_header("Content-Length", str(int(route["trickle"])))
                self.end_headers()
                try:
                    for _ in range(int(route["trickle"])):
                        self.wfile.write(b"x")
                        self.wfile.flush()
                        time.sleep(float(route.get("every", 1)))
                except OSError:
                    pass
                return
            if "file" in route:
                with open(route["file"], "rb") as f:
                    body = f.read()
            elif "repeat" in route:
                body = (route["repeat"] * int(route["times"])).encode()
            else:
                body = route.get("body", "").encode()
            self.answer(int(route.get("status", 200)), body, route.get("length"))

        def answer(self, status, body, length=None):
            self.send_response(status)
            self.send_header("Content-Type", "application/octet-stream")
            self.send_header("Content-Length", str(len(body) if length is None else length))
            if length is not None:
                self.send_header("Connection", "close")
                self.close_connection = True
            self.end_headers()
            try:
                self.wfile.write(body)
            except OSError:
                pass

    return Handler


def main():
    with open(sys.argv[1]) as f:
        routes = json.load(f)
    server = Server(("127.0.0.1", 0), make_handler(routes))
    print("PORT %d" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
