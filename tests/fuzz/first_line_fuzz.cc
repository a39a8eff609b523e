// Drives the whole first-line check over arbitrary output and answer contents and checks what
// it reported against an independent model of the rules.
//
// Input layout: byte 0 picks the output's length (with byte 1, modulo what is left); then the
// output, then the answer.
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "checklib/checklib.h"
#include "fake_system.h"
#include "checkers.h"
#include "first_line_model.h"

using namespace checklib;

namespace {

// The test files live in memory behind the fake system's file operations, so every run goes
// through the library's real reading, measuring and writing code without touching a disk.
testing_support::FakeSystem* Fake = nullptr;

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
  // Lives as long as the fuzzer: its exit throws back here, its console is recorded.
  Fake = new testing_support::FakeSystem(detail::StreamConsole);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  size_t outputSize = 0;
  if (size >= 2) {
    outputSize = (data[0] | data[1] << 8) % (size - 1);
    data += 2;
    size -= 2;
  }
  const std::string outputBytes(reinterpret_cast<const char*>(data), outputSize);
  const std::string answerBytes(reinterpret_cast<const char*>(data + outputSize),
                                size - outputSize);
  Fake->files.clear();
  Fake->AddFile("input", "");
  Fake->AddFile("output", outputBytes);
  Fake->AddFile("answer", answerBytes);

  Fake->console.clear();
  Fake->sleeps.clear();
  const int status = Fake->Run({"first_line", "input", "output", "answer", "result"}, [] {
    StartCheck();
    CheckFirstLine();
  });

  const testing_support::ModelVerdict expected =
      testing_support::PredictFirstLine(outputBytes, answerBytes, "answer");
  const bool exists = Fake->files.count("result") != 0;
  const std::string file = exists ? Fake->File("result").bytes : "";
  const std::string detail =
      "status " + std::to_string(status) + "\nfile: " + file + "\nconsole: " + Fake->console;

  // Invariants that hold whatever the rules say.
  if (status != 5 && Fake->OpenHandles() != 0) Broken("a handle leaked", detail);
  if (status != 0 && status != 5) Broken("exit status is neither 0 nor 5", detail);
  if (status == 5) {
    if (exists) Broken("a check failure wrote a result file", detail);
    if (Fake->console.rfind("ОШИБКА ", 0) != 0) Broken("check failure without its verdict", detail);
  } else {
    if (!exists) Broken("file mode without a result file", detail);
    if (!Fake->console.empty()) Broken("file mode wrote to the console", detail);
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
