#!/usr/bin/env python3
"""Plays a level of the browser build in headless Chromium from its input replay.

Serves the build on localhost, opens the page with the query that gives the game its command
line, and follows the page's console over the DevTools protocol (on a pipe, so no port beyond
the page's own) until the game prints its summary line and exits. Exits 0 when the level was
cleared and the game exited with 0.
"""
import argparse
import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    handler = functools.partial(Quiet, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class DevTools:
    """The DevTools protocol over --remote-debugging-pipe: NUL-ended JSON messages on fds 3/4."""

    def __init__(self, browser, profile):
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()
        args = [browser, "--headless=new", "--remote-debugging-pipe", "--no-sandbox",
                "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run",
                "--user-data-dir=" + profile, "--window-size=1280,720", "about:blank"]
        # The browser reads commands on fd 3 and writes replies on fd 4; Python's own files
        # are closed on exec, so only these two reach it.
        def plumb():
            os.dup2(to_browser_r, 3)
            os.dup2(from_browser_w, 4)

        self.process = subprocess.Popen(args, preexec_fn=plumb, close_fds=False, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self.next_id = 0
        self.buffer = b""

    def send(self, method, params=None, session=None):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        return self.next_id

    def messages(self):
        while True:
            while b"\0" in self.buffer:
                raw, self.buffer = self.buffer.split(b"\0", 1)
                yield json.loads(raw)
            chunk = os.read(self.from_browser, 1 << 16)
            if not chunk:
                return
            self.buffer += chunk

    def call(self, method, params=None, session=None):
        wanted = self.send(method, params, session)
        for message in self.messages():
            if message.get("id") == wanted:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
        raise RuntimeError("the browser closed")

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "web"))
    parser.add_argument("--level", default="1-1")
    parser.add_argument("--input-file", default=os.path.join(ROOT, "tests", "replays", "chapter1", "Level0.input"))
    parser.add_argument("--timeout", type=float, default=240)
    parser.add_argument("--verbose", action="store_true", help="print every console line")
    options = parser.parse_args()

    with open(options.input_file) as f:
        script = "".join(f.read().split())
    browser = shutil.which("chromium") or shutil.which("chromium-browser")
    if not browser:
        sys.exit("web test: no chromium")
    server = serve(options.build)
    query = urllib.parse.urlencode({"level": options.level, "input": script, "until-clear": "", "mute": ""})
    url = f"http://127.0.0.1:{server.server_port}/wisprun.html?{query}"

    profile = tempfile.mkdtemp(prefix="wisprun-chromium-")
    tools = DevTools(browser, profile)
    summary, exit_code = None, None
    try:
        target = tools.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = tools.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        tools.call("Runtime.enable", session=session)
        started = time.monotonic()
        tools.call("Page.navigate", {"url": url}, session=session)
        for message in tools.messages():
            if time.monotonic() - started > options.timeout:
                break
            if message.get("method") == "Runtime.exceptionThrown":
                details = message["params"]["exceptionDetails"]
                print("page error:", details.get("exception", {}).get("description", details.get("text")),
                      file=sys.stderr)
            if message.get("method") != "Runtime.consoleAPICalled":
                continue
            text = " ".join(str(a.get("value", "")) for a in message["params"]["args"])
            if text.startswith("wisprun: exited with "):
                exit_code = int(text.rsplit(" ", 1)[1])
                break
            if options.verbose:
                print(text)
            if text.startswith("wisprun: "):
                summary = text
                if not options.verbose:
                    print(text)
        elapsed = time.monotonic() - started
    finally:
        tools.close()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)

    print(f"web test: exit code {exit_code}, {elapsed:.1f} s in the page")
    cleared = summary is not None and summary.startswith("wisprun: cleared ")
    sys.exit(0 if cleared and exit_code == 0 else 1)


if __name__ == "__main__":
    main()
