#!/usr/bin/env python3
"""Start-up benchmark of the window program.

Measures, in the same run and interleaved, the time from the process's start
to the first completed paint of (a) the main window, made as ui/qt/main.cpp makes
it, and (b) a bare Qt window of the same size (441 x 248), both started from
the same executable. Prints the medians and their ratio (the goal is at most
1.2). For reference it also times (c) the bare window with one label, which
shows what drawing any text costs (the start of fontconfig's database).

Usage: bench/startup/run.py [BUILD_FOLDER] [--runs N]
Without DISPLAY it starts its own Xvfb (and needs xvfb installed).
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tests', 'e2e'))
from xvfb import start_xvfb  # noqa: E402


def one_start(program, mode, env, cwd):
    start = time.monotonic_ns()
    done = subprocess.run([program, mode], env=env, cwd=cwd, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, timeout=30)
    if done.returncode != 0 or not done.stdout.strip():
        raise RuntimeError('%s %s ended with %d:\n%s' % (program, mode, done.returncode,
                                                      done.stderr.decode(errors='replace')))
    return (int(done.stdout.split()[0]) - start) / 1e6  # milliseconds


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser = argparse.ArgumentParser()
    parser.add_argument('build', nargs='?', default=os.path.join(root, 'build'))
    parser.add_argument('--runs', type=int, default=30)
    args = parser.parse_args()
    built = os.path.join(args.build, 'bin', 'zaveron_bench_startup')
    if not os.path.exists(built):
        sys.exit('build it first: cmake --build %s --target zaveron_bench_startup' % args.build)

    env = dict(os.environ)
    xvfb = None
    if not env.get('DISPLAY'):
        xvfb, env['DISPLAY'] = start_xvfb()
    env['QT_QPA_PLATFORM'] = env.get('QT_QPA_PLATFORM', 'xcb')
    folder = tempfile.mkdtemp(prefix='zaveron-bench-')
    try:
        # The program reads its settings from its own folder: a fresh one.
        program = os.path.join(folder, 'zaveron_bench_startup')
        shutil.copy2(built, program)
        modes = ['--okno', '--goly', '--napis']
        for mode in modes:  # warm the caches
            one_start(program, mode, env, folder)
        times = {mode: [] for mode in modes}
        for i in range(args.runs):
            for mode in modes[i % 3:] + modes[:i % 3]:  # rotate the order
                times[mode].append(one_start(program, mode, env, folder))
    finally:
        shutil.rmtree(folder, ignore_errors=True)
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
    window = statistics.median(times['--okno'])
    bare = statistics.median(times['--goly'])
    text = statistics.median(times['--napis'])
    print('platform %s, %d runs each, interleaved' % (env['QT_QPA_PLATFORM'], args.runs))
    print('main window: median %.1f ms (min %.1f, max %.1f)' %
          (window, min(times['--okno']), max(times['--okno'])))
    print('bare window: median %.1f ms (min %.1f, max %.1f)' %
          (bare, min(times['--goly']), max(times['--goly'])))
    print('bare window with one label (reference): median %.1f ms' % text)
    print('ratio main/bare %.2f (goal: at most 1.2); for reference: label/bare %.2f, main/label %.2f'
          % (window / bare, text / bare, window / text))


if __name__ == '__main__':
    main()
