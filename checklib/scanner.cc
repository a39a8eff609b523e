// Portable C++ over the platform layer.
#include "checklib/scanner.h"

#include "checklib/finish.h"

namespace checklib {
namespace {

// "Отсутствует файл "
constexpr const char* kMissingFile =
    "\x8e\xe2\xe1\xe3\xe2\xe1\xe2\xa2\xe3\xa5\xe2 \xe4\xa0\xa9\xab ";
// "Ошибка открытия файла "
constexpr const char* kOpenError =
    "\x8e\xe8\xa8\xa1\xaa\xa0 \xae\xe2\xaa\xe0\xeb\xe2\xa8\xef \xe4\xa0\xa9\xab\xa0 ";
// "Ошибка чтения файла"
constexpr const char* kReadError =
    "\x8e\xe8\xa8\xa1\xaa\xa0 \xe7\xe2\xa5\xad\xa8\xef \xe4\xa0\xa9\xab\xa0";
// "Чтение после конца файла"
constexpr const char* kReadPastEnd =
    "\x97\xe2\xa5\xad\xa8\xa5 \xaf\xae\xe1\xab\xa5 \xaa\xae\xad\xe6\xa0 \xe4\xa0\xa9\xab\xa0";
// "Слишком длинная строка во входном файле"
constexpr const char* kLineTooLong =
    "\x91\xab\xa8\xe8\xaa\xae\xac \xa4\xab\xa8\xad\xad\xa0\xef \xe1\xe2\xe0\xae\xaa\xa0 \xa2\xae "
    "\xa2\xe5\xae\xa4\xad\xae\xac \xe4\xa0\xa9\xab\xa5";

}  // namespace

std::int32_t MeasureFile(const char* fileName) {
  std::int32_t length = 0;
  const int handle = OpenByteFile(fileName, &length);
  if (ReadIoStatus() != 0) {
    FinishCheck(ResultCheckFailure, ShortText(kOpenError) + ShortText(fileName));
  }
  CloseByteFile(handle);
  // A failed close of this second handle loses nothing; left pending, it would be taken for a
  // read error at the file's first character.
  ReadIoStatus();
  return length;
}

void FileScanner::Open(const char* fileName, FileRole fileRole) {
  name = ShortText(fileName);
  role = fileRole;
  reader.Open(fileName);
  if (ReadIoStatus() == 0) {
    isOpen = true;
    byteSize = MeasureFile(fileName);
    SetAtEnd(false);
    Advance();
    return;
  }
  isOpen = false;
  byteSize = 0;
  if (role == RoleOutput) ReportProblem(ResultPresentationError, ShortText(kMissingFile) + name);
  SetAtEnd(true);
}

void FileScanner::Close() {
  if (isOpen) reader.Close();
  isOpen = false;
}

void FileScanner::ReportProblem(ResultNumber resultNumber, const ShortText& message) const {
  if (role == RoleOutput) FinishCheck(resultNumber, message);
  FinishCheck(ResultCheckFailure, message + " (" + name + ")");
}

unsigned char FileScanner::Current() {
  if (AtEnd() && !AllowReadPastEnd) ReportProblem(ResultCheckFailure, kReadPastEnd);
  return current;
}

unsigned char FileScanner::Advance() {
  const unsigned char result = Current();
  if (isOpen) {
    if (reader.HasMore()) {
      current = reader.ReadByte();
    } else {
      SetAtEnd(true);
    }
    if (ReadIoStatus() != 0) ReportProblem(ResultCheckFailure, kReadError);
  }
  return result;
}

void FileScanner::SkipChars(const CharSet& set) {
  while (!AtEnd() && set.Contains(current)) {
    // The reader steps over the rest of the run inside its buffer; Advance then loads the
    // first character after it, or finds the end or the read error, as it always does.
    if (isOpen) reader.SkipRun(set);
    Advance();
  }
}

bool FileScanner::AtEndAfterBlanks() {
  SkipChars(BlankChars);
  return AtEnd();
}

ShortText FileScanner::ReadToken(const CharSet& skipSet, const CharSet& stopSet) {
  SkipChars(skipSet);
  ShortText token;
  for (int count = 1; !AtEnd() && !stopSet.Contains(current); ++count) {
    if (count > ShortText::kCapacity) ReportProblem(ResultPresentationError, kLineTooLong);
    token.Append(static_cast<char>(Advance()));
  }
  return token;
}

ShortText FileScanner::ReadLineText() {
  const ShortText line = ReadToken(CharSet{}, LineEndChars);
  SkipRestOfLine();
  return line;
}

void FileScanner::SkipRestOfLine() {
  while (!AtEnd() && current != '\n' && current != '\r') Advance();
  if (!AtEnd() && current == '\r') Advance();
  if (!AtEnd() && current == '\n') Advance();
}

}  // namespace checklib
