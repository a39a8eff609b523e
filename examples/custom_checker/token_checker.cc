// Compares the output's whitespace-separated tokens with the answer's, one by one. Extra
// tokens in the output are a presentation error, missing or different ones a wrong answer.
#include <checklib/checklib.h>

using namespace checklib;

int main(int argc, char** argv) {
  InitPlatform(argc, argv);
  StartCheck();
  for (int position = 1; !AnswerScanner.AtEndAfterBlanks(); ++position) {
    const ShortText expected = AnswerScanner.ReadToken(BlankChars, BlankChars);
    if (OutputScanner.AtEndAfterBlanks()) {
      FinishCheck(ResultWrongAnswer, FromUtf8("нет токена ") + DecimalText(position) +
                                         FromUtf8(", ожидался ") + expected);
    }
    const ShortText received = OutputScanner.ReadToken(BlankChars, BlankChars);
    if (!(received == expected)) {
      FinishCheck(ResultWrongAnswer, FromUtf8("токен ") + DecimalText(position) + ": " +
                                         received + FromUtf8(" вместо ") + expected);
    }
  }
  // Every expected token matched; FinishCheck requires the rest of the output to be blank.
  FinishCheck(ResultOk, "");
}
