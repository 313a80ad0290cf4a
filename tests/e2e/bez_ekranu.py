#!/usr/bin/env python3
"""Without a display the window program says so in one line on standard
error and ends with 1 (Qt alone would abort).

Usage: bez_ekranu.py PROGRAM
"""
import os
import subprocess
import sys

env = {k: v for k, v in os.environ.items() if k not in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM')}
env['LC_ALL'] = 'C.UTF-8'
result = subprocess.run([sys.argv[1]], env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=20)
expected = 'zaveron: brak ekranu; użyj zaveron-cli\n'.encode()
problems = []
if result.returncode != 1:
    problems.append('status %d, not 1' % result.returncode)
if result.stderr != expected:
    problems.append('standard error %r' % result.stderr)
if result.stdout:
    problems.append('standard output %r' % result.stdout)
print('\n'.join(problems) or 'ok')
sys.exit(1 if problems else 0)
