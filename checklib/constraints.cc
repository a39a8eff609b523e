// Portable C++ over the platform layer.
#include "checklib/constraints.h"

#include <charconv>

namespace checklib {
namespace {

// The values read of one name and the bounds they were read within.
template <typename Value>
struct Range {
  Value min = 0, max = 0, low = 0, high = 0;

  void Add(bool first, Value value, Value lowBound, Value highBound) {
    if (first || value < min) min = value;
    if (first || value > max) max = value;
    low = lowBound;
    high = highBound;
  }
};

struct Constraint {
  ShortText name;
  bool real = false;
  // Integers are kept exactly, reals as doubles.
  Range<long long> integer;
  Range<double> reals;
};

constinit NativePath ConstraintsPath = nullptr;
constinit int ConstraintCount = 0;
// The last name found, so that reading one variable in a loop finds it at once.
constinit int LastFound = -1;
constinit Constraint Constraints[kMaxConstraintNames] = {};

// The record of `name`, made on first use (then `fresh`); null when the table is full.
Constraint* Find(std::string_view name, bool real, bool* fresh) {
  *fresh = false;
  if (LastFound >= 0 && Constraints[LastFound].name.view() == name &&
      Constraints[LastFound].real == real) {
    return &Constraints[LastFound];
  }
  for (int i = 0; i < ConstraintCount; ++i) {
    if (Constraints[i].name.view() == name && Constraints[i].real == real) {
      LastFound = i;
      return &Constraints[i];
    }
  }
  if (ConstraintCount == kMaxConstraintNames) return nullptr;
  Constraint& added = Constraints[ConstraintCount];
  added = Constraint();
  added.name = ShortText(name);
  added.real = real;
  LastFound = ConstraintCount++;
  *fresh = true;
  return &added;
}

// The shortest decimal that reads back as the same double.
ShortText RealDecimal(double value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return ShortText(std::string_view(text, static_cast<std::size_t>(result.ptr - text)));
}

// A name as one word of the file: blanks inside it would split the line.
ShortText Word(const ShortText& name) {
  ShortText word;
  for (int i = 0; i < name.size(); ++i) {
    const char c = name[i];
    word.Append(c == ' ' || c == '\t' || c == '\r' || c == '\n' ? '_' : c);
  }
  return word.empty() ? ShortText("_") : word;
}

// "NAME NAME has_min has_max min max low high": the name stands for the location too.
template <typename Value, typename Text>
ShortText Line(const ShortText& name, const Range<Value>& range, Text text) {
  return name + " " + name + " " + (range.min == range.low ? "1" : "0") + " " +
         (range.max == range.high ? "1" : "0") + " " + text(range.min) + " " + text(range.max) +
         " " + text(range.low) + " " + text(range.high);
}

}  // namespace

void RecordConstraintsFor(NativePath path) {
  ResetConstraints();
  ConstraintsPath = path;
  RecordingConstraints = path != nullptr;
}

void ResetConstraints() {
  RecordingConstraints = false;
  ConstraintsPath = nullptr;
  ConstraintCount = 0;
  LastFound = -1;
}

void RecordInteger(std::string_view name, long long value, long long low, long long high) {
  bool fresh = false;
  Constraint* record = Find(name, false, &fresh);
  if (record != nullptr) record->integer.Add(fresh, value, low, high);
}

void RecordReal(std::string_view name, double value, double low, double high) {
  bool fresh = false;
  Constraint* record = Find(name, true, &fresh);
  if (record != nullptr) record->reals.Add(fresh, value, low, high);
}

bool WriteConstraints() {
  if (!RecordingConstraints) return true;
  TextWriter file;
  file.Create(ConstraintsPath);
  for (int i = 0; i < ConstraintCount; ++i) {
    const Constraint& c = Constraints[i];
    const ShortText name = Word(c.name);
    const ShortText line = c.real
                               ? Line(name, c.reals, RealDecimal)
                               : Line(name, c.integer, [](long long v) { return DecimalText(v); });
    file.Write(line.view());
    file.Write("\n");
  }
  file.Close();
  return ReadIoStatus() == 0;
}

ShortText ConstraintsFileName() {
  return ConstraintsPath == nullptr ? ShortText() : PathText(ConstraintsPath);
}

}  // namespace checklib
