// checklib-yes-no: the output's first token must equal the answer's first token, YES or NO in
// any case; nothing but blanks may follow it.
#include "checkers.h"

using namespace checklib;

namespace {

// YES or NO in capitals, or empty for any other token.
ShortText YesOrNo(const ShownValue& token) {
  ShortText upper;
  for (char c : token.text.view()) upper.Append(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  if (token.cut || !(upper == "YES" || upper == "NO")) return ShortText();
  return upper;
}

}  // namespace

void CheckYesNo() {
  const ShownValue expectedToken = AnswerScanner.ReadShownToken();
  const ShortText expected = YesOrNo(expectedToken);
  AnswerScanner.Ensure(!expected.empty(), ResultCheckFailure,
                       ShortText(kExpectedYesNo) + ShownText(expectedToken, 100));
  if (!OutputScanner.SkipToToken()) {
    FinishCheck(ResultWrongAnswer, ShortText(kOutputShorter) + kWordMissing + "1" + kExpectedValue +
                                       expectedToken.text);
  }
  const ShownValue receivedToken = OutputScanner.ReadShownToken();
  const ShortText received = YesOrNo(receivedToken);
  OutputScanner.Ensure(!received.empty(), ResultPresentationError,
                       ShortText(kExpectedYesNo) + ShownText(receivedToken, 150));
  if (received == expected) FinishCheck(ResultOk, "");
  FinishCheck(ResultWrongAnswer, MismatchComment("", receivedToken, expectedToken));
}
