// The ejudge protocol: PROGRAM input output [correct], the answer given when the problem has
// one. Exit status 0 accepted, 1 wrong answer, 2 presentation error, 6 check failure, 7 partial
// credit with its score (0 to 100, the points of the result number) as the one line of
// standard output, as ejudge's scoring checkers report it; the message as one line on standard
// error. Portable C++ over the platform layer.
#include "checklib/console.h"
#include "checklib/platform.h"
#include "checklib/protocol.h"

namespace checklib {
namespace detail {

CHECKLIB_INLINE constexpr int kEjudgeCheckFailure = 6;
CHECKLIB_INLINE constexpr int kEjudgePartial = 7;

CHECKLIB_INLINE bool EjudgeArgumentsFit(int count) { return count == 2 || count == 3; }

// Without a third argument the problem has no answers: the answer reads as empty.
CHECKLIB_INLINE TestFile EjudgeFile(FileRole role) {
  if (role == RoleAnswer && ArgumentCount() < 3) return {FileSource::None, 0};
  return {FileSource::Named, role == RoleInput ? 1 : role == RoleOutput ? 2 : 3};
}

CHECKLIB_INLINE Delivery EjudgeDeliver(const Verdict& verdict) {
  const ShortText score = IsPartialCredit(verdict.resultNumber)
                              ? DecimalText(CreditPercent(verdict.resultNumber)) + "\n"
                              : ShortText();
  char line[kMaxMessageLine];
  const int size = MessageLine(verdict.resultDescription, verdict.checkComments, line);
  return DeliverOnStandardStreams(score, std::string_view(line, static_cast<std::size_t>(size)));
}

}  // namespace detail

CHECKLIB_INLINE CHECKLIB_CONSTINIT const ProtocolOps EjudgeProtocol = {
    /*usageParameters=*/" <input file> <output file> [<answer file>]",
    /*directorySeparators=*/"/\\",
    /*argumentsFit=*/detail::EjudgeArgumentsFit,
    /*takeArguments=*/detail::TakeNoArguments,
    /*testFile=*/detail::EjudgeFile,
    /*measuresWithWriteAccess=*/false,
    /*readsFirstByteAtOpen=*/false,
    /*filesMayBeMissing=*/true,
    /*endsAtByte26=*/false,
    /*judges=*/JudgesTheOutput,
    /*acceptanceStands=*/OutputRestIsBlank,
    /*terminalAllowed=*/false,
    /*deliver=*/detail::EjudgeDeliver,
    /*exitStatus=*/
    detail::ExitStatusWithPartial<detail::kEjudgeCheckFailure, detail::kEjudgePartial>,
    /*beforeReadingStandardInput=*/nullptr,
    /*firstFlagArgument=*/0,
    /*juryFilesRequired=*/true,
    /*language=*/Language::English,
    /*namesPositions=*/true,
};

}  // namespace checklib
