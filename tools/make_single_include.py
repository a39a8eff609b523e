#!/usr/bin/env python3
"""Writes single_include/checklib.h: the whole library in one header, for problem packages
whose judging tool compiles the checker's one .cc file with no include path.

The header is the library's own sources, each included once in the order of their includes,
made fit for several translation units of one program:
- every function and variable defined at namespace scope in a .cc file is made inline, so two
  .cc files that include the header link into one program with one set of globals;
- a .cc file's anonymous namespace becomes a named one (checklib::NAME_internal, NAME the file's
  stem) that the rest of the file uses, since an anonymous namespace would give every
  translation unit a copy of its state;
- the system realisations are chosen by _WIN32.

It also writes single_include/validators/NAME.cc for every checker of the repository: the
checker's body with its include line changed to the single header, and a program entry under
the output-validator protocol, so that a problem package takes the two files as they are.

Usage: make_single_include.py [--check]. With --check, compares instead of writing and fails
when a committed file is not what the sources give.
"""

import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SOURCES = ROOT / "checklib"
OUTPUT = ROOT / "single_include"
CHECKERS = ROOT / "checkers"
# The licence goes first into every file a jury may copy alone into a problem package.
NOTICE = "".join(
    f"// {line}".rstrip() + "\n" for line in (ROOT / "LICENSE").read_text().splitlines())

# The checkers of the repository in their package form, as checkers/checkers.def lists them:
# the program, its body's source and the function that is the body.
CHECKER_ENTRY = re.compile(r'^CHECKER\("([^"]*)", ([A-Za-z0-9_]+), "([^"]*)"\)$', re.M)
VALIDATORS = [(name, source, body) for name, body, source in
              CHECKER_ENTRY.findall((CHECKERS / "checkers.def").read_text())]
BODY_INCLUDE = re.compile(r'^#include "checkers\.h"$', re.M)

# The portable sources, in an order that defines what later files use.
PORTABLE = [
    "text.cc",
    "vector_level.cc",
    "blank_scan.cc",
    "bulk_scan.cc",
    "numbers.cc",
    "command_line.cc",
    "console.cc",
    "console_stream.cc",
    "console_terminal.cc",
    "platform.cc",
    "constraints.cc",
    "strict_message.cc",
    "strict_track.cc",
    "scanner.cc",
    "scanner_strict.cc",
    "scanner_values.cc",
    "protocol.cc",
    "protocol_native.cc",
    "protocol_output_validator.cc",
    "protocol_validation.cc",
    "protocol_input_validator.cc",
    "protocol_answer_validator.cc",
    "finish.cc",
    "comments.cc",
    "compare.cc",
    "compare_tokens.cc",
    "compare_numbers.cc",
    "compare_lines.cc",
    "startup.cc",
    "generator.cc",
    "random.cc",
    "process_state.cc",
]
WINDOWS = ["console_windows.cc", "platform_windows.cc"]
POSIX = ["platform_posix.cc"]

LOCAL_INCLUDE = re.compile(r'^#include "checklib/([a-z_0-9]+\.h)"\s*$')
# Lines at namespace scope that begin a definition needing no inline: declarations that are
# not definitions, types, templates and what is inline already.
NOT_A_DEFINITION = re.compile(
    r"^(namespace|using|template|inline|extern|struct|class|enum|static_assert|typedef)\b")


ATTRIBUTE = re.compile(r"__attribute__\(\(.*?\)\)\s*|\[\[.*?\]\]\s*")
INTERNAL_NAME = re.compile(r"(?:struct|class|enum(?: class)?)\s+(\w+)|(\w+)\s*(?:\(|=|\[|\{|;)")


class Generator:
    def __init__(self):
        self.included = set()
        # The names each file keeps in its internal namespace: the using-directives put them
        # side by side, so two of the same name would be ambiguous or, worse, overload.
        self.internal_names = {}

    def header(self, name, out):
        if name in self.included:
            return
        self.included.add(name)
        out.append(f"// ---- checklib/{name} ----")
        for line in (SOURCES / name).read_text().splitlines():
            match = LOCAL_INCLUDE.match(line)
            if match:
                self.header(match.group(1), out)
            else:
                out.append(line)

    def source(self, name, out):
        stem = name[: -len(".cc")]
        internal = f"{stem}_internal"
        out.append(f"// ---- checklib/{name} ----")
        inside = False
        for line in (SOURCES / name).read_text().splitlines():
            if inside and line and line[0] not in " \t}#/)":
                declaration = ATTRIBUTE.sub("", line)
                match = INTERNAL_NAME.search(declaration)
                if match:
                    files = self.internal_names.setdefault(match.group(1) or match.group(2), [])
                    if name not in files:
                        files.append(name)
            match = LOCAL_INCLUDE.match(line)
            if match:
                self.header(match.group(1), out)
                continue
            if line == "namespace {":
                inside = True
                out.append(f"namespace {internal} {{")
                continue
            if line == "}  // namespace":
                inside = False
                out.append(f"}}  // namespace {internal}")
                out.append(f"using namespace {internal};")
                continue
            out.append(made_inline(line))


def made_inline(line):
    """Puts `inline` in front of a definition at namespace scope (a line at column 0)."""
    if not line or line[0] in " \t}#/)" or NOT_A_DEFINITION.match(line):
        return line
    if line.startswith("[["):
        end = line.index("]]") + 2
        return line[:end] + " inline" + line[end:]
    return "inline " + line


def generate():
    gen = Generator()
    out = [
        NOTICE,
        "// checklib in one header, for a checker that is one .cc file beside it.",
        "// Generated by tools/make_single_include.py from the library's sources; do not edit.",
        "// Include it as #include \"checklib.h\"; any number of .cc files of one program may.",
        "#ifndef CHECKLIB_SINGLE_INCLUDE_H_",
        "#define CHECKLIB_SINGLE_INCLUDE_H_",
        "",
    ]
    gen.header("checklib.h", out)
    for name in PORTABLE:
        gen.source(name, out)
    out.append("#if defined(_WIN32)")
    for name in WINDOWS:
        gen.source(name, out)
    out.append("#else")
    for name in POSIX:
        gen.source(name, out)
    out.append("#endif  // _WIN32")
    out.append("")
    out.append("#endif  // CHECKLIB_SINGLE_INCLUDE_H_")
    for group in (WINDOWS, POSIX):
        for internal_name, files in gen.internal_names.items():
            clash = [f for f in files if f in PORTABLE or f in group]
            if len(clash) > 1:
                sys.exit(f"{internal_name} is internal to more than one file: {', '.join(clash)}")
    listed = set(PORTABLE + WINDOWS + POSIX)
    missing = sorted(p.name for p in SOURCES.glob("*.cc") if p.name not in listed)
    if missing:
        sys.exit(f"sources the generator does not place: {', '.join(missing)}")
    return "\n".join(out) + "\n"


def validator(source, body):
    """A checker's package form: its body with the single header, and the program entry."""
    text = (CHECKERS / source).read_text()
    text, changed = BODY_INCLUDE.subn('#include "checklib.h"', text)
    if changed != 1:
        sys.exit(f"checkers/{source}: no include line of its body's header to change")
    return (
        NOTICE
        + f"// Generated by tools/make_single_include.py from checkers/{source}; do not edit.\n"
        "// A problem package's output validator: this file and checklib.h in one folder.\n"
        + text
        + "\nint main(int argc, char** argv) {\n"
        "  checklib::InitPlatform(argc, argv, checklib::Protocol::OutputValidator);\n"
        "  checklib::StartCheck();\n"
        f"  {body}();\n"
        "}\n"
    )


def outputs():
    files = {OUTPUT / "checklib.h": generate()}
    for name, source, body in VALIDATORS:
        files[OUTPUT / "validators" / f"{name}.cc"] = validator(source, body)
    return files


def main(args):
    check = "--check" in args
    for path, text in outputs().items():
        if check:
            if not path.exists() or path.read_text() != text:
                sys.exit(f"{path.relative_to(ROOT)} is not current: run tools/make_single_include.py")
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)


if __name__ == "__main__":
    main(sys.argv[1:])
