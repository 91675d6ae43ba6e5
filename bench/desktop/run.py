#!/usr/bin/env python3
"""The desktop game's cost next to Frozen Bubble's, both under one Xvfb with no GPU.

Runs the two games in turn (RUNS interleaved runs each, SECONDS of play per run) on one Xvfb,
where OpenGL is Mesa's software rasteriser, and prints for each figure its min/median/max:
  first window  seconds from the launch to the game's window being mapped (plindo's normal
                start, with its splash; Frozen Bubble's --solo start)
  cpu           percent of one core the game's process took while playing
  xvfb          percent of one core the X server took meanwhile (drawing and presenting)
  peak rss      the process's VmHWM, in MB, at the end of the run
  threads       the process's threads at the end of the run
plindo plays a scripted session at the window's pace (the built-in player shoots, then aims
for a while); Frozen Bubble plays its solo game, which shoots by itself on its time limit.
Run n of plindo plays the game of seed SEED + n (n from 0), so every run is repeatable and a
change is measured on the same games as the build before it.
Both use SDL's dummy audio driver, so mixing costs what it costs without a sound card.

Environment: PLINDO (default build/app/plindo), RUNS (3), SECONDS (60), WARMUP (5),
SCREEN (540x960, plindo's drawable size), SEED (11), PLINDO_ARGS (extra options for plindo).

Where a frame's time goes: PLINDO_FRAME_STATS=1 makes plindo print, as it exits, one line of
averages per frame (CPU, input, logic, recording, compositing, presenting, the pacer's wait, and
the tiles, rects and pixels the compositor drew again).
"""
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.abspath(os.path.join(HERE, "..", ".."))
PLINDO = os.environ.get("PLINDO", os.path.join(TOP, "build", "app", "plindo"))
PEER = "/usr/games/frozen-bubble"
RUNS = int(os.environ.get("RUNS", "3"))
SECONDS = float(os.environ.get("SECONDS_PLAYED", os.environ.get("SECONDS", "60")))
WARMUP = float(os.environ.get("WARMUP", "5"))
SCREEN = os.environ.get("SCREEN", "540x960")
SEED = int(os.environ.get("SEED", "11"))
TICKS = os.sysconf("SC_CLK_TCK")
RUNNING = []  # the games started and not yet stopped, stopped on the way out whatever happens


def cpu_ticks(pid):
    """User plus system time of the process and its waited-for children, in clock ticks."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return sum(int(v) for v in fields[11:15])


def status_field(pid, name):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(name + ":"):
                return int(line.split()[1])
    return 0


def window_mapped(display, title):
    result = subprocess.run(["xwininfo", "-display", display, "-name", title],
                            capture_output=True, text=True)
    return "IsViewable" in result.stdout


def start_xvfb():
    # The server picks a free display number itself and writes it to the pipe. Without
    # -noreset it resets as the last client leaves, and a game starting then cannot connect.
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                             "1280x1024x24", "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        sys.exit("run.py: cannot start Xvfb")
    return ":" + number, xvfb


def play_script(path):
    """Menu, Play, then rounds of a shot by the built-in player and a few seconds of aiming."""
    lines = ["frames 30", "click GameMenu.OnPlayClick", "frames 60"]
    width, height = (int(v) for v in SCREEN.split("x"))
    aim_y = int(height * 0.55)
    for _ in range(int((WARMUP + SECONDS) / 3) + 20):
        lines.append("bot 1")
        lines.append(f"down {width // 2} {aim_y}")
        for step in range(120):
            x = int(width * (0.2 + 0.6 * abs((step % 60) - 30) / 30))
            lines += [f"drag {x} {aim_y}", "frames 1"]
        lines.append(f"exit {width // 2} {aim_y}")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


class Game:
    def __init__(self, name, title, command_for_window, command_for_play):
        self.name, self.title = name, title
        self.command_for_window, self.command_for_play = command_for_window, command_for_play
        self.figures = {"first window s": [], "cpu %": [], "xvfb %": [], "peak rss MB": [],
                        "threads": []}


def launch(command, display, home):
    env = dict(os.environ, DISPLAY=display, HOME=home, XDG_DATA_HOME=home + "/data",
               SDL_AUDIODRIVER="dummy")
    env.pop("WAYLAND_DISPLAY", None)
    with open(os.path.join(home, "output.txt"), "w") as output:
        process = subprocess.Popen(command, env=env, stdout=output, stderr=subprocess.STDOUT,
                                   start_new_session=True)
    RUNNING.append(process)
    return process


def ended(game, home, when):
    with open(os.path.join(home, "output.txt"), errors="replace") as output:
        tail = output.read()[-2000:]
    sys.exit(f"run.py: {game.name} ended {when}:\n{tail}")


def stop(process):
    if process in RUNNING:
        RUNNING.remove(process)
    try:
        os.killpg(process.pid, signal.SIGTERM)
        process.wait(5)
    except (ProcessLookupError, subprocess.TimeoutExpired):
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        process.wait()


def time_to_window(game, display, home):
    start = time.monotonic()
    process = launch(game.command_for_window, display, home)
    seconds = None
    while time.monotonic() - start < 30 and process.poll() is None:
        if window_mapped(display, game.title):
            seconds = time.monotonic() - start
            break
        time.sleep(0.005)
    stop(process)
    return seconds


def measure_play(command, game, display, xvfb, home):
    process = launch(command, display, home)
    pid = process.pid
    # plindo is its own process; frozen-bubble is a perl script started directly, so the
    # session's leader is the game either way.
    time.sleep(WARMUP)
    if process.poll() is not None:
        ended(game, home, "during the warm-up")
    game_start, x_start, clock_start = cpu_ticks(pid), cpu_ticks(xvfb.pid), time.monotonic()
    time.sleep(SECONDS)
    if process.poll() is not None:
        ended(game, home, "while it was measured")
    elapsed = time.monotonic() - clock_start
    game_cpu = (cpu_ticks(pid) - game_start) / TICKS / elapsed * 100
    x_cpu = (cpu_ticks(xvfb.pid) - x_start) / TICKS / elapsed * 100
    rss = status_field(pid, "VmHWM") / 1024
    threads = status_field(pid, "Threads")
    stop(process)
    return game_cpu, x_cpu, rss, threads


def print_frame_stats(home):
    """Passes on the averages plindo printed as it stopped, when PLINDO_FRAME_STATS asked for them."""
    with open(os.path.join(home, "output.txt"), errors="replace") as output:
        for line in output:
            if "frame stats" in line:
                print("    " + line.rstrip(), flush=True)


def main():
    for tool in ("Xvfb", "xwininfo", "xdpyinfo"):
        if not shutil.which(tool):
            sys.exit(f"run.py: {tool} is missing (xvfb, x11-utils)")
    if not os.access(PLINDO, os.X_OK):
        sys.exit(f"run.py: no {PLINDO}; build it first")
    if not os.access(PEER, os.X_OK):
        sys.exit(f"run.py: no {PEER} (apt-get install frozen-bubble)")
    work = tempfile.mkdtemp(prefix="plindo-desktop-bench.")
    script = os.path.join(work, "play.txt")
    play_script(script)
    extra = os.environ.get("PLINDO_ARGS", "").split()
    plindo = Game("plindo", "Plindo",
                  [PLINDO, "--screen", SCREEN] + extra,
                  [PLINDO, "--screen", SCREEN, "--scene", "Game", "--script", script] + extra)
    peer_command = [PEER, "--solo", "--no-fullscreen"]
    peer = Game("frozen-bubble", "Frozen-Bubble 2", peer_command, peer_command)
    # Stopped from outside, the games and the X server go too.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("run.py: stopped"))
    display, xvfb = start_xvfb()
    print(f"desktop cost under one Xvfb (no GPU), {RUNS} interleaved runs of {SECONDS:g} s "
          f"after {WARMUP:g} s, plindo at {SCREEN} (seeds {SEED}..{SEED + RUNS - 1}), "
          f"{os.cpu_count()} cores, "
          f"load {os.getloadavg()[0]:.1f}", flush=True)
    try:
        for run in range(RUNS):
            for game in (plindo, peer):
                # A fresh home each time: no saved game, no first-start work left over.
                home = tempfile.mkdtemp(dir=work)
                first = time_to_window(game, display, home)
                home = tempfile.mkdtemp(dir=work)
                command = game.command_for_play
                if game is plindo:
                    command = command + ["--seed", str(SEED + run)]
                cpu, x_cpu, rss, threads = measure_play(command, game, display, xvfb, home)
                game.figures["first window s"].append(first if first is not None else
                                                      float("nan"))
                game.figures["cpu %"].append(cpu)
                game.figures["xvfb %"].append(x_cpu)
                game.figures["peak rss MB"].append(rss)
                game.figures["threads"].append(threads)
                print(f"  run {run + 1} {game.name:14} first window {first or float('nan'):.3f} s"
                      f"  cpu {cpu:6.1f} %  xvfb {x_cpu:5.1f} %  peak rss {rss:6.1f} MB"
                      f"  threads {threads}", flush=True)
                if game is plindo:
                    print_frame_stats(home)
    finally:
        for process in list(RUNNING):
            stop(process)
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)
    print(f"{'':30}{'min':>10}{'median':>10}{'max':>10}")
    for game in (plindo, peer):
        for name, values in game.figures.items():
            print(f"{game.name:14}{name:16}{min(values):10.3f}{statistics.median(values):10.3f}{max(values):10.3f}")
    for name in ("first window s", "cpu %", "peak rss MB"):
        ratio = statistics.median(plindo.figures[name]) / statistics.median(peer.figures[name])
        print(f"plindo / frozen-bubble {name} (medians): {ratio:.2f}")


if __name__ == "__main__":
    main()
