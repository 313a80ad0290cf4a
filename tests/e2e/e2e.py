#!/usr/bin/env python3
"""End-to-end check of the window program in a real X server.

Starts Xvfb (a free display through -displayfd) and openbox, copies the built
program into a fresh folder and starts it as a user would, types the three
texts with xdotool, presses Generuj, Testuj and Kopiuj, reads the clipboard's
bytes with xclip, closes the window with Alt+F4 (the window manager asks it
to close, as its close box does), and checks Zaveron.ini and that test.htm is
gone. The shell's "open" is caught by an xdg-open of our own on PATH. It also
checks what the window manager sees: the main window's frame centred, its
window type and the title-bar buttons that the windows ask for.
Screenshots are taken with xwd (zrzut.py).

Usage: e2e.py PROGRAM [SCREENSHOT_FOLDER]
"""
import os
import shutil
import subprocess
import sys
import tempfile

import sprawdzanie
from sprawdzanie import LIMIT, check, wait_for
from xvfb import start_xvfb
from zrzut import capture, save_png

PROGRAM = sys.argv[1]
SCREENSHOTS = sys.argv[2] if len(sys.argv) > 2 else None

def settled(read, timeout=LIMIT):
    """Waits until read() gives the same value, not empty, twice in a row;
    returns that value (or the last one read)."""
    last = [None]

    def same():
        now = read()
        held = now and now == last[0]
        last[0] = now
        return now if held else None
    return wait_for(same, timeout) or last[0]


class Session:
    def __init__(self):
        self.processes = []
        self.root = tempfile.mkdtemp(prefix='zaveron-e2e-')
        self.env = dict(os.environ)

    def start_x(self):
        xvfb, display = start_xvfb('-noreset')
        self.processes.append(xvfb)
        runtime = os.path.join(self.root, 'runtime')
        os.mkdir(runtime, 0o700)
        home = os.path.join(self.root, 'home')
        os.mkdir(home)
        self.env.update(DISPLAY=display, QT_QPA_PLATFORM='xcb', XDG_RUNTIME_DIR=runtime,
                        HOME=home, LC_ALL='C.UTF-8')
        for name in ('WAYLAND_DISPLAY', 'XDG_CURRENT_DESKTOP', 'DESKTOP_SESSION',
                     'DBUS_SESSION_BUS_ADDRESS', 'SESSION_MANAGER'):
            self.env.pop(name, None)
        wm = subprocess.Popen(['openbox', '--sm-disable'], env=self.env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(wm)
        if not wait_for(lambda: self.run(['xprop', '-root', '_NET_SUPPORTING_WM_CHECK'],
                                         check=False).stdout.startswith(b'_NET_SUPPORTING_WM_CHECK(')):
            raise RuntimeError('openbox did not start')

    def map_keys(self, keysyms):
        """Gives each keysym a free keycode of its own before the program
        starts, so that xdotool need not remap a keycode while typing (Qt
        could read a key before it has the new mapping)."""
        table = self.run(['xmodmap', '-pke']).stdout.decode().splitlines()
        free = [int(line.split()[1]) for line in table
                if line.startswith('keycode') and line.split('=', 1)[1].strip() == '']
        free = [code for code in free if code > 8]
        for keysym, code in zip(keysyms, free):
            self.run(['xmodmap', '-e', 'keycode %d = %s %s' % (code, keysym, keysym.capitalize())])

    def run(self, command, check=True, timeout=LIMIT):
        return subprocess.run(command, env=self.env, check=check, timeout=timeout,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE)

    def xdotool(self, *args):
        return self.run(['xdotool'] + [str(a) for a in args]).stdout.decode().strip()

    def screenshot(self, name, window=None):
        """Taken once the picture holds still: the last paint has landed."""
        if SCREENSHOTS:
            save_png(settled(lambda: capture(self.env, window)), os.path.join(SCREENSHOTS, name))

    def active_window(self):
        return self.run(['xdotool', 'getactivewindow'], check=False).stdout.decode().strip()

    def prop(self, window, name):
        """The values of a window's property, as xprop prints them."""
        line = self.run(['xprop', '-id', window, name]).stdout.decode()
        return [v.strip() for v in line.split('=', 1)[1].split(',')] if '=' in line else []

    def motif(self, window):
        """The _MOTIF_WM_HINTS: flags, functions, decorations."""
        return [int(v, 16) for v in self.prop(window, '_MOTIF_WM_HINTS')[:3]]

    def stop(self):
        sprawdzanie.stop(self.processes)
        shutil.rmtree(self.root, ignore_errors=True)


def main():
    session = Session()
    try:
        session.start_x()

        # A fresh folder with nothing but the program in it.
        folder = os.path.join(session.root, 'Zaveron')
        os.mkdir(folder)
        program = os.path.join(folder, 'zaveron')
        shutil.copy2(PROGRAM, program)

        # The shell's "open": an xdg-open that writes down what it was given.
        shell_bin = os.path.join(session.root, 'bin')
        os.mkdir(shell_bin)
        opened = os.path.join(session.root, 'opened.txt')
        with open(os.path.join(shell_bin, 'xdg-open'), 'w') as script:
            script.write('#!/bin/sh\nprintf "%%s\\n" "$@" >> "%s"\n' % opened)
        os.chmod(os.path.join(shell_bin, 'xdg-open'), 0o755)
        session.env['PATH'] = shell_bin + os.pathsep + session.env.get('PATH', '')

        session.map_keys(['aogonek', 'sacute'])
        log = open(os.path.join(session.root, 'zaveron.log'), 'wb')
        app = subprocess.Popen([program], cwd=session.root, env=session.env,
                               stdout=log, stderr=subprocess.STDOUT)
        session.processes.append(app)

        window = session.run(['xdotool', 'search', '--sync', '--onlyvisible', '--name', '^Zaveron$']
                             ).stdout.decode().split()[0]
        session.xdotool('windowactivate', '--sync', window)

        # Placed once the window manager has framed and focused it and its
        # geometry holds still.
        def placed():
            if session.active_window() != window or len(session.prop(window, '_NET_FRAME_EXTENTS')) != 4:
                return None
            return session.run(['xwininfo', '-id', window]).stdout.decode()
        geometry = settled(placed) or session.run(['xwininfo', '-id', window]).stdout.decode()
        check('Width: 441' in geometry and 'Height: 248' in geometry,
              'the window is 441 x 248', geometry)
        session.screenshot('e2e-start.png')

        # Centred by the outer frame, once the window manager has framed it.
        def frame():
            info = session.run(['xwininfo', '-id', window]).stdout.decode()
            x = int(info.split('Absolute upper-left X:')[1].split()[0])
            y = int(info.split('Absolute upper-left Y:')[1].split()[0])
            left, right, top, bottom = [int(v) for v in session.prop(window, '_NET_FRAME_EXTENTS')]
            return x - left, y - top, 441 + left + right, 248 + top + bottom
        fx, fy, fw, fh = frame()
        check(abs(fx + fw / 2 - 512) <= 1 and abs(fy + fh / 2 - 384) <= 1,
              'the frame is centred on the screen', str(frame()))

        # A tool window with the close box only: the window type, the Motif
        # hints without minimise and maximise, and what openbox makes of them
        # (it sets the allowed actions from what its title bar offers).
        MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE, MWM_FUNC_CLOSE = 0x08, 0x10, 0x20
        MWM_DECOR_MENU, MWM_DECOR_MINIMIZE, MWM_DECOR_MAXIMIZE = 0x10, 0x20, 0x40
        ACTIONS_OF_BUTTONS = {'_NET_WM_ACTION_MINIMIZE', '_NET_WM_ACTION_MAXIMIZE_HORZ',
                              '_NET_WM_ACTION_MAXIMIZE_VERT', '_NET_WM_ACTION_CLOSE'}

        def buttons(window):
            return ACTIONS_OF_BUTTONS & set(session.prop(window, '_NET_WM_ALLOWED_ACTIONS'))
        check('_NET_WM_WINDOW_TYPE_UTILITY' in session.prop(window, '_NET_WM_WINDOW_TYPE'),
              'the main window is a tool window', str(session.prop(window, '_NET_WM_WINDOW_TYPE')))
        flags, functions, decorations = session.motif(window)
        check(functions & MWM_FUNC_CLOSE and not functions & (MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE) and
              not decorations & (MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE),
              'the main window asks for the close box only', str(session.motif(window)))
        check(buttons(window) == {'_NET_WM_ACTION_CLOSE'}, 'openbox gives the main window the close box only',
              str(buttons(window)))

        # The focus is in ETekst at start; Tab goes on to EAdres and ETemat.
        def replace(text):
            session.xdotool('key', '--clearmodifiers', 'ctrl+a')
            session.xdotool('type', '--delay', '40', text)
        replace('Napisz ąś')
        session.xdotool('key', 'Tab')
        replace('ab@cd.ef')
        session.xdotool('key', 'Tab')
        replace('Moja opinia')

        def click(x, y):
            session.xdotool('mousemove', '--window', window, x, y, 'click', '1')

        expected = b'<a href=mailto:&#97;b@c&#100;.ef?subject=Moja&nbsp;opinia>Napisz \xb9\x9c</a>'

        def clipboard(target):
            return session.run(['xclip', '-o', '-selection', 'clipboard', '-t', target],
                               check=False).stdout

        # The program takes the clicks in order: Testuj opens the page only
        # after Generuj, and Kopiuj fills the clipboard.
        def opened_by_shell():
            return os.path.exists(opened)

        def copied():
            return clipboard('text/plain;charset=windows-1250') == expected
        click(8 + 32, 216 + 12)    # Generuj
        click(80 + 32, 216 + 12)   # Testuj
        wait_for(opened_by_shell)
        click(152 + 32, 216 + 12)  # Kopiuj
        wait_for(copied)
        session.screenshot('e2e-generated.png')
        click(224 + 32, 216 + 12)  # O programie: the About box, for the screenshot
        about = session.run(['xdotool', 'search', '--sync', '--onlyvisible', '--name', '^Informacje$']
                            ).stdout.decode().split()
        check(len(about) == 1, 'the About box is shown')
        # Enter below must reach the box: wait until it has the focus.
        check(about and wait_for(lambda: session.active_window() == about[0]), 'the About box is active',
              session.active_window())
        session.screenshot('e2e-about.png')
        if about:
            # The root window's picture may miss a modal box: take the box too.
            session.screenshot('e2e-about-box.png', about[0])
            flags, functions, decorations = session.motif(about[0])
            check(not functions & (MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE | MWM_FUNC_CLOSE) and
                  not decorations & (MWM_DECOR_MENU | MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE),
                  'the About box asks for no title-bar buttons', str(session.motif(about[0])))
            # Openbox keeps a close box on every window with a title bar; the
            # box ignores it, as it ignores Escape.
            check(buttons(about[0]) == {'_NET_WM_ACTION_CLOSE'},
                  'openbox gives the About box no minimise or maximise', str(buttons(about[0])))
        session.xdotool('key', 'Return')
        check(wait_for(lambda: not session.run(['xdotool', 'search', '--onlyvisible', '--name', '^Informacje$'],
                                               check=False).stdout.strip()),
              'Enter closes the About box')

        code = clipboard('text/plain;charset=windows-1250')
        check(code == expected, 'the clipboard holds the code\'s Windows-1250 bytes', repr(code))
        text = clipboard('UTF8_STRING')
        check(text == expected.decode('cp1250').encode('utf-8'),
              'the clipboard holds the code as text', repr(text))

        page = os.path.join(folder, 'test.htm')
        check(opened_by_shell(), 'Testuj asked the shell to open the page')
        if os.path.exists(opened):
            handed = open(opened).read().split()
            check(handed in (['file://' + page], [page]), 'the shell got the test page', repr(handed))
        check(os.path.exists(page), 'test.htm was written')

        # Close the window as a user does: Alt+F4 makes the window manager
        # ask it to close.
        session.xdotool('windowactivate', '--sync', window)
        session.xdotool('key', 'alt+F4')
        status = sprawdzanie.exit_status(app)
        check(status == 0, 'the program ended after the close', str(status))

        ini = os.path.join(folder, 'Zaveron.ini')
        lines = []
        if os.path.exists(ini):
            lines = [line for line in open(ini, 'rb').read().split(b'\r\n') if line]
        check(lines == [b'[Dane]', b'Tekst=Napisz \xb9\x9c', b'Adres=ab@cd.ef', b'Temat=Moja opinia',
                        b'[Opcje]', b'KonwertujDoISO=0', b'SzyfrujTresc=0',
                        b'UzywajJavaScriptu=0', b'SzyfrujCoZnak=4'],
              'Zaveron.ini holds the seven entries in order', repr(lines))
        check(not os.path.exists(page), 'test.htm is gone')
        log.close()
        output = open(os.path.join(session.root, 'zaveron.log'), 'rb').read()
        if output:
            print('program output:\n' + output.decode(errors='replace'))
    finally:
        session.stop()
    return sprawdzanie.summary()


if __name__ == '__main__':
    sys.exit(main())
