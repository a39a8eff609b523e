// A correct binary search that exits with status 1 after "correct".
#include <iostream>
#include <string>

int main() {
  long long low = 1, high = 0;
  std::cin >> high;
  std::string reply;
  while (low <= high) {
    const long long guess = low + (high - low) / 2;
    std::cout << guess << std::endl;
    if (!(std::cin >> reply) || reply == "correct") return 1;
    if (reply == "bigger") {
      low = guess + 1;
    } else {
      high = guess - 1;
    }
  }
  return 1;
}
