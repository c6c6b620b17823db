#!/usr/bin/env python3
"""tools/serve-web: the precompressed copy the browser takes, with its
encoding, type and size; the plain file otherwise; nothing outside the
page's folder. Usage: serve_web_test.py (from the source folder)"""
import functools
import gzip
import http.client
import http.server
import importlib.machinery
import importlib.util
import os
import tempfile
import threading
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
loader = importlib.machinery.SourceFileLoader(
    "serve_web", os.path.join(HERE, "..", "..", "tools", "serve-web"))
spec = importlib.util.spec_from_loader("serve_web", loader)
serve_web = importlib.util.module_from_spec(spec)
loader.exec_module(serve_web)

WASM = b"\0asm" + bytes(range(256)) * 40
BROTLI = b"brotli's bytes"  # the server sends the copy as it is
PAGE = b"<!doctype html><title>the page</title>" + b" " * 500


class ServeWeb(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.outside = tempfile.TemporaryDirectory()
        page = os.path.join(cls.tmp.name, "page")
        os.mkdir(page)
        def write(name, data, folder=page):
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)

        write("index.wasm", WASM)
        write("index.wasm.br", BROTLI)
        write("index.wasm.gz", gzip.compress(WASM))
        write("index.html", PAGE)
        write("index.html.gz", gzip.compress(PAGE))
        write("icon.png", b"\x89PNG not compressed again")
        # A copy older than its file is left over from an earlier build.
        write("index.data", b"new data")
        write("index.data.gz", gzip.compress(b"old data"))
        old = time.time() - 100
        os.utime(os.path.join(page, "index.data.gz"), (old, old))
        write("secret.txt", b"not the page's", cls.outside.name)
        os.symlink(os.path.join(cls.outside.name, "secret.txt"), os.path.join(page, "link.txt"))
        write("beside.txt", b"beside the page", cls.tmp.name)
        handler = functools.partial(serve_web.Handler, directory=page)
        cls.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()
        cls.server.server_close()
        cls.tmp.cleanup()
        cls.outside.cleanup()

    def request(self, path, accept=None, method="GET", headers=None):
        connection = http.client.HTTPConnection("127.0.0.1", self.server.server_address[1], timeout=10)
        headers = dict(headers or {})
        if accept is not None:
            headers["Accept-Encoding"] = accept
        connection.request(method, path, headers=headers)
        answer = connection.getresponse()
        body = answer.read()
        connection.close()
        return answer, body

    def test_the_encoding_the_browser_takes_is_sent_brotli_first(self):
        br = ("br", BROTLI)
        gz = ("gzip", gzip.compress(WASM))
        plain = (None, WASM)
        cases = [
            ("gzip, deflate, br", br),
            ("br;q=1.0, gzip;q=0.8", br),
            ("gzip", gz),
            ("br;q=0, gzip", gz),
            ("*", br),
            ("*;q=0.5, br;q=0", gz),
            ("identity", plain),
            ("", plain),
            (None, plain),
        ]
        for accept, (encoding, body) in cases:
            with self.subTest(accept=accept):
                answer, got = self.request("/index.wasm", accept)
                self.assertEqual(answer.status, 200)
                self.assertEqual(answer.getheader("Content-Encoding"), encoding)
                self.assertEqual(answer.getheader("Content-Type"), "application/wasm")
                self.assertEqual(answer.getheader("Vary"), "Accept-Encoding")
                self.assertEqual(int(answer.getheader("Content-Length")), len(body))
                if encoding == "gzip":
                    self.assertEqual(gzip.decompress(got), WASM)
                else:
                    self.assertEqual(got, body)

    def test_head_says_what_get_would_send_without_the_bytes(self):
        answer, body = self.request("/index.wasm", "br", "HEAD")
        self.assertEqual((answer.status, answer.getheader("Content-Encoding")), (200, "br"))
        self.assertEqual(int(answer.getheader("Content-Length")), len(BROTLI))
        self.assertEqual(body, b"")

    def test_a_revalidation_of_an_unchanged_copy_is_not_modified(self):
        answer, _ = self.request("/index.wasm", "br")
        made = answer.getheader("Last-Modified")
        for accept in ("br", "gzip", None):
            with self.subTest(accept=accept):
                again, body = self.request("/index.wasm", accept, headers={"If-Modified-Since": made})
                self.assertEqual((again.status, body), (304, b""))
        older = "Mon, 01 Jan 2001 00:00:00 GMT"
        again, body = self.request("/index.wasm", "br", headers={"If-Modified-Since": older})
        self.assertEqual((again.status, body), (200, BROTLI))

    def test_the_folder_is_its_page_compressed_too(self):
        for path in ("/", "/?verbose&mute"):
            with self.subTest(path=path):
                answer, body = self.request(path, "gzip, br")
                self.assertEqual(answer.getheader("Content-Encoding"), "gzip")
                self.assertTrue(answer.getheader("Content-Type").startswith("text/html"))
                self.assertEqual(gzip.decompress(body), PAGE)

    def test_a_file_without_a_fresh_copy_is_sent_plain(self):
        for path, body in [("/index.data", b"new data"),
                           ("/icon.png", b"\x89PNG not compressed again")]:
            with self.subTest(path=path):
                answer, got = self.request(path, "gzip, br")
                self.assertEqual(answer.getheader("Content-Encoding"), None)
                self.assertEqual(got, body)
                self.assertEqual(int(answer.getheader("Content-Length")), len(body))

    def test_nothing_outside_the_pages_folder_is_served(self):
        for path in ("/../beside.txt", "/%2e%2e/beside.txt", "/..%2fbeside.txt", "//etc/passwd",
                     "/link.txt", "/../../../../etc/passwd", "/nothing-here.wasm"):
            with self.subTest(path=path):
                answer, body = self.request(path, "gzip, br")
                self.assertEqual(answer.status, 404)
                self.assertNotIn(b"beside the page", body)
                self.assertNotIn(b"not the page's", body)
                self.assertNotIn(b"root:", body)


if __name__ == "__main__":
    unittest.main()
