// Portable C++ over the platform layer.
#include "checklib/finish.h"

#include "checklib/console.h"
#include "checklib/messages.h"
#include "checklib/output_validator.h"
#include "checklib/platform.h"
#include "checklib/scanner.h"

namespace checklib {
namespace detail {

CHECKLIB_INLINE constexpr int kLightGrey = 7;
CHECKLIB_INLINE constexpr int kLightGreen = 10;
CHECKLIB_INLINE constexpr int kLightCyan = 11;
CHECKLIB_INLINE constexpr int kLightRed = 12;
CHECKLIB_INLINE constexpr int kYellow = 14;

// The whole path SetResultFile was given, and the text it set ResultFilePath to.
CHECKLIB_INLINE CHECKLIB_CONSTINIT NativePath WholeResultPath = nullptr;
CHECKLIB_INLINE CHECKLIB_CONSTINIT ShortText ResultPathAsSet;

// The state of the one FinishCheck call in progress: the verdict decided and how it is shown.
struct Report {
  ResultNumber resultNumber;
  ShortText checkComments;
  ShortText resultDescription;
  int colour;
};

CHECKLIB_INLINE void SetVerdict(Report& report, int colour, const ShortText& text) {
  report.colour = colour;
  report.resultDescription = text;
}

// A check failure is always shown on the console, with a tone, whatever mode was chosen.
CHECKLIB_INLINE void SetCheckFailure(Report& report, const ShortText& message) {
  SetResultFile(nullptr);
  report.resultNumber = ResultCheckFailure;
  report.checkComments = message;
  SetVerdict(report, kLightRed, kVerdictCheckFailure);
}

CHECKLIB_INLINE ShortText PartialVerdict(ResultNumber resultNumber) {
  ShortText text = "PC";
  if (resultNumber != ResultPartial) text = text + DecimalText(static_cast<int>(resultNumber) - 6);
  return text + kVerdictPartialSuffix;
}

// A value of the result file on one line: CR and LF inside it (a checker may echo them from a
// test file) are written as spaces, so no contestant's output can add a line of its own.
CHECKLIB_INLINE void WriteValue(TextWriter& file, const ShortText& value) {
  char line[ShortText::kCapacity];
  for (int i = 0; i < value.size(); ++i) {
    line[i] = value[i] == '\r' || value[i] == '\n' ? ' ' : value[i];
  }
  file.Write(std::string_view(line, static_cast<std::size_t>(value.size())));
}

// Writes the three-line result file; false when creating, writing or closing it failed.
CHECKLIB_INLINE bool WriteResultFile(const Report& report) {
  // The path as a text, for a checker that set ResultFilePath itself.
  PathChar path[ShortText::kCapacity + 1] = {};
  NativePath target = WholeResultPath;
  if (target == nullptr || !(ResultFilePath == ResultPathAsSet)) {
    for (int i = 0; i < ResultFilePath.size(); ++i) {
      const auto byte = static_cast<unsigned char>(ResultFilePath[i]);
      path[i] = static_cast<PathChar>(sizeof(PathChar) == 1 ? byte : Cp866ToUnicode(byte));
    }
    target = path;
  }
  TextWriter file;
  file.Create(target);
  file.Write(".Result Number = ");
  file.Write(DecimalText(report.resultNumber).view());
  file.WriteLineEnd();
  file.Write(".Result Description = ");
  WriteValue(file, report.resultDescription);
  file.WriteLineEnd();
  file.Write(".Check Comments = ");
  WriteValue(file, report.checkComments);
  file.WriteLineEnd();
  file.Close();
  return ReadIoStatus() == 0;
}

// The verdict for the result number a checker reported.
CHECKLIB_INLINE Report Decide(ResultNumber resultNumber, const ShortText& comment) {
  Report report{resultNumber, comment, ShortText(), kLightGrey};
  switch (resultNumber) {
    case ResultOk:
      if (OutputScanner.AtEndAfterBlanks()) {
        SetVerdict(report, kLightGreen, kVerdictOk);
      } else {
        SetVerdict(report, kLightCyan, kVerdictPresentationError);
        report.resultNumber = ResultPresentationError;
        report.checkComments = kExtraOutput;
      }
      break;
    case ResultWrongAnswer:
      SetVerdict(report, kLightRed, kVerdictWrongAnswer);
      break;
    case ResultPresentationError:
      SetVerdict(report, kLightRed, kVerdictPresentationError);
      break;
    case 3:
    case 4:
      SetCheckFailure(report, kInvalidResult);
      break;
    case ResultCheckFailure:
      SetCheckFailure(report, report.checkComments);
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
  WriteConsoleText(report.resultDescription);
  if (report.resultNumber == ResultCheckFailure) SoundTone(100, 30);
  SetConsoleColour(kLightGrey);
  WriteConsoleText(ShortText(" ") + report.checkComments + " \r\n");
}

CHECKLIB_INLINE int ExitStatus(const Report& report, bool fileMode) {
  if (report.resultNumber == ResultCheckFailure) return ResultCheckFailure;
  if (CheckProtocol == Protocol::OutputValidator) return ValidatorExitStatus(report.resultNumber);
  return fileMode ? 0 : static_cast<std::uint8_t>(report.resultNumber);
}

}  // namespace detail

CHECKLIB_INLINE void SetResultFile(NativePath path) {
  const bool given = path != nullptr && *path != 0;
  detail::WholeResultPath = given ? path : nullptr;
  ResultFilePath = given ? PathText(path) : ShortText();
  detail::ResultPathAsSet = ResultFilePath;
}

CHECKLIB_INLINE void FinishCheck(ResultNumber resultNumber, const ShortText& comment) {
  // An output validator reports through the judge message and its exit status alone.
  if (CheckProtocol == Protocol::OutputValidator) SetResultFile(nullptr);
  detail::Report report = detail::Decide(resultNumber, comment);
  if (CheckProtocol == Protocol::OutputValidator) {
    if (!detail::WriteJudgeMessage(report.resultDescription, report.checkComments)) {
      detail::SetCheckFailure(report,
                              ShortText(detail::kCannotCreate) + detail::JudgeMessageName());
    }
  } else if (!ResultFilePath.empty() && !detail::WriteResultFile(report)) {
    detail::SetCheckFailure(report, ShortText(detail::kCannotCreate) + ResultFilePath);
  }
  const bool fileMode = !ResultFilePath.empty();
  if (!fileMode) detail::ShowOnConsole(report);
  if (report.resultNumber == ResultCheckFailure) TerminateProcess(ResultCheckFailure);

  InputScanner.Close();
  OutputScanner.Close();
  AnswerScanner.Close();
  TerminateProcess(detail::ExitStatus(report, fileMode));
}

}  // namespace checklib
