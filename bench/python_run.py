#!/usr/bin/env python3
"""CPU time of mervik.run() against the bare engine call, interleaved in one process.

For each input the calls are made in turn, round after round, so that the load of a shared machine
falls on all alike; the CPU time of every call is taken with time.process_time_ns. Printed per input:
the median CPU time per call of each way and the ratio of the medians to the bare in-memory call.

  bare in memory   mervik_run_text through ctypes, its result object freed at once
  bare on files    mervik_run_files through ctypes, writing the three files to a temporary folder
  mervik.run()     the package's call (input file read, result object kept, no table made)
  run + tables     mervik.run() and then its summary and node tables made

  bench/python_run.py [SECONDS] [INPUT...]   (default 10 s per input; the two bench inputs)
MERVIK_LIBRARY names the engine library (default build/libmervik.so)."""
import ctypes
import statistics
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "python"))
import mervik  # noqa: E402
from mervik import _library  # noqa: E402


def main():
    seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 10.0
    inputs = [Path(p) for p in sys.argv[2:]] or [HERE / "pipe_api_sand_100.lp6", HERE / "reese_sand_500.lp6"]
    library = _library.load_library()
    folder = Path(tempfile.mkdtemp(prefix="mervik-bench-"))
    print(f"{'input':28s} {'way':16s} {'calls':>6s} {'CPU ms/call':>12s} {'ratio':>7s}")
    for path in inputs:
        data = path.read_bytes()
        name = str(path).encode()
        files = [str(folder / f"bench.{e}").encode() for e in ("lp6", "out", "plt", "msg")]
        (folder / "bench.lp6").write_bytes(data)

        def bare_memory():
            library.mervik_result_free(library.mervik_run_text(data, len(data), name, _library.KEEP_TEXTS))

        def bare_files():
            library.mervik_run_files(*files)

        def package():
            mervik.run(path, check=False)

        def with_tables():
            r = mervik.run(path, check=False)
            r.summary
            r.nodes

        ways = [("bare in memory", bare_memory), ("bare on files", bare_files), ("mervik.run()", package),
                ("run + tables", with_tables)]
        times = {label: [] for label, _ in ways}
        for _, call in ways:  # warm up: library, caches, pandas
            call()
        end = time.monotonic() + seconds
        round_number = 0
        while time.monotonic() < end or round_number < 5:
            # The order turns from round to round.
            for label, call in ways[round_number % len(ways):] + ways[:round_number % len(ways)]:
                start = time.process_time_ns()
                call()
                times[label].append(time.process_time_ns() - start)
            round_number += 1
        base = statistics.median(times["bare in memory"])
        for label, _ in ways:
            median = statistics.median(times[label])
            print(f"{path.name:28s} {label:16s} {len(times[label]):6d} {median / 1e6:12.3f} {median / base:7.2f}")
    for f in folder.iterdir():
        f.unlink()
    folder.rmdir()


if __name__ == "__main__":
    main()
