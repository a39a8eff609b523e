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

}  // namespace

void CheckFirstLine() {
  // The answer is read first, so a fault in the jury's file is reported before the
  // contestant's.
  const ShortText expected = WithoutSpaces(AnswerScanner.ReadLineText());
  const ShortText received = WithoutSpaces(OutputScanner.ReadLineText());
  if (expected == received) FinishCheck(ResultOk, "");
  FinishCheck(ResultWrongAnswer, received + kInsteadOf + expected);
}
