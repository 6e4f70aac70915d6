#!/usr/bin/env python3
"""The programs in a real X window, under an Xvfb server of the test's own.

Keys are typed with xdotool (through XTest, as a keyboard would), the
window's picture is read back with python3-xlib and compared, pixel for
pixel, with the framebuffer the program drew; the close request is the
WM_DELETE_WINDOW message a window manager would send (Xvfb runs none).

    window_test.py CASE --program PATH [--snapshot PATH]

Every wait polls its condition until a deadline; nothing sleeps a fixed time
in the hope that something has happened.
"""
import argparse
import os
import queue
import signal
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

from Xlib import X, display as xdisplay, protocol

SCREEN = "1280x1024x24"
WINDOW_TITLE = "^solids$"
DEADLINE = 30.0  # seconds for any one thing to happen


class Failure(Exception):
    pass


def poll(what, condition, timeout=DEADLINE, interval=0.05):
    """Calls condition until it gives a true value; that value."""
    end = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > end:
            raise Failure("timed out waiting for " + what)
        time.sleep(interval)


class Xvfb:
    """An X server on a display number it picks itself (-displayfd), so that
    tests running side by side never meet."""

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN, "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        # The number arrives once the server accepts clients.
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            number = pipe.readline().strip()
        if not number:
            self.process.kill()
            raise Failure("Xvfb did not start")
        self.name = ":" + number.decode()
        return self

    def __exit__(self, *exc):
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()


class Program:
    """A program in the X server, its standard output read line by line."""

    def __init__(self, server, argv, env_extra=None):
        env = dict(os.environ)
        env["DISPLAY"] = server.name
        env.pop("SDL_VIDEODRIVER", None)
        # Under the sanitizers, LeakSanitizer would report what the X, D-Bus
        # and GL libraries that SDL loads (and unloads, so their names are
        # lost) keep until exit; our own ownership is checked by the tests on
        # SDL's dummy driver, which loads none of them.
        env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"), "detect_leaks=0"]))
        env.update(env_extra or {})
        self.server = server
        self.env = env
        self.process = subprocess.Popen(argv, env=env, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, text=True)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line.rstrip("\n"))

    def next_line(self):
        try:
            return self.lines.get(timeout=DEADLINE)
        except queue.Empty:
            raise Failure("no line of output from the program") from None

    def window(self):
        """The program's window, once it is mapped. xdotool waits for it, but
        gives up when a window it looks at vanishes meanwhile (SDL may replace
        its first window while it sets up the renderer): then it asks again."""
        errors = []

        def search():
            out = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", WINDOW_TITLE],
                                 env=self.env, capture_output=True, text=True, timeout=DEADLINE)
            ids = out.stdout.split()
            if out.returncode == 0 and ids:
                return int(ids[0])
            errors.append(out.stderr.strip())
            if self.process.poll() is not None:
                raise Failure("the program ended before its window showed: " + self.process.stderr.read())
            return None

        try:
            return poll("a window titled solids", search)
        except Failure as failure:
            raise Failure("%s (%s)" % (failure, errors[-1] if errors else "")) from None

    def type(self, *keys):
        """Keys as xdotool names them, typed into the focused window."""
        for key in keys:
            subprocess.run(["xdotool", "key", "--clearmodifiers", key], env=self.env, check=True,
                           timeout=DEADLINE)

    def focus(self, window):
        subprocess.run(["xdotool", "windowfocus", "--sync", str(window)], env=self.env, check=True,
                       timeout=DEADLINE)

    def exit_code(self, timeout=DEADLINE):
        try:
            code = self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            raise Failure("the program did not end; stderr: " + self.process.stderr.read()) from None
        return code

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    # A case runs the program in a with-block, which stops it however it ends.
    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.stop()


# Pictures as (width, height, rgb bytes).

def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    magic, size, depth, pixels = data.split(b"\n", 3)
    if magic != b"P6" or depth != b"255":
        raise Failure("not a dump of the demo: " + path)
    width, height = map(int, size.split())
    return width, height, pixels[:width * height * 3]


def read_png(path):
    """An indexed (1, 2, 4 or 8 bits) or 8-bit RGB PNG, as the snapshot tool
    writes it, without interlacing."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failure("not a PNG: " + path)
    pos, idat, palette = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, bits, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    indexed = colour_type == 3 and bits in (1, 2, 4, 8) and palette is not None
    if interlace != 0 or not (indexed or (colour_type == 2 and bits == 8)):
        raise Failure("unexpected PNG format in " + path)
    step = 1 if indexed else 3  # bytes per pixel for the filters, at least one
    stride = (width * bits + 7) // 8 if indexed else width * 3
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + pred) & 0xFF
        previous = line
        if not indexed:
            rows.append(bytes(line))
            continue
        per_byte = 8 // bits
        mask = (1 << bits) - 1
        indices = [(line[x // per_byte] >> (8 - bits * (x % per_byte + 1))) & mask for x in range(width)]
        rows.append(b"".join(palette[3 * i:3 * i + 3] for i in indices))
    return width, height, b"".join(rows)


def window_picture(server, window):
    """The window's pixels as BGRX bytes with the X byte cleared, and its size."""
    d = xdisplay.Display(server.name)
    try:
        w = d.create_resource_object("window", window)
        geometry = w.get_geometry()
        image = w.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap, 0xFFFFFFFF)
        data = bytearray(image.data)
    finally:
        d.close()
    data[3::4] = bytes(len(data) // 4)
    return geometry.width, geometry.height, data


def scaled_up(picture, width, height):
    """What the window must show: the page scaled by the largest whole factor
    that fits, centred, black around it (BGRX, X cleared)."""
    page_width, page_height, rgb = picture
    k = min(width // page_width, height // page_height)
    if k < 1:
        return None
    left = (width - page_width * k) // 2
    top = (height - page_height * k) // 2
    black_row = bytes(width * 4)
    out = bytearray(black_row * top)
    for y in range(page_height):
        line = rgb[y * page_width * 3:(y + 1) * page_width * 3]
        scaled = bytearray(page_width * k * 4)
        for copy in range(k):
            for channel, source in ((0, 2), (1, 1), (2, 0)):
                scaled[copy * 4 + channel::4 * k] = line[source::3]
        row = bytes(left * 4) + scaled + bytes((width - left - page_width * k) * 4)
        out += row * k
    out += black_row * (height - top - page_height * k)
    return out


def wait_for_picture(program, window, expected_picture):
    """Polls the window until it shows expected_picture (a callable giving it,
    since the program may still be writing it)."""
    last = {}

    def matches():
        picture = expected_picture()
        if picture is None:
            return False
        width, height, shown = window_picture(program.server, window)
        expected = scaled_up(picture, width, height)
        last["size"] = (width, height)
        if expected is None or len(expected) != len(shown):
            return False
        if expected == shown:
            return True
        last["wrong"] = sum(1 for i in range(0, len(shown), 4) if shown[i:i + 4] != expected[i:i + 4])
        return False

    try:
        poll("the window to show the framebuffer", matches, interval=0.2)
    except Failure as failure:
        raise Failure("%s (window %s, %s pixels differ)" % (failure, last.get("size"),
                                                            last.get("wrong", "all"))) from None
    return last["size"]


def dump_reader(path):
    def read():
        try:
            return read_ppm(path)
        except (OSError, ValueError):
            return None
    return read


def expect_lines(program, lines):
    for expected in lines:
        got = program.next_line()
        if got != expected:
            raise Failure("expected %r from the program, got %r" % (expected, got))


def expect_exit(program, code, timeout=DEADLINE):
    got = program.exit_code(timeout)
    if got != code:
        raise Failure("exit code %d, expected %d; stderr: %s" % (got, code, program.process.stderr.read()))


def escape_ends_demo(program):
    """Esc typed into the demo's focused window is echoed and ends it with 0."""
    program.type("Escape")
    expect_lines(program, ["key 27"])
    expect_exit(program, 0)


# The cases.

def demo_draws(args, server, scratch, renderer=None):
    dump = os.path.join(scratch, "page.ppm")
    env = {"SDL_RENDER_DRIVER": renderer} if renderer else None
    with Program(server, [args.program, "--dump", dump], env) as program:
        window = program.window()
        size = wait_for_picture(program, window, dump_reader(dump))
        print("window %dx%d shows the framebuffer" % size)
        program.focus(window)
        program.type("x")
        expect_lines(program, ["key 120"])
        # The echo on the screen, drawn after the key, shows at the next wait.
        wait_for_picture(program, window, dump_reader(dump))
        escape_ends_demo(program)


def demo_keys(args, server, scratch):
    with Program(server, [args.program]) as program:
        window = program.window()
        program.focus(window)
        program.type("a", "shift+b", "Up", "KP_Up", "KP_Next", "F11", "Return", "ctrl+c",
                     "alt+Return", "alt+Return", "5", "Escape")
        expect_lines(program, ["key 97", "key 66", "key 0", "key 72", "key 0", "key 72",
                               "key 0", "key 81", "key 0", "key 133", "key 13",
                               "key 53", "key 27"])
        expect_exit(program, 0)


def demo_resize(args, server, scratch):
    """A resized window shows the page again at the factor of its new size."""
    dump = os.path.join(scratch, "page.ppm")
    with Program(server, [args.program, "--dump", dump]) as program:
        window = program.window()
        first = wait_for_picture(program, window, dump_reader(dump))
        subprocess.run(["xdotool", "windowsize", "--sync", str(window), "1000", "700"],
                       env=program.env, check=True, timeout=DEADLINE)
        size = wait_for_picture(program, window, dump_reader(dump))
        if size != (1000, 700):
            raise Failure("window %dx%d after the resize" % size)
        print("window %dx%d, then %dx%d" % (first + size))
        program.focus(window)
        escape_ends_demo(program)


def close_request(args, server, scratch):
    with Program(server, [args.program]) as program:
        send_close(program, server, program.window())
        expect_exit(program, 0)


def quit_signal(number):
    def case(args, server, scratch):
        with Program(server, [args.program]) as program:
            program.window()
            program.process.send_signal(number)
            expect_exit(program, 0)
    return case


def solids_matches_snapshot(args, server, scratch, models=(), keys=("3", "r", "Up", "h", "x")):
    """The real program with typed keys shows what the snapshot tool draws
    from the same keys, and q ends it."""
    picture = os.path.join(scratch, "snapshot.png")
    script = " ".join(key if len(key) == 1 else "<%s>" % key for key in keys)
    model_options = [option for path in models for option in ("--model", path)]
    subprocess.run([args.snapshot, "--keys", script, "--out", picture] + model_options, check=True,
                   timeout=DEADLINE, stdout=subprocess.DEVNULL)
    expected = read_png(picture)
    with Program(server, [args.program] + list(models)) as program:
        window = program.window()
        program.focus(window)
        program.type(*keys)
        size = wait_for_picture(program, window, lambda: expected)
        print("window %dx%d shows the snapshot" % size)
        program.type("q")
        expect_exit(program, 0)


def snapshot_picture(args, scratch, script, models=()):
    """What the snapshot tool draws from a key script (pointer tokens too)."""
    picture = os.path.join(scratch, "snapshot.png")
    model_options = [option for path in models for option in ("--model", path)]
    subprocess.run([args.snapshot, "--keys", script, "--out", picture] + model_options, check=True,
                   timeout=DEADLINE, stdout=subprocess.DEVNULL)
    return read_png(picture)


def pointer_matches_snapshot(args, server, scratch):
    """Drags with xdotool's mouse (the window at twice the page: 64 window
    pixels are 32 of the page, one arrow) and its wheel show what the snapshot
    tool draws from the arrows and page keys they stand for. Each motion waits
    for its picture, as a hand watches the screen."""
    with Program(server, [args.program]) as program:
        window = program.window()
        program.focus(window)
        program.type("3", "r")
        keys = "3 r"

        def mouse(*commands):
            subprocess.run(["xdotool"] + [str(c) for c in commands], env=program.env, check=True,
                           timeout=DEADLINE)

        def expect(more):
            nonlocal keys
            keys += " " + more
            print("expecting", keys)
            expected = snapshot_picture(args, scratch, keys)
            wait_for_picture(program, window, lambda: expected)

        mouse("mousemove", "--window", window, 640, 480, "mousedown", 1)
        for _ in range(3):
            mouse("mousemove_relative", "--", 64, 0)
            expect("<Right>")
        mouse("mousemove_relative", "--", 30, -64)
        expect("<Up>")
        mouse("mousemove_relative", "--", 34, 0)  # with the 30 before: one more
        expect("<Right>")
        mouse("mouseup", 1)
        mouse("click", 4)  # the wheel turned away from the user
        expect("<PgUp>")
        mouse("click", 5, "click", 5)
        expect("<PgDn> <PgDn>")
        program.type("v")
        mouse("mousedown", 1, "mousemove_relative", "--", 0, 64, "mouseup", 1)
        expect("v <Up>")  # the eye goes the other way: the picture follows
        # A smaller window: the page at its own size, black bars around it. A
        # drag begun on a bar does nothing; the key after it shows that.
        subprocess.run(["xdotool", "windowsize", "--sync", str(window), "1000", "700"],
                       env=program.env, check=True, timeout=DEADLINE)
        mouse("mousemove", "--window", window, 60, 350, "mousedown", 1,
              "mousemove_relative", "--", 300, 0, "mouseup", 1)
        program.type("Right")
        expect("<Right>")
        program.type("q")
        expect_exit(program, 0)


# Three shapes in one box, [-1, 1] on every axis, with corners of the box
# farthest from its centre: a version of one is placed, read again, as a
# file of the other would be on its own, so the snapshot tool draws it.
WATCH_SHAPES = {
    "cube": "OFF\n8 6 0\n-1 -1 -1\n1 -1 -1\n1 1 -1\n-1 1 -1\n-1 -1 1\n1 -1 1\n1 1 1\n-1 1 1\n"
            "4 0 3 2 1\n4 4 5 6 7\n4 0 1 5 4\n4 1 2 6 5\n4 2 3 7 6\n4 3 0 4 7\n",
    "pyramid": "OFF\n5 5 0\n-1 -1 -1\n1 -1 -1\n1 -1 1\n-1 -1 1\n0 1 0\n"
               "4 0 1 2 3\n3 0 4 1\n3 1 4 2\n3 2 4 3\n3 3 4 0\n",
    "tent": "OFF\n6 5 0\n-1 -1 -1\n1 -1 -1\n1 -1 1\n-1 -1 1\n0 1 -1\n0 1 1\n"
            "4 0 1 2 3\n3 0 4 1\n3 3 2 5\n4 1 4 5 2\n4 0 3 5 4\n",
}
BROKEN_OFF = "OFF\n3 1 0\n0 0 0\n1 0 0\n"


def watch_follows_saves(args, server, scratch):
    """solids --watch with a file saved three ways (written over in place, a
    new file renamed over it, truncated and then written) and a bad version
    between: each good version shows as the snapshot tool draws it with the
    same keys, the eye, selection and mode kept; the bad one leaves the
    picture as it was and is said on stderr and in the window's title."""
    path = os.path.join(scratch, "model.off")
    keys = "<PgUp> <PgUp> 1 r"

    def save(text, how):
        if how == "in place":
            with open(path, "r+") as f:
                f.write(text)
                f.truncate()
        elif how == "by rename":
            with open(path + ".new", "w") as f:
                f.write(text)
            os.replace(path + ".new", path)
        else:  # truncated, then written a moment later, as a slow writer does
            with open(path, "w") as f:
                f.flush()
                time.sleep(0.3)
                f.write(text)

    def title(window):
        out = subprocess.run(["xdotool", "getwindowname", str(window)], env=program.env,
                             capture_output=True, text=True, timeout=DEADLINE)
        return out.stdout.strip()

    def shows(shape):
        # Of the same name: the status line names the model by its file.
        os.makedirs(os.path.join(scratch, shape), exist_ok=True)
        shape_file = os.path.join(scratch, shape, "model.off")
        with open(shape_file, "w") as f:
            f.write(WATCH_SHAPES[shape])
        expected = snapshot_picture(args, scratch, keys, [shape_file])
        wait_for_picture(program, window, lambda: expected)

    with open(path, "w") as f:
        f.write(WATCH_SHAPES["cube"])
    with Program(server, [args.program, "--watch", path]) as program:
        window = program.window()
        program.focus(window)
        program.type("Prior", "Prior", "1", "r")
        shows("cube")
        save(WATCH_SHAPES["pyramid"], "in place")
        shows("pyramid")
        save(BROKEN_OFF, "by rename")
        poll("the title to tell the bad version", lambda: title(window).startswith("solids: "))
        said = title(window)[len("solids: "):]
        if not said.startswith(path + ":"):
            raise Failure("title %r" % title(window))
        shows("pyramid")  # the picture is not touched
        save(WATCH_SHAPES["tent"], "by rename")
        shows("tent")
        poll("the title to be the program's again", lambda: title(window) == "solids")
        save(WATCH_SHAPES["cube"], "truncated")
        shows("cube")
        program.type("q")
        expect_exit(program, 0)
        stderr = program.process.stderr.read()
        if ("solids: " + said + "\n") not in stderr:
            raise Failure("stderr %r lacks %r" % (stderr, said))
        print("told: " + said)


# Model files of three formats: the digits past the third select nothing,
# the status line names the selection by its file.
MODEL_FIXTURES = [os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", name)
                  for name in ("cube.off", "l_prism.off", "tetra.ply")]


def models_match_snapshot(args, server, scratch):
    """With model files, the real program shows what the snapshot tool draws
    from the same files and keys."""
    solids_matches_snapshot(args, server, scratch, MODEL_FIXTURES,
                            ("3", "m", "Left", "Left", "7", "2", "r", "Up", "h", "x"))


def both_displays(args, server, scratch):
    """With an X server and a Wayland one both named, the window opens on X11
    and no Wayland client library gets to complain (an empty XDG_RUNTIME_DIR
    makes it print when it is tried)."""
    extra = {"WAYLAND_DISPLAY": "wayland-solids-test", "XDG_RUNTIME_DIR": ""}
    with Program(server, [args.program], extra) as program:
        program.focus(program.window())
        program.type("q")
        expect_exit(program, 0)
        stderr = program.process.stderr.read()
        if stderr:
            raise Failure("stderr %r" % stderr)


# A model large enough that building it takes a while: a flat grid of quads
# facing the eye, drawn in the first model's colour (VGA blue); the status
# line (white) is drawn only once the build is done. How long a build takes
# depends on the build type and the machine's load, so a build that is over
# before the first look is tried again with more quads.
BUILD_GRIDS = (400, 600, 900)
BLUE = bytes([0xAA, 0x00, 0x00, 0x00])   # BGRX
WHITE = bytes([0xFF, 0xFF, 0xFF, 0x00])


def write_grid(path, n):
    w = n + 1
    with open(path, "w") as f:
        f.write("OFF\n%d %d 0\n" % (w * w, n * n))
        f.write("".join("%d %d 0\n" % (x, y) for y in range(w) for x in range(w)))
        f.write("".join("4 %d %d %d %d\n" % (y * w + x, y * w + x + 1, (y + 1) * w + x + 1, (y + 1) * w + x)
                        for y in range(n) for x in range(n)))


def during_build(program, window):
    """Waits until the window shows part of the model while it is still being
    built: blue, but not yet the status line's white."""
    seen = {}

    def partly_built():
        # With the X bytes cleared, neither colour can be found across two
        # pixels of these three colours.
        _, _, shown = window_picture(program.server, window)
        seen["blue"], seen["white"] = BLUE in shown, WHITE in shown
        if seen["white"]:
            raise BuiltTooSoon()
        return seen["blue"]

    poll("the model to show while it is built", partly_built, interval=0.02)


class BuiltTooSoon(Exception):
    """The window showed the model only once it was built."""


def while_building(args, server, scratch, run):
    """Runs run(program, window) on a program building a grid, once the
    window shows part of it; a larger grid when the build was over too soon
    to be seen."""
    grid = os.path.join(scratch, "grid.off")
    for n in BUILD_GRIDS:
        write_grid(grid, n)
        try:
            with Program(server, [args.program, grid]) as program:
                window = program.window()
                during_build(program, window)
                run(program, window)
                return
        except BuiltTooSoon:
            print("a grid of %d x %d quads was built before the first look" % (n, n))
    raise Failure("the model showed only once it was built, even as %d x %d quads" % (n, n))


def model_grows(args, server, scratch):
    """A long build shows on the screen as it goes, and keys typed meanwhile
    are carried out after it."""
    def type_q(program, window):
        program.focus(window)
        program.type("q")
        # The rest of the build comes first: slow under the sanitizers.
        expect_exit(program, 0, timeout=90)
    while_building(args, server, scratch, type_q)


def model_interrupted(stop):
    """Closing the window or a signal during a long build ends the program
    at once, with exit code 0, as Esc would."""
    def stop_it(program, window):
        asked = time.monotonic()
        stop(program, program.server, window)
        expect_exit(program, 0)
        waited = time.monotonic() - asked
        if waited > 2.0:
            raise Failure("the program took %.1f s to end" % waited)
        print("ended %.2f s after the request" % waited)
    return lambda args, server, scratch: while_building(args, server, scratch, stop_it)


def send_close(program, server, window):
    """The close request a window manager sends: WM_DELETE_WINDOW."""
    d = xdisplay.Display(server.name)
    try:
        w = d.create_resource_object("window", window)
        protocols = d.intern_atom("WM_PROTOCOLS")
        delete = d.intern_atom("WM_DELETE_WINDOW")
        message = protocol.event.ClientMessage(window=w, client_type=protocols,
                                               data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        w.send_event(message, event_mask=X.NoEventMask)
        # A round trip, not a flush: a connection closed straight after a
        # flush can lose the request.
        d.sync()
    finally:
        d.close()


# Environments without a screen to reach, the programs' own variables aside:
# the one line, nothing else on either stream, exit code 1. Where SDL does
# start (a DISPLAY to try), LeakSanitizer is told to let the system libraries
# it loads be, as for the programs in a window.
NO_SCREEN = [
    ("neither DISPLAY nor WAYLAND_DISPLAY", {}),
    ("DISPLAY names no server", {"DISPLAY": ":solids-none", "ASAN_OPTIONS": "detect_leaks=0"}),
]


def without_display(args, scratch):
    base = {k: v for k, v in os.environ.items()
            if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR")}
    for name, extra in NO_SCREEN:
        out = subprocess.run([args.program], env=dict(base, **extra), capture_output=True, text=True,
                             timeout=DEADLINE)
        if out.stdout != "Graphics init error: Graphics hardware not detected\n":
            raise Failure("%s: stdout %r" % (name, out.stdout))
        if out.stderr:
            raise Failure("%s: stderr %r" % (name, out.stderr))
        if out.returncode != 1:
            raise Failure("%s: exit code %d, expected 1" % (name, out.returncode))


IN_WINDOW = {
    "demo-draws": demo_draws,
    # SDL's own software renderer, which it falls back to, gives the same pixels.
    "demo-draws-software": lambda args, server, scratch: demo_draws(args, server, scratch, "software"),
    "demo-keys": demo_keys,
    "demo-resize": demo_resize,
    "close-request": close_request,
    "sigterm": quit_signal(signal.SIGTERM),
    "sigint": quit_signal(signal.SIGINT),
    "solids-snapshot": solids_matches_snapshot,
    "models-snapshot": models_match_snapshot,
    "pointer-snapshot": pointer_matches_snapshot,
    "watch-snapshot": watch_follows_saves,
    "both-displays": both_displays,
    "model-grows": model_grows,
    "model-close": model_interrupted(send_close),
    "model-sigint": model_interrupted(lambda program, server, window:
                                      program.process.send_signal(signal.SIGINT)),
}
WITHOUT_WINDOW = {"no-display": without_display}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(list(IN_WINDOW) + list(WITHOUT_WINDOW)))
    parser.add_argument("--program", required=True)
    parser.add_argument("--snapshot")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as scratch:
        try:
            if args.case in WITHOUT_WINDOW:
                WITHOUT_WINDOW[args.case](args, scratch)
            else:
                with Xvfb() as server:
                    IN_WINDOW[args.case](args, server, scratch)
        except Failure as failure:
            print("FAILED:", failure)
            return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
