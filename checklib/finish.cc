// Portable C++ over the platform layer.
#include "checklib/finish.h"

#include "checklib/console.h"
#include "checklib/platform.h"
#include "checklib/scanner.h"

namespace checklib {
namespace {

// "PE Неверный формат вывода"
constexpr const char* kPresentationError =
    "PE \x8d\xa5\xa2\xa5\xe0\xad\xeb\xa9 \xe4\xae\xe0\xac\xa0\xe2 \xa2\xeb\xa2\xae\xa4\xa0";
// "WA Неверный ответ"
constexpr const char* kWrongAnswer = "WA \x8d\xa5\xa2\xa5\xe0\xad\xeb\xa9 \xae\xe2\xa2\xa5\xe2";
// "ОШИБКА"
constexpr const char* kError = "\x8e\x98\x88\x81\x8a\x80";
// " Частично верный ответ"
constexpr const char* kPartial =
    " \x97\xa0\xe1\xe2\xa8\xe7\xad\xae \xa2\xa5\xe0\xad\xeb\xa9 \xae\xe2\xa2\xa5\xe2";
// "Неверный код результата проверки"
constexpr const char* kInvalidResult =
    "\x8d\xa5\xa2\xa5\xe0\xad\xeb\xa9 \xaa\xae\xa4 \xe0\xa5\xa7\xe3\xab\xec\xe2\xa0\xe2\xa0 "
    "\xaf\xe0\xae\xa2\xa5\xe0\xaa\xa8";
// "Лишняя информация в выходном файле"
constexpr const char* kExtraOutput =
    "\x8b\xa8\xe8\xad\xef\xef \xa8\xad\xe4\xae\xe0\xac\xa0\xe6\xa8\xef \xa2 "
    "\xa2\xeb\xe5\xae\xa4\xad\xae\xac \xe4\xa0\xa9\xab\xa5";
// "Невозможно создать файл с результатом проверки "
constexpr const char* kCannotCreate =
    "\x8d\xa5\xa2\xae\xa7\xac\xae\xa6\xad\xae \xe1\xae\xa7\xa4\xa0\xe2\xec \xe4\xa0\xa9\xab \xe1 "
    "\xe0\xa5\xa7\xe3\xab\xec\xe2\xa0\xe2\xae\xac \xaf\xe0\xae\xa2\xa5\xe0\xaa\xa8 ";

constexpr int kLightGrey = 7;
constexpr int kLightGreen = 10;
constexpr int kLightCyan = 11;
constexpr int kLightRed = 12;
constexpr int kYellow = 14;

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
  ResultFilePath.Clear();
  ResultFileFullPath = nullptr;
  report.resultNumber = ResultCheckFailure;
  report.checkComments = message;
  ShowVerdict(report, kLightRed, kError);
  SoundTone(100, 30);
}

ShortText PartialVerdict(ResultNumber resultNumber) {
  ShortText text = "PC";
  if (resultNumber != ResultPartial) text = text + DecimalText(static_cast<int>(resultNumber) - 6);
  return text + kPartial;
}

// Writes the three-line result file; false when creating, writing or closing it failed.
bool WriteResultFile(const Report& report) {
  // A NUL-terminated copy for a path that was set as a text only.
  char path[ShortText::kCapacity + 1] = {};
  const char* fullPath = ResultFileFullPath;
  if (fullPath == nullptr) {
    ResultFilePath.view().copy(path, ShortText::kCapacity);
    fullPath = path;
  }
  TextWriter file;
  file.Create(fullPath);
  file.Write(".Result Number = ");
  file.Write(DecimalText(report.resultNumber).view());
  file.WriteLineEnd();
  file.Write(".Result Description = ");
  file.Write(report.resultDescription.view());
  file.WriteLineEnd();
  file.Write(".Check Comments = ");
  file.Write(report.checkComments.view());
  file.WriteLineEnd();
  file.Close();
  return ReadIoStatus() == 0;
}

}  // namespace

void FinishCheck(ResultNumber resultNumber, const ShortText& comment) {
  Report report{resultNumber, comment, ShortText()};
  switch (resultNumber) {
    case ResultOk:
      if (OutputScanner.AtEndAfterBlanks()) {
        ShowVerdict(report, kLightGreen, "ok");
      } else {
        ShowVerdict(report, kLightCyan, kPresentationError);
        report.resultNumber = ResultPresentationError;
        report.checkComments = kExtraOutput;
      }
      break;
    case ResultWrongAnswer:
      ShowVerdict(report, kLightRed, kWrongAnswer);
      break;
    case ResultPresentationError:
      ShowVerdict(report, kLightRed, kPresentationError);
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
