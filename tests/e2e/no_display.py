# Velmora without a display: one clear line on stderr and exit status 1, from the program and
# from the run command. Usage: no_display.py <velmora executable> <run command>
import os
import subprocess
import sys

program, run = sys.argv[1], sys.argv[2]

# A display number with no server behind it.
number = next(n for n in range(500, 600) if not os.path.exists(f"/tmp/.X11-unix/X{n}"))
base = {k: v for k, v in os.environ.items()
        if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
cases = [
    ("program, unreachable display", [program], dict(base, DISPLAY=f":{number}")),
    ("program, unreachable display, xcb asked for", [program],
     dict(base, DISPLAY=f":{number}", QT_QPA_PLATFORM="xcb")),
    ("program, no display set", [program], base),
    ("run command, no display set", [run], base),
]
failures = 0
for name, command, env in cases:
    done = subprocess.run(command, env=env, capture_output=True, text=True, timeout=60)
    lines = done.stderr.splitlines()
    if done.returncode != 1 or len(lines) != 1 or not lines[0].startswith("velmora: "):
        failures += 1
        print(f"FAIL {name}: status {done.returncode}, stderr {done.stderr!r}")
    else:
        print(f"ok   {name}: {lines[0]}")
sys.exit(1 if failures else 0)
