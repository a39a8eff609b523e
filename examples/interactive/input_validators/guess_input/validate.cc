// The input validator of the guessing game: exactly "N S\n" with 1 <= S <= N <= 10^9, no
// leading zeros. Exit status 42 when the input is valid, 43 otherwise.
#include <cstdio>

namespace {

// Reads a positive decimal integer of at most 10 digits ending in `end`; -1 when it is not one.
long long ReadNumber(int end) {
  long long value = 0;
  int digits = 0;
  for (int c = std::getchar();; c = std::getchar()) {
    if (c == end && digits > 0) return value;
    if (c < '0' || c > '9' || (digits == 1 && value == 0) || digits == 10) return -1;
    value = value * 10 + (c - '0');
    ++digits;
  }
}

}  // namespace

int main() {
  const long long n = ReadNumber(' ');
  const long long secret = ReadNumber('\n');
  const bool valid =
      n >= 1 && n <= 1000000000 && secret >= 1 && secret <= n && std::getchar() == EOF;
  return valid ? 42 : 43;
}
