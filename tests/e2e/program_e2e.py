# Velmora end to end: the real program in its own Xvfb, driven by real pointer and key input.
# Usage: program_e2e.py <velmora executable>
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

X = None
# The second try finds Debian's python3-xlib from a python3 that does not (pyenv, venv).
for extra in ([], ["/usr/lib/python3/dist-packages"]):
    sys.path += extra
    try:
        from Xlib import XK, X, display, protocol
        from Xlib.ext import xtest
        break
    except ImportError:
        pass

# The puzzle needs only single candidates (22 passes of the engine), so one press solves it.
PUZZLE = ("...7....." "4.93..57." "....4...6" ".2....6.." "........1"
          "9..4.38.." "7....539." "18......2" ".........")
SOLUTION = ("236758419" "419326578" "578149236" "827591643" "643287951"
            "951463827" "762815394" "185934762" "394672185")
REFUSED = {(2, 1): "0", (9, 9): "a"}  # empty cells of the puzzle, typed into with a refused key
START, RESET, HELP = (396, 276), (396, 308), (396, 340)  # button centres in the main window
SENTINEL = b"velmora-e2e-sentinel"


class Failure(Exception):
    pass


def step(text):
    print("e2e:", text, flush=True)


def wait_for(what, probe, timeout, interval=0.02):
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


def start_xvfb():
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                             "-nolisten", "tcp"], pass_fds=(write_end,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + 10
    while not number.endswith(b"\n"):
        ready, _, _ = select.select([read_end], [], [], max(0.0, deadline - time.monotonic()))
        chunk = os.read(read_end, 16) if ready else b""
        if not chunk:
            xvfb.kill()
            raise Failure("Xvfb did not report its display number")
        number += chunk
    os.close(read_end)
    return xvfb, ":" + number.decode().strip()


class Session:
    def __init__(self, env, xdisplay):
        self.env = env
        self.x = xdisplay
        self.clipboard = xdisplay.intern_atom("CLIPBOARD")
        self.pointer = None
        self.origin = (0, 0)

    def run(self, *args, data=None, check=True):
        # xclip -i stays behind to serve the clipboard: it must not hold our pipes open.
        out = subprocess.DEVNULL if data is not None else subprocess.PIPE
        try:
            done = subprocess.run(args, env=self.env, input=data, stdout=out, stderr=out,
                                  timeout=30)
        except subprocess.TimeoutExpired:
            raise Failure(f"{' '.join(args)} did not finish in 30 s")
        if check and done.returncode != 0:
            raise Failure(f"{' '.join(args)} failed with status {done.returncode}: "
                          f"{(done.stderr or b'').decode().strip()}")
        return (done.stdout or b"").decode()

    def search(self, pattern, visible_only=False):
        flags = ["--onlyvisible"] if visible_only else []
        out = self.run("xdotool", "search", *flags, "--name", pattern, check=False)
        return [int(w) for w in out.split()]

    def geometry(self, window):
        out = self.run("xdotool", "getwindowgeometry", str(window))
        position = out.split("Position:")[1].split()[0]
        size = out.split("Geometry:")[1].split()[0]
        return tuple(map(int, position.split(","))), tuple(map(int, size.split("x")))

    def click(self, x, y):
        """xdotool arguments for a click at (x, y) in the main window."""
        x, y = x + self.origin[0], y + self.origin[1]
        if (x, y) == self.pointer:  # mousemove --sync waits forever for a move that is no move
            x += 1
        self.pointer = (x, y)
        return ["mousemove", "--sync", str(x), str(y), "click", "--delay", "0", "1"]

    def cell(self, c, r):
        return self.click((c - 1) * 40 + 20, (r - 1) * 40 + 20)

    def owner(self):
        owner = self.x.get_selection_owner(self.clipboard)
        return getattr(owner, "id", owner)  # plain 0 when nobody owns it

    def xtest_input(self, x, y, *keys):
        """Click at (x, y) in the main window, then press keys such as "End" or "ctrl+a".
        XTEST from here, as xdotool does, but without a process per cell."""
        x, y = x + self.origin[0], y + self.origin[1]
        self.pointer = (x, y)
        xtest.fake_input(self.x, X.MotionNotify, x=x, y=y)
        xtest.fake_input(self.x, X.ButtonPress, 1)
        xtest.fake_input(self.x, X.ButtonRelease, 1)
        for combo in keys:
            names = combo.replace("ctrl", "Control_L").split("+")
            codes = [self.x.keysym_to_keycode(XK.string_to_keysym(name)) for name in names]
            for code in codes:
                xtest.fake_input(self.x, X.KeyPress, code)
            for code in reversed(codes):
                xtest.fake_input(self.x, X.KeyRelease, code)
        self.x.sync()

    def read_cell(self, c, r, probe):
        """The cell's text, '' when empty. A probe digit is typed at its end: a cell holds one
        character, so the probe stays only in an empty cell, and every read copies something.
        A copy of nothing could not be told from a copy not yet made."""
        before = self.owner()
        self.run("xclip", "-selection", "clipboard", "-i", data=SENTINEL)
        wait_for("xclip to own the clipboard", lambda: self.owner() != before, 5, 0.002)
        sentinel_owner = self.owner()
        self.xtest_input((c - 1) * 40 + 20, (r - 1) * 40 + 20, "End", probe, "ctrl+a", "ctrl+c")
        wait_for(f"a copy from cell ({c}, {r})", lambda: self.owner() != sentinel_owner, 10, 0.002)
        text = self.run("xclip", "-o", "-selection", "clipboard")
        if text.encode() == SENTINEL:
            raise Failure(f"cell ({c}, {r}): the clipboard still holds the sentinel")
        if text == probe:
            self.xtest_input((c - 1) * 40 + 20, (r - 1) * 40 + 20, "BackSpace")  # the probe
            return ""
        return text


def other_digit(digit):
    return str(int(digit) % 9 + 1)


def check_cells(session, cells, expected, what):
    wrong = []
    for c, r in cells:
        want = expected(c, r)
        got = session.read_cell(c, r, other_digit(SOLUTION[(r - 1) * 9 + c - 1]))
        if got != want:
            wrong.append(f"({c}, {r}) shows {got!r}, expected {want!r}")
    if wrong:
        more = f"; and {len(wrong) - 6} more" if len(wrong) > 6 else ""
        raise Failure(f"{what}: " + "; ".join(wrong[:6]) + more)


def wait_for_main_window(session, program):
    def main_window():
        if program.poll() is not None:
            raise Failure(f"velmora exited with status {program.returncode} at start-up")
        found = session.search("^Velmora$", visible_only=True)
        return found[0] if len(found) == 1 else None

    main = wait_for("a visible window titled 'Velmora'", main_window, 20)
    session.origin, size = session.geometry(main)
    step(f"main window {main:#x} at {session.origin}, {size[0]}x{size[1]}")
    if size != (431, 362):
        raise Failure(f"the main window is {size[0]}x{size[1]}, expected 431x362")
    return main


def black(data, width, x, y):
    return data[(y * width + x) * 4:(y * width + x) * 4 + 3] == b"\0\0\0"


def main_window_painted(data, width):
    """its black grid line beside a white cell"""
    return black(data, width, 120, 10) and not black(data, width, 10, 10)


def help_window_painted(data, width):
    """the black text of its first label"""
    return any(black(data, width, x, y) for y in range(5, 30) for x in range(5, 200))


def settled_image(session, window, painted):
    """The window's pixels, once painted and two reads 50 ms apart agree."""
    drawable = session.x.create_resource_object("window", window)
    geometry = drawable.get_geometry()
    previous = None

    def settled():
        nonlocal previous
        data = drawable.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap,
                                  0xFFFFFFFF).data
        same, previous = data == previous, data
        return data if same and painted(data, geometry.width) else None

    return wait_for(f"a settled image showing {painted.__doc__}", settled, 5, 0.05)


def close_main_window(session, program, main):
    x = session.x
    window = x.create_resource_object("window", main)
    wm_protocols = x.intern_atom("WM_PROTOCOLS")
    wm_delete = x.intern_atom("WM_DELETE_WINDOW")
    offered = window.get_full_property(wm_protocols, X.AnyPropertyType)
    if offered is None or wm_delete not in offered.value:
        raise Failure("the main window does not take WM_DELETE_WINDOW")
    window.send_event(protocol.event.ClientMessage(
        window=window, client_type=wm_protocols,
        data=(32, [wm_delete, X.CurrentTime, 0, 0, 0])), event_mask=X.NoEventMask)
    x.sync()
    try:
        status = program.wait(timeout=5)
    except subprocess.TimeoutExpired:
        raise Failure("velmora still runs 5 s after its main window was closed")
    if status != 0:
        raise Failure(f"velmora exited with status {status}")
    if session.search("^帮助$"):
        raise Failure("the help window outlived the program")


def run_with_qt_options(velmora, session, runtime):
    """The program reads no command line: Qt's own options must change nothing. Returns what
    the main window and the help window showed, for the plain run to match."""
    sheet = os.path.join(runtime, "red.qss")
    with open(sheet, "w") as f:
        f.write("* { background: red; color: yellow; }\n")
    options = ["-qwindowtitle", "Other", "-qwindowgeometry", "200x120+0+0", "-stylesheet", sheet,
               "-style", "windows", "-reverse", "-platform", "offscreen"]
    program = subprocess.Popen([velmora, *options], env=session.env)
    try:
        step("starting velmora " + " ".join(options))
        main = wait_for_main_window(session, program)
        if session.search("^Other$"):
            raise Failure("a window is titled 'Other'")
        image = settled_image(session, main, main_window_painted)

        step("Shift+Tab to 帮助 and Return")
        session.run("xdotool", "windowfocus", "--sync", str(main), "key", "shift+Tab", "Return")
        helps = wait_for("a visible window titled '帮助'",
                         lambda: session.search("^帮助$", visible_only=True), 10)
        # -reverse would show here: it mirrors the help text, not the placed controls.
        help_image = settled_image(session, helps[0], help_window_painted)

        step("closing the main window")
        close_main_window(session, program, main)
        return image, help_image
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()


def run_program(velmora, session, optioned_images):
    program = subprocess.Popen([velmora], env=session.env)
    try:
        step("waiting for the main window")
        main = wait_for_main_window(session, program)
        if settled_image(session, main, main_window_painted) != optioned_images[0]:
            raise Failure("the main window looked different when started with Qt's options")

        step("typing the puzzle and two refused keys")
        chain = []
        for i, given in enumerate(PUZZLE):
            if given != ".":
                chain += session.cell(i % 9 + 1, i // 9 + 1) + ["key", given]
        for (c, r), key in REFUSED.items():
            chain += session.cell(c, r) + ["key", key]
        session.run("xdotool", *chain)
        check_cells(session, REFUSED, lambda c, r: "", "a refused key stayed in its cell")

        step("pressing 开始 and reading all 81 cells")
        session.run("xdotool", *session.click(*START))
        started = time.monotonic()
        cells = [(c, r) for r in range(1, 10) for c in range(1, 10)]
        check_cells(session, cells, lambda c, r: SOLUTION[(r - 1) * 9 + c - 1],
                    "the solved grid is wrong")
        step(f"grid solved, read back in {time.monotonic() - started:.1f} s")

        step("pressing 重置")
        session.run("xdotool", *session.click(*RESET))
        # Typed givens, a refused-key cell, solved cells in other boxes and corners.
        check_cells(session, [(4, 1), (1, 2), (2, 1), (1, 1), (5, 5), (9, 9), (7, 7)],
                    lambda c, r: "", "a cell kept its digit after 重置")

        step("pressing 帮助")
        session.run("xdotool", *session.click(*HELP))
        helps = wait_for("a visible window titled '帮助'",
                         lambda: session.search("^帮助$", visible_only=True), 10)
        _, help_size = session.geometry(helps[0])
        if len(helps) != 1 or help_size != (361, 233):
            raise Failure(f"help windows {helps}, the first {help_size[0]}x{help_size[1]}; "
                          "expected one of 361x233")
        if settled_image(session, helps[0], help_window_painted) != optioned_images[1]:
            raise Failure("the help window looked different when started with Qt's options")

        step("pressing 帮助 again")
        # With no window manager nothing raises the main window, and the help window's stored
        # place covers the buttons.
        session.run("xdotool", "windowraise", str(main))
        session.run("xdotool", *session.click(*HELP))
        # A read afterwards proves the program has handled the click.
        check_cells(session, [(1, 1)], lambda c, r: "", "a cell changed after 帮助")
        if session.search("^帮助$") != helps:
            raise Failure(f"after a second press: windows {session.search('^帮助$')}, "
                          f"expected only {helps}")

        step("closing the main window with WM_DELETE_WINDOW")
        close_main_window(session, program, main)
        step("program ended with status 0")
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()


def main():
    if len(sys.argv) != 2:
        raise Failure("usage: program_e2e.py <velmora executable>")
    if not os.access(sys.argv[1], os.X_OK):
        raise Failure(f"{sys.argv[1]} is not an executable")
    for tool, package in (("Xvfb", "xvfb"), ("xdotool", "xdotool"), ("xclip", "xclip")):
        if shutil.which(tool) is None:
            raise Failure(f"{tool} is missing: apt-get install {package}")
    if X is None:
        raise Failure("python Xlib is missing: apt-get install python3-xlib")
    began = time.monotonic()
    xvfb, name = start_xvfb()
    step(f"Xvfb on display {name}")
    try:
        with tempfile.TemporaryDirectory() as runtime:
            # Under a non-UTF-8 locale Qt writes WM_NAME, which xdotool matches, as mojibake.
            env = dict(os.environ, DISPLAY=name, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime,
                       LC_ALL="C.UTF-8")
            xdisplay = display.Display(name)
            try:
                velmora, session = os.path.abspath(sys.argv[1]), Session(env, xdisplay)
                # First, while the pointer is still away from the window: both runs must show
                # the same pixels.
                images = run_with_qt_options(velmora, session, runtime)
                run_program(velmora, session, images)
            finally:
                xdisplay.close()
    finally:
        xvfb.kill()
        xvfb.wait()
    step(f"passed in {time.monotonic() - began:.1f} s")


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print(f"program_e2e: FAIL: {failure}", file=sys.stderr)
        sys.exit(1)
