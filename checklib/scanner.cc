// Portable C++ over the platform layer.
#include "checklib/scanner.h"

#include "checklib/finish.h"
#include "checklib/messages.h"
#include "checklib/protocol.h"

namespace checklib {

CHECKLIB_INLINE std::int32_t MeasureFile(NativePath fileName) {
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

CHECKLIB_INLINE void FileScanner::Begin(FileRole fileRole, bool opened, std::int32_t size) {
  // Counting starts before the first byte is fetched. Only the judged file's faults name a
  // place, so the others' line ends are not counted.
  if (opened && ActiveProtocol->namesPositions && ActiveProtocol->judges(fileRole)) {
    reader_.CountLines();
  }
  role_ = fileRole;
  isOpen_ = opened;
  byteSize_ = size;
  held_ = false;
  ended_ = !opened;
  lfAfterCr_ = false;
}

CHECKLIB_INLINE void FileScanner::Open(NativePath fileName, FileRole fileRole) {
  name_ = PathText(fileName);
  reader_.Open(fileName, ActiveProtocol->endsAtByte26);
  const long status = ReadIoStatus();
  if (status == 0) {
    Begin(fileRole, true, 0);
    byteSize_ = MeasureFile(fileName);
    // A fault in the first byte is found before the next file is opened.
    if (ActiveProtocol->readsFirstByteAtOpen) AtEnd();
    return;
  }
  Begin(fileRole, false, 0);
  // Only a file that is not there is missing. Any other failure (no descriptors or memory
  // left, no permission) is the checker's own trouble, never the contestant's fault; so is
  // any failure at all under a protocol that promises the files exist.
  const bool missingAllowed = ActiveProtocol->filesMayBeMissing &&
                              (fileRole == RoleOutput || !ActiveProtocol->juryFilesRequired);
  if (status != IoNotThere || !missingAllowed) {
    FinishCheck(ResultCheckFailure, ShortText(kOpenError) + name_);
  }
  if (role_ == RoleOutput) Report(ResultPresentationError, ShortText(kMissingFile) + name_, false);
}

CHECKLIB_INLINE void FileScanner::OpenStandardInput(FileRole fileRole) {
  name_.Clear();
  reader_.OpenStandardInput(ActiveProtocol->endsAtByte26);
  const bool opened = ReadIoStatus() == 0;
  Begin(fileRole, opened, 0);
  if (!opened) FinishCheck(ResultCheckFailure, kReadError);
}

CHECKLIB_INLINE void FileScanner::Close() {
  if (isOpen_) reader_.Close();
  isOpen_ = false;
  held_ = false;
  ended_ = true;
  lfAfterCr_ = false;
}

CHECKLIB_INLINE void FileScanner::Reset() {
  Close();
  name_.Clear();
  role_ = RoleInput;
  byteSize_ = 0;
  ended_ = false;
  strict_ = StrictTrack();
}

CHECKLIB_INLINE void FileScanner::ReportProblem(ResultNumber resultNumber,
                                                const ShortText& message) const {
  Report(resultNumber, message, true);
}

CHECKLIB_INLINE void FileScanner::Report(ResultNumber resultNumber, const ShortText& message,
                                         bool placed) const {
  if (ActiveProtocol->judges(role_)) FinishCheck(resultNumber, placed ? Placed(message) : message);
  FinishCheck(ResultCheckFailure, message + " (" + name_ + ")");
}

CHECKLIB_INLINE void FileScanner::Mark() {
  const bool held = !AtEnd();
  reader_.Mark(reader_.Delivered() - (held ? 1 : 0));
}

CHECKLIB_INLINE void FileScanner::MarkAhead(std::size_t count) {
  // The current character is the reader's last delivered byte.
  reader_.Mark(reader_.Delivered() - 1 + count);
}

CHECKLIB_INLINE ShortText FileScanner::Placed(const ShortText& message,
                                              std::uint64_t columnsAfterMark) const {
  if (!ActiveProtocol->namesPositions || !ActiveProtocol->judges(role_) || !isOpen_) {
    return message;
  }
  const TextPosition place = MarkedPosition();
  const ShortText suffix =
      ShortText(kPlaceLine) + DecimalText(static_cast<long long>(place.line)) + kPlaceColumn +
      DecimalText(static_cast<long long>(place.column + columnsAfterMark)) + ")";
  const auto room = static_cast<std::size_t>(ShortText::kCapacity - suffix.size());
  return ShortText(message.view().substr(0, room)) + suffix;
}

CHECKLIB_INLINE bool FileScanner::Fetch() {
  if (ended_) return false;
  if (isOpen_) {
    while (reader_.HasMore()) {
      const unsigned char c = reader_.ReadByte();
      if (lfAfterCr_) {
        lfAfterCr_ = false;
        if (c == '\n') continue;
      }
      current_ = c;
      held_ = true;
      return true;
    }
    if (ReadIoStatus() != 0) Report(ResultCheckFailure, kReadError, false);
  }
  lfAfterCr_ = false;
  ended_ = true;
  return false;
}

CHECKLIB_INLINE unsigned char FileScanner::PastEnd() {
  if (!AllowReadPastEnd) {
    Mark();
    ReportProblem(ResultCheckFailure, kReadPastEnd);
  }
  return EndMarker;
}

CHECKLIB_INLINE void FileScanner::SkipChars(const CharSet& set) {
  while (!AtEnd() && set.Contains(current_)) {
    // The reader steps over the rest of the run inside its buffer; the next fetch finds the
    // first character after it, or the end or the read error.
    held_ = false;
    if (isOpen_) reader_.SkipRun(set);
  }
}

CHECKLIB_INLINE bool FileScanner::AtEndAfterBlanks() {
  SkipChars(BlankChars);
  return AtEnd();
}

CHECKLIB_INLINE ShortText FileScanner::ReadToken(const CharSet& skipSet, const CharSet& stopSet) {
  return ReadValue(skipSet, stopSet, kTokenTooLong);
}

CHECKLIB_INLINE ShortText FileScanner::ReadValue(const CharSet& skipSet, const CharSet& stopSet,
                                                 const ShortText& tooLong) {
  SkipChars(skipSet);
  Mark();
  ShortText token;
  for (int count = 1; !AtEnd() && !stopSet.Contains(current_); ++count) {
    if (count > ShortText::kCapacity) {
      const ShortText file = role_ == RoleInput    ? ShortText(kInInputFile)
                             : role_ == RoleOutput ? ShortText(kInOutputFile)
                                                   : ShortText(kInAnswerFile);
      ReportProblem(ResultPresentationError, tooLong + file);
    }
    token.Append(static_cast<char>(Advance()));
  }
  return token;
}

CHECKLIB_INLINE ShortText FileScanner::ReadLineText() {
  const ShortText line = ReadValue(CharSet{}, LineEndChars, kLineTooLong);
  SkipRestOfLine();
  return line;
}

CHECKLIB_INLINE void FileScanner::SkipRestOfLine() {
  SkipChars(LineChars);
  if (AtEnd()) return;
  lfAfterCr_ = current_ == '\r';
  held_ = false;
}

CHECKLIB_INLINE std::string_view FileScanner::Window() {
  if (AtEnd()) return {};
  // The current character is the reader's last delivered byte.
  return reader_.Pending(true);
}

CHECKLIB_INLINE void FileScanner::Skip(std::size_t count) {
  const std::size_t size = held_ ? reader_.Pending(true).size() : 0;
  // Moving past what is in memory would leave the buffer.
  if (count == 0 || count > size) ReportProblem(ResultCheckFailure, kReadPastEnd);
  reader_.Consume(count - 1);
  held_ = false;
}

}  // namespace checklib
