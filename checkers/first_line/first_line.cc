// first_line: the first line of the output must equal the first line of the answer once every
// space is removed, and nothing but blanks may follow it.
#include "checkers.h"

using namespace checklib;

namespace {

// Removes every space (byte 32); tabs and all other characters stay.
ShortText WithoutSpaces(const ShortText& text) {
  ShortText result;
  for (char c : text.view()) {
    if (c != ' ') result.Append(c);
  }
  return result;
}

// Where `line` parts from `expected`, the answer's line without its spaces: the index of its
// first byte other than a space that differs or is one too many, or its end when it is short.
int PartingIndex(const ShortText& line, const ShortText& expected) {
  int matched = 0;
  for (int i = 0; i < line.size(); ++i) {
    if (line[i] == ' ') continue;
    if (matched == expected.size() || line[i] != expected[matched]) return i;
    ++matched;
  }
  return line.size();
}

}  // namespace

void CheckFirstLine() {
  // The answer is read first, so a fault in the jury's file is reported before the
  // contestant's.
  const ShortText expected = WithoutSpaces(AnswerScanner.ReadLineText());
  // Reading the line marks where it begins.
  const ShortText line = OutputScanner.ReadLineText();
  const ShortText received = WithoutSpaces(line);
  if (expected == received) FinishCheck(ResultOk, "");
  FinishCheck(ResultWrongAnswer,
              OutputScanner.Placed(received + kInsteadOf + expected, PartingIndex(line, expected)));
}
