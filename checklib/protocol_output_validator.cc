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
// The longest name of a file the protocols write in the feedback folder.
CHECKLIB_INLINE constexpr int kLongestFileName = 32;

// Room for the longest path either system takes, and a file name after it.
CHECKLIB_INLINE constexpr int kPathRoom = 32768 + kLongestFileName + 2;
// The feedback folder with a separator at its end; FolderLength 0 when none can be written to.
CHECKLIB_INLINE CHECKLIB_CONSTINIT PathChar FolderPath[kPathRoom] = {};
CHECKLIB_INLINE CHECKLIB_CONSTINIT int FolderLength = 0;
// The path of the last file asked for by FeedbackFile.
CHECKLIB_INLINE CHECKLIB_CONSTINIT PathChar FilePath[kPathRoom] = {};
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
  FolderLength = 0;
  FeedbackGiven = folder != nullptr;
  if (folder == nullptr) return;
  int length = 0;
  while (folder[length] != 0) ++length;
  if (length == 0 || length + 2 + kLongestFileName > kPathRoom) return;
  for (int i = 0; i < length; ++i) FolderPath[i] = folder[i];
  if (!IsSeparator(folder[length - 1])) FolderPath[length++] = kSeparator;
  FolderLength = length;
}

CHECKLIB_INLINE NativePath detail::FeedbackFile(const char* fileName) {
  if (FolderLength == 0) return nullptr;
  int length = FolderLength;
  for (int i = 0; i < length; ++i) FilePath[i] = FolderPath[i];
  for (int i = 0; fileName[i] != 0 && i < kLongestFileName; ++i) {
    FilePath[length++] = static_cast<PathChar>(fileName[i]);
  }
  FilePath[length] = 0;
  return FilePath;
}

CHECKLIB_INLINE ShortText detail::FeedbackFileName(const char* fileName) {
  const NativePath path = FeedbackFile(fileName);
  return path == nullptr ? ShortText() : PathText(path);
}

CHECKLIB_INLINE ShortText detail::JudgeMessageName() { return FeedbackFileName(kJudgeMessageFile); }

CHECKLIB_INLINE bool detail::WriteJudgeMessage(const ShortText& verdict, const ShortText& comment) {
  return WriteFeedbackLine(kJudgeMessageFile, verdict, comment);
}

CHECKLIB_INLINE bool detail::WriteFeedbackLine(const char* fileName, const ShortText& lead,
                                               const ShortText& comment) {
  if (!FeedbackGiven) return true;
  const NativePath path = FeedbackFile(fileName);
  if (path == nullptr) return false;
  char text[kMaxMessageLine];
  const int size = MessageLine(lead, comment, text);
  TextWriter file;
  file.Create(path);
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
    /*beforeReadingStandardInput=*/nullptr,
    /*firstFlagArgument=*/4,
    /*juryFilesRequired=*/true,
    // Judges of any country read the judge message.
    /*language=*/Language::English,
    /*namesPositions=*/true,
};

}  // namespace checklib
