// The native protocol: PROGRAM input output answer [result]. The verdict goes to the result file
// when one is named, otherwise to the console, whose exit status then carries the result
// number. Portable C++ over the platform layer.
#include "checklib/finish.h"
#include "checklib/platform.h"
#include "checklib/protocol.h"

namespace checklib {
namespace detail {

// The whole path SetResultFile was given, and the text it set ResultFilePath to.
CHECKLIB_INLINE CHECKLIB_CONSTINIT NativePath WholeResultPath = nullptr;
CHECKLIB_INLINE CHECKLIB_CONSTINIT ShortText ResultPathAsSet;

CHECKLIB_INLINE bool NativeArgumentsFit(int count) { return count == 3 || count == 4; }

CHECKLIB_INLINE void NativeTakeArguments() {
  SetResultFile(ArgumentCount() == 4 ? ArgumentPath(4) : nullptr);
}

CHECKLIB_INLINE TestFile NamedInOrder(FileRole role) {
  return {FileSource::Named, static_cast<int>(role) + 1};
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
CHECKLIB_INLINE bool WriteResultFile(const Verdict& verdict) {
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
  file.Write(DecimalText(verdict.resultNumber).view());
  file.WriteLineEnd();
  file.Write(".Result Description = ");
  WriteValue(file, verdict.resultDescription);
  file.WriteLineEnd();
  file.Write(".Check Comments = ");
  WriteValue(file, verdict.checkComments);
  file.WriteLineEnd();
  file.Close();
  return ReadIoStatus() == 0;
}

// A check failure is always shown on the console, whatever mode was chosen.
CHECKLIB_INLINE Delivery NativeDeliver(const Verdict& verdict) {
  Delivery delivery;
  if (verdict.resultNumber == ResultCheckFailure || ResultFilePath.empty()) return delivery;
  delivery.onConsole = false;
  if (!WriteResultFile(verdict)) delivery.failedFile = ResultFilePath;
  return delivery;
}

// In file mode the result file carries the verdict and the exit status is 0.
CHECKLIB_INLINE int NativeExitStatus(ResultNumber resultNumber) {
  if (resultNumber == ResultCheckFailure) return ResultCheckFailure;
  return ResultFilePath.empty() ? static_cast<std::uint8_t>(resultNumber) : 0;
}

}  // namespace detail

CHECKLIB_INLINE void SetResultFile(NativePath path) {
  const bool given = path != nullptr && *path != 0;
  detail::WholeResultPath = given ? path : nullptr;
  ResultFilePath = given ? PathText(path) : ShortText();
  detail::ResultPathAsSet = ResultFilePath;
}

CHECKLIB_INLINE CHECKLIB_CONSTINIT const ProtocolOps NativeProtocol = {
    /*usageParameters=*/" <input file> <output file> <answer file> [<result file>]",
    // Only the backslash separates directories in the native usage text.
    /*directorySeparators=*/"\\",
    /*argumentsFit=*/detail::NativeArgumentsFit,
    /*takeArguments=*/detail::NativeTakeArguments,
    /*testFile=*/detail::NamedInOrder,
    /*measuresWithWriteAccess=*/true,
    /*readsFirstByteAtOpen=*/true,
    /*filesMayBeMissing=*/true,
    /*endsAtByte26=*/true,
    /*judges=*/JudgesTheOutput,
    /*acceptanceStands=*/OutputRestIsBlank,
    /*terminalAllowed=*/true,
    /*deliver=*/detail::NativeDeliver,
    /*exitStatus=*/detail::NativeExitStatus,
    /*beforeReadingStandardInput=*/nullptr,
    /*firstFlagArgument=*/0,
    // A missing input or answer reads as empty, as the native checkers always had it.
    /*juryFilesRequired=*/false,
    /*language=*/Language::Russian,
    /*namesPositions=*/false,
};

}  // namespace checklib
