// Outputs that are right in other bytes than their answers, as contestants print them: other
// separators, trailing blanks and line ends, leading zeros, other digits of the same value or
// one within every tolerance, the exponent form. Shared by the model test and the fuzz target.
#ifndef TESTS_SUPPORT_RESPELL_H_
#define TESTS_SUPPORT_RESPELL_H_

#include <random>
#include <string>

#include "standard_model.h"

namespace testing_support {

// The answer written again as an output the checker should take for it (before any byte 26;
// what follows one is kept as it is), each choice drawn from `random`.
std::string Respelled(StandardChecker checker, const std::string& answer, std::mt19937& random);

}  // namespace testing_support

#endif  // TESTS_SUPPORT_RESPELL_H_
