// The output-validator protocol: PROGRAM input answer feedback_dir [flags...] < output. The
// verdict goes to feedback_dir/judgemessage.txt and the console (standard error); the exit
// status says accepted or rejected. Portable C++ over the platform layer.
#include "checklib/protocol_output_validator.h"

#include "checklib/console.h"
#include "checklib/finish.h"
#include "checklib/protocol.h"

namespace checklib {
namespace detail {

CHECKLIB_INLINE constexpr PathChar kSeparator = sizeof(PathChar) == 1 ? '/' : '\\';
CHECKLIB_INLINE constexpr char kJudgeMessageFile[] = "judgemessage.txt";

// Room for the longest path either system takes, and the file name after it.
CHECKLIB_INLINE constexpr int kPathRoom = 32768 + sizeof kJudgeMessageFile + 1;
CHECKLIB_INLINE CHECKLIB_CONSTINIT PathChar JudgeMessagePath[kPathRoom] = {};
// Whether a feedback folder was named at all; an empty or overlong name is one that cannot be
// written to.
CHECKLIB_INLINE CHECKLIB_CONSTINIT bool FeedbackGiven = false;

CHECKLIB_INLINE bool IsSeparator(PathChar c) {
  return c == '/' || (sizeof(PathChar) > 1 && c == '\\');
}

// The flags after the feedback folder are the body's to read through the argument functions.
CHECKLIB_INLINE bool ValidatorArgumentsFit(int count) { return count >= 3; }

CHECKLIB_INLINE void ValidatorTakeArguments() { SetFeedbackFolder(ArgumentPath(3)); }

CHECKLIB_INLINE TestFile InputAnswerAndStandardInput(FileRole role) {
  if (role == RoleOutput) return {FileSource::StandardInput, 0};
  return {FileSource::Named, role == RoleInput ? 1 : 2};
}

// The judge message carries every verdict, a check failure included; the console shows it too.
CHECKLIB_INLINE Delivery ValidatorDeliver(const Verdict& verdict) {
  Delivery delivery;
  if (!WriteJudgeMessage(verdict.resultDescription, verdict.checkComments)) {
    delivery.failedFile = JudgeMessageName();
  }
  return delivery;
}

}  // namespace detail

CHECKLIB_INLINE void detail::SetFeedbackFolder(NativePath folder) {
  JudgeMessagePath[0] = 0;
  FeedbackGiven = folder != nullptr;
  if (folder == nullptr) return;
  int length = 0;
  while (folder[length] != 0) ++length;
  if (length == 0 || length + 1 + static_cast<int>(sizeof kJudgeMessageFile) > kPathRoom) return;
  for (int i = 0; i < length; ++i) JudgeMessagePath[i] = folder[i];
  if (length > 0 && !IsSeparator(folder[length - 1])) JudgeMessagePath[length++] = kSeparator;
  for (const char c : kJudgeMessageFile) JudgeMessagePath[length++] = static_cast<PathChar>(c);
}

CHECKLIB_INLINE ShortText detail::JudgeMessageName() { return PathText(JudgeMessagePath); }

CHECKLIB_INLINE bool detail::WriteJudgeMessage(const ShortText& verdict, const ShortText& comment) {
  if (!FeedbackGiven) return true;
  if (JudgeMessagePath[0] == 0) return false;
  char text[2 * kMaxRenderedSize + 3];
  int size = RenderUtf8(verdict.view(), LineEnds::AsSpaces, text);
  if (!comment.empty()) {
    text[size++] = ' ';
    size += RenderUtf8(comment.view(), LineEnds::AsSpaces, text + size);
  }
  text[size++] = '\n';
  TextWriter file;
  file.Create(JudgeMessagePath);
  file.Write(std::string_view(text, static_cast<std::size_t>(size)));
  file.Close();
  return ReadIoStatus() == 0;
}

CHECKLIB_INLINE int detail::ValidatorExitStatus(ResultNumber resultNumber) {
  if (resultNumber == ResultCheckFailure) return ResultCheckFailure;
  return resultNumber == ResultOk ? kValidatorAccepted : kValidatorRejected;
}

CHECKLIB_INLINE CHECKLIB_CONSTINIT const ProtocolOps OutputValidatorProtocol = {
    /*usageParameters=*/
    " <input file> <answer file> <feedback folder> [<flags>...] < <output file>",
    // Judging tools run on either system, so either separator ends a directory here.
    /*directorySeparators=*/"/\\",
    /*argumentsFit=*/detail::ValidatorArgumentsFit,
    /*takeArguments=*/detail::ValidatorTakeArguments,
    /*testFile=*/detail::InputAnswerAndStandardInput,
    // The protocol promises read access only, and that the input and the answer exist.
    /*measuresWithWriteAccess=*/false,
    /*readsFirstByteAtOpen=*/false,
    /*filesMayBeMissing=*/false,
    // The judging tools that speak this protocol read bytes as bytes.
    /*endsAtByte26=*/false,
    /*judges=*/JudgesTheOutput,
    // The judging tool reads standard error; the terminal is never touched.
    /*acceptanceStands=*/OutputRestIsBlank,
    /*terminalAllowed=*/false,
    /*deliver=*/detail::ValidatorDeliver,
    /*exitStatus=*/detail::ValidatorExitStatus,
};

}  // namespace checklib
