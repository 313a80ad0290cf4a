"""What the end-to-end checks share: each step's check, counted and
printed, and waiting for what a step leads to."""
import subprocess
import time

# How long a step may take before it counts as failed, in seconds: generous,
# for a sanitized build on a busy machine. Every wait ends as soon as what it
# waits for has happened.
LIMIT = 60.0

passed = 0
failed = 0


def check(condition, what, detail=''):
    global passed, failed
    if condition:
        passed += 1
        print('ok     ' + what)
    else:
        failed += 1
        print('FAILED ' + what + (': ' + detail if detail else ''))


def wait_for(condition, timeout=LIMIT, step=0.05):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        result = condition()
        if result:
            return result
        time.sleep(step)
    return condition()


def summary():
    """Prints the counts; the exit status of the run."""
    print('%d passed, %d failed' % (passed, failed))
    return 1 if failed else 0


def stop(processes):
    """Ends the processes a run started, the last started first."""
    for process in reversed(processes):
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()


def exit_status(process, timeout=LIMIT):
    """The process's exit status once it has ended; None while it runs on."""
    try:
        return process.wait(timeout)
    except subprocess.TimeoutExpired:
        return None
