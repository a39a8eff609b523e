// Portable C++ over the platform layer.
#include "checklib/output_validator.h"

#include "checklib/console.h"

namespace checklib::detail {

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

CHECKLIB_INLINE void SetFeedbackFolder(NativePath folder) {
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

CHECKLIB_INLINE ShortText JudgeMessageName() { return PathText(JudgeMessagePath); }

CHECKLIB_INLINE bool WriteJudgeMessage(const ShortText& verdict, const ShortText& comment) {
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

CHECKLIB_INLINE int ValidatorExitStatus(ResultNumber resultNumber) {
  return resultNumber == ResultOk ? kValidatorAccepted : kValidatorRejected;
}

}  // namespace checklib::detail
