#!/usr/bin/env python3
"""The CMS and PC² protocols read by their real consumers.

- CMS: the function CMS itself uses to read a comparator's outcome and text
  (extract_outcome_and_text and _sanitize_message, loaded from CMS's trusted.py with stand-ins
  for its imports) reads every verdict of the table as the protocol says: the outcome, the
  text, and no message rejected, for every byte value a comment can carry, malformed UTF-8, the
  longest comment and an output too long to show, and a checker that chose Russian; standard
  error one line of UTF-8.
- PC²: the result file parsed by Python's XML parser: the outcome, the security attribute and
  the escaped message of every verdict, every byte value included.

Usage: judging_systems_test.py PROGRAM_DIR CLIENTS_DIR [EXE_SUFFIX]. The CMS part is skipped,
with a message, when CLIENTS_DIR holds no cms/trusted.py; the PC² part always runs.
"""

import ast
import logging
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
from pathlib import Path

# What the console's glyph table shows for bytes 0 to 31 and 127; code page 866 above.
LOW_GLYPHS = " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"


def glyphs(data):
    shown = []
    for byte in data:
        if byte in (10, 13):
            shown.append(" ")
        elif byte < 32:
            shown.append(LOW_GLYPHS[byte])
        elif byte == 127:
            shown.append("⌂")
        else:
            shown.append(bytes([byte]).decode("cp866"))
    return "".join(shown)


def cms_glyphs(data):
    """The glyphs, with those CMS rejects shown as escapes."""
    out = []
    for byte, glyph in zip(data, glyphs(data)):
        out.append(f"\\x{byte:02X}" if 0x80 <= ord(glyph) <= 0xBF else glyph)
    return "".join(out)


WA = "WA Wrong answer"
PE = "PE Presentation error"
PC = " Partially correct"
EXTRA = PE + " Extra output after the answer (line 2, column 2)"

# result_checker's verdicts: output, result number, comment (code page 866 bytes), then the CMS
# outcome and text (None: the stock text of that name) and whether PC² accepts.
VERDICTS = [
    ("accepted", b"", 0, b"", 1.0, "success", "OK", True),
    # The jury's own comment as it is, in code page 866 as the native texts are.
    ("accepted with a comment", b"\n", 0, "верно".encode("cp866"), 1.0, "OK верно", "OK верно",
     True),
    ("extra output", b"\n x", 0, b"", 0.0, EXTRA, EXTRA, False),
    ("wrong answer", b"", 1, b"", 0.0, "wrong", WA, False),
    ("wrong answer with a comment", b"", 1, b"12 instead of 7", 0.0, WA + " 12 instead of 7",
     WA + " 12 instead of 7", False),
    ("presentation error", b"", 2, b"", 0.0, "wrong", PE, False),
    ("partial credit at 0", b"", 6, b"", 0.0, "partial", "PC" + PC, False),
    ("partial credit in between", b"", 31, b"1/4", 0.25, "PC25" + PC + " 1/4",
     "PC25" + PC + " 1/4", False),
    ("partial credit at the maximum", b"", 106, b"", 1.0, "partial", "PC100" + PC, False),
    ("negative partial credit", b"", -100, b"", 0.0, "partial", "PC-106" + PC, False),
    ("a comment with a percent sign", b"", 1, b"100% wrong", 0.0, WA + " 100%% wrong",
     WA + " 100% wrong", False),
]

# The stock texts CMS shows for translate:success, translate:partial and translate:wrong.
STOCK = {"success": "Output is correct", "partial": "Output is partially correct",
         "wrong": "Output isn't correct"}


def hostile_comments():
    """Every byte value, in pieces an echoed comment holds whole."""
    every = bytes(range(256))
    yield every[:120]
    yield every[120:240]
    yield every[240:] + b"\r\n\x00<&>\"'"
    # Malformed UTF-8: a lone continuation, a cut sequence, an overlong form, a surrogate.
    yield b"\xc3\x28\x80\xe2\x82\xf0\x9f\x98\xc0\xaf\xed\xa0\x80"
    # The longest comment, every byte of it one that CMS would reject as it is.
    yield b"\xff" * 255


def load_cms(clients):
    """CMS's two functions, with stand-ins for the modules they use."""
    source_path = clients / "cms" / "trusted.py"
    if not source_path.is_file():
        return None
    source = source_path.read_text()
    tree = ast.parse(source)
    wanted = {"_sanitize_message", "extract_outcome_and_text"}
    functions = [node for node in tree.body
                 if isinstance(node, ast.FunctionDef) and node.name in wanted]
    assert {f.name for f in functions} == wanted, "trusted.py lacks the functions"

    class Message:
        def __init__(self, message):
            self.message = message

    namespace = {
        "re": re,
        "logger": logging.getLogger("cms-stand-in"),
        "Sandbox": object,
        "EVALUATION_MESSAGES": {key: Message(text) for key, text in STOCK.items()},
    }
    for function in functions:
        exec(compile(ast.Module([function], []), str(source_path), "exec"), namespace)
    return namespace["extract_outcome_and_text"]


class Sandbox:
    """What extract_outcome_and_text asks of CMS's sandbox: the files of the last run."""

    stdout_file = "stdout"
    stderr_file = "stderr"

    def __init__(self, folder):
        self.folder = folder

    def get_file_text(self, name):
        return open(self.folder / name, encoding="utf-8")


def run(program, args, folder):
    result = subprocess.run([str(program)] + [str(a) for a in args], capture_output=True)
    (folder / "stdout").write_bytes(result.stdout)
    (folder / "stderr").write_bytes(result.stderr)
    return result


def lay_out(work, name, output, answer):
    """A folder of its own for one case, with its empty input, its answer and its output."""
    folder = work / re.sub(r"\W", "_", name)
    folder.mkdir()
    (folder / "input").write_bytes(b"")
    (folder / "answer").write_bytes(answer)
    (folder / "output").write_bytes(output)
    return folder


def check_cms(programs, suffix, extract, work, failures):
    def read(name, program, output, answer, outcome, text):
        folder = lay_out(work, "cms " + name, output, answer)
        result = run(program, [folder / "input", folder / "answer", folder / "output"], folder)
        if result.returncode != 0:
            failures.append(f"CMS {name}: exit status {result.returncode}")
            return
        try:
            message = result.stderr.decode("utf-8")
        except UnicodeDecodeError as error:
            failures.append(f"CMS {name}: standard error is not UTF-8: {error}")
            return
        if message.count("\n") != 1 or not message.endswith("\n"):
            failures.append(f"CMS {name}: standard error is not one line: {message!r}")
            return
        try:
            got_outcome, got_text, admin = extract(Sandbox(folder))
        except ValueError as error:
            failures.append(f"CMS {name}: CMS rejected it: {error}")
            return
        if got_outcome != outcome or got_text != [text] or admin is not None:
            failures.append(f"CMS {name}: read {got_outcome}, {got_text}, {admin}; "
                            f"expected {outcome}, [{text!r}]")

    checker = programs / f"result_checker-cms{suffix}"
    for name, output, number, comment, outcome, text, _, _ in VERDICTS:
        expected = STOCK.get(text, text)
        read(name, checker, output, f"{number}\n".encode() + comment, outcome, expected)
    echo = programs / f"echo_checker-cms{suffix}"
    for i, comment in enumerate(hostile_comments()):
        # CMS doubles a percent sign, for its own formatting, and strips the line.
        text = (WA + " " + cms_glyphs(comment)).strip().replace("%", "%%")
        read(f"hostile bytes {i}", echo, comment, b"", 0.0, text)
    read("an output too long to show", echo, b"ab\n" + b"\xff" * 100000, b"", 0.0,
         PE + " Token too long in the output (line 1, column 1)")
    read("the default validator", programs / f"checklib-default-cms{suffix}", b"1.0\n", b"1\n",
         0.0, WA + " Line 1: 1.0 instead of 1")
    # A checker that chose Russian: the same texts as the native protocol's, in UTF-8.
    russian = programs / f"result_checker-cms-russian{suffix}"
    read("Russian chosen, a wrong answer", russian, b"", "1\n12 вместо 7".encode("cp866"), 0.0,
         "WA Неверный ответ 12 вместо 7")
    read("Russian chosen, extra output", russian, b"\n x", b"0\n", 0.0,
         "PE Неверный формат вывода Лишняя информация в выходном файле (строка 2, столбец 2)")
    read("Russian chosen, partial credit", russian, b"", b"56\nhalf", 0.5,
         "PC50 Частично верный ответ half")


def check_pc2(programs, suffix, work, failures):
    def parse(name, program, output, answer, accepted, message):
        folder = lay_out(work, "pc2 " + name, output, answer)
        # A result path with XML's specials in it: the attribute holds it escaped.
        result_path = folder / "result & <1>.xml"
        result = run(program, [folder / "input", folder / "output", folder / "answer",
                               result_path], folder)
        if result.returncode != 0:
            failures.append(f"PC² {name}: exit status {result.returncode}")
            return
        try:
            root = ElementTree.parse(result_path).getroot()
        except ElementTree.ParseError as error:
            failures.append(f"PC² {name}: not XML: {error}")
            return
        got = (root.tag, root.get("outcome"), root.get("security"), root.text or "")
        want = ("result", "accepted" if accepted else "wrong answer", str(result_path), message)
        if got != want or len(root) != 0:
            failures.append(f"PC² {name}: read {got}; expected {want}")

    checker = programs / f"result_checker-pc2{suffix}"
    for name, output, number, comment, _, _, line, accepted in VERDICTS:
        parse(name, checker, output, f"{number}\n".encode() + comment, accepted, line)
    echo = programs / f"echo_checker-pc2{suffix}"
    for i, comment in enumerate(hostile_comments()):
        parse(f"hostile bytes {i}", echo, comment, b"", False, WA + " " + glyphs(comment))


def main():
    programs = Path(sys.argv[1])
    clients = Path(sys.argv[2])
    suffix = sys.argv[3] if len(sys.argv) > 3 else ""
    failures = []
    with tempfile.TemporaryDirectory() as temp:
        work = Path(temp)
        extract = load_cms(clients)
        if extract is None:
            print("CMS part skipped: no cms/trusted.py in", clients)
        else:
            check_cms(programs, suffix, extract, work, failures)
        check_pc2(programs, suffix, work, failures)
    for failure in failures:
        print(failure)
    print(f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
