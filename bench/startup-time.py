#!/usr/bin/env python3
"""Time from starting cadenzo to its main window being mapped on an X display,
against the bare window (same size, controls and texts, no artwork) built
beside it, in alternating series so both meet the same machine load.

Usage: bench/startup-time.py BUILD_BIN_DIR [RUNS] [SERIES]
RUNS runs of each program per series (15), SERIES series (3), cadenzo first.
Starts its own Xvfb when DISPLAY is unset. Uses a private settings folder with
a settings file, so every run is an ordinary (not first) start.
"""
import ctypes
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


def wait_for_map(xlib, display, timeout):
    event = ctypes.create_string_buffer(192)
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        while xlib.XPending(display):
            xlib.XNextEvent(display, event)
            if ctypes.c_int.from_buffer(event).value == MAP_NOTIFY:
                return time.monotonic()
        time.sleep(0.0005)
    return None


def time_runs(xlib, display, program, env, cwd, runs):
    """Milliseconds from start to map for each of `runs` starts of `program`."""
    times = []
    for _ in range(runs + 1):  # the first run only warms the caches
        while xlib.XPending(display):
            xlib.XNextEvent(display, ctypes.create_string_buffer(192))
        start = time.monotonic()
        proc = subprocess.Popen([program], env=env, cwd=cwd,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        mapped = wait_for_map(xlib, display, 20)
        proc.send_signal(signal.SIGTERM)
        proc.wait()
        if mapped is None:
            sys.exit(f"{program} showed no window")
        times.append((mapped - start) * 1000)
    return times[1:]


def main():
    bin_dir = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    series_count = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    xvfb = None
    if not os.environ.get("DISPLAY"):
        # Xvfb picks a free display and names it on the pipe.
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                 "1280x1024x24"], pass_fds=(write_end,),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as names:
            os.environ["DISPLAY"] = ":" + names.readline().strip()

    home = tempfile.mkdtemp()
    os.makedirs(os.path.join(home, "config", "cadenzo"))
    os.makedirs(os.path.join(home, "runtime"), mode=0o700)
    with open(os.path.join(home, "config", "cadenzo", "zelt.ini"), "wb") as f:
        f.write(b"[Play]\r\nPlayer=/usr/bin/true\r\nDrive=c\r\n")
    env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_RUNTIME_DIR=os.path.join(home, "runtime"), QT_QPA_PLATFORM="xcb")

    xlib = ctypes.cdll.LoadLibrary("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    xlib.XPending.argtypes = [ctypes.c_void_p]
    xlib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
    display = xlib.XOpenDisplay(None)
    xlib.XSelectInput(display, xlib.XDefaultRootWindow(display), SUBSTRUCTURE_NOTIFY_MASK)

    programs = {"cadenzo": os.path.join(bin_dir, "cadenzo"),
                "bare window": os.path.join(bin_dir, "bare-window")}
    times = {name: [] for name in programs}
    try:
        for series in range(series_count):
            for name, program in programs.items():
                measured = time_runs(xlib, display, program, env, home, runs)
                times[name] += measured
                print(f"series {series + 1} {name:12} median {statistics.median(measured):6.1f} ms")
    finally:
        if xvfb:
            xvfb.terminate()
        shutil.rmtree(home, ignore_errors=True)
    for name, measured in times.items():
        print(f"{name:12} runs: {len(measured)}  median: {statistics.median(measured):.1f} ms  "
              f"min: {min(measured):.1f} ms  max: {max(measured):.1f} ms")
    ratio = statistics.median(times["cadenzo"]) / statistics.median(times["bare window"])
    print(f"cadenzo / bare window (medians): {ratio:.2f}")


if __name__ == "__main__":
    main()
