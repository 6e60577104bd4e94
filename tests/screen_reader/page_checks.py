"""The page with a real screen reader: Orca in Chromium, every utterance
taken from speech-dispatcher's log (see desktop.py).

    page_checks.py SITE NATIVE OUT [CHECK...]

SITE is the built page's folder, NATIVE the native program (its plain play
says what the page's text must be), OUT a folder for each check's record of
what Orca said (and, on failure, the desktop's logs). Prints one line a
check and "N passed, N failed".
"""
import os
import shutil
import sys
import tempfile
import time
import traceback

from desktop import Desktop, serve
from spoken_game import batches

START_NOTICE = "Press any key or tap the screen to start"

# A short game: a wrong number, the menu again, Africa, the death without a
# ticket, its pauses, the record and its name, and the goodbye.
ANSWERS = ["99", "", "1", "3", "", "", "Orca", "2"]


class CheckFailed(Exception):
    pass


def count(text, line):
    return text.count(line)


def joined(utterances):
    return "\n".join(utterances)


def open_game(desktop, url):
    """The page loaded, its start notice heard, and a key that starts it."""
    # Orca reads a page on load; the key comes once it has read the notice.
    desktop.start(url, lambda said: any(START_NOTICE in u for u in said))
    desktop.wait_quiet(1.0)
    start = len(desktop.utterances())
    desktop.keys("space")
    return start


def wait_for_lines(desktop, lines, since, what, timeout=45):
    """Waits until every line of LINES has been heard after SINCE (as often
    as it comes in LINES)."""
    def done(said):
        text = joined(said)
        return all(count(text, line) >= lines.count(line) for line in lines)
    if desktop.wait_for(done, since, timeout) is None:
        text = joined(desktop.utterances()[since:])
        missing = [line for line in lines if count(text, line) < lines.count(line)]
        raise CheckFailed(f"{what}: never heard {missing}")


def check_batches_heard(desktop, url, native):
    """Every batch of a short game is heard once and in order, its prompt
    at its end rather than a line of its own."""
    expected = batches(native, ANSWERS)
    start = open_game(desktop, url)
    wait_for_lines(desktop, expected[0], start, "the welcome")
    for answer, lines in zip(ANSWERS, expected[1:]):
        desktop.wait_quiet(0.5)
        since = len(desktop.utterances())
        if answer:
            desktop.type(answer)
        desktop.keys("Return")
        wait_for_lines(desktop, lines, since, f"after {answer!r}")
    desktop.wait_quiet(0.5)
    desktop.keys("x")  # the goodbye's key: the program ends
    desktop.wait_quiet(3.0)
    utterances = desktop.utterances()[start:]
    heard = joined(utterances)
    position = 0
    for number, lines in enumerate(expected):
        for line in lines:
            found = heard.find(line, position)
            if found < 0:
                before = heard[:position].rsplit("\n", 1)[-1][-60:]
                raise CheckFailed(f"batch {number + 1} out of order: {line!r} is not heard after {before!r}")
            position = found + len(line)
    prompts = [u for u in utterances if u in ("?", "question")]
    if prompts:
        raise CheckFailed(f"a prompt heard as a line of its own {len(prompts)} times")
    every = [line for lines in expected for line in lines]
    twice = sorted({line for line in every if count(heard, line) != every.count(line)})
    if twice:
        raise CheckFailed(f"{len(twice)} lines heard more often than printed: " +
                          "; ".join(f"{line!r} {count(heard, line)}x, printed {every.count(line)}x"
                                    for line in twice[:5]))


# At the first prompt, keys and what Orca says for each, as it says them in
# any text field: the key's echo, the character at the caret after Left
# and after Home, and Backspace's echo with what it deleted (at the start
# of the line the character under the cursor).
EDITING = [
    ("1", ["1"]),
    ("2", ["2"]),
    ("Left", ["2"]),
    ("Home", ["1"]),
    ("BackSpace", ["backspace", "1"]),
]


def check_editing_heard(desktop, url, native):
    """At a prompt, typing, moving and deleting are heard as in a text
    field; nothing is selected on focus; the answer taken is not read back."""
    welcome, answered = batches(native, ["2"])
    start = open_game(desktop, url)
    wait_for_lines(desktop, welcome, start, "the welcome")
    desktop.wait_quiet(1.0)
    selected = [u for u in desktop.utterances()[start:] if "selected" in u]
    if selected:
        raise CheckFailed(f"the answer field is announced with a selection: {selected}")
    for key, words in EDITING:
        since = len(desktop.utterances())
        desktop.keys(key)
        if desktop.wait_for(lambda said: all(word in said for word in words), since, 15) is None:
            raise CheckFailed(f"after {key}: wanted {words}, heard {desktop.utterances()[since:]}")
        desktop.wait_quiet(0.5)
    since = len(desktop.utterances())
    desktop.keys("Return")
    wait_for_lines(desktop, answered, since, "after Enter")
    desktop.wait_quiet(1.0)
    if "2" in desktop.utterances()[since:]:
        raise CheckFailed(f"the answer is read back after Enter: {desktop.utterances()[since:]}")


CHECKS = {
    "batches": check_batches_heard,
    "editing": check_editing_heard,
}


def main(argv):
    site, native, out = argv[1:4]
    wanted = argv[4:] or list(CHECKS)
    os.makedirs(out, exist_ok=True)
    server, url = serve(site)
    passed = failed = 0
    for name in wanted:
        folder = tempfile.mkdtemp(prefix="matka-screen-reader-")
        desktop = Desktop(folder)
        began = time.monotonic()
        try:
            CHECKS[name](desktop, url, native)
            outcome, detail = "ok", ""
        except Exception as error:  # a check that cannot run has failed too
            outcome = "FAILED"
            detail = "".join(traceback.format_exception_only(error)).strip()
            if not isinstance(error, CheckFailed):
                detail = traceback.format_exc()
            desktop.screenshot(os.path.join(folder, "screen.png"))
            desktop.orca_stack(os.path.join(folder, "orca-stack.txt"))
        finally:
            desktop.close()
        with open(os.path.join(out, name + ".txt"), "w", encoding="utf-8") as f:
            for how, text in desktop.said():
                f.write(f"{how}: {text}\n")
        print(f"{outcome} {name} ({time.monotonic() - began:.0f} s)")
        restarted = os.path.join(folder, "attempt-1")
        if os.path.isdir(restarted):  # the desktop that hung, for a look
            kept = os.path.join(out, name + "-attempt-1")
            shutil.rmtree(kept, ignore_errors=True)
            shutil.copytree(restarted, kept)
            print(f"  the desktop that did not start: {kept}")
        if outcome == "ok":
            passed += 1
            shutil.rmtree(folder, ignore_errors=True)
        else:
            failed += 1
            print("  " + detail.replace("\n", "\n  "))
            kept = os.path.join(out, name + "-desktop")
            shutil.rmtree(kept, ignore_errors=True)
            shutil.copytree(folder, kept, ignore=shutil.ignore_patterns("chromium", "run", "*.sock", "bus"),
                            dirs_exist_ok=True)
            shutil.rmtree(folder, ignore_errors=True)
            print(f"  what Orca said: {os.path.join(out, name + '.txt')}; the logs: {kept}")
    server.shutdown()
    print(f"screen reader: {passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
