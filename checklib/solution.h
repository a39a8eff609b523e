// What an interactor says to the solution, and the files it leaves for the judging tool besides
// its verdict. Under Protocol::Interactor the solution's input is the interactor's standard
// output. Portable C++ over the platform layer.
//
// Talking without deadlocks: what is written is buffered, and the library flushes it before
// every read of OutputScanner, before the process ends and on Flush(). An interactor must
// alternate as its problem's protocol does: write what the solution is owed, then read what it
// answers. Then no write of the interactor can wait on a full pipe while the solution waits on
// its own, since the solution's pipe is read before anything more is written to it.
#ifndef CHECKLIB_SOLUTION_H_
#define CHECKLIB_SOLUTION_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "checklib/text.h"

namespace checklib {

class SolutionWriter {
 public:
  static constexpr std::size_t kBufferSize = 64 * 1024;

  void Write(const ShortText& text) { Write(text.view()); }
  void Write(const char* text) { Write(std::string_view(text)); }
  void Write(std::string_view bytes);
  void Write(char c) { Write(std::string_view(&c, 1)); }
  // An integer in decimal.
  template <typename Integer,
            std::enable_if_t<std::is_integral_v<Integer> && !std::is_same_v<Integer, bool> &&
                                 !std::is_same_v<Integer, char>,
                             int> = 0>
  void Write(Integer value) {
    if constexpr (std::is_signed_v<Integer>) {
      WriteSigned(value);
    } else {
      WriteUnsigned(value);
    }
  }
  // A real as the shortest decimal that reads back as the same double ("0.1", "1e-06").
  void Write(double value);
  // A real rounded to `digits` significant digits.
  void Write(double value, int digits);

  // Hands what is buffered to the solution now.
  void Flush();
  // Whether the solution has closed its input (or ended): what is written since is dropped.
  // Not a verdict by itself: a solution may rightly end before it reads the last reply.
  bool InputClosed() const { return closed_; }
  // The exchange the interactor is in: 1 until it has written after reading the solution's
  // output, one more each time it writes after reading more.
  int Exchange() const { return exchange_; }

  // For the protocol: flushes before a read of the solution's output.
  void BeforeReading() { Flush(); }
  // As at process start.
  void Reset();

 private:
  void WriteSigned(long long value);
  void WriteUnsigned(unsigned long long value);

  bool closed_ = false;
  int exchange_ = 1;
  // How much of the solution's output had been taken when the interactor last wrote.
  std::uint64_t taken_ = 0;
  std::size_t used_ = 0;
  char buffer_[kBufferSize] = {};
};

// The solution's input: the interactor's standard output.
inline CHECKLIB_CONSTINIT SolutionWriter Solution;

// A message for the contestant, written as feedback_dir/teammessage.txt (one line of UTF-8)
// with the verdict; none is written unless one is set.
void SetTeamMessage(const ShortText& message);

// Adds `bytes` to feedback_dir/nextpass.in, the input of the next pass of a multi-pass problem;
// a judging tool runs that pass only when the verdict is an acceptance.
void WriteNextPass(std::string_view bytes);

namespace detail {

// For the protocol, as the verdict is delivered: writes the team message and ends nextpass.in.
// Returns the name of a file that could not be written, or an empty text.
ShortText FinishSolutionFiles();
// Forgets the team message and the next pass's file, as at process start.
void ResetSolutionFiles();

}  // namespace detail

}  // namespace checklib

#endif  // CHECKLIB_SOLUTION_H_
