// Portable C++: no system calls.
#include "interact/options.h"

#include <cstddef>

namespace interact {
namespace {

// Seconds with up to three decimals, more than 0 and at most a day: "2", "0.5", "1.25".
bool ParseSeconds(const std::string& text, long long* milliseconds) {
  // `decimals` stays -1 until a point is seen, then counts the digits after it: "1.25" leaves
  // whole 1, fraction 25 and decimals 2.
  long long whole = 0;
  long long fraction = 0;
  int decimals = -1;
  for (const char c : text) {
    if (c == '.' && decimals < 0) {
      decimals = 0;
      continue;
    }
    if (c < '0' || c > '9') return false;
    if (decimals < 0) {
      whole = whole * 10 + (c - '0');
      // Checked at each digit, so a long row of digits is refused before `whole` can overflow.
      if (whole > 86400) return false;
    } else if (++decimals <= 3) {
      // Past the third decimal only zeros pass: "0.5000" is taken, "0.0005" refused.
      fraction = fraction * 10 + (c - '0');
    } else if (c != '0') {
      return false;
    }
  }
  if (text.empty() || text == "." || text.front() == '.' || text.back() == '.') return false;
  // Pads the fraction to thousandths: 25 with two decimals becomes 250, so "1.25" gives 1250.
  for (int d = decimals < 0 ? 0 : decimals; d < 3; ++d) fraction *= 10;
  *milliseconds = whole * 1000 + fraction;
  // Refuses "0", and "86400.5", which the check on whole seconds alone lets through.
  return *milliseconds > 0 && *milliseconds <= 86400 * 1000LL;
}

bool ParsePasses(const std::string& text, int* passes) {
  // Three digits at most keep the value within 999; leading zeros count as digits, so "007" gives
  // 7 and "0007" is refused.
  if (text.empty() || text.size() > 3) return false;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  *passes = value;
  return value >= 1;
}

}  // namespace

bool ParseOptions(const std::vector<std::string>& args, Options* options, std::string* error) {
  std::size_t at = 0;
  // Options come in pairs of name and value and stop at the first argument without "--" in front,
  // so a later "--flag" belongs to the interactor or the solution.
  for (; at < args.size() && args[at].rfind("--", 0) == 0 && args[at] != "--"; at += 2) {
    const std::string& name = args[at];
    if (at + 1 >= args.size()) {
      *error = name + " needs a value";
      return false;
    }
    const std::string& value = args[at + 1];
    if (name == "--transcript") {
      options->transcriptPath = value;
      if (value.empty()) {
        *error = "--transcript needs a file name";
        return false;
      }
    } else if (name == "--time-limit") {
      if (!ParseSeconds(value, &options->timeLimitMilliseconds)) {
        *error = "--time-limit takes seconds from 0.001 to 86400: " + value;
        return false;
      }
    } else if (name == "--passes") {
      if (!ParsePasses(value, &options->passes)) {
        *error = "--passes takes a number from 1 to 999: " + value;
        return false;
      }
    } else {
      *error = "unknown option " + name;
      return false;
    }
  }
  // Only the first "--" separates; a later one goes to the solution. Without one, `separator` ends
  // at args.size(), which the check for a solution below catches.
  std::size_t separator = at;
  while (separator < args.size() && args[separator] != "--") ++separator;
  if (separator - at < 3) {
    *error = "the interactor, the input and the answer are needed before --";
    return false;
  }
  if (separator + 1 >= args.size()) {
    *error = "the solution is needed after --";
    return false;
  }
  options->interactor = args[at];
  options->input = args[at + 1];
  options->answer = args[at + 2];
  options->interactorFlags.assign(args.begin() + static_cast<long>(at) + 3,
                                  args.begin() + static_cast<long>(separator));
  options->solution.assign(args.begin() + static_cast<long>(separator) + 1, args.end());
  return true;
}

}  // namespace interact
