#!/usr/bin/env python3
"""The monkey: random events driving the headless game, with the game's invariants checked
after every one of them.

It feeds the driver one command at a time on standard input (touches at random points and at
the controls the last dump shows, several fingers, drags, dig strokes, keys, suspend and
resume, alert answers, resizes, waits) and after each event reads a dump and the saved files:

  - data.json, promodata.json and the cached promotion configuration parse;
  - the collection's counts only grow (also across restarts);
  - a level hides four pieces and two items, the items the level names;
  - no level repeats its predecessor's dinosaur or items.

When the program ends (the back key's default action quits it) it is started again on the
same folders. A failure prints the seed, the event, and a replay script shrunk to the events
it needs; the script and its folders are kept in the work folder.

  monkey.py --binary build/game/quarrytale --events 2000 --seed 7
"""
import argparse
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "SUMMARY: UndefinedBehaviorSanitizer")
CLOSED = ["--analytics-url", "http://127.0.0.1:9/collect", "--promo-url", "http://127.0.0.1:9/xp/"]
SIZES = [(570, 320), (1140, 640), (320, 570), (800, 600), (1280, 720), (480, 320), (2048, 1536)]


class Failure(Exception):
    pass


def absolute_nodes(tree):
    """(name, x, y) of every visible named node, its position summed up the tree."""
    out = []

    def walk(node, ox, oy):
        if not node.get("visible", True):
            return
        x, y = ox + node.get("x", 0), oy + node.get("y", 0)
        if node.get("name"):
            out.append((node["name"], x, y))
        for child in node.get("children", []):
            walk(child, x, y)

    walk(tree, 0, 0)
    return out


class Checker:
    """The invariants, over one dump and the files after each event."""

    def __init__(self, data_dir, cache_dir):
        self.data_dir, self.cache_dir = data_dir, cache_dir
        self.counts = {}
        self.level = None
        self.levels = 0

    def check(self, dump):
        for folder, name in ((self.data_dir, "data.json"), (self.data_dir, "promodata.json"),
                             (self.cache_dir, "promoConfig.json")):
            path = os.path.join(folder, name)
            if os.path.exists(path):
                try:
                    with open(path, encoding="utf-8") as f:
                        json.load(f)
                except (ValueError, UnicodeDecodeError) as e:
                    raise Failure(f"{name} does not parse: {e}")
        state = dump.get("globalState", {})
        saved = {}
        path = os.path.join(self.data_dir, "data.json")
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                saved = json.load(f)
        for source, record in (("the game", state), ("data.json", saved)):
            for key in ("dinoTrophies", "dropTrophies"):
                counts = record.get(key) or {}
                items = counts.items() if isinstance(counts, dict) else enumerate(counts, 1)
                for name, count in items:
                    tag = (source, key, str(name))
                    if count < self.counts.get(tag, 0):
                        raise Failure(f"{key}[{name}] in {source} went down from {self.counts[tag]} to {count}")
                    self.counts[tag] = count
        level = dump.get("levelInfo")
        if level:
            spots = level.get("digging", {}).get("spots", [])
            layers = [layer for s in spots for layer in s.get("layers", {}).values()]
            bones = sorted(layer["index"] for layer in layers if layer["type"] == "bone")
            drops = sorted(layer["index"] for layer in layers if layer["type"] == "drop")
            if spots and bones != [0, 1, 2, 3]:
                raise Failure(f"the level hides pieces {bones}, not four")
            if spots and drops != sorted([level["drop1"], level["drop2"]]):
                raise Failure(f"the level hides items {drops}, not {level['drop1']} and {level['drop2']}")
            if level["drop1"] == level["drop2"]:
                raise Failure("the level's two items are the same")
            draw = (level["dino"], level["drop1"], level["drop2"])
            if self.level and draw != self.level:
                if draw[0] == self.level[0]:
                    raise Failure(f"the new level repeats dinosaur {draw[0]}")
                if set(draw[1:]) & set(self.level[1:]):
                    raise Failure(f"the new level repeats an item of {self.level[1:]}: {draw[1:]}")
            if draw != self.level:
                self.levels += 1
            self.level = draw


class Game:
    """One run of the program, fed a command at a time."""

    def __init__(self, binary, work, seed, start_scene):
        self.work = work
        self.data, self.cache = os.path.join(work, "data"), os.path.join(work, "cache")
        self.args = [binary, "--headless", "--script", "-", "--data-dir", self.data, "--cache-dir", self.cache,
                     "--seed", str(seed), "--start-scene", start_scene] + CLOSED
        self.err = open(os.path.join(work, "stderr.txt"), "ab")
        self.out = open(os.path.join(work, "stdout.txt"), "ab")
        self.proc = subprocess.Popen(self.args, stdin=subprocess.PIPE, stdout=self.out, stderr=self.err, cwd=work)
        self.dumps = 0

    def send(self, lines):
        try:
            self.proc.stdin.write(("".join(line + "\n" for line in lines)).encode())
            self.proc.stdin.flush()
            return True
        except (BrokenPipeError, OSError):
            return False

    def dump(self, timeout=60):
        self.dumps += 1
        name = f"dump{self.dumps % 2}.json"
        path = os.path.join(self.work, name)
        if os.path.exists(path):
            os.remove(path)
        if not self.send([f"dump {name}"]):
            return None
        deadline = time.time() + timeout
        while time.time() < deadline:
            if os.path.exists(path):
                with open(path, encoding="utf-8") as f:
                    return json.load(f)
            if self.proc.poll() is not None:
                return None
            time.sleep(0.002)
        raise Failure(f"no dump within {timeout} s: the program hangs")

    def finish(self):
        try:
            self.proc.stdin.close()
        except OSError:
            pass
        try:
            return self.proc.wait(timeout=60)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            raise Failure("the program did not end after its script")


def sanitizer_report(work):
    with open(os.path.join(work, "stderr.txt"), encoding="utf-8", errors="replace") as f:
        text = f.read()
    return next((line for line in text.splitlines() if any(m in line for m in SANITIZER_MARKS)), None)


class Monkey:
    def __init__(self, rng):
        self.rng = rng
        self.fingers = set()

    def event(self, dump):
        """The script lines of one random event, chosen with the last dump in view."""
        r = self.rng
        content = dump.get("content", {})
        w, h = content.get("width", 570), content.get("height", 320)
        nodes = absolute_nodes(dump.get("tree", {}))
        level = dump.get("levelInfo") or {}
        spots = level.get("digging", {}).get("spots", []) if dump.get("scene") == "GameScene" else []
        kind = r.choices(["tap", "control", "fingers", "drag", "dig", "key", "suspend", "alert", "resize", "wait"],
                         [10, 25, 6, 6, 30, 3, 2, 6, 2, 10])[0]
        point = lambda: (round(r.uniform(-20, w + 20), 1), round(r.uniform(-20, h + 20), 1))
        if kind == "alert" and dump.get("alerts"):
            buttons = len(dump["alerts"][-1].get("buttons", [])) or 1
            return [f"alert {r.randint(1, buttons)}", "wait 100"]
        if kind == "control" and nodes:
            _, x, y = r.choice(nodes)
            return [f"touch down {x:.1f} {y:.1f}", f"wait {r.randint(0, 200)}", f"touch up {x:.1f} {y:.1f}",
                    f"wait {r.randint(0, 600)}"]
        if kind == "fingers":
            ids = r.sample(range(1, 6), r.randint(2, 4))
            lines = []
            for i in ids:
                x, y = point()
                lines.append(f"touch down {x} {y} {i}")
            for _ in range(r.randint(1, 6)):
                x, y = point()
                lines += [f"touch move {x} {y} {r.choice(ids)}", "wait 16"]
            r.shuffle(ids)
            for i in ids:
                x, y = point()
                lines.append(f"touch up {x} {y} {i}")
            return lines
        if kind == "drag":
            (x1, y1), (x2, y2) = point(), point()
            return [f"drag {x1} {y1} {x2} {y2} {r.randint(0, 800)} {r.randint(1, 3)}"]
        if kind == "dig" and spots:
            spot = r.choice(spots)
            rect, home = spot["rect"], spot["home"]
            lines = [f"touch down {home['x']:.1f} {home['y']:.1f}"]
            for _ in range(r.randint(3, 30)):
                x = rect["x"] + r.uniform(0, rect["width"])
                y = rect["y"] + r.uniform(0, rect["height"])
                lines += [f"wait {r.randint(16, 120)}", f"touch move {x:.1f} {y:.1f}"]
            return lines + ["touch up 0 0", f"wait {r.randint(0, 2500)}"]
        if kind == "key":
            key = r.choice(["back", "back", "deleteback"])
            return [f"key {key} down", f"key {key} up", "wait 100"]
        if kind == "suspend":
            return ["suspend", f"wait {r.randint(0, 300)}", "resume", "wait 100"]
        if kind == "resize":
            width, height = r.choice(SIZES)
            return [f"resize {width} {height}", "wait 100"]
        if kind == "tap" or not nodes:
            x, y = point()
            return [f"touch down {x} {y}", f"touch up {x} {y}", f"wait {r.randint(0, 400)}"]
        return [f"wait {r.randint(16, 3000)}"]


def run(binary, events, seed, work, replay=None):
    """Runs `events` random events (or the given replay: a list of (start args, events)).
    Returns the runs as (seed, start scene, [event lines]) and raises Failure with them."""
    rng = random.Random(seed)
    monkey = Monkey(rng)
    checker = Checker(os.path.join(work, "data"), os.path.join(work, "cache"))
    runs = []
    done = 0
    plan = list(replay) if replay is not None else None
    while (plan is None and done < events) or (plan is not None and plan):
        if plan is not None:
            run_seed, scene, queued = plan.pop(0)
            queued = list(queued)
        else:
            run_seed, scene, queued = rng.randrange(1 << 31), rng.choice(["GameScene", "GameScene", "MenuScene"]), None
        runs.append((run_seed, scene, []))
        game = Game(binary, work, run_seed, scene)
        try:
            dump = game.dump()
            while dump is not None and (queued is None and done < events or queued):
                lines = queued.pop(0) if queued is not None else monkey.event(dump)
                runs[-1][2].append(lines)
                done += 1
                if not game.send(lines):
                    break
                dump = game.dump()
                if dump is not None:
                    checker.check(dump)
            status = game.finish()
            if status not in (0, None):
                raise Failure(f"the program ended with status {status}")
            report = sanitizer_report(work)
            if report:
                raise Failure(report)
        except Failure as failure:
            if game.proc.poll() is None:
                game.proc.kill()
            failure.runs = runs
            failure.done = done
            raise
    finds = sum(count for (source, _, _), count in checker.counts.items() if source == "data.json")
    return runs, done, checker.levels, finds


def write_replay(binary, runs, work):
    """One script per start of the program, run one after the other on fresh folders; returns
    the commands that replay them."""
    folders = os.path.join(work, "replay")
    commands = []
    for n, (seed, scene, events) in enumerate(runs, 1):
        lines = [line for event in events for line in event + ["dump step.json"]]
        script = os.path.join(work, f"replay-{n}.script")
        with open(script, "w") as f:
            f.write("\n".join(lines) + "\n")
        commands.append(" ".join([binary, "--headless", "--script", script, "--data-dir", folders + "/data",
                                  "--cache-dir", folders + "/cache", "--seed", str(seed), "--start-scene", scene]
                                 + CLOSED))
    return commands


def shrink(binary, runs, budget=40):
    """Drops events (halves, then smaller chunks) while the replay still fails."""
    def fails(candidate):
        work = tempfile.mkdtemp(prefix="qt-monkey-replay-")
        try:
            run(binary, 0, 0, work, replay=candidate)
            return False
        except Failure:
            return True
        finally:
            shutil.rmtree(work, ignore_errors=True)

    flat = [(i, j) for i, (_, _, events) in enumerate(runs) for j in range(len(events))]
    keep = flat
    def build(kept):
        out = [(seed, scene, []) for seed, scene, _ in runs]
        for i, j in kept:
            out[i][2].append(runs[i][2][j])
        return [r for r in out if r[2]] or out[:1]
    chunk = max(1, len(keep) // 2)
    tries = 0
    while chunk >= 1 and tries < budget:
        changed = False
        start = 0
        while start < len(keep) and tries < budget:
            candidate = keep[:start] + keep[start + chunk:]
            tries += 1
            if candidate and fails(build(candidate)):
                keep, changed = candidate, True
            else:
                start += chunk
        if not changed:
            chunk //= 2
    return build(keep)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--binary", required=True)
    p.add_argument("--events", type=int, default=1000)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--work", help="folder for the run (default: a fresh temporary one)")
    a = p.parse_args()
    a.binary = os.path.abspath(a.binary)
    work = a.work or tempfile.mkdtemp(prefix="qt-monkey-")
    os.makedirs(work, exist_ok=True)
    started = time.time()
    try:
        runs, done, levels, finds = run(a.binary, a.events, a.seed, work)
    except Failure as failure:
        print(f"monkey: FAILED at event {failure.done} of seed {a.seed}: {failure}", file=sys.stderr)
        print(f"monkey: replay with: {sys.argv[0]} --binary {a.binary} --events {failure.done} --seed {a.seed}",
              file=sys.stderr)
        small = shrink(a.binary, failure.runs)
        commands = write_replay(a.binary, small, work)
        print(f"monkey: the shortest failing replay found has {sum(len(e) for _, _, e in small)} events; "
              f"run these in turn (from fresh folders):", file=sys.stderr)
        for command in commands:
            print("  " + command, file=sys.stderr)
            with open(command.split(" --script ")[1].split(" ")[0]) as f:
                sys.stderr.write("".join("    " + line for line in f))
        return 1
    starts = len(runs)
    print(f"monkey: {done} events, seed {a.seed}, {starts} start(s), {levels} levels, {finds} finds saved, "
          f"{time.time() - started:.1f} s: all invariants held")
    if not a.work:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
