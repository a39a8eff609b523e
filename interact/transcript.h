// The exchange of one run in the `.interaction` form of the problem package format: every line
// the solution wrote as ">" and the line, every line the interactor wrote to it as "<" and the
// line, in the order the lines were complete, passes apart by a line "---". Portable C++.
#ifndef CHECKLIB_INTERACT_TRANSCRIPT_H_
#define CHECKLIB_INTERACT_TRANSCRIPT_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace interact {

enum class Direction {
  // What the solution wrote: the interactor's input.
  FromSolution,
  // What the interactor wrote: the solution's input.
  ToSolution,
};

class Transcript {
 public:
  // The transcript ends at the last whole line that fits in `capacity` bytes; the rest of the
  // run is not kept, so a solution writing without end cannot fill the disk or the memory.
  explicit Transcript(std::size_t capacity) : capacity_(capacity) {}

  void Record(Direction direction, std::string_view bytes);
  // Ends the lines of the pass and starts the next one.
  void NextPass();
  // The text so far, a line left open at the end of a pass ended as if its line end had come.
  const std::string& Finish();
  // Whether lines were left out for the capacity.
  bool cut() const { return cut_; }

 private:
  struct OpenLine {
    std::string bytes;
    bool open = false;
    // The order in which open lines began, so that they are ended in that order.
    unsigned long long begun = 0;
  };

  void EndLine(Direction direction);
  void EndOpenLines();
  void Append(std::string_view line);

  std::size_t capacity_;
  std::string text_;
  OpenLine lines_[2];
  unsigned long long begun_ = 0;
  bool cut_ = false;
};

}  // namespace interact

#endif  // CHECKLIB_INTERACT_TRANSCRIPT_H_
