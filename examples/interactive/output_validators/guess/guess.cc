// The interactor of the guessing game: the input file holds N and the secret S (1 <= S <= N <=
// 10^9). It tells the solution N, then answers every guess with "bigger" (S is bigger),
// "smaller" or "correct"; the solution has 30 guesses and must end its output after "correct".
// In a problem package this file sits beside the single header, single_include/checklib.h.
#include "checklib.h"

using namespace checklib;

namespace {

constexpr long long kLargestN = 1000000000;
constexpr int kGuesses = 30;

}  // namespace

int main(int argc, char** argv) {
  InitPlatform(argc, argv, Protocol::Interactor);
  StartCheck();
  const long long n = InputScanner.ReadInteger(1, kLargestN);
  const long long secret = InputScanner.ReadInteger(1, n);
  Solution.Write(n);
  Solution.Write('\n');
  for (int guess = 1;; ++guess) {
    // Reading flushes what was written: the solution has N, or the last reply, by now.
    const long long value = OutputScanner.ReadInteger(1, n);
    if (value == secret) {
      Solution.Write("correct\n");
      SetTeamMessage(Cp866Text("Угадано с попытки ") + DecimalText(guess));
      // Accepting waits for the solution's output to end, with nothing but blanks left.
      FinishCheck(ResultOk, "");
    }
    if (guess == kGuesses) {
      FinishCheck(ResultWrongAnswer,
                  Cp866Text("Не угадано за 30 попыток, последняя ") + DecimalText(value));
    }
    Solution.Write(value < secret ? "bigger\n" : "smaller\n");
  }
}
