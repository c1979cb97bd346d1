#!/usr/bin/env python3
"""Finds an input script with which the real game clears a level.

The game binary plays the level headless with a trace. The search looks at where the heroine
comes closest to her next goal (the nearest key still out, then the exit) before she first dies,
tries jump presses in a window before that moment, keeps the presses that bring her closer, and
repeats; a choice that leads nowhere is taken back and the next best is tried. The game is
deterministic, so the script found clears the level every time. Python 3 standard library only.
"""

from __future__ import annotations

import argparse
import json
import math
import os
import re
import subprocess
import sys
import tempfile
import threading
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass, field
from pathlib import Path
from typing import Iterator, Optional

ROOT = Path(__file__).resolve().parents[2]
DEFAULT_GAME = ROOT / "build" / "dev" / "app" / "wisprun"
BODY_CENTRE = 1.0        # her feet are at the trace's y; her middle is about 1 higher
PROGRESS_STEP = 0.5      # coming closer by less than this is not progress
SECOND_PRESS_DELAYS = (14, 20, 26, 32, 40)  # frames from take-off; the air jump is locked for 12
LAPS_TRIED = 4           # arrivals at her closest searched before a choice is taken back


@dataclass(frozen=True)
class Press:
    action: str
    first: int
    last: int

    def text(self) -> str:
        return f"{self.action}@{self.first}" + (f"-{self.last}" if self.last != self.first else "")


def script_text(presses: tuple[Press, ...]) -> str:
    return ",\n".join(p.text() for p in presses) + ("\n" if presses else "")


def parse_script(text: str) -> tuple[Press, ...]:
    presses = []
    for entry in filter(None, (e.strip() for e in text.split(","))):
        match = re.fullmatch(r"(jump|slow|restart)@(\d+)(?:-(\d+))?", entry)
        if not match:
            raise ValueError(f"not an input entry: {entry!r}")
        first = int(match.group(2))
        presses.append(Press(match.group(1), first, int(match.group(3) or first)))
    return tuple(sorted(presses, key=lambda p: p.first))


@dataclass
class Goals:
    keys: list[tuple[float, float]]
    exit: tuple[float, float]


def read_goals(asset: Path) -> Goals:
    data = json.loads(asset.read_text())["data"]
    keys, exits = [], []
    for record in data.get("objectDatas", []):
        positions = [tuple(t["position"][:2]) for t in record.get("tDatas", [])]
        if record.get("template") == "Key":
            keys += positions
        elif record.get("template") == "Exit":
            exits += positions
    if len(exits) != 1:
        raise ValueError(f"{asset}: a level needs one exit, found {len(exits)}")
    return Goals(keys, exits[0])


def level_asset(game: Path, level: str) -> Path:
    """The compiled asset of chapter C's level L, from the stage data beside the game."""
    match = re.fullmatch(r"([1-9]\d*)-([1-9]\d*)", level)
    if not match:
        raise ValueError(f"--level needs CHAPTER-LEVEL, not {level!r}")
    chapter, index = int(match.group(1)), int(match.group(2)) - 1
    for data in (game.parent.parent / "assets" / "StageDatas",
                 game.parent.parent / "share" / "wisprun" / "assets" / "StageDatas"):
        folder = data / f"Chapter{chapter}"
        container = folder / "Level Data Container.asset.json"
        if container.is_file():
            names = json.loads(container.read_text())["dataList"]
            if index >= len(names):
                raise ValueError(f"chapter {chapter} has {len(names)} levels")
            name = names[index]
            if not name or "/" in name or "\\" in name or name in (".", ".."):
                raise ValueError(f"{container}: {name!r} is not a level name")
            return folder / f"{name}.asset.json"
    raise ValueError(f"no compiled stage data for chapter {chapter} beside {game}")


@dataclass
class Outcome:
    """What a run achieved before her first death."""
    cleared: bool = False
    summary: str = ""
    keys: int = 0
    closest: float = math.inf    # closest approach to the goal she was after when the run ended
    closest_frame: int = 0       # when she first came that close
    arrivals: list[int] = field(default_factory=list)  # each time she came back that close
    first_play_frame: int = 0
    death_frame: Optional[int] = None
    last_frame: int = 0

    def score(self) -> tuple:
        """Higher is better; runs whose scores are equal came about as far."""
        if self.cleared:
            return (1, self.keys, 0)
        return (0, self.keys, -round(self.closest / PROGRESS_STEP))

    def improves_on(self, other: Outcome) -> bool:
        if (self.cleared, self.keys) != (other.cleared, other.keys):
            return (self.cleared, self.keys) > (other.cleared, other.keys)
        return not self.cleared and self.closest < other.closest - PROGRESS_STEP


class Game:
    def __init__(self, binary: Path, level_args: list[str], goals: Goals, workers: int):
        self.binary = binary
        self.level_args = level_args
        self.goals = goals
        self.pool = ThreadPoolExecutor(max_workers=workers)
        self.runs = 0
        self.counting = threading.Lock()

    def play(self, presses: tuple[Press, ...], max_frames: int, trace: bool = True) -> Outcome:
        with self.counting:
            self.runs += 1
        with tempfile.TemporaryDirectory(prefix="wisprun-replay-") as folder:
            script = Path(folder) / "input.txt"
            script.write_text(script_text(presses))
            command = [str(self.binary), "--headless", "--mute", *self.level_args, "--until-clear",
                       "--max-frames", str(max_frames), "--input-file", str(script),
                       "--save-dir", str(Path(folder) / "save")]
            if trace:
                command += ["--trace", "-"]
            env = dict(os.environ, SDL_VIDEODRIVER="offscreen", ALSOFT_LOGLEVEL="0")
            run = subprocess.run(command, capture_output=True, text=True, env=env, stdin=subprocess.DEVNULL)
        lines = run.stderr.strip().splitlines()
        if run.returncode != 0 or not lines:
            raise RuntimeError(f"the game failed ({run.returncode}): {run.stderr.strip()}")
        errors = [line for line in lines if line.startswith("[error]")]
        if errors:
            raise RuntimeError("the level logs errors:\n" + "\n".join(errors))
        outcome = self.assess(run.stdout.splitlines()) if trace else Outcome()
        outcome.summary = lines[-1]
        outcome.cleared = lines[-1].startswith("wisprun: cleared ")
        return outcome

    def play_all(self, scripts: list[tuple[Press, ...]], horizon: int) -> list[Outcome]:
        return list(self.pool.map(lambda s: self.play(s, s[-1].last + horizon), scripts))

    def assess(self, trace: list[str]) -> Outcome:
        outcome = Outcome()
        keys_out = list(self.goals.keys)
        approach: list[tuple[int, float]] = []  # frame and distance to the goal she is after
        for line in trace:
            step = json.loads(line)
            frame = step["frame"]
            outcome.last_frame = frame
            if step["clears"]:
                break
            if not step["nowInPlay"] or step["x"] is None:
                continue
            if not outcome.first_play_frame:
                outcome.first_play_frame = frame
            if step["inFly"]:
                outcome.death_frame = frame
                break
            here = (step["x"], step["y"] + BODY_CENTRE)
            while step["keysTaken"] > outcome.keys and keys_out:
                keys_out.remove(min(keys_out, key=lambda k: math.dist(k, here)))
                outcome.keys += 1
                approach = []  # a new goal
            goal = min(keys_out, key=lambda k: math.dist(k, here)) if keys_out else self.goals.exit
            approach.append((frame, math.dist(goal, here)))
        if approach:
            outcome.closest = min(d for _, d in approach)
            # Her arrivals there, one per lap between the same walls: the first is tried first,
            # the later ones meet a moving box, a wheel or a lift at other times of its round.
            near = outcome.closest + PROGRESS_STEP / 2
            was_near = False
            for f, d in approach:
                if d <= near and not was_near:
                    outcome.arrivals.append(f)
                was_near = d <= near
            outcome.closest_frame = outcome.arrivals[0]
        return outcome


@dataclass
class Node:
    presses: tuple[Press, ...]
    outcome: Outcome
    phases: Iterator[list["Node"]] | None = None
    waiting: list["Node"] = field(default_factory=list)


class Search:
    def __init__(self, game: Game, window: int, horizon: int, branch: int, max_runs: int, log, verbose: bool):
        self.game = game
        self.window = window
        self.horizon = horizon
        self.branch = branch
        self.max_runs = max_runs
        self.log = log
        self.verbose = verbose

    def evaluate(self, presses: tuple[Press, ...], outcome: Optional[Outcome] = None) -> Node:
        horizon = self.horizon
        start = presses[-1].last if presses else 0
        outcome = outcome or self.game.play(presses, start + horizon)
        while not (outcome.cleared or outcome.death_frame or horizon >= 36000
                   or outcome.closest_frame < outcome.last_frame - 60):
            horizon *= 2  # still closing in when the run stopped: look further
            outcome = self.game.play(presses, start + horizon)
        return Node(presses, outcome)

    def children(self, node: Node) -> Iterator[list[Node]]:
        """Better continuations, one list per phase: single presses first, then double jumps,
        before her first arrival at her closest and then before each later one."""
        outcome = node.outcome
        after = node.presses[-1].last + 3 if node.presses else outcome.first_play_frame
        for until in outcome.arrivals[:LAPS_TRIED]:  # a death after it (back the way she came) is no clue
            frames = range(max(after, until - self.window), until + 1)
            singles = [node.presses + (Press("jump", f, f),) for f in frames[::2]]
            yield self.better(node, singles)
            doubles = [node.presses + (Press("jump", f, f), Press("jump", f + d, f + d))
                       for f in frames[::3] for d in SECOND_PRESS_DELAYS]
            yield self.better(node, doubles)

    def better(self, node: Node, scripts: list[tuple[Press, ...]]) -> list[Node]:
        if not scripts or self.game.runs + len(scripts) > self.max_runs:
            return []
        outcomes = self.game.play_all(scripts, self.horizon)
        found = [Node(s, o) for s, o in zip(scripts, outcomes) if o.improves_on(node.outcome)]
        if not found:
            return []
        # Of equally good presses, the one amid them leaves the most margin either way.
        best = max(n.outcome.score() for n in found)
        middle = sorted(n.presses[-1].first for n in found if n.outcome.score() == best)
        middle = middle[len(middle) // 2]
        found.sort(key=lambda n: (n.outcome.score(), -len(n.presses), -abs(n.presses[-1].first - middle)),
                   reverse=True)
        return [self.evaluate(n.presses, n.outcome) for n in found[:self.branch]]

    def run(self, seed: tuple[Press, ...]) -> Optional[Node]:
        path = [self.evaluate(seed)]
        while path:
            node = path[-1]
            self.log(f"runs {self.game.runs}: {len(node.presses)} presses, keys {node.outcome.keys}, "
                     f"closest {node.outcome.closest:.1f} at frame {node.outcome.closest_frame}"
                     + (f", dies at {node.outcome.death_frame}" if node.outcome.death_frame else "")
                     + (f": {' '.join(p.text() for p in node.presses)}" if self.verbose else ""))
            if node.outcome.cleared:
                return node
            if self.game.runs >= self.max_runs:
                return None
            if node.phases is None:
                node.phases = self.children(node)
            while not node.waiting:
                phase = next(node.phases, None)
                if phase is None:
                    break
                node.waiting = phase
            if node.waiting:
                path.append(node.waiting.pop(0))
            else:
                path.pop()  # nothing better from here: back up to the previous choice
        return None


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    which = parser.add_mutually_exclusive_group(required=True)
    which.add_argument("--level", help="chapter and level from 1, as the game's --level (1-3)")
    which.add_argument("--level-file", type=Path, help="a compiled level asset (.asset.json)")
    parser.add_argument("--out", type=Path, required=True, help="where to write the input script")
    parser.add_argument("--game", type=Path, default=DEFAULT_GAME, help="the game binary (default: the dev build)")
    parser.add_argument("--seed", type=Path, help="an input script to start from (a replay to re-record)")
    parser.add_argument("--keep-before", type=int, help="keep only the seed's presses before this frame")
    parser.add_argument("--window", type=int, default=90, help="frames before a stall to try presses in")
    parser.add_argument("--horizon", type=int, default=900, help="frames played after the last press")
    parser.add_argument("--branch", type=int, default=3, help="alternatives kept at each choice")
    parser.add_argument("--max-runs", type=int, default=6000, help="give up after this many game runs")
    parser.add_argument("--verbose", action="store_true", help="show each progress line's presses")
    parser.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1), help="games run at once")
    args = parser.parse_args()

    def log(message: str) -> None:
        print(message, file=sys.stderr, flush=True)

    try:
        if args.level:
            asset = level_asset(args.game, args.level)
            level_args = ["--level", args.level]
        else:
            asset = args.level_file
            level_args = ["--level-file", str(args.level_file)]
        game = Game(args.game, level_args, read_goals(asset), args.jobs)
        seed = parse_script(args.seed.read_text()) if args.seed else ()
        if args.keep_before:
            seed = tuple(p for p in seed if p.last < args.keep_before)
        found = Search(game, args.window, args.horizon, args.branch, args.max_runs, log, args.verbose).run(seed)
        if not found:
            log(f"no replay found after {game.runs} runs")
            return 1
        check = game.play(found.presses, 36000, trace=False)  # the whole run, as a test plays it
        if not check.cleared:
            log(f"the replay found does not clear on its own: {check.summary}")
            return 1
    except (OSError, ValueError, KeyError, RuntimeError, json.JSONDecodeError) as error:
        log(f"find_replay: {error}")
        return 2
    args.out.parent.mkdir(parents=True, exist_ok=True)
    args.out.write_text(script_text(found.presses))
    log(f"{check.summary}\nwrote {args.out} ({len(found.presses)} presses, {game.runs} runs)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
