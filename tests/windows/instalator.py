"""The installer under Wine: cpack makes Zaveron-<version>-setup.exe, which
installs silently (/S) for the user alone, into the user's programs folder,
with a Start-menu entry and an uninstaller registered with the system under
the version the program shows; it lays out the programs and the user's
help, Windows' Info.txt, and nothing for developers; the installed window
starts, and its close saves the settings where the rule of places says
(under Wine every folder can be written, so beside the program); the
uninstaller removes the program and leaves the settings.

Usage: instalator.py CPACK BUILD_FOLDER VERSION SHOWN_VERSION (WINEPREFIX from the
environment): VERSION names the package, SHOWN_VERSION is the program's "Wersja 1.00".
"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'e2e'))
import sprawdzanie  # noqa: E402
from sprawdzanie import check, wait_for  # noqa: E402
from xvfb import start_xvfb  # noqa: E402

CPACK, BUILD, VERSION, SHOWN_VERSION = sys.argv[1:5]
LIMIT = sprawdzanie.LIMIT
WINE = '/usr/lib/wine/wine64'
KEY = 'HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zaveron'
PROGRAMS = ['Zaveron.exe', 'zaveron-cli.exe', 'Info.txt']


def main():
    env = dict(os.environ, WINEDEBUG='-all', WINEDLLOVERRIDES='mscoree,mshtml=')

    def run(command, check_=True, cwd=None):
        return subprocess.run(command, env=env, check=check_, timeout=LIMIT * 3, cwd=cwd,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE)

    def unix_path(variable):
        windows = run([WINE, 'cmd', '/c', 'echo', '%' + variable + '%']).stdout.decode().strip()
        return run([WINE, 'winepath', '-u', windows]).stdout.decode().strip()

    def registered():
        return run([WINE, 'reg', 'query', KEY], False).stdout.decode()

    made = run([CPACK, '-G', 'NSIS'], cwd=BUILD)
    setup = os.path.join(BUILD, 'Zaveron-%s-setup.exe' % VERSION)
    check(os.path.isfile(setup), 'cpack made ' + os.path.basename(setup), made.stdout.decode()[-500:])

    folder = os.path.join(unix_path('LOCALAPPDATA'), 'Programs', 'Zaveron')
    link = os.path.join(unix_path('APPDATA'), 'Microsoft', 'Windows', 'Start Menu', 'Programs', 'Zaveron.lnk')
    shutil.rmtree(folder, ignore_errors=True)
    run([WINE, 'reg', 'delete', KEY, '/f'], False)

    run([WINE, setup, '/S'])
    for name in PROGRAMS + ['Odinstaluj.exe']:
        check(os.path.isfile(os.path.join(folder, name)), 'installed ' + name + ' in the user\'s programs folder')
    check(os.path.isfile(link), 'the Start-menu entry')
    check(sorted(os.listdir(folder)) == sorted(PROGRAMS + ['Odinstaluj.exe']), 'nothing else is installed',
          str(os.listdir(folder)))
    with open(os.path.join(folder, 'Info.txt'), 'rb') as info, \
            open(os.path.join(BUILD, 'bin', 'Info.txt'), 'rb') as built:
        check(info.read() == built.read(), 'Info.txt is Windows\' help text')
    entry = registered()
    check('DisplayName' in entry and 'Zaveron' in entry and 'Odinstaluj.exe' in entry,
          'the uninstaller is registered for the user', entry)
    shown = [line.split() for line in entry.splitlines() if line.split()[:1] == ['DisplayVersion']]
    check(shown == [['DisplayVersion', 'REG_SZ', SHOWN_VERSION]],
          'registered as the version the program shows, ' + SHOWN_VERSION, str(shown))

    # The installed window starts and its close saves the settings.
    processes = []
    root = tempfile.mkdtemp(prefix='zaveron-instalator-')
    try:
        xvfb, display = start_xvfb()
        processes.append(xvfb)
        env['DISPLAY'] = display
        log = open(os.path.join(root, 'wine.log'), 'wb')
        app = subprocess.Popen([WINE, os.path.join(folder, 'Zaveron.exe')], cwd=root, env=env, stdout=log,
                               stderr=subprocess.STDOUT)
        processes.append(app)
        window = wait_for(lambda: run(['xdotool', 'search', '--onlyvisible', '--name', '^Zaveron$'],
                                      False).stdout.decode().split())
        check(bool(window), 'the installed window starts')
        if window:
            run(['xdotool', 'windowfocus', '--sync', window[0]], False)
            run(['xdotool', 'key', '--window', window[0], 'alt+F4'], False)
        status = sprawdzanie.exit_status(app)
        check(status == 0, 'the installed window closes', str(status))
        check(os.path.isfile(os.path.join(folder, 'Zaveron.ini')), 'its settings are saved beside it')
    finally:
        sprawdzanie.stop(processes)
        shutil.rmtree(root, ignore_errors=True)
        env.pop('DISPLAY', None)

    # The uninstaller copies itself away and goes on in the background.
    run([WINE, os.path.join(folder, 'Odinstaluj.exe'), '/S'])
    gone = wait_for(lambda: not any(os.path.exists(os.path.join(folder, n)) for n in PROGRAMS + ['Odinstaluj.exe']))
    check(gone, 'the uninstaller removes the program', str(os.listdir(folder) if os.path.isdir(folder) else ''))
    check(not os.path.exists(link), 'and the Start-menu entry')
    check(wait_for(lambda: 'Zaveron' not in registered()), 'and its registration')
    check(os.path.isfile(os.path.join(folder, 'Zaveron.ini')), 'the user\'s settings stay')
    shutil.rmtree(folder, ignore_errors=True)
    return sprawdzanie.summary()


if __name__ == '__main__':
    sys.exit(main())
