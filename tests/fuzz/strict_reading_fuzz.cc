// Drives strict reading under the input-validator protocol over near-valid inputs of three small
// formats and checks the verdict and the fault's line and column against an independent model
// that parses the whole input in memory and counts lines itself.
//
// Input layout: byte 0 picks the format, byte 1 how many bytes each read delivers (0: all);
// the rest is the test's input.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "checklib/checklib.h"
#include "fake_system.h"

namespace {

testing_support::FakeSystem* Fake = nullptr;

// ---- The library's validators ----

const checklib::CharSet kLower = [] {
  checklib::CharSet set;
  for (int c = 'a'; c <= 'z'; ++c) set.Add(static_cast<unsigned char>(c));
  return set;
}();
const checklib::CharSet kPrintable = [] {
  checklib::CharSet set;
  for (int c = 32; c < 127; ++c) set.Add(static_cast<unsigned char>(c));
  return set;
}();

// n (1 to 5), then n integers in [-1000, 1000] on one line.
void Integers() {
  checklib::FileScanner& in = checklib::InputScanner;
  const long long n = in.ReadInteger(1, 5, "n");
  in.ReadLineEnd();
  for (long long i = 0; i < n; ++i) {
    if (i > 0) in.ReadSpace();
    in.ReadInteger(-1000, 1000, "a");
  }
  in.ReadLineEnd();
}

// n (1 to 3), then n lines of two reals in [-10, 10] with 1 to 3 decimals.
void Reals() {
  checklib::FileScanner& in = checklib::InputScanner;
  const long long n = in.ReadInteger(1, 3, "n");
  in.ReadLineEnd();
  for (long long i = 0; i < n; ++i) {
    in.ReadReal(-10, 10, "x", 1, 3);
    in.ReadSpace();
    in.ReadReal(-10, 10, "y", 1, 3);
    in.ReadLineEnd();
  }
}

// A word of 1 to 4 lowercase letters, a space, an integer in [0, 99] that is not 3 modulo 7,
// then a line of 0 to 6 printable bytes.
void Words() {
  checklib::FileScanner& in = checklib::InputScanner;
  in.ReadToken("w", kLower, 1, 4);
  in.ReadSpace();
  in.Ensure(in.ReadInteger(0, 99, "k") % 7 != 3, "k is 3 modulo 7");
  in.ReadLineEnd();
  in.ReadLine("l", kPrintable, 0, 6);
}

// ---- The model ----

struct Model {
  const std::string& s;
  std::size_t at = 0;
  // Where the first fault is; npos while there is none.
  std::size_t fault = std::string::npos;

  bool Failed() const { return fault != std::string::npos; }
  void Fail(std::size_t where) {
    if (!Failed()) fault = where;
  }
  static bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
  std::string Token() const {
    std::size_t end = at;
    while (end < s.size() && !Blank(s[end])) ++end;
    return s.substr(at, end - at);
  }
  void Byte(char c) {
    if (Failed()) return;
    if (at < s.size() && s[at] == c) {
      ++at;
    } else {
      Fail(at);
    }
  }
  void End() {
    if (!Failed() && at != s.size()) Fail(at);
  }
  // Digits without a leading zero, after an optional minus; "-0" is not one.
  static bool IntegerText(const std::string& t) {
    const std::size_t d = !t.empty() && t[0] == '-' ? 1 : 0;
    if (t.size() == d) return false;
    for (std::size_t i = d; i < t.size(); ++i) {
      if (t[i] < '0' || t[i] > '9') return false;
    }
    if (t[d] == '0' && t.size() - d > 1) return false;
    return !(d == 1 && t == "-0");
  }
  long long Integer(long long min, long long max) {
    if (Failed()) return 0;
    const std::string t = Token();
    // Beyond 6 digits every value here is out of range.
    if (!IntegerText(t) || t.size() > 7) {
      Fail(at);
      return 0;
    }
    const long long v = std::stoll(t);
    if (v < min || v > max) Fail(at);
    at += t.size();
    return v;
  }
  // A real of the grammar, [-10, 10], 1 to 3 decimals: compared as text.
  void Real() {
    if (Failed()) return;
    const std::string t = Token();
    const std::size_t point = t.find('.');
    const std::string whole = t.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : t.substr(point + 1);
    bool ok = IntegerText(whole) || whole == "-0";
    for (const char c : fraction) ok = ok && c >= '0' && c <= '9';
    ok = ok && (point == std::string::npos || !fraction.empty());
    ok = ok && fraction.size() >= 1 && fraction.size() <= 3;
    if (ok) {
      const std::string magnitude = whole[0] == '-' ? whole.substr(1) : whole;
      const bool anyFraction = fraction.find_first_not_of('0') != std::string::npos;
      ok = magnitude.size() < 2 || (magnitude == "10" && !anyFraction);
    }
    if (!ok) Fail(at);
    at += t.size();
  }
  void Word() {
    if (Failed()) return;
    std::size_t end = at;
    while (end < s.size() && s[end] >= 'a' && s[end] <= 'z') ++end;
    if (end == at || end - at > 4) Fail(at);
    at = end;
  }
  void Line() {
    if (Failed()) return;
    std::size_t end = at;
    while (end < s.size() && s[end] >= 32 && s[end] < 127) ++end;
    if (end < s.size() && s[end] != '\n' && s[end] != '\r') return Fail(end);
    if (end - at > 6) return Fail(at);
    at = end;
    Byte('\n');
  }
};

Model RunModel(int format, const std::string& input) {
  Model m{input};
  if (format == 0) {
    const long long n = m.Integer(1, 5);
    m.Byte('\n');
    for (long long i = 0; i < n && !m.Failed(); ++i) {
      if (i > 0) m.Byte(' ');
      m.Integer(-1000, 1000);
    }
    m.Byte('\n');
  } else if (format == 1) {
    const long long n = m.Integer(1, 3);
    m.Byte('\n');
    for (long long i = 0; i < n && !m.Failed(); ++i) {
      m.Real();
      m.Byte(' ');
      m.Real();
      m.Byte('\n');
    }
  } else {
    m.Word();
    m.Byte(' ');
    const std::size_t start = m.at;
    const long long k = m.Integer(0, 99);
    if (!m.Failed() && k % 7 == 3) m.Fail(start);
    m.Byte('\n');
    m.Line();
  }
  m.End();
  return m;
}

// "LINE:COLUMN: " of an offset, lines counted here from the bytes themselves.
std::string PositionOf(const std::string& input, std::size_t offset) {
  long long line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < offset; ++i) {
    if (input[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return std::to_string(line) + ":" + std::to_string(offset - lineStart + 1) + ": ";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fake = new testing_support::FakeSystem(checklib::detail::StreamConsole);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int format = data[0] % 3;
  const std::size_t readLimit = data[1] % 8;
  const std::string input(reinterpret_cast<const char*>(data + 2), size - 2);
  Fake->console.clear();
  Fake->AddFile("<stdin>", input);
  Fake->File("<stdin>").readLimit = readLimit;
  const int status = Fake->Run(
      {"validator"},
      [format] {
        checklib::StartCheck();
        if (format == 0) Integers();
        if (format == 1) Reals();
        if (format == 2) Words();
        checklib::FinishCheck(checklib::ResultOk, "");
      },
      checklib::Protocol::InputValidator);
  const Model model = RunModel(format, input);
  const bool valid = !model.Failed();
  bool agrees = status == (valid ? 42 : 43);
  if (agrees && !valid) {
    agrees = Fake->console.compare(0, PositionOf(input, model.fault).size(),
                                   PositionOf(input, model.fault)) == 0;
  }
  if (agrees && valid) agrees = Fake->console.empty();
  if (!agrees) {
    std::fprintf(stderr, "format %d: status %d, model %s%s; the validator said:\n%s\n", format,
                 status, valid ? "valid" : "invalid at ",
                 valid ? "" : PositionOf(input, model.fault).c_str(), Fake->console.c_str());
    abort();
  }
  return 0;
}
