/*
 * Writes a test's three files into a folder, runs the checker on their paths and gathers what it
 * left, while the remaining functions build the texts a test compares that with. The paths go in
 * the order input, output, answer, and a fourth one for the result selects file mode.
 */
#include "checker_run.h"

#include "cp866.h"

namespace testing_support {

CheckerRun RunChecker(const std::string& program, const TempDir& dir, const TestFiles& files,
                      bool fileMode, const RunOptions& options) {
  std::vector<std::string> args = {dir.Write("input.txt", files.input),
                                   dir.Write("output.txt", files.output),
                                   dir.Write("answer.txt", files.answer)};
  if (fileMode) args.push_back(dir / "result.txt");
  CheckerRun result;
  result.run = RunProgram(program, args, options);
  // Looked for in console mode too, so a result file written there without being asked for shows
  // up.
  result.resultFileExists = ReadFile(dir / "result.txt", &result.resultFile);
  return result;
}

std::string ResultFileAt(const std::string& path) {
  std::string bytes;
  return ReadFile(path, &bytes) ? bytes : "(no result file at " + path + ")";
}

std::string ResultFile(int number, const std::string& descriptionUtf8, const std::string& comment) {
  return ".Result Number = " + std::to_string(number) +
         "\r\n.Result Description = " + Cp866(descriptionUtf8) +
         "\r\n.Check Comments = " + comment + "\r\n";
}

std::string StreamScreen(const std::string& verdictUtf8, const std::string& commentUtf8) {
  return verdictUtf8 + " " + commentUtf8 + " \r\n";
}

}  // namespace testing_support
