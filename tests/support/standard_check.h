// Runs a standard checker's body in-process over the fake system and compares what it
// reported with the independent model: shared by the agreement test and the fuzz target.
#ifndef TESTS_SUPPORT_STANDARD_CHECK_H_
#define TESTS_SUPPORT_STANDARD_CHECK_H_

#include <cstddef>
#include <string>

#include "fake_system.h"
#include "standard_model.h"

namespace testing_support {

// Checks `output` against `answer` with the checker in file mode and returns an empty text
// when it reported what the model predicts (or the model declines), otherwise what differed.
// A `readLimit` caps every read of the two files, so that the reader's buffer ends every that
// many bytes.
std::string CompareWithModel(FakeSystem& system, StandardChecker checker, const std::string& output,
                             const std::string& answer, std::size_t readLimit = 0);

}  // namespace testing_support

#endif  // TESTS_SUPPORT_STANDARD_CHECK_H_
