"""What a listener must hear of a game: plain play's text of the same keys,
cut into the batches that the keys answer, each as the lines a listener
hears (no line of nothing but marks, no frame edge, spaces run together,
the typed answers left out)."""
import re
import subprocess

# Marks that frame or underline text; a line of nothing else is not read.
_FRAME_EDGES = re.compile(r"^[*\s]+|[*\s]+$")
_WORD = re.compile(r"[^\W_]")


def heard(line):
    """A line as it is heard, or None for a line that is not read."""
    line = " ".join(_FRAME_EDGES.sub("", line).split())
    return line if _WORD.search(line) else None


def batches(native, answers):
    """Runs plain play with the ANSWERS (lines typed at its prompts) and
    returns the lines heard after each prompt's answer: [0] is what comes
    before the first answer, [i] what the i-th answer brings."""
    keys = "".join(answer + "\n" for answer in answers)
    text = subprocess.run([native, "--plain", "--mute"], input=keys, capture_output=True, text=True,
                          timeout=60, check=True).stdout
    result = [[]]
    pending = list(answers)
    for line in text.split("\n"):
        # Plain play from a pipe shows the typed answer after its prompt.
        if pending and (line.endswith("? " + pending[0]) or (pending[0] == "" and line.endswith("?"))):
            prompt = line[:len(line) - len(pending[0])] if pending[0] else line
            said = heard(prompt)
            if said:
                result[-1].append(said)
            pending.pop(0)
            result.append([])
            continue
        said = heard(line)
        if said:
            result[-1].append(said)
    if pending:
        raise ValueError(f"plain play asked for fewer answers than given; left over: {pending}")
    return result
