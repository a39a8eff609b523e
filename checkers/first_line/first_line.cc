#include "first_line.h"

using namespace checklib;

ShortText WithoutSpaces(const ShortText& text) {
  ShortText result;
  for (char c : text.view()) {
    if (c != ' ') result.Append(c);
  }
  return result;
}

void CheckFirstLine() {
  // The answer is read first, so a fault in the jury's file is reported before the
  // contestant's.
  const ShortText expected = WithoutSpaces(AnswerScanner.ReadLineText());
  const ShortText received = WithoutSpaces(OutputScanner.ReadLineText());
  if (expected == received) FinishCheck(ResultOk, "");
  FinishCheck(ResultWrongAnswer, received + kInsteadOf + expected);
}
