#!/usr/bin/env python3
"""Where a web frame's time goes: a DevTools trace of the game's busy field (autoplay) in
headless Chromium, every process of the browser, summed by what ran (self time, so a call's
children are not counted twice) per thread and per frame. The whole trace is written too, to
open in Chromium's Performance panel.

usage: bench/web_trace.py [--renderer KIND | --floor] [--seconds N] [--top N] [--out FILE] [BUILD_WEB_BIN]
  --floor traces the floor page (bench/web/floor.html) instead, for its own costs beside the game's.
"""
import argparse
import collections
import json
import os
import sys
import time
import urllib.parse

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "web", "test"))
from browser import Browser  # noqa: E402
from web_frame import FLOOR_PAGE, WARM_UP, game_page_ready, served, wait_for  # noqa: E402

CATEGORIES = ("toplevel", "devtools.timeline", "disabled-by-default-devtools.timeline", "v8.execute", "blink",
              "gpu", "cc", "viz", "disabled-by-default-gpu.service")
# The threads that make a frame: the page's script and painting, the compositor, the GPU.
THREADS = ("CrRendererMain", "Compositor", "CrGpuMain", "VizCompositorThread")


def thread_names(events):
    names = {}
    for e in events:
        if e.get("ph") == "M" and e.get("name") == "thread_name":
            names[(e["pid"], e["tid"])] = e["args"]["name"]
    return names


def label(event):
    """An event's name, with the script function it ran where it says."""
    data = event.get("args", {}).get("data", {})
    if event["name"] == "FunctionCall" and data.get("functionName"):
        return "FunctionCall " + data["functionName"]
    return event["name"]


def self_times(events):
    """Self time in microseconds per (thread, label): spans on one thread nest, so each span's
    time less its children's."""
    spans = collections.defaultdict(list)
    opened = collections.defaultdict(list)
    for e in events:
        ph = e.get("ph")
        key = (e.get("pid"), e.get("tid"))
        if ph == "X" and "dur" in e:
            spans[key].append((e["ts"], e["ts"] + e["dur"], label(e)))
        elif ph == "B":
            opened[key].append(e)
        elif ph == "E" and opened[key]:
            begin = opened[key].pop()
            spans[key].append((begin["ts"], e["ts"], label(begin)))
    totals = collections.defaultdict(float)
    for key, items in spans.items():
        items.sort(key=lambda s: (s[0], -s[1]))
        stack = []  # [end, label, child time]
        def close(until):
            while stack and stack[-1][0] <= until:
                end, name, children, start = stack.pop()
                totals[(key, name)] += (end - start) - children
                if stack:
                    stack[-1][2] += end - start
        for start, end, name in items:
            close(start)
            stack.append([end, name, 0.0, start])
        close(float("inf"))
    return totals


def summarise(events, frames, top):
    names = thread_names(events)
    per_thread = collections.defaultdict(list)
    busy = collections.defaultdict(float)
    for (key, name), us in self_times(events).items():
        thread = names.get(key, str(key))
        per_thread[thread].append((us, name))
        busy[thread] += us
    lines = []
    for thread in THREADS:
        if thread not in per_thread:
            continue
        lines.append(f"{thread}: {busy[thread] / 1000.0 / frames:.2f} ms busy per frame")
        for us, name in sorted(per_thread[thread], reverse=True)[:top]:
            lines.append(f"  {us / 1000.0 / frames:7.3f} ms  {100.0 * us / busy[thread]:5.1f} %  {name}")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("bin_dir", nargs="?", default=os.path.join(HERE, "..", "build-web", "bin"))
    parser.add_argument("--renderer", help="the page's ?renderer= (default: the page's own choice)")
    parser.add_argument("--floor", action="store_true", help="trace the floor page instead of the game")
    parser.add_argument("--seconds", type=float, default=4.0)
    parser.add_argument("--top", type=int, default=12)
    parser.add_argument("--out", default="/tmp/blockshot-web-trace.json")
    args = parser.parse_args()
    query = {"seed": 1, "autoplay": 1}
    if args.renderer:
        query["renderer"] = args.renderer
    with served(args.bin_dir) as base, Browser(extra_flags=("--disable-frame-rate-limit", "--disable-gpu-vsync")) as browser:
        if args.floor:
            browser.open("file://" + FLOOR_PAGE)
            wait_for(browser, "!!window.floorReady", "the floor page")
            time.sleep(2)
        else:
            browser.open(base + "?" + urllib.parse.urlencode(query))
            game_page_ready(browser)
            time.sleep(WARM_UP)
        events = browser.trace(args.seconds, CATEGORIES)
        frames = max(1, sum(1 for e in events if e.get("name") == "FireAnimationFrame" and e.get("ph") in ("X", "B")))
        print(f"{frames} frames in {args.seconds:g} s ({frames / args.seconds:.1f} fps)")
    with open(args.out, "w") as out:
        json.dump({"traceEvents": events}, out)
    print(summarise(events, frames, args.top))
    print(f"trace: {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
