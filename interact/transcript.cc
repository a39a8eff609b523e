// Portable C++: no system calls.
#include "interact/transcript.h"

namespace interact {
namespace {

// Indexed by the value of Direction, so the order must stay that of the enumerators: '>' for
// FromSolution, '<' for ToSolution.
constexpr char kPrefixes[] = {'>', '<'};

}  // namespace

void Transcript::Record(Direction direction, std::string_view bytes) {
  OpenLine& line = lines_[static_cast<int>(direction)];
  while (!bytes.empty()) {
    if (!line.open) {
      line.open = true;
      line.begun = begun_++;
    }
    const std::size_t end = bytes.find('\n');
    const std::string_view piece = bytes.substr(0, end);
    // A line longer than the whole transcript can never be kept: its bytes are not held.
    if (line.bytes.size() <= capacity_) {
      // At most capacity_ + 1 bytes are held. That one byte too many is enough for Append to
      // refuse the line, however much of it was dropped here.
      line.bytes.append(piece.substr(0, capacity_ + 1 - line.bytes.size()));
    }
    if (end == std::string_view::npos) return;
    EndLine(direction);
    bytes.remove_prefix(end + 1);
  }
}

void Transcript::NextPass() {
  EndOpenLines();
  Append("---");
}

const std::string& Transcript::Finish() {
  EndOpenLines();
  return text_;
}

void Transcript::EndLine(Direction direction) {
  OpenLine& line = lines_[static_cast<int>(direction)];
  line.bytes.insert(line.bytes.begin(), kPrefixes[static_cast<int>(direction)]);
  Append(line.bytes);
  line.bytes.clear();
  line.open = false;
}

void Transcript::EndOpenLines() {
  OpenLine& first = lines_[0];
  OpenLine& second = lines_[1];
  // If both are open and the second began first, it is ended here and the last check then finds it
  // closed.
  if (first.open && second.open && second.begun < first.begun) EndLine(Direction::ToSolution);
  if (first.open) EndLine(Direction::FromSolution);
  if (second.open) EndLine(Direction::ToSolution);
}

void Transcript::Append(std::string_view line) {
  // The 1 is for the line feed. Once a line is refused, later ones are too, even short ones that
  // would fit, so the text has no gaps.
  if (cut_ || text_.size() + line.size() + 1 > capacity_) {
    cut_ = true;
    return;
  }
  text_.append(line);
  text_.push_back('\n');
}

}  // namespace interact
