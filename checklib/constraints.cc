// Portable C++ over the platform layer.
#include "checklib/constraints.h"

#include "checklib/numbers.h"

namespace checklib {
namespace detail {

// The values read of one name and the bounds they were read within.
template <typename Value>
struct ConstraintRange {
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
  ConstraintRange<long long> integer;
  ConstraintRange<double> reals;
};

CHECKLIB_INLINE CHECKLIB_CONSTINIT NativePath ConstraintsPath = nullptr;
CHECKLIB_INLINE CHECKLIB_CONSTINIT int ConstraintCount = 0;
// The last name found, so that reading one variable in a loop finds it at once.
CHECKLIB_INLINE CHECKLIB_CONSTINIT int LastConstraintFound = -1;
CHECKLIB_INLINE CHECKLIB_CONSTINIT Constraint Constraints[kMaxConstraintNames] = {};

// The record of `name`, made on first use (then `fresh`); null when the table is full.
CHECKLIB_INLINE Constraint* FindConstraint(std::string_view name, bool real, bool* fresh) {
  *fresh = false;
  if (LastConstraintFound >= 0 && Constraints[LastConstraintFound].name.view() == name &&
      Constraints[LastConstraintFound].real == real) {
    return &Constraints[LastConstraintFound];
  }
  for (int i = 0; i < ConstraintCount; ++i) {
    if (Constraints[i].name.view() == name && Constraints[i].real == real) {
      LastConstraintFound = i;
      return &Constraints[i];
    }
  }
  if (ConstraintCount == kMaxConstraintNames) return nullptr;
  Constraint& added = Constraints[ConstraintCount];
  added = Constraint();
  added.name = ShortText(name);
  added.real = real;
  LastConstraintFound = ConstraintCount++;
  *fresh = true;
  return &added;
}

// A name as one word of the file: blanks inside it would split the line.
CHECKLIB_INLINE ShortText ConstraintWord(const ShortText& name) {
  ShortText word;
  for (int i = 0; i < name.size(); ++i) {
    const char c = name[i];
    word.Append(c == ' ' || c == '\t' || c == '\r' || c == '\n' ? '_' : c);
  }
  return word.empty() ? ShortText("_") : word;
}

// "NAME NAME has_min has_max min max low high": the name stands for the location too.
template <typename Value, typename Text>
ShortText ConstraintLine(const ShortText& name, const ConstraintRange<Value>& range, Text text) {
  return name + " " + name + " " + (range.min == range.low ? "1" : "0") + " " +
         (range.max == range.high ? "1" : "0") + " " + text(range.min) + " " + text(range.max) +
         " " + text(range.low) + " " + text(range.high);
}

}  // namespace detail

CHECKLIB_INLINE void RecordConstraintsFor(NativePath path) {
  ResetConstraints();
  detail::ConstraintsPath = path;
  RecordingConstraints = path != nullptr;
}

CHECKLIB_INLINE void ResetConstraints() {
  RecordingConstraints = false;
  detail::ConstraintsPath = nullptr;
  detail::ConstraintCount = 0;
  detail::LastConstraintFound = -1;
}

CHECKLIB_INLINE void RecordInteger(std::string_view name, long long value, long long low,
                                   long long high) {
  bool fresh = false;
  detail::Constraint* record = detail::FindConstraint(name, false, &fresh);
  if (record != nullptr) record->integer.Add(fresh, value, low, high);
}

CHECKLIB_INLINE void RecordReal(std::string_view name, double value, double low, double high) {
  bool fresh = false;
  detail::Constraint* record = detail::FindConstraint(name, true, &fresh);
  if (record != nullptr) record->reals.Add(fresh, value, low, high);
}

CHECKLIB_INLINE bool WriteConstraints() {
  if (!RecordingConstraints) return true;
  TextWriter file;
  file.Create(detail::ConstraintsPath);
  for (int i = 0; i < detail::ConstraintCount; ++i) {
    const detail::Constraint& c = detail::Constraints[i];
    const ShortText name = detail::ConstraintWord(c.name);
    const ShortText line =
        c.real
            ? detail::ConstraintLine(name, c.reals, [](double v) { return RealText(v); })
            : detail::ConstraintLine(name, c.integer, [](long long v) { return DecimalText(v); });
    file.Write(line.view());
    file.Write("\n");
  }
  file.Close();
  return ReadIoStatus() == 0;
}

CHECKLIB_INLINE ShortText ConstraintsFileName() {
  return detail::ConstraintsPath == nullptr ? ShortText() : PathText(detail::ConstraintsPath);
}

}  // namespace checklib
