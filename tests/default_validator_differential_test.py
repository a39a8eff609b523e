#!/usr/bin/env python3
"""checklib-default-validator against the package tools' own default validator.

Builds the reference from the problemtools source archive, then runs both on generated
near-miss cases under every combination of the flags and compares their verdicts. A verdict
that differs fails the test unless the case falls in one of the differences the README lists
(each with its reason); the classes are decided from the case itself, not from the verdicts.
Where both reject a token, the lines their judge messages name (the output's and the answer's)
must agree too, but for files holding a CR, which ends a line for us and not for the reference,
and for the cases of the differences (there the two may reject at different places).

Usage: default_validator_differential_test.py VALIDATOR CLIENTS_DIR [CASES_PER_FLAG_SET]
Skipped (exit 77) when CLIENTS_DIR holds no problemtools archive.
"""

import concurrent.futures
import itertools
import math
import os
import random
import re
import subprocess
import sys
import tarfile
import tempfile
from fractions import Fraction
from pathlib import Path

SKIP = 77
ACCEPTED, REJECTED = 42, 43

# Every combination of the flags: the two switches, and no tolerance, both tolerances as one,
# each alone, and both with values of their own.
TOLERANCES = [
    [],
    ["float_tolerance", "1e-6"],
    ["float_relative_tolerance", "1e-3"],
    ["float_absolute_tolerance", "0.5"],
    ["float_absolute_tolerance", "1e-9", "float_relative_tolerance", "1e-4"],
]
FLAG_SETS = [
    switches + tolerance
    for switches in ([], ["case_sensitive"], ["space_change_sensitive"],
                     ["case_sensitive", "space_change_sensitive"])
    for tolerance in TOLERANCES
]

WHITESPACE = b" \t\n\v\f\r"
# A decimal real as the format means it: what our validator reads as a number.
DECIMAL = re.compile(rb"[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?")
# What C's number reading takes beyond that: infinities, NaNs, hexadecimal, and an exponent
# mark with no digits after a number (the C reader takes "1e" whole).
C_ONLY_NUMBER = re.compile(
    rb"[+-]?(inf(inity)?|nan(\(\w*\))?|0x[0-9a-f]*\.?[0-9a-f]*(p[+-]?\d+)?|(\d+\.?\d*|\.\d+)e[+-]?)",
    re.I)


def build_reference(clients, work):
    archive = next((clients / "problemtools").glob("problemtools-*.tar.gz"), None)
    if archive is None:
        return None
    with tarfile.open(archive) as tar:
        member = next(m for m in tar.getmembers()
                      if m.name.endswith("support/default_validator/default_validator.cc"))
        source = work / "reference.cc"
        source.write_bytes(tar.extractfile(member).read())
    program = work / "reference"
    subprocess.run(["g++", "-O2", "-o", str(program), str(source)], check=True)
    return program


def random_token(rng):
    kind = rng.randrange(6)
    if kind == 0:
        return bytes(rng.choice(b"abcXYZ") for _ in range(rng.randint(1, 5)))
    if kind == 1:
        return str(rng.randint(-1000, 100000)).encode()
    if kind == 2:
        return repr(rng.uniform(-1000, 1000)).encode()
    if kind == 3:
        return ("%.*f" % (rng.randint(0, 9), rng.uniform(-5, 5))).encode()
    if kind == 4:
        return ("%.*e" % (rng.randint(0, 6), rng.uniform(-1e6, 1e6))).encode()
    # Bytes beyond ASCII, and tokens that look almost like numbers.
    return rng.choice([b"\xc3\xa9t\xc3\xa9", b"\xff\xfe", b"1e", b"-", b".", b"1.2.3", b"0x1A",
                       b"inf", b"NaN", b"+.5", b"5.", b"1e400", b"-0", b"1e-400"])


def random_space(rng):
    return bytes(rng.choice(b"  \n\n\t\r\v\f") for _ in range(rng.randint(1, 3)))


def render(tokens, spaces):
    parts = [spaces[0]]
    for token, space in zip(tokens, spaces[1:]):
        parts += [token, space]
    return b"".join(parts)


def perturb_number(token, rng):
    """A real near the token's value: within the tolerances or just beyond them."""
    if not DECIMAL.fullmatch(token):
        return token + b"0"
    value = float(token)
    scale = rng.choice([1e-12, 1e-9, 5e-7, 1e-6, 2e-6, 1e-4, 1e-3, 2e-3, 0.4, 0.5, 0.6, 1.0])
    delta = scale * rng.choice([1, -1]) * (abs(value) if rng.random() < 0.5 else 1)
    form = rng.choice(["%r", "%.12g", "%.6e", "%.3f"])
    text = (form % (value + delta)) if form != "%r" else repr(value + delta)
    return text.encode()


def reformat_number(token, rng):
    if not DECIMAL.fullmatch(token):
        return token.upper()
    value = float(token)
    return rng.choice([("%.15e" % value), ("%.20f" % value).rstrip("0"), repr(value) + "0",
                       ("%E" % value)]).encode()


def mutate(tokens, spaces, rng):
    tokens, spaces = list(tokens), list(spaces)
    for _ in range(rng.choice([0, 1, 1, 1, 2])):
        i = rng.randrange(len(tokens))
        kind = rng.randrange(11)
        if kind == 0:
            tokens[i] = tokens[i].swapcase()
        elif kind == 1:
            spaces[rng.randrange(len(spaces))] = random_space(rng)
        elif kind == 2:
            spaces[-1] = rng.choice([b"", b"\n", b"\n\n", b" \n", b"\r\n"])
        elif kind == 3:
            tokens[i] = perturb_number(tokens[i], rng)
        elif kind == 4:
            tokens[i] = reformat_number(tokens[i], rng)
        elif kind == 5 and len(tokens) > 1:
            del tokens[i]
            del spaces[i + 1]
        elif kind == 6:
            tokens.insert(i, random_token(rng))
            spaces.insert(i + 1, b" ")
        elif kind == 7:
            tokens[i] = tokens[i] + rng.choice([b"0", b"x", b"\x00", b"."])
        elif kind == 8:
            tokens[i] = tokens[i][:-1] or b"z"
        elif kind == 9:
            j = rng.randrange(len(tokens[i]))
            tokens[i] = tokens[i][:j] + bytes([rng.choice(b"0123456789aA\x00\x1a")]) + tokens[i][j + 1:]
        else:
            spaces[0] = rng.choice([b"", b" ", b"\n"])
    return render(tokens, spaces)


def generate(rng, count):
    for _ in range(count):
        tokens = [random_token(rng) for _ in range(rng.randint(1, 6))]
        spaces = [rng.choice([b"", b"", b" "])] + [random_space(rng) for _ in tokens[:-1]] + \
            [rng.choice([b"\n", b"\n", b"", b" \n"])]
        answer = render(tokens, spaces)
        yield answer, mutate(tokens, spaces, rng)


def generate_long(rng, count):
    """Cases of up to 500 KB, past the readers' first fetch (16 KiB) and their buffers (256 KiB),
    with the mutations anywhere in them."""
    for _ in range(count):
        tokens = [random_token(rng) for _ in range(rng.randint(3000, 60000))]
        spaces = [b""] + [random_space(rng) for _ in tokens[:-1]] + [b"\n"]
        yield render(tokens, spaces), mutate(tokens, spaces, rng)


def tolerances(flags):
    absolute = relative = None
    for i, flag in enumerate(flags):
        if flag == "float_tolerance":
            absolute = relative = Fraction(flags[i + 1])
        elif flag == "float_absolute_tolerance":
            absolute = Fraction(flags[i + 1])
        elif flag == "float_relative_tolerance":
            relative = Fraction(flags[i + 1])
    return absolute, relative


def token_pairs(answer, output):
    return itertools.zip_longest(answer.split(), output.split(), fillvalue=b"")


def known_difference(answer, output, flags):
    """The README's name of the difference this case may show, or None."""
    absolute, relative = tolerances(flags)
    folded = "case_sensitive" not in flags
    for expected, received in token_pairs(answer, output):
        if (expected.lower() == received.lower()) if folded else expected == received:
            continue
        if b"\x00" in expected or b"\x00" in received:
            return "NUL bytes are token bytes"
        if absolute is None and relative is None:
            continue
        if C_ONLY_NUMBER.fullmatch(expected) or C_ONLY_NUMBER.fullmatch(received):
            return "decimal reals only"
        if DECIMAL.fullmatch(expected) and DECIMAL.fullmatch(received):
            e = Fraction(expected.decode())
            r = Fraction(received.decode())
            bound = max(absolute or 0, (relative or 0) * abs(e))
            # Beyond a double's range both readers see infinities or zero differently.
            if abs(e) > 1e300 or abs(r) > 1e300:
                return "decimal reals only"
            if abs(abs(r - e) - bound) <= Fraction(1, 2**48) * max(abs(r), abs(e), 1):
                return "a difference of exactly the tolerance"
    return None


OUR_LINES = re.compile(rb"WA \S+ \S+ \xd0\xa1\xd1\x82\xd1\x80\xd0\xbe\xd0\xba\xd0\xb0 (\d+)"
                       rb"(?: \(\xd0\xb2 \xd0\xbe\xd1\x82\xd0\xb2\xd0\xb5\xd1\x82\xd0\xb5 (\d+)\))?: ")
REFERENCE_LINES = re.compile(
    rb"Wrong answer on line (\d+) of output \(corresponding to line (\d+) in answer file\)")


def named_lines(ours, theirs):
    """The (output, answer) lines each message names for a wrong token, or None."""
    mine = OUR_LINES.match(ours)
    reference = REFERENCE_LINES.match(theirs)
    if mine is None or reference is None:
        return None
    output_line = int(mine.group(1))
    return ((output_line, int(mine.group(2) or output_line)),
            (int(reference.group(1)), int(reference.group(2))))


def run(program, work, name, answer, output, flags):
    folder = work / name
    folder.mkdir()
    (folder / "in").write_bytes(b"")
    (folder / "ans").write_bytes(answer)
    feedback = folder / "feedback"
    feedback.mkdir()
    result = subprocess.run([str(program), str(folder / "in"), str(folder / "ans"),
                             str(feedback)] + flags, input=output, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    message = feedback / "judgemessage.txt"
    return result.returncode, message.read_bytes() if message.exists() else b""


def main():
    validator = Path(sys.argv[1])
    clients = Path(sys.argv[2])
    per_flag_set = int(sys.argv[3]) if len(sys.argv) > 3 else 300
    if not (clients / "problemtools").is_dir():
        print("skipped: no problemtools source in", clients)
        return SKIP
    with tempfile.TemporaryDirectory() as temp:
        work = Path(temp)
        reference = build_reference(clients, work)
        if reference is None:
            print("skipped: no problemtools archive in", clients / "problemtools")
            return SKIP
        rng = random.Random(21)
        jobs = []
        # The same long cases under every flag set.
        long_cases = list(generate_long(rng, 4))
        for flag_set, flags in enumerate(FLAG_SETS):
            cases = itertools.chain(generate(rng, per_flag_set), long_cases)
            for number, (answer, output) in enumerate(cases):
                jobs.append((f"{flag_set}-{number}", answer, output, flags))
        explained = {}
        failures = []
        verdicts = {ACCEPTED: 0, REJECTED: 0}

        lines_compared = 0

        def judge(job):
            name, answer, output, flags = job
            ours = run(validator, work, name + "-ours", answer, output, flags)
            theirs = run(reference, work, name + "-ref", answer, output, flags)
            return job, ours, theirs

        with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 2) as pool:
            for (name, answer, output, flags), (ours, our_message), (theirs, their_message) in \
                    pool.map(judge, jobs):
                lines = named_lines(our_message, their_message)
                # A NUL ends a token there: the two may reject the same case at other places.
                plain = b"\r" not in answer + output and b"\x00" not in answer + output
                if lines is not None and plain and ours == theirs and \
                        known_difference(answer, output, flags) is None:
                    lines_compared += 1
                    if lines[0] != lines[1]:
                        failures.append(f"{name} {flags}: lines {lines[0]}, reference {lines[1]}"
                                        f"\n  answer {answer!r}\n  output {output!r}")
                if ours not in verdicts:
                    failures.append(f"{name}: our exit status {ours}")
                    continue
                verdicts[ours] += 1
                if ours == theirs:
                    continue
                reason = known_difference(answer, output, flags)
                if reason is None:
                    failures.append(f"{name} {flags}: ours {ours}, reference {theirs}\n"
                                    f"  answer {answer!r}\n  output {output!r}")
                else:
                    explained[reason] = explained.get(reason, 0) + 1
        print(f"{len(jobs)} cases under {len(FLAG_SETS)} flag sets: {verdicts[ACCEPTED]} "
              f"accepted, {verdicts[REJECTED]} rejected by ours; the lines of "
              f"{lines_compared} wrong tokens compared")
        for reason, count in sorted(explained.items()):
            print(f"  differing, as the README says ({reason}): {count}")
        for failure in failures[:40]:
            print(failure)
        if failures:
            print(f"{len(failures)} cases differ for no reason the README gives")
            return 1
        # The generator must reach both verdicts and wrong tokens, or it shows nothing.
        return 0 if verdicts[ACCEPTED] and verdicts[REJECTED] and lines_compared else 1


if __name__ == "__main__":
    sys.exit(main())
