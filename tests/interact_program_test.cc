// checklib-interact run as a jury runs it: the guessing game's interactor on the library (or a
// script standing in for a faulty interactor) against real solutions, each in its own process.
// Every case checks the exact verdict printed, the exit status, the interactor's console, and
// that no process of the run is left once the runner has ended.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "run_program.h"
#include "temp_dir.h"

namespace {

using namespace testing_support;

// The game of examples/interactive: N = 10^6, the secret 777777 (17 guesses of a binary search).
constexpr char kInput[] = "1000000 777777\n";

// How many running processes have `mark` among their arguments.
int ProcessesMarked(const std::string& mark) {
  int count = 0;
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return -1;
  while (const dirent* entry = readdir(proc)) {
    if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
    // A process may end while it is looked at: its file then reads as empty.
    const int fd = open((std::string("/proc/") + entry->d_name + "/cmdline").c_str(), O_RDONLY);
    if (fd < 0) continue;
    std::string arguments;
    char chunk[4096];
    for (ssize_t got; (got = read(fd, chunk, sizeof chunk)) > 0;) arguments.append(chunk, got);
    close(fd);
    if (arguments.find(mark) != std::string::npos) ++count;
  }
  closedir(proc);
  return count;
}

struct Case {
  const char* name;
  // The solution's behaviour (tests/interact_solution.cc), or a script standing in for the
  // interactor when `interactorScript` is set (run against the correct solution).
  const char* mode;
  const char* interactorScript;
  // What the runner prints; "{dir}" stands for the case's folder.
  const char* out;
  int exitStatus;
  // What the interactor shows on its console (the runner's standard error).
  const char* console;
  // The input file; kInput when null. "-" names no file at all.
  const char* input = nullptr;
};

const Case kCases[] = {
    // The table of solutions.
    {"Correct", "correct", nullptr,
     "AC accepted\njudge message: ok\nteam message: Угадано с попытки 17\n", 0, "ok  \r\n"},
    {"WrongGuessThenEnds", "wrong-guess", nullptr,
     "WA wrong answer\njudge message: PE Неверный формат вывода Неожиданный конец файла: "
     "ожидалось целое число, обмен 2\n",
     1, "PE Неверный формат вывода Неожиданный конец файла: ожидалось целое число \r\n"},
    {"TooManyGuesses", "too-many", nullptr,
     "WA wrong answer\njudge message: WA Неверный ответ Не угадано за 30 попыток, последняя 30\n",
     1, "WA Неверный ответ Не угадано за 30 попыток, последняя 30 \r\n"},
    {"NeverFlushes", "no-flush", nullptr,
     "TLE time limit exceeded: the solution did not end within 1 s\n", 3, ""},
    {"ExitsAtOnce", "exit-at-once", nullptr,
     "WA wrong answer\njudge message: PE Неверный формат вывода Неожиданный конец файла: "
     "ожидалось целое число, обмен 1\n",
     1, "PE Неверный формат вывода Неожиданный конец файла: ожидалось целое число \r\n"},
    {"ClosesItsInputAndGoesOn", "close-input", nullptr,
     "WA wrong answer\njudge message: WA Неверный ответ Не угадано за 30 попыток, последняя 30\n",
     1, "WA Неверный ответ Не угадано за 30 попыток, последняя 30 \r\n"},
    {"Garbage", "garbage", nullptr,
     "WA wrong answer\njudge message: PE Неверный формат вывода Ожидалось целое число, получено "
     "hello←[2J\n",
     1, "PE Неверный формат вывода Ожидалось целое число, получено hello←[2J \r\n"},
    {"MegabyteWithoutReading", "megabyte", nullptr,
     "WA wrong answer\njudge message: WA Неверный ответ Не угадано за 30 попыток, последняя 7\n", 1,
     "WA Неверный ответ Не угадано за 30 попыток, последняя 7 \r\n"},
    {"CrashesBySignal", "crash", nullptr,
     "RTE run-time error: the solution was killed by signal 11 (SIGSEGV)\njudge message: PE "
     "Неверный формат вывода Неожиданный конец файла: ожидалось целое число, обмен 2\n",
     2, "PE Неверный формат вывода Неожиданный конец файла: ожидалось целое число \r\n"},

    // A failure that the interactor's rejection caused is no failure of the solution's own.
    {"FailsWhenItsInputEnds", "fails-on-end", nullptr,
     "WA wrong answer\njudge message: WA Неверный ответ Не угадано за 30 попыток, последняя 30\n",
     1, "WA Неверный ответ Не угадано за 30 попыток, последняя 30 \r\n"},
    {"FailsWhenAWriteFails", "fails-on-write-error", nullptr,
     "WA wrong answer\njudge message: WA Неверный ответ Не угадано за 30 попыток, последняя 7\n", 1,
     "WA Неверный ответ Не угадано за 30 попыток, последняя 7 \r\n"},

    // The last reply need not be read: the acceptance stands.
    {"EndsBeforeTheLastReply", "sure", nullptr,
     "AC accepted\njudge message: ok\nteam message: Угадано с попытки 1\n", 0, "ok  \r\n", "1 1\n"},

    // After an acceptance the solution must still end well, and by itself.
    {"AcceptedThenExitStatus", "exit-status", nullptr,
     "RTE run-time error: the solution exited with status 3\njudge message: ok\nteam message: "
     "Угадано с попытки 17\n",
     2, "ok  \r\n"},
    {"AcceptedThenRunsOn", "runs-on", nullptr,
     "TLE time limit exceeded: the solution did not end within 1 s\njudge message: ok\nteam "
     "message: Угадано с попытки 17\n",
     3, "ok  \r\n"},
    {"MoreOutputAfterTheAnswer", "extra-output", nullptr,
     "WA wrong answer\njudge message: PE Неверный формат вывода Лишняя информация в выходном "
     "файле\nteam message: Угадано с попытки 17\n",
     1, "PE Неверный формат вывода Лишняя информация в выходном файле \r\n"},
    {"LeavesAChildOutsideItsGroup", "leaves-child", nullptr,
     "AC accepted\njudge message: ok\nteam message: Угадано с попытки 17\n", 0, "ok  \r\n"},

    // The interactor's own failures are the jury's.
    {"InteractorExitStatus", "correct", "exit 1\n",
     "JE judge error: the interactor exited with status 1\n", 4, ""},
    {"InteractorKilledBySignal", "correct", "kill -ABRT $$\n",
     "JE judge error: the interactor was killed by signal 6 (SIGABRT)\n", 4, ""},
    {"InteractorNeverEnds", "exit-at-once", "cat >/dev/null\nwhile :; do sleep 0.05; done\n",
     "JE judge error: the interactor did not end although the solution had ended\n", 4, ""},
    {"InteractorCheckFailure", "correct", nullptr,
     "JE judge error: the interactor exited with status 5\njudge message: ОШИБКА Ошибка открытия "
     "файла {dir}/missing.txt\n",
     4, "ОШИБКА Ошибка открытия файла {dir}/missing.txt \r\n", "-"},
    {"JudgeMessageControlBytesShownEscaped", "exit-at-once",
     "cat >/dev/null\nprintf 'bad\\033[2J\\tmessage\\r\\nsecond\\n' >\"$3/judgemessage.txt\"\n"
     "exit 43\n",
     "WA wrong answer\njudge message: bad\\x1b[2J\tmessage\\x0d\njudge message: second\n", 1, ""},
};

// Cases are named by their name alone in the test list.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

std::string Substituted(std::string text, const std::string& dir) {
  for (std::size_t at; (at = text.find("{dir}")) != std::string::npos;) text.replace(at, 5, dir);
  return text;
}

class InteractTest : public ::testing::TestWithParam<std::tuple<Case, bool>> {};

TEST_P(InteractTest, VerdictAndNoProcessLeft) {
  const auto& [c, withTranscript] = GetParam();
  TempDir dir;
  const std::string mark = "interact-mark-" + std::to_string(getpid()) + "-" + c.name;
  std::string interactor = GUESS_INTERACTOR_PATH;
  if (c.interactorScript != nullptr) {
    interactor = dir.Write("interactor.sh", std::string("#!/bin/sh\n") + c.interactorScript);
    chmod(interactor.c_str(), 0755);
  }
  const std::string input = c.input != nullptr && std::string(c.input) == "-"
                                ? dir / "missing.txt"
                                : dir.Write("input.txt", c.input != nullptr ? c.input : kInput);
  std::vector<std::string> args = {"--time-limit", "1"};
  if (withTranscript) args.insert(args.end(), {"--transcript", dir / "run.interaction"});
  args.insert(args.end(), {interactor, input, dir.Write("answer.txt", ""), mark, "--",
                           INTERACT_SOLUTION_PATH, c.mode, mark});
  const RunResult run = RunProgram(INTERACT_PATH, args);
  EXPECT_FALSE(run.hung) << c.name;
  EXPECT_EQ(run.out, Substituted(c.out, dir.path())) << c.name;
  EXPECT_EQ(run.exitStatus, c.exitStatus) << c.name;
  EXPECT_EQ(run.err, Substituted(c.console, dir.path())) << c.name;
  EXPECT_EQ(ProcessesMarked(mark), 0) << c.name;
  EXPECT_EQ(withTranscript, Exists(dir / "run.interaction")) << c.name;
}

// Each case without a transcript, and again with one.
INSTANTIATE_TEST_SUITE_P(Solutions, InteractTest,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "WithTranscript" : "");
                         });

// The transcript of the sample is the package's own sample interaction, byte for byte.
TEST(InteractTranscript, SampleIsThePackagesInteraction) {
  TempDir dir;
  const std::string sample = std::string(EXAMPLES_DIR) + "/interactive/data/sample/1";
  const RunResult run = RunProgram(
      INTERACT_PATH, {"--transcript", dir / "1.interaction", GUESS_INTERACTOR_PATH, sample + ".in",
                      sample + ".ans", "--", INTERACT_SOLUTION_PATH, "correct"});
  EXPECT_EQ(run.out, "AC accepted\njudge message: ok\nteam message: Угадано с попытки 9\n");
  std::string expected, recorded;
  ASSERT_TRUE(ReadFile(sample + ".interaction", &expected));
  ASSERT_TRUE(ReadFile(dir / "1.interaction", &recorded));
  EXPECT_EQ(recorded, expected);
}

// A solution that writes without end cannot make the transcript grow without end: it stops at
// the last whole line within 1 MiB, and the runner says so.
TEST(InteractTranscript, CutAtOneMebibyte) {
  TempDir dir;
  const std::string interactor = dir.Write(
      "interactor.sh", "#!/bin/sh\ncat >/dev/null\necho ok >\"$3/judgemessage.txt\"\nexit 42\n");
  chmod(interactor.c_str(), 0755);
  const RunResult run = RunProgram(
      INTERACT_PATH, {"--transcript", dir / "run.interaction", interactor, dir.Write("in", kInput),
                      dir.Write("ans", ""), "--", INTERACT_SOLUTION_PATH, "megabyte"});
  EXPECT_EQ(run.out, "AC accepted\njudge message: ok\ntranscript: cut at 1048576 bytes\n");
  std::string recorded;
  ASSERT_TRUE(ReadFile(dir / "run.interaction", &recorded));
  std::string expected;
  for (int i = 0; i < 1048576 / 3; ++i) expected += ">7\n";
  EXPECT_EQ(recorded, expected);
}

// A multi-pass interactor: the first pass asks for a second with nextpass.in, which becomes the
// second pass's input; the transcript keeps the passes apart.
TEST(InteractPasses, NextPassRunsWithItsInput) {
  TempDir dir;
  const std::string interactor =
      dir.Write("interactor.sh",
                "#!/bin/sh\nread n rest <\"$1\"\necho \"$n\"\nexec >&-\ncat >/dev/null\n"
                "if [ \"$n\" = 1 ]; then echo '2 2' >\"$3/nextpass.in\"; fi\n"
                "echo \"pass $n\" >\"$3/judgemessage.txt\"\nexit 42\n");
  chmod(interactor.c_str(), 0755);
  const std::vector<std::string> programs = {
      interactor, dir.Write("in", "1 1\n"), dir.Write("ans", ""),
      "--",       INTERACT_SOLUTION_PATH,   "wrong-guess"};
  std::vector<std::string> args = {"--transcript", dir / "run.interaction"};
  args.insert(args.end(), programs.begin(), programs.end());
  RunResult run = RunProgram(INTERACT_PATH, args);
  EXPECT_EQ(run.out, "AC accepted\njudge message: pass 2\npasses: 2\n");
  EXPECT_EQ(run.exitStatus, 0);
  std::string recorded;
  ASSERT_TRUE(ReadFile(dir / "run.interaction", &recorded));
  EXPECT_EQ(recorded, "<1\n>0\n---\n<2\n>1\n");

  // Asking for more passes than allowed is the interactor's fault.
  args = {"--passes", "1"};
  args.insert(args.end(), programs.begin(), programs.end());
  run = RunProgram(INTERACT_PATH, args);
  EXPECT_EQ(
      run.out,
      "JE judge error: the interactor asked for pass 2 of at most 1\njudge message: pass 1\n");
  EXPECT_EQ(run.exitStatus, 4);
}

// Interrupted, the runner ends both programs (and what they started) and gives no verdict.
TEST(InteractRunner, InterruptedEndsEverything) {
  TempDir dir;
  const std::string mark = "interact-mark-" + std::to_string(getpid()) + "-interrupted";
  const std::string script = "\"$0\" " + std::string(GUESS_INTERACTOR_PATH) + " \"$1\" \"$1\" -- " +
                             INTERACT_SOLUTION_PATH + " waits-with-child \"$2\" &\n" +
                             "sleep 0.3\nkill -TERM $!\nwait $!\necho \"status $?\"\n";
  const RunResult run =
      RunProgram("/bin/sh", {"-c", script, INTERACT_PATH, dir.Write("in", "1000000 7\n"), mark});
  EXPECT_EQ(run.out, "status 130\n");
  EXPECT_EQ(run.err, "checklib-interact: interrupted; both programs were ended\n");
  EXPECT_EQ(ProcessesMarked(mark), 0);
}

// What the runner itself cannot do is no verdict: a message, and status 5.
TEST(InteractRunner, CannotStartOrWrongCommandLine) {
  TempDir dir;
  const std::string input = dir.Write("in", kInput);
  struct Row {
    const char* name;
    std::vector<std::string> args;
    std::string err;
  } rows[] = {
      {"NoSolution",
       {GUESS_INTERACTOR_PATH, input, input, "--"},
       "checklib-interact: the solution is needed after --\n"},
      {"NoSeparator",
       {GUESS_INTERACTOR_PATH, input, input},
       "checklib-interact: the solution is needed after --\n"},
      {"SolutionMissing",
       {GUESS_INTERACTOR_PATH, input, input, "--", dir / "nothing"},
       "checklib-interact: cannot run the solution " + dir / "nothing" +
           ": No such file or directory\n"},
      {"InteractorMissing",
       {dir / "nothing", input, input, "--", INTERACT_SOLUTION_PATH},
       "checklib-interact: cannot run the interactor " + dir / "nothing" +
           ": No such file or directory\n"},
      {"TranscriptUnwritable",
       {"--transcript", dir / "no/such/folder", GUESS_INTERACTOR_PATH, input, input, "--",
        INTERACT_SOLUTION_PATH},
       "checklib-interact: cannot write the transcript " + dir / "no/such/folder" + "\n"},
  };
  for (const Row& row : rows) {
    const RunResult run = RunProgram(INTERACT_PATH, row.args);
    EXPECT_EQ(run.out, "") << row.name;
    const std::string usage = row.err.find("needed") != std::string::npos
                                  ? std::string(
                                        "usage: checklib-interact [--transcript FILE] "
                                        "[--time-limit SECONDS] [--passes N]\n"
                                        "                         INTERACTOR INPUT ANSWER "
                                        "[FLAGS...] -- SOLUTION [ARGS...]\n")
                                  : "";
    EXPECT_EQ(run.err, row.err + usage) << row.name;
    EXPECT_EQ(run.exitStatus, 5) << row.name;
  }
}

}  // namespace
