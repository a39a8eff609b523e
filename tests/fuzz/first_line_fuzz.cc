// Drives the whole first-line check over arbitrary output and answer contents and checks what
// it reported against an independent model of the rules.
//
// Input layout: byte 0 picks the output's length (with byte 1, modulo what is left); then the
// output, then the answer.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "checklib/checklib.h"
#include "first_line.h"
#include "first_line_model.h"

using namespace checklib;

namespace {

struct CheckEnded {
  int status;
};

std::string ConsoleBytes;

void ExitByThrowing(int status) { throw CheckEnded{status}; }
long RecordConsole(const void* data, std::size_t size) {
  ConsoleBytes.append(static_cast<const char*>(data), size);
  return static_cast<long>(size);
}
ConsoleKind StreamConsole() { return ConsoleKind::Stream; }
bool NoToneGenerator(int) { return false; }
void NoPause(int) {}

std::string Folder;

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || write(fd, data, size) != static_cast<ssize_t>(size) || close(fd) != 0) abort();
}

std::string ReadWholeFile(const std::string& path, bool* exists) {
  std::string bytes;
  const int fd = open(path.c_str(), O_RDONLY);
  *exists = fd >= 0;
  if (fd < 0) return bytes;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<size_t>(n));
  close(fd);
  return bytes;
}

// A check failure ends without closing the scanners: the harness does what process exit would.
void ResetScanner(FileScanner& scanner) {
  scanner.reader.Close();
  std::destroy_at(&scanner);
  std::construct_at(&scanner);
}

void ResetLibrary() {
  ResetScanner(InputScanner);
  ResetScanner(OutputScanner);
  ResetScanner(AnswerScanner);
  ResultFilePath.Clear();
  ResultFileFullPath = nullptr;
  AllowReadPastEnd = false;
  PendingIoStatus = 0;
}

[[noreturn]] void Broken(const char* what, const std::string& detail) {
  std::fprintf(stderr, "invariant broken: %s\n%s\n", what, detail.c_str());
  abort();
}

// Three CR LF lines with the three keys, a known verdict and a comment of at most 255 bytes.
void CheckResultFileShape(const std::string& file, const std::string& detail) {
  const std::string keys[3] = {".Result Number = ", ".Result Description = ", ".Check Comments = "};
  std::string values[3];
  size_t at = 0;
  for (int line = 0; line < 3; ++line) {
    const size_t end = file.find("\r\n", at);
    if (end == std::string::npos || file.compare(at, keys[line].size(), keys[line]) != 0) {
      Broken("result file lines", detail);
    }
    values[line] = file.substr(at + keys[line].size(), end - at - keys[line].size());
    at = end + 2;
  }
  if (at != file.size()) Broken("result file has more than three lines", detail);
  static const std::string descriptions[3] = {
      "ok", "WA \x8d\xa5\xa2\xa5\xe0\xad\xeb\xa9 \xae\xe2\xa2\xa5\xe2",
      "PE \x8d\xa5\xa2\xa5\xe0\xad\xeb\xa9 \xe4\xae\xe0\xac\xa0\xe2 \xa2\xeb\xa2\xae\xa4\xa0"};
  const int number = values[0].size() == 1 ? values[0][0] - '0' : -1;
  if (number < 0 || number > 2)
    Broken("verdict is not ok, wrong answer or presentation error", detail);
  if (values[1] != descriptions[number]) Broken("description does not match the number", detail);
  if (values[2].size() > 255) Broken("comment longer than 255 bytes", detail);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char pattern[] = "/tmp/first-line-fuzz-XXXXXX";
  if (mkdtemp(pattern) == nullptr) abort();
  Folder = pattern;
  System.exit = ExitByThrowing;
  System.writeConsole = RecordConsole;
  System.openConsole = StreamConsole;
  System.startTone = NoToneGenerator;
  System.pause = NoPause;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  size_t outputSize = 0;
  if (size >= 2) {
    outputSize = (data[0] | data[1] << 8) % (size - 1);
    data += 2;
    size -= 2;
  }
  const std::string input = Folder + "/input", output = Folder + "/output",
                    answer = Folder + "/answer", result = Folder + "/result";
  WriteFile(input, nullptr, 0);
  WriteFile(output, data, outputSize);
  WriteFile(answer, data + outputSize, size - outputSize);
  unlink(result.c_str());

  ResetLibrary();
  ConsoleBytes.clear();
  std::string args[] = {"first_line", input, output, answer, result};
  char* argv[] = {args[0].data(), args[1].data(), args[2].data(),
                  args[3].data(), args[4].data(), nullptr};
  InitPlatform(5, argv);
  int status = -1;
  try {
    StartCheck();
    CheckFirstLine();
  } catch (const CheckEnded& ended) {
    status = ended.status;
  }
  InitPlatform(0, nullptr);

  const std::string outputBytes(reinterpret_cast<const char*>(data), outputSize);
  const std::string answerBytes(reinterpret_cast<const char*>(data + outputSize),
                                size - outputSize);
  const testing_support::ModelVerdict expected =
      testing_support::PredictFirstLine(outputBytes, answerBytes, answer);
  bool exists = false;
  const std::string file = ReadWholeFile(result, &exists);
  const std::string detail =
      "status " + std::to_string(status) + "\nfile: " + file + "\nconsole: " + ConsoleBytes;

  // Invariants that hold whatever the rules say.
  if (status != 0 && status != 5) Broken("exit status is neither 0 nor 5", detail);
  if (status == 5) {
    if (exists) Broken("a check failure wrote a result file", detail);
    if (ConsoleBytes.rfind("ОШИБКА ", 0) != 0) Broken("check failure without its verdict", detail);
  } else {
    if (!exists) Broken("file mode without a result file", detail);
    if (!ConsoleBytes.empty()) Broken("file mode wrote to the console", detail);
    CheckResultFileShape(file, detail);
  }
  // The verdict the independent model predicts.
  if (expected.checkFailure != (status == 5))
    Broken("check failure differs from the model", detail);
  if (!expected.checkFailure && file != testing_support::ModelResultFile(expected)) {
    Broken("verdict differs from the model", detail);
  }
  return 0;
}
