// The judging protocols: how a judging system starts a program of the library and takes its
// verdict. One interface, one realisation per file (protocol_native.cc,
// protocol_output_validator.cc, protocol_interactor.cc), chosen once by InitPlatform; start-up, the
// scanners and the final report ask the chosen one and never which one it is. Portable C++.
#ifndef CHECKLIB_PROTOCOL_H_
#define CHECKLIB_PROTOCOL_H_

#include <cstdint>

#include "checklib/language.h"
#include "checklib/text.h"

namespace checklib {

// The protocols a program entry chooses from; each has its realisation in the list of
// protocol.cc.
enum class Protocol : std::uint8_t {
  // PROGRAM input output answer [result]: the result file or the console, exit statuses 0, 1,
  // 2, 5 and the partial numbers.
  Native,
  // PROGRAM input answer feedback_dir [flags...] < output, as the ICPC-style judging tools
  // start an output validator: exit status 42 or 43 (5 for a check failure), the verdict in
  // feedback_dir/judgemessage.txt, the console on standard error only.
  OutputValidator,
  // The same command line for an interactor: the solution's output on standard input, its
  // input on standard output (the Solution writer of solution.h).
  Interactor,
  // PROGRAM input correct_output contestant_output, as CMS starts a comparator: the outcome
  // (0.0 to 1.0) on standard output, the message on standard error, exit status 0 whenever
  // the check ran.
  Cms,
  // PROGRAM input output [correct]: exit status 0, 1, 2, 6 for a check failure and 7 for
  // partial credit, its score on standard output; the message on standard error.
  Ejudge,
  // PROGRAM input output answer [report_file], as Polygon and the Codeforces-style systems
  // start a checker: exit status 0, 1, 2, 3 for a check failure and 7 for partial credit; the
  // message, its points first for partial credit, on standard error or in report_file.
  PolygonStyle,
  // PROGRAM input output answer result_file, the ICPC validator interface of PC²: the XML
  // result in result_file, outcome "accepted" or "wrong answer", exit status 0.
  Pc2,
  // PROGRAM [flags...] < input, as the problem package tools start an input validator: exit
  // status 42 when the input is valid, 43 when it is not (the fault on standard error), 5 for
  // the validator's own fault; strict reading.
  InputValidator,
  // PROGRAM input [flags...] < answer: the same for the answer file, with the test's input
  // named.
  AnswerValidator,
};

// How a test file reaches its scanner.
enum class FileSource : std::uint8_t {
  // The protocol has no such file: the scanner stays closed and reads as empty.
  None,
  // Opened by the name in the command line, then measured.
  Named,
  // The standard input, already open; neither named nor measured.
  StandardInput,
};

struct TestFile {
  FileSource source = FileSource::None;
  // The argument that names the file, for FileSource::Named.
  int argument = 0;
};

// The verdict the final report decided, as a protocol delivers it.
struct Verdict {
  ResultNumber resultNumber;
  ShortText checkComments;
  ShortText resultDescription;
};

// What delivering a verdict came to.
struct Delivery {
  // The console shows the verdict as well.
  bool onConsole = true;
  // Not empty: the file of this name could not be written, and the verdict becomes the check
  // failure that says so.
  ShortText failedFile;
};

struct ProtocolOps {
  // ---- The command line ----
  // What the usage text shows after the program's name.
  const char* usageParameters;
  // The characters that end a directory in the program's path, for the usage text.
  const char* directorySeparators;
  // Whether `count` arguments (argument 0 aside) make a command line of the protocol.
  bool (*argumentsFit)(int count);
  // Takes the arguments that are not test files (a result file, a feedback folder) once the
  // count fits, before any test file is opened.
  void (*takeArguments)();

  // ---- The test files ----
  // Where the file of `role` comes from; asked once the count fits.
  TestFile (*testFile)(FileRole role);
  // Whether a named file is measured with the read-write open; otherwise with read access
  // only, as protocols that promise no more than that need.
  bool measuresWithWriteAccess;
  // Whether opening a named file reads its first byte at once, so that a fault in it is
  // found before the next file is opened.
  bool readsFirstByteAtOpen;
  // Whether a named file that is not there is missing (the output: a presentation error; the
  // input or the answer: read as empty); otherwise every failure to open is a check failure.
  bool filesMayBeMissing;
  // Whether byte 26 ends the data; otherwise it is a byte like any other.
  bool endsAtByte26;
  // Whether a fault in the file of `role` is the judged side's, with the verdict the reading
  // operation names; otherwise it is the jury's, a check failure naming the file.
  bool (*judges)(FileRole role);

  // ---- The verdict ----
  // Whether what is left unread lets a body's acceptance stand; otherwise the verdict is the
  // presentation error "Лишняя информация в выходном файле".
  bool (*acceptanceStands)();
  // Whether the console may be the process's terminal; otherwise it is standard error.
  bool terminalAllowed;
  // Delivers the verdict where the judging system takes it (a result file, a judge message).
  Delivery (*deliver)(const Verdict& verdict);
  // The exit status of a verdict once it was delivered.
  int (*exitStatus)(ResultNumber resultNumber);

  // ---- Talking to another program ----
  // Called before every read of the standard input, which may have to wait for a program
  // that waits in turn for what this one wrote; null when nothing needs doing.
  void (*beforeReadingStandardInput)();
  // ---- The program's own arguments ----
  // The first argument left for the program to read (an output validator's flags); 0 when the
  // protocol's command line has none.
  int firstFlagArgument;
  // Whether an input or answer that is not there is a check failure even where a missing
  // output is the contestant's (filesMayBeMissing): a judging system that always hands its
  // own files over has lost one.
  bool juryFilesRequired;

  // ---- The texts ----
  // The language of the fixed texts, unless the checker chose its own (SetLanguage).
  Language language;
  // Whether a fault in the contestant's output, or in an input being validated, names its line
  // and column after the comment.
  bool namesPositions;
};

// The realisations, one per file.
extern const ProtocolOps NativeProtocol;
extern const ProtocolOps OutputValidatorProtocol;
extern const ProtocolOps InteractorProtocol;
extern const ProtocolOps CmsProtocol;
extern const ProtocolOps EjudgeProtocol;
extern const ProtocolOps PolygonStyleProtocol;
extern const ProtocolOps Pc2Protocol;
extern const ProtocolOps InputValidatorProtocol;
extern const ProtocolOps AnswerValidatorProtocol;

// The rest of the output holds nothing but blanks: what every realisation requires of an
// accepted output.
bool OutputRestIsBlank();

// The protocol InitPlatform chose.
inline CHECKLIB_CONSTINIT const ProtocolOps* ActiveProtocol = &NativeProtocol;

// For ProtocolOps::judges: the contestant's output is judged, the input and the answer are
// the jury's.
bool JudgesTheOutput(FileRole role);

// The realisation of `protocol`.
const ProtocolOps& ProtocolOf(Protocol protocol);

// ---- What several realisations share ----

namespace detail {

// For a protocol whose command line holds nothing but test files.
void TakeNoArguments();

// The exit status of a protocol whose verdict is all in what it wrote: 0 whenever the check
// ran, the check failure's own status (5) when it did not.
int ZeroUnlessCheckFailed(ResultNumber resultNumber);

// Whether a result number is partial credit: 6 and above, and the negative ones.
constexpr bool IsPartialCredit(ResultNumber resultNumber) {
  return resultNumber < 0 || resultNumber >= ResultPartial;
}

// The exit status of a protocol whose check failure and partial credit have statuses of their
// own; the other verdicts (0, 1 and 2) exit with their result numbers.
template <int CheckFailureStatus, int PartialStatus>
int ExitStatusWithPartial(ResultNumber resultNumber) {
  if (resultNumber == ResultCheckFailure) return CheckFailureStatus;
  if (IsPartialCredit(resultNumber)) return PartialStatus;
  return resultNumber;
}

// The name the failure to write a verdict on standard output gives.
inline constexpr char kStandardOutputName[] = "stdout";

// Delivers a verdict on the standard streams: `result`, unless empty, on standard output, then
// `message` on standard error. A result that cannot be written fails the delivery, and standard
// error then holds that failure alone; a message that cannot be written is lost, as on any
// console, and the result and the exit status decide.
Delivery DeliverOnStandardStreams(const ShortText& result, std::string_view message);

// The share of a test's credit a verdict earns, in percent: 100 when accepted; for partial
// credit its points (the result number less 6) held to 0..100, so that the numbers below 6
// earn nothing and none earns more than the whole; 0 for every other verdict. Taken from the
// result number alone, never from a comment and so never from the contestant's bytes.
int CreditPercent(ResultNumber resultNumber);

// Room for a message line: a ShortText verdict and comment rendered, a space and the LF.
inline constexpr int kMaxMessageLine = 2 * 3 * ShortText::kCapacity + 2;
// The verdict, a space and the comment (the verdict alone when there is none, the comment
// alone when the verdict is empty) as one line of
// UTF-8 ending in LF: every byte shown by the console's glyph table, CR and LF as spaces, so
// that no byte of a test file can end the line or make it invalid. Returns its size.
int MessageLine(const ShortText& verdict, const ShortText& comment, char* out);

}  // namespace detail
}  // namespace checklib

#endif  // CHECKLIB_PROTOCOL_H_
