// An independent model of the first-line checker's rules, used to predict the verdict of any
// pair of output and answer files. It shares no code with the library.
#ifndef TESTS_SUPPORT_FIRST_LINE_MODEL_H_
#define TESTS_SUPPORT_FIRST_LINE_MODEL_H_

#include <string>

namespace testing_support {

struct ModelVerdict {
  bool checkFailure = false;  // the jury's file is at fault: console report, exit status 5
  int number = 0;             // 0, 1 or 2 otherwise
  std::string comment;        // code page 866 bytes, as the result file holds them
};

// The verdict for files with these bytes; answerName is how the answer file was named.
ModelVerdict PredictFirstLine(const std::string& output, const std::string& answer,
                              const std::string& answerName);

// The exact result file for a verdict that is not a check failure.
std::string ModelResultFile(const ModelVerdict& verdict);

}  // namespace testing_support

#endif  // TESTS_SUPPORT_FIRST_LINE_MODEL_H_
