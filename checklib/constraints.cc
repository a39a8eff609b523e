// Portable C++ over the platform layer.
#include "checklib/constraints.h"

#include <charconv>

namespace checklib {
namespace {

struct Constraint {
  ShortText name;
  bool real = false;
  // Integers are kept exactly, reals as doubles.
  long long integerMin = 0, integerMax = 0, integerLow = 0, integerHigh = 0;
  double realMin = 0, realMax = 0, realLow = 0, realHigh = 0;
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
  if (record == nullptr) return;
  if (fresh || value < record->integerMin) record->integerMin = value;
  if (fresh || value > record->integerMax) record->integerMax = value;
  record->integerLow = low;
  record->integerHigh = high;
}

void RecordReal(std::string_view name, double value, double low, double high) {
  bool fresh = false;
  Constraint* record = Find(name, true, &fresh);
  if (record == nullptr) return;
  if (fresh || value < record->realMin) record->realMin = value;
  if (fresh || value > record->realMax) record->realMax = value;
  record->realLow = low;
  record->realHigh = high;
}

bool WriteConstraints() {
  if (!RecordingConstraints) return true;
  TextWriter file;
  file.Create(ConstraintsPath);
  for (int i = 0; i < ConstraintCount; ++i) {
    const Constraint& c = Constraints[i];
    const ShortText name = Word(c.name);
    const bool hasMin = c.real ? c.realMin == c.realLow : c.integerMin == c.integerLow;
    const bool hasMax = c.real ? c.realMax == c.realHigh : c.integerMax == c.integerHigh;
    const auto number = [&](long long integer, double real) {
      return c.real ? RealDecimal(real) : DecimalText(integer);
    };
    const ShortText line = name + " " + name + " " + (hasMin ? "1" : "0") + " " +
                           (hasMax ? "1" : "0") + " " + number(c.integerMin, c.realMin) + " " +
                           number(c.integerMax, c.realMax) + " " + number(c.integerLow, c.realLow) +
                           " " + number(c.integerHigh, c.realHigh);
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
