// Runs a checker program on test files laid in a temporary folder and collects what it left:
// its streams, its exit status and its result file.
#ifndef TESTS_SUPPORT_CHECKER_RUN_H_
#define TESTS_SUPPORT_CHECKER_RUN_H_

#include <string>

#include "run_program.h"
#include "temp_dir.h"

namespace testing_support {

struct CheckerRun {
  RunResult run;
  bool resultFileExists = false;
  std::string resultFile;
};

struct TestFiles {
  std::string output;
  std::string answer;
  std::string input = "";
};

// Writes input, output and answer into `dir` and runs `program` on them, in file mode (with
// `dir`/result as the fourth argument) or in console mode.
CheckerRun RunChecker(const std::string& program, const TempDir& dir, const TestFiles& files,
                      bool fileMode, const RunOptions& options = {});

// The bytes of the result file at `path`, or a text no result file can hold when there is none.
std::string ResultFileAt(const std::string& path);

// The exact bytes of a result file: the description is given in UTF-8 and written in code
// page 866; the comment is given as the bytes the file must hold.
std::string ResultFile(int number, const std::string& descriptionUtf8, const std::string& comment);

// The bytes standard error shows for a verdict and its comment (comment given as UTF-8).
std::string StreamScreen(const std::string& verdictUtf8, const std::string& commentUtf8);

}  // namespace testing_support

#endif  // TESTS_SUPPORT_CHECKER_RUN_H_
