// Portable C++ over the platform layer.
#include "checklib/finish.h"

#include "checklib/console.h"
#include "checklib/messages.h"
#include "checklib/platform.h"
#include "checklib/scanner.h"

namespace checklib {
namespace {

constexpr int kLightGrey = 7;
constexpr int kLightGreen = 10;
constexpr int kLightCyan = 11;
constexpr int kLightRed = 12;
constexpr int kYellow = 14;

// The whole path SetResultFile was given, and the text it set ResultFilePath to.
constinit NativePath WholeResultPath = nullptr;
constinit ShortText ResultPathAsSet;

// The state of the one FinishCheck call in progress.
struct Report {
  ResultNumber resultNumber;
  ShortText checkComments;
  ShortText resultDescription;
};

void ShowVerdict(Report& report, int colour, const ShortText& text) {
  report.resultDescription = text;
  if (!ResultFilePath.empty()) return;
  SetConsoleColour(colour);
  WriteConsoleText(text);
}

// A check failure is always shown on the console, with a tone, whatever mode was chosen.
void FailCheck(Report& report, const ShortText& message) {
  SetResultFile(nullptr);
  report.resultNumber = ResultCheckFailure;
  report.checkComments = message;
  ShowVerdict(report, kLightRed, kVerdictCheckFailure);
  SoundTone(100, 30);
}

ShortText PartialVerdict(ResultNumber resultNumber) {
  ShortText text = "PC";
  if (resultNumber != ResultPartial) text = text + DecimalText(static_cast<int>(resultNumber) - 6);
  return text + kVerdictPartialSuffix;
}

// A value of the result file on one line: CR and LF inside it (a checker may echo them from a
// test file) are written as spaces, so no contestant's output can add a line of its own.
void WriteValue(TextWriter& file, const ShortText& value) {
  char line[ShortText::kCapacity];
  for (int i = 0; i < value.size(); ++i) {
    line[i] = value[i] == '\r' || value[i] == '\n' ? ' ' : value[i];
  }
  file.Write(std::string_view(line, static_cast<std::size_t>(value.size())));
}

// Writes the three-line result file; false when creating, writing or closing it failed.
bool WriteResultFile(const Report& report) {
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

}  // namespace

void SetResultFile(NativePath path) {
  const bool given = path != nullptr && *path != 0;
  WholeResultPath = given ? path : nullptr;
  ResultFilePath = given ? PathText(path) : ShortText();
  ResultPathAsSet = ResultFilePath;
}

void FinishCheck(ResultNumber resultNumber, const ShortText& comment) {
  Report report{resultNumber, comment, ShortText()};
  switch (resultNumber) {
    case ResultOk:
      if (OutputScanner.AtEndAfterBlanks()) {
        ShowVerdict(report, kLightGreen, kVerdictOk);
      } else {
        ShowVerdict(report, kLightCyan, kVerdictPresentationError);
        report.resultNumber = ResultPresentationError;
        report.checkComments = kExtraOutput;
      }
      break;
    case ResultWrongAnswer:
      ShowVerdict(report, kLightRed, kVerdictWrongAnswer);
      break;
    case ResultPresentationError:
      ShowVerdict(report, kLightRed, kVerdictPresentationError);
      break;
    case 3:
    case 4:
      FailCheck(report, kInvalidResult);
      break;
    case ResultCheckFailure:
      FailCheck(report, report.checkComments);
      break;
    default:
      ShowVerdict(report, kYellow, PartialVerdict(resultNumber));
      break;
  }

  if (!ResultFilePath.empty() && !WriteResultFile(report)) {
    FailCheck(report, ShortText(kCannotCreate) + ResultFilePath);
  }
  const bool fileMode = !ResultFilePath.empty();
  if (!fileMode) {
    ShowVerdict(report, kLightGrey, ShortText(" ") + report.checkComments + " \r\n");
  }
  if (report.resultNumber == ResultCheckFailure) TerminateProcess(ResultCheckFailure);

  InputScanner.Close();
  OutputScanner.Close();
  AnswerScanner.Close();
  TerminateProcess(fileMode ? 0 : static_cast<std::uint8_t>(report.resultNumber));
}

}  // namespace checklib
