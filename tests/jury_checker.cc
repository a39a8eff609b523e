// A jury's checker as juries write them, for the package test: its own globals carry the
// names of the system's headers and of the library's internal parts, before and after the
// include, under `using namespace checklib`, and its comments are UTF-8 literals. It builds
// the same against the single header beside it and against the installed headers, and names
// that either form let into the checker's scope would make it ambiguous or not build at all.
#if __has_include(<bits/stdc++.h>)
#include <bits/stdc++.h>
#endif

// Names that the system's headers declare and <bits/stdc++.h> leaves free.
int open = 1, stat = 1, fstat = 1, fcntl = 1, mkdir = 1, umask = 1, chmod = 1, creat = 1, ioctl = 1;

#if __has_include("checklib.h")
#include "checklib.h"
#else
#include "checklib/checklib.h"
#endif

using namespace checklib;

// And the system's macros, as enumerators after the include.
enum SystemNames {
  ECHO,
  NCC,
  VMIN,
  CMIN,
  B0,
  TAB1,
  CR1,
  K_OFF,
  O_RDONLY,
  S_IFREG,
  TCSANOW,
  KDMKTONE
};

// The names the single header once let into checklib besides the installed headers' own (the
// parts of the library's sources that were their files' alone, and the internal headers'): a
// jury's types and variables of the same names stay its own.
struct Report {
  int value;
};
struct Finder {};
struct SharedState {};
enum class TokenKind { Word };
enum class SharedKind { Any };
enum class LineEnds { Kept };
int Console = 1;
// clang-format off
#define JURY_NAMES(X) \
    X(Allowed) X(AnswerTokenMalformed) X(AppendUtf8) X(ArgCount) X(ArgValues) X(AtLineEnd) \
    X(Bits) X(BlankAt) X(BlankMask) X(Blanks) X(Bytes) X(Checked) X(ChooseFinder) \
    X(ClockMilliseconds) X(Close) X(CloseFile) X(CommandLine) X(CompareIntegerPair) \
    X(CompareRealPair) X(CompareTokenRuns) X(ConsoleHandle) X(Create) X(Decide) X(Digits) X(Exit) \
    X(ExitStatus) X(Failure) X(FeedbackGiven) X(FindNonBlank) X(FindNonBlankAvx2) \
    X(FindNonBlankPlain) X(FindNonBlankSse2) X(ForegroundCode) X(ForegroundTerminal) X(HasAvx2) \
    X(HasContent) X(IgnoreColour) X(InToken) X(IsDigit) X(IsLineEndByte) X(IsSeparator) \
    X(IsSpace) X(JudgeMessageName) X(JudgeMessagePath) X(KeepSharedPrefix) X(Load) \
    X(OnlyEmptyLinesLeft) X(OpenConsole) X(OpenForMeasuring) X(OpenForReading) \
    X(OpenWithoutWaiting) X(PartialVerdict) X(Read) X(RenderUtf8) X(ReportUsage) \
    X(RestOfLineEqual) X(ResultPathAsSet) X(ScreenGlyph) X(SendToConsole) X(SetCheckFailure) \
    X(SetConsoleColour) X(SetFeedbackFolder) X(SetTerminalColour) X(SetVerdict) X(SharedRun) \
    X(SharedRunAvx2) X(SharedRunPlain) X(ShowOnConsole) X(ShowRun) X(ShownSize) X(SilentTone) \
    X(SkipEmptyLines) X(SkipLineEnd) X(Sleep) X(SoundTone) X(SplitCommandLine) X(StandardInput) \
    X(StartOutputValidator) X(StartTone) X(Stoppers) X(StreamConsole) X(TakeArgument) X(TakeByte) \
    X(TakeProgramPath) X(TakeRestOfLine) X(TakeRestOfToken) X(TakeShared) X(TerminalConsole) \
    X(TerminalTone) X(ToneRequest) X(ValidatorExitStatus) X(WholeResultPath) \
    X(WithoutDirectories) X(Write) X(WriteConsole) X(WriteConsoleText) X(WriteJudgeMessage) \
    X(WriteResultFile) X(WriteStream) X(WriteTerminal) X(WriteValue) X(kControlGlyphs) \
    X(kEllipsis) X(kEllipsisSize) X(kJudgeMessageFile) X(kLightCyan) X(kLightGreen) X(kLightGrey) \
    X(kLightRed) X(kLineChars) X(kLongToken) X(kMaxRenderedSize) X(kParameters) X(kPathRoom) \
    X(kPosixOps) X(kSeparator) X(kSpaceOrTab) X(kTokenChars) X(kValidatorAccepted) \
    X(kValidatorParameters) X(kValidatorRejected) X(kYellow)
// clang-format on
#define X(name) int name = 1;
JURY_NAMES(X)
#undef X

int JuryTotal() {
  int total = open + stat + fstat + fcntl + mkdir + umask + chmod + creat + ioctl + Console;
  total += ECHO + NCC + VMIN + CMIN + B0 + TAB1 + CR1 + K_OFF + O_RDONLY + S_IFREG + TCSANOW;
  total += KDMKTONE + Report{1}.value + static_cast<int>(TokenKind::Word) +
           static_cast<int>(SharedKind::Any) + static_cast<int>(LineEnds::Kept);
#define X(name) total += name;
  JURY_NAMES(X)
#undef X
  return total;
}

// The same checker is built once for each protocol.
#ifndef JURY_PROTOCOL
#define JURY_PROTOCOL Native
#endif

int main(int argc, char** argv) {
  InitPlatform(argc, argv, Protocol::JURY_PROTOCOL);
  StartCheck();
  // Every own name is still the jury's: a library name would have changed a value.
  if (JuryTotal() == 0) FinishCheck(ResultCheckFailure, "имена");
  const ShortText expected = AnswerScanner.ReadToken(BlankChars, BlankChars);
  const ShortText received = OutputScanner.ReadToken(BlankChars, BlankChars);
  if (received == expected) FinishCheck(ResultOk, "верно");
  FinishCheck(ResultWrongAnswer, "неверно: " + received + " вместо " + expected);
}
