// A checker for the tests of the final report: it ends the check with the result number on the
// first line of the answer file and the comment on its second line, whatever the output holds
// (result number 0 still requires the output to be blank).
#include <cstdlib>
#include <string>

#include "checklib/checklib.h"

using namespace checklib;

// The same checker is built once for each protocol, and once more in the language it chose.
#ifndef RESULT_CHECKER_PROTOCOL
#define RESULT_CHECKER_PROTOCOL Native
#endif

int main(int argc, char** argv) {
  InitPlatform(argc, argv, Protocol::RESULT_CHECKER_PROTOCOL);
#ifdef RESULT_CHECKER_LANGUAGE
  SetLanguage(Language::RESULT_CHECKER_LANGUAGE);
#endif
  StartCheck();
  const std::string number(AnswerScanner.ReadLineText().view());
  const ShortText comment = AnswerScanner.ReadLineText();
  FinishCheck(static_cast<ResultNumber>(std::atoi(number.c_str())), comment);
}
