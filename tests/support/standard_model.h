// An independent model of the standard checkers' rules: whole files split into tokens or lines
// with the standard library, numbers checked by their own grammar. It shares no code with the
// library; it predicts the verdict and the exact comment of any pair of output and answer.
#ifndef TESTS_SUPPORT_STANDARD_MODEL_H_
#define TESTS_SUPPORT_STANDARD_MODEL_H_

#include <string>

#include "first_line_model.h"

namespace testing_support {

enum class StandardChecker { Tokens, Lines, Integers, Reals4, Reals6, Reals9, YesNo };

// The checker's program name, "checklib-tokens" and so on.
const char* StandardCheckerName(StandardChecker checker);

// The verdict (a check failure's comment without the answer's name) for these bytes; false
// when the model declines to decide: a difference of reals within a hair of the tolerance,
// where the checker's exact decimal boundary and the model's arithmetic may differ.
bool PredictStandard(StandardChecker checker, const std::string& output, const std::string& answer,
                     ModelVerdict* verdict);

}  // namespace testing_support

#endif  // TESTS_SUPPORT_STANDARD_MODEL_H_
