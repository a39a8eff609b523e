// Portable C++ over the platform layer.
#include "checklib/finish.h"

#include "checklib/console.h"
#include "checklib/messages.h"
#include "checklib/platform.h"
#include "checklib/protocol.h"
#include "checklib/scanner.h"

namespace checklib {
namespace detail {

// Ends a check: a result number and a comment become a verdict with a console colour, the verdict
// goes to ActiveProtocol, and the process exits with the status the protocol gives for it. One
// Report carries the state through these steps. Deciding comes first, because it can turn an
// acceptance into a presentation error. Delivery can still turn the verdict into a check failure,
// so the console text and the exit status are taken from the report only afterwards.
CHECKLIB_INLINE constexpr int kLightGrey = 7;
CHECKLIB_INLINE constexpr int kLightGreen = 10;
CHECKLIB_INLINE constexpr int kLightCyan = 11;
CHECKLIB_INLINE constexpr int kLightRed = 12;
CHECKLIB_INLINE constexpr int kYellow = 14;

// The state of the one FinishCheck call in progress: the verdict decided and its colour.
struct Report {
  Verdict verdict;
  int colour;
};

// Sets only the colour and the description; a caller that changes the outcome must also set the
// result number and the comment.
CHECKLIB_INLINE void SetVerdict(Report& report, int colour, const ShortText& text) {
  report.colour = colour;
  report.verdict.resultDescription = text;
}

// A check failure is always shown on the console, with a tone.
CHECKLIB_INLINE void SetCheckFailure(Report& report, const ShortText& message) {
  report.verdict.resultNumber = ResultCheckFailure;
  report.verdict.checkComments = message;
  SetVerdict(report, kLightRed, kVerdictCheckFailure);
}

CHECKLIB_INLINE ShortText PartialVerdict(ResultNumber resultNumber) {
  ShortText text = "PC";
  // For a number other than ResultPartial, the number less 6 follows the letters: 26 gives PC20,
  // then the suffix.
  if (resultNumber != ResultPartial) text = text + DecimalText(static_cast<int>(resultNumber) - 6);
  return text + kVerdictPartialSuffix;
}

// The verdict for the result number a checker reported.
CHECKLIB_INLINE Report Decide(ResultNumber resultNumber, const ShortText& comment) {
  Report report{{resultNumber, comment, ShortText()}, kLightGrey};
  switch (resultNumber) {
    case ResultOk:
      if (ActiveProtocol->acceptanceStands()) {
        SetVerdict(report, kLightGreen, kVerdictOk);
      } else {
        SetVerdict(report, kLightCyan, kVerdictPresentationError);
        report.verdict.resultNumber = ResultPresentationError;
        report.verdict.checkComments = kExtraOutput;
      }
      break;
    case ResultWrongAnswer:
      SetVerdict(report, kLightRed, kVerdictWrongAnswer);
      break;
    case ResultPresentationError:
      SetVerdict(report, kLightRed, kVerdictPresentationError);
      break;
    // These two numbers have no verdict of their own, so they become a check failure and the
    // caller's comment is replaced.
    case 3:
    case 4:
      SetCheckFailure(report, kInvalidResult);
      break;
    case ResultCheckFailure:
      SetCheckFailure(report, report.verdict.checkComments);
      break;
    default:
      SetVerdict(report, kYellow, PartialVerdict(resultNumber));
      break;
  }
  return report;
}

// The verdict in its colour, the tone of a check failure, then the comment in colour 7.
CHECKLIB_INLINE void ShowOnConsole(const Report& report) {
  SetConsoleColour(report.colour);
  WriteConsoleText(report.verdict.resultDescription);
  if (report.verdict.resultNumber == ResultCheckFailure) SoundTone(100, 30);
  SetConsoleColour(kLightGrey);
  WriteConsoleText(ShortText(" ") + report.verdict.checkComments + " \r\n");
}

}  // namespace detail

CHECKLIB_INLINE void FinishCheck(ResultNumber resultNumber, const ShortText& comment) {
  detail::Report report = detail::Decide(resultNumber, comment);
  Delivery delivery = ActiveProtocol->deliver(report.verdict);
  // A file could not be created, so a check failure naming it replaces the verdict and is shown
  // even if the protocol did not ask for the console.
  if (!delivery.failedFile.empty()) {
    detail::SetCheckFailure(report, ShortText(kCannotCreate) + delivery.failedFile);
    delivery.onConsole = true;
  }
  if (delivery.onConsole) detail::ShowOnConsole(report);
  const int status = ActiveProtocol->exitStatus(report.verdict.resultNumber);
  // A check failure ends the process here, before the scanners are closed.
  if (report.verdict.resultNumber == ResultCheckFailure) TerminateProcess(status);

  InputScanner.Close();
  OutputScanner.Close();
  AnswerScanner.Close();
  TerminateProcess(status);
}

}  // namespace checklib
