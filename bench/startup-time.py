#!/usr/bin/env python3
"""Time from starting cadenzo to its main window being mapped on an X display.

Usage: bench/startup-time.py BUILD_BIN_DIR [RUNS]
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


def main():
    bin_dir = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    xvfb = None
    if not os.environ.get("DISPLAY"):
        os.environ["DISPLAY"] = ":97"
        xvfb = subprocess.Popen(["Xvfb", ":97", "-screen", "0", "1280x1024x24"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.0)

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

    times = []
    try:
        for _ in range(runs + 1):  # the first run only warms the caches
            while xlib.XPending(display):
                xlib.XNextEvent(display, ctypes.create_string_buffer(192))
            start = time.monotonic()
            proc = subprocess.Popen([os.path.join(bin_dir, "cadenzo")], env=env, cwd=home,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            mapped = wait_for_map(xlib, display, 20)
            proc.send_signal(signal.SIGTERM)
            proc.wait()
            if mapped is None:
                sys.exit("cadenzo showed no window")
            times.append((mapped - start) * 1000)
    finally:
        if xvfb:
            xvfb.terminate()
        shutil.rmtree(home, ignore_errors=True)
    times = times[1:]
    print(f"runs: {len(times)}  median: {statistics.median(times):.1f} ms  "
          f"min: {min(times):.1f} ms  max: {max(times):.1f} ms")


if __name__ == "__main__":
    main()
