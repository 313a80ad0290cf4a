"""Zaveron.exe end to end under Wine, in a private X server with a window
manager, typed at as a user types (xdotool, Polish letters included): the
three texts, Generuj, Testuj and Kopiuj by the keyboard; the X clipboard
(xclip) then holds the code as the Linux window gives it, the shell's "open"
reaches a stand-in browser with the test page, and closing by Alt+F4 writes
Zaveron.ini beside the program, byte for byte as the Linux window writes it,
and removes the page. Started again at 192 DPI, the window is twice as
large. Screenshots at 96 and 192 DPI land in the output folder.

Usage: e2e_okno.py ZAVERON_EXE OUTPUT_FOLDER (WINEPREFIX from the environment).
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'e2e'))
import sprawdzanie  # noqa: E402
from sprawdzanie import check, wait_for  # noqa: E402
from xvfb import start_xvfb  # noqa: E402
from zrzut import capture, save_png  # noqa: E402

PROGRAM, OUTPUT = sys.argv[1], sys.argv[2]
LIMIT = sprawdzanie.LIMIT
DPI_KEY = 'HKCU\\Control Panel\\Desktop'
WINE = '/usr/lib/wine/wine64'


def main():
    root = tempfile.mkdtemp(prefix='zaveron-e2e-win32-')
    processes = []
    env = dict(os.environ, WINEDEBUG='-all', WINEDLLOVERRIDES='mscoree,mshtml=')

    def run(command, check_=True):
        return subprocess.run(command, env=env, check=check_, timeout=LIMIT, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE)

    def size(window):
        info = run(['xwininfo', '-id', window]).stdout.decode()
        return int(info.split('Width:')[1].split()[0]), int(info.split('Height:')[1].split()[0])

    def xdotool(*args):
        return run(['xdotool'] + [str(a) for a in args]).stdout.decode().strip()

    try:
        xvfb, display = start_xvfb('-noreset')
        processes.append(xvfb)
        env['DISPLAY'] = display
        wm = subprocess.Popen(['openbox', '--sm-disable'], env=env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
        processes.append(wm)
        wait_for(lambda: run(['xprop', '-root', '_NET_SUPPORTING_WM_CHECK'], False).stdout.startswith(
            b'_NET_SUPPORTING_WM_CHECK('))

        # A fresh portable folder: the program and its help text.
        folder = os.path.join(root, 'Zaveron')
        os.mkdir(folder)
        shutil.copy2(PROGRAM, folder)
        with open(os.path.join(folder, 'Info.txt'), 'w') as info:
            info.write('pomoc\n')

        # The stand-in browser: Wine's shell opens a page with winebrowser,
        # which hands it to xdg-open. A fresh Wine prefix knows "htmlfile"
        # but not that .htm is one, as Windows does.
        run([WINE, 'reg', 'add', 'HKLM\\Software\\Classes\\.htm', '/ve', '/d', 'htmlfile', '/f'])
        shell_bin = os.path.join(root, 'bin')
        os.mkdir(shell_bin)
        opened = os.path.join(root, 'opened.txt')
        with open(os.path.join(shell_bin, 'xdg-open'), 'w') as script:
            script.write('#!/bin/sh\nprintf "%%s\\n" "$@" >> "%s"\n' % opened)
        os.chmod(os.path.join(shell_bin, 'xdg-open'), 0o755)
        env['PATH'] = shell_bin + os.pathsep + env.get('PATH', '')

        # Keycodes of their own for the Polish letters, before Wine reads the map.
        table = run(['xmodmap', '-pke']).stdout.decode().splitlines()
        free = [int(line.split()[1]) for line in table
                if line.startswith('keycode') and line.split('=', 1)[1].strip() == '' and int(line.split()[1]) > 8]
        for keysym, code in zip(['aogonek', 'sacute'], free):
            run(['xmodmap', '-e', 'keycode %d = %s %s' % (code, keysym, keysym.capitalize())])

        log = open(os.path.join(root, 'wine.log'), 'wb')
        app = subprocess.Popen([WINE, os.path.join(folder, os.path.basename(PROGRAM))], cwd=folder, env=env,
                               stdout=log, stderr=subprocess.STDOUT)
        processes.append(app)
        found = wait_for(lambda: run(['xdotool', 'search', '--onlyvisible', '--name', '^Zaveron$'],
                                     False).stdout.decode().split())
        check(bool(found), 'the window is shown')
        if not found:
            return 1
        window = found[0]
        xdotool('windowactivate', '--sync', window)
        time.sleep(1)
        width_96 = size(window)[0]

        # The focus is in ETekst at start; Tab goes on to EAdres and ETemat.
        def replace(text):
            xdotool('key', '--clearmodifiers', 'ctrl+a')
            xdotool('type', '--delay', '60', text)
        replace('Napisz ąś')
        xdotool('key', 'Tab')
        replace('ab@cd.ef')
        xdotool('key', 'Tab')
        replace('Moja opinia')
        # On through the options and the step to Generuj, Testuj, Kopiuj.
        for _ in range(5):
            xdotool('key', 'Tab')
        xdotool('key', 'space')
        xdotool('key', 'Tab')
        xdotool('key', 'space')
        wait_for(lambda: os.path.exists(opened))
        xdotool('key', 'Tab')
        xdotool('key', 'space')

        expected = b'<a href=mailto:&#97;b@c&#100;.ef?subject=Moja&nbsp;opinia>Napisz \xb9\x9c</a>'
        text = expected.decode('cp1250').encode('utf-8')

        def clipboard():
            return run(['xclip', '-o', '-selection', 'clipboard', '-t', 'UTF8_STRING'], False).stdout
        check(wait_for(lambda: clipboard() == text), 'the clipboard holds the code as text', repr(clipboard()))
        save_png(capture(env), os.path.join(OUTPUT, 'e2e-win32.png'))

        page = os.path.join(folder, 'test.htm')
        check(os.path.exists(page), 'test.htm was written beside the program')
        handed = open(opened).read().split() if os.path.exists(opened) else []
        check(len(handed) == 1 and handed[0].replace('file://', '').endswith('/Zaveron/test.htm'),
              'the stand-in browser got the test page', repr(handed))

        # Close as a user does: Alt+F4.
        xdotool('windowactivate', '--sync', window)
        xdotool('key', 'alt+F4')
        status = sprawdzanie.exit_status(app)
        check(status == 0, 'the program ended after the close', str(status))
        ini = os.path.join(folder, 'Zaveron.ini')
        content = open(ini, 'rb').read() if os.path.exists(ini) else b''
        check(content == b'[Dane]\r\nTekst=Napisz \xb9\x9c\r\nAdres=ab@cd.ef\r\nTemat=Moja opinia\r\n'
              b'[Opcje]\r\nKonwertujDoISO=0\r\nSzyfrujTresc=0\r\nUzywajJavaScriptu=0\r\nSzyfrujCoZnak=4\r\n',
              'Zaveron.ini holds the Linux window\'s bytes', repr(content))
        check(not os.path.exists(page), 'test.htm is gone')

        # At 200 %: the window twice as large, its font and controls with it.
        run([WINE, 'reg', 'add', DPI_KEY, '/v', 'LogPixels', '/t', 'REG_DWORD', '/d', '192', '/f'])
        run(['/usr/lib/wine/wineserver', '-k'], False)  # the new DPI takes at the next start
        app = subprocess.Popen([WINE, os.path.join(folder, os.path.basename(PROGRAM))], cwd=folder, env=env,
                               stdout=log, stderr=subprocess.STDOUT)
        processes.append(app)
        found = wait_for(lambda: run(['xdotool', 'search', '--onlyvisible', '--name', '^Zaveron$'],
                                     False).stdout.decode().split())
        if found:
            time.sleep(1)
            save_png(capture(env), os.path.join(OUTPUT, 'e2e-win32-192.png'))
            check(size(found[0])[0] >= 2 * width_96 - 8, 'the window doubles at 192 DPI',
                  '%s at 192 DPI, %d at 96' % (size(found[0]), width_96))
            xdotool('windowactivate', '--sync', found[0])
            xdotool('key', 'alt+F4')
        check(sprawdzanie.exit_status(app) == 0, 'the window at 192 DPI closes')
    finally:
        sprawdzanie.stop(processes)
        run([WINE, 'reg', 'add', DPI_KEY, '/v', 'LogPixels', '/t', 'REG_DWORD', '/d', '96', '/f'], False)
        shutil.rmtree(root, ignore_errors=True)
    return sprawdzanie.summary()


if __name__ == '__main__':
    sys.exit(main())
