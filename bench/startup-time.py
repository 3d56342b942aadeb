#!/usr/bin/env python3
"""Time from starting cadenzo to its main window being mapped on an X display
(wall-clock, and the processor time the program used until then, which a busy
machine disturbs far less),
against the bare window (same size, controls and texts, no artwork) built
beside it, in alternating series so both meet the same machine load.

Usage: bench/startup-time.py BUILD_BIN_DIR [RUNS] [SERIES]
RUNS runs of each program per series (15), SERIES series (3); within a series
the two programs take turns run by run.
Starts its own Xvfb when DISPLAY is unset. Uses a private settings folder with
a settings file and a private cache folder that a first run fills, so every
run is an ordinary (not first) start.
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


def cpu_ms(pid):
    """Milliseconds all threads of `pid` have run on a processor so far."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except OSError:
            pass
    return total / 1e6


def time_run(xlib, display, program, env, cwd):
    """Wall-clock and processor milliseconds from starting `program` to its window being mapped."""
    while xlib.XPending(display):
        xlib.XNextEvent(display, ctypes.create_string_buffer(192))
    start = time.monotonic()
    proc = subprocess.Popen([program], env=env, cwd=cwd,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mapped = wait_for_map(xlib, display, 20)
    cpu = cpu_ms(proc.pid) if mapped is not None else 0
    proc.send_signal(signal.SIGTERM)
    proc.wait()
    if mapped is None:
        sys.exit(f"{program} showed no window")
    return (mapped - start) * 1000, cpu


def fill_cache(program, env, cwd):
    """Runs `program` until what it keeps in its cache folder is written (or 10 s)."""
    pictures = os.path.join(env["XDG_CACHE_HOME"], "cadenzo", "pictures")
    proc = subprocess.Popen([program], env=env, cwd=cwd,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + 10
    kept = -1
    while time.monotonic() < deadline:
        time.sleep(0.5)
        now = len(os.listdir(pictures)) if os.path.isdir(pictures) else 0
        if now > 0 and now == kept:
            break
        kept = now
    proc.send_signal(signal.SIGTERM)
    proc.wait()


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
               XDG_CACHE_HOME=os.path.join(home, "cache"),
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
    times = {name: [] for name in programs}  # (wall-clock, processor) per run
    try:
        fill_cache(programs["cadenzo"], env, home)
        for program in programs.values():  # warms the caches; not counted
            time_run(xlib, display, program, env, home)
        for series in range(series_count):
            # The two programs take turns run by run, so both meet the same load.
            measured = {name: [] for name in programs}
            for _ in range(runs):
                for name, program in programs.items():
                    measured[name].append(time_run(xlib, display, program, env, home))
            print(f"series {series + 1}:  " + report(measured))
            for name in programs:
                times[name] += measured[name]
    finally:
        if xvfb:
            xvfb.terminate()
        shutil.rmtree(home, ignore_errors=True)
    print(f"all {series_count} series:  " + report(times))
    for name, measured in times.items():
        wall = [w for w, _ in measured]
        print(f"  {name}: {len(wall)} runs, wall-clock min {min(wall):.1f} ms, "
              f"max {max(wall):.1f} ms")


def report(measured):
    """Median wall-clock and processor time of each program, and cadenzo's ratios."""
    wall = {name: statistics.median(w for w, _ in m) for name, m in measured.items()}
    cpu = {name: statistics.median(c for _, c in m) for name, m in measured.items()}
    text = "  ".join(f"{name} {wall[name]:.1f} ms (processor {cpu[name]:.1f} ms)"
                     for name in measured)
    return (text + f"  ratio {wall['cadenzo'] / wall['bare window']:.2f}"
            f" (processor {cpu['cadenzo'] / cpu['bare window']:.2f})")


if __name__ == "__main__":
    main()
