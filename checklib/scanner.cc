// Portable C++ over the platform layer.
#include "checklib/scanner.h"

#include "checklib/finish.h"
#include "checklib/messages.h"
#include "checklib/protocol.h"

namespace checklib {

std::int32_t MeasureFile(NativePath fileName) {
  std::int32_t length = 0;
  const FileHandle handle =
      OpenByteFile(fileName, ActiveProtocol->measuresWithWriteAccess, &length);
  if (ReadIoStatus() != 0) {
    FinishCheck(ResultCheckFailure, ShortText(kOpenError) + PathText(fileName));
  }
  CloseByteFile(handle);
  // A failed close of this second handle loses nothing; left pending, it would be taken for a
  // read error at the file's first character.
  ReadIoStatus();
  return length;
}

void FileScanner::Open(NativePath fileName, FileRole fileRole) {
  name = PathText(fileName);
  role = fileRole;
  reader.Open(fileName);
  const long status = ReadIoStatus();
  if (status == 0) {
    isOpen = true;
    byteSize = MeasureFile(fileName);
    SetAtEnd(false);
    Advance();
    return;
  }
  isOpen = false;
  byteSize = 0;
  // Only a file that is not there is missing. Any other failure (no descriptors or memory
  // left, no permission) is the checker's own trouble, never the contestant's fault; so is
  // any failure at all under a protocol that promises the files exist.
  if (status != IoNotThere || !ActiveProtocol->filesMayBeMissing) {
    FinishCheck(ResultCheckFailure, ShortText(kOpenError) + name);
  }
  if (role == RoleOutput) ReportProblem(ResultPresentationError, ShortText(kMissingFile) + name);
  SetAtEnd(true);
}

void FileScanner::OpenStandardInput(FileRole fileRole) {
  name.Clear();
  role = fileRole;
  byteSize = 0;
  reader.OpenStandardInput();
  if (ReadIoStatus() != 0) FinishCheck(ResultCheckFailure, kReadError);
  isOpen = true;
  SetAtEnd(false);
  Advance();
}

void FileScanner::Close() {
  if (isOpen) reader.Close();
  isOpen = false;
}

void FileScanner::ReportProblem(ResultNumber resultNumber, const ShortText& message) const {
  if (ActiveProtocol->judges(role)) FinishCheck(resultNumber, message);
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

std::string_view FileScanner::Window() {
  if (AtEnd()) return {};
  // The current character is the reader's last delivered byte, unless a checker set it itself.
  if (isOpen && reader.HoldsLast(current)) return reader.Pending(true);
  return std::string_view(reinterpret_cast<const char*>(&current), 1);
}

void FileScanner::Skip(std::size_t count) {
  reader.Consume(count - 1);
  Advance();
}

}  // namespace checklib
