// The protocol of Polygon and the Codeforces-style systems: PROGRAM input output answer
// [report_file]. Exit status 0 accepted, 1 wrong answer, 2 presentation error, 3 check failure,
// 7 partial credit; the message is one line, in report_file when one is named and on standard
// error otherwise, and for partial credit it begins with the points (0 to 100) and a space.
// Portable C++ over the platform layer.
#include "checklib/console.h"
#include "checklib/platform.h"
#include "checklib/protocol.h"

namespace checklib {
namespace detail {

CHECKLIB_INLINE constexpr int kPolygonCheckFailure = 3;
CHECKLIB_INLINE constexpr int kPolygonPartial = 7;

CHECKLIB_INLINE bool PolygonArgumentsFit(int count) { return count == 3 || count == 4; }

// The report file's whole path; null when there is none.
CHECKLIB_INLINE NativePath ReportPath() {
  return ArgumentCount() == 4 && *ArgumentPath(4) != 0 ? ArgumentPath(4) : nullptr;
}

CHECKLIB_INLINE TestFile PolygonFile(FileRole role) {
  return {FileSource::Named, static_cast<int>(role) + 1};
}

CHECKLIB_INLINE Delivery PolygonDeliver(const Verdict& verdict) {
  // The points come first, from the result number, where no comment can put a number.
  const ShortText points = IsPartialCredit(verdict.resultNumber)
                               ? DecimalText(CreditPercent(verdict.resultNumber)) + " "
                               : ShortText();
  char line[ShortText::kCapacity + kMaxMessageLine];
  int size = points.size();
  for (int i = 0; i < size; ++i) line[i] = points[i];
  size += MessageLine(verdict.resultDescription, verdict.checkComments, line + size);
  const std::string_view text(line, static_cast<std::size_t>(size));
  const NativePath report = ReportPath();
  if (report == nullptr) return DeliverOnStandardStreams(ShortText(), text);
  Delivery delivery;
  delivery.onConsole = false;
  TextWriter file;
  file.Create(report);
  file.Write(text);
  file.Close();
  if (ReadIoStatus() != 0) {
    delivery.failedFile = PathText(report);
  }
  return delivery;
}

}  // namespace detail

CHECKLIB_INLINE CHECKLIB_CONSTINIT const ProtocolOps PolygonStyleProtocol = {
    /*usageParameters=*/" <input file> <output file> <answer file> [<report file>]",
    /*directorySeparators=*/"/\\",
    /*argumentsFit=*/detail::PolygonArgumentsFit,
    /*takeArguments=*/detail::TakeNoArguments,
    /*testFile=*/detail::PolygonFile,
    /*measuresWithWriteAccess=*/false,
    /*readsFirstByteAtOpen=*/false,
    /*filesMayBeMissing=*/true,
    /*endsAtByte26=*/false,
    /*judges=*/JudgesTheOutput,
    /*acceptanceStands=*/OutputRestIsBlank,
    /*terminalAllowed=*/false,
    /*deliver=*/detail::PolygonDeliver,
    /*exitStatus=*/
    detail::ExitStatusWithPartial<detail::kPolygonCheckFailure, detail::kPolygonPartial>,
    /*beforeReadingStandardInput=*/nullptr,
    /*firstFlagArgument=*/0,
    /*juryFilesRequired=*/true,
    /*language=*/Language::English,
    /*namesPositions=*/true,
};

}  // namespace checklib
