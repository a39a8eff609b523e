/*
 * Runs the library's global scanners over files of a FakeSystem and checks what they return, where
 * they stop and how a failing check ends. A test passes its body to Run: -1 means the body ran to
 * its end, another status is that of a finished check, whose report is then compared with
 * system.console. Results leave the body through locals captured by reference, so they can be
 * examined after the check. The role given when a scanner is opened decides the blame: malformed
 * data ends with 1 or 2 in the output, but with 5 in the answer. Failed reads and misuse of a
 * scanner end with 5 for the output too.
 */
#include "checklib/scanner.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "fake_system.h"

namespace checklib {
namespace {

// The current character, EndMarker at the end: what a scanner holds, fetched if need be.
int Held(FileScanner& scanner) { return scanner.AtEnd() ? EndMarker : scanner.Current(); }

using testing_support::FakeSystem;
using testing_support::NativeName;

// Google Test builds a new fixture for each TEST_F, so files, injected faults and console text do
// not pass from one test to the next. Within one test they stay, which is why loops that compare
// the console clear it between runs.
class ScannerTest : public ::testing::Test {
 protected:
  // Runs `body` as a checker would; returns the exit status, or -1 if the check did not end.
  int Run(const std::function<void()>& body) { return system.Run({"checker"}, body); }

  // Adds the file and opens the global OutputScanner on it, returning that same global, so a test
  // may chain a read or go on using OutputScanner by name. It belongs inside a body given to Run,
  // because opening can itself end the check.
  FileScanner& OpenOutput(const std::string& bytes) {
    OutputScanner.Open(NativeName(system.AddFile("output", bytes)), RoleOutput);
    return OutputScanner;
  }
  // The counterpart for the jury's side: with RoleAnswer a fault in the data ends the check with
  // 5, and the report carries the file's name in brackets, as in "(answer)".
  FileScanner& OpenAnswer(const std::string& bytes) {
    AnswerScanner.Open(NativeName(system.AddFile("answer", bytes)), RoleAnswer);
    return AnswerScanner;
  }

  // Tests set faults and limits through File(name) once the file has been added, and read the
  // console and the counters after the run.
  FakeSystem system;
};

// ---- Lines and tokens ----

enum class Op { Line, Token, SkipLine };

// The operations run in order on one scanner. SkipLine returns nothing and so leaves no entry in
// `results`: "abc\r\nd" with one SkipLine expects an empty list and 'd' as the current character.
struct ReadCase {
  const char* name;
  std::string bytes;
  std::vector<Op> ops;
  std::vector<std::string> results;  // what each Line or Token returned
  int current;                       // the current character afterwards; EndMarker at the end
};

// CR LF together, a lone CR and a lone LF each end one line. Hence "ab\r\rcd" leaves the second CR
// current, as the end of an empty line, and "\n\rX" is two empty lines before the X. A token,
// unlike a line, leaves the blank that ended it unread.
TEST_F(ScannerTest, ReadsLinesAndTokens) {
  // Literals with byte 26 are split because a hexadecimal escape swallows each hex digit after it:
  // "\x1acd" would be one oversized character. The explicit length keeps the zero byte in
  // "a\0b\n", where a plain conversion would stop after the 'a'.
  const ReadCase cases[] = {
      // line ends
      {"leading spaces belong to the line", "  5 3\r\nabc", {Op::Line}, {"  5 3"}, 'a'},
      {"CR LF", "ab\r\ncd", {Op::Line}, {"ab"}, 'c'},
      {"lone CR", "ab\rcd", {Op::Line}, {"ab"}, 'c'},
      {"lone LF", "ab\ncd", {Op::Line}, {"ab"}, 'c'},
      {"CR CR is two line ends", "ab\r\rcd", {Op::Line}, {"ab"}, '\r'},
      {"LF CR: a line end, then an empty line", "\n\rX", {Op::Line}, {""}, '\r'},
      {"LF CR read twice", "\n\rX", {Op::Line, Op::Line}, {"", ""}, 'X'},
      {"tab stays in the line", "1\t2\n", {Op::Line}, {"1\t2"}, EndMarker},
      // the end of the data
      {"line at the end is empty", "", {Op::Line}, {""}, EndMarker},
      {"last line without a line end", "abc", {Op::Line}, {"abc"}, EndMarker},
      {"byte 26 ends the data",
       std::string("ab\x1a"
                   "cd\n",
                   6),
       {Op::Line},
       {"ab"},
       EndMarker},
      {"byte 26 first",
       std::string("\x1a"
                   "x",
                   2),
       {Op::Line},
       {""},
       EndMarker},
      {"NUL is data", std::string("a\0b\n", 4), {Op::Line}, {std::string("a\0b", 3)}, EndMarker},
      {"exactly 255 characters",
       std::string(255, 'q') + "\r\nz",
       {Op::Line},
       {std::string(255, 'q')},
       'z'},
      // tokens
      {"token after blanks", " \t 42 7", {Op::Token}, {"42"}, ' '},
      {"two tokens", " \t 42 7", {Op::Token, Op::Token}, {"42", "7"}, EndMarker},
      {"token at the end is empty", " \r\n ", {Op::Token}, {""}, EndMarker},
      // skipping the rest of a line
      {"skip rest of line", "abc\r\nd", {Op::SkipLine}, {}, 'd'},
      {"skip at the end", "", {Op::SkipLine}, {}, EndMarker},
  };
  for (const ReadCase& c : cases) {
    std::vector<std::string> results;
    int current = -1;
    const int status = Run([&] {
      FileScanner& scanner = OpenOutput(c.bytes);
      for (Op op : c.ops) {
        if (op == Op::Line) results.emplace_back(scanner.ReadLineText().view());
        // With BlankChars for both arguments the blanks before the token are passed over and the
        // first one after it stays: from " \t 42 7" the first call gives "42" and leaves the
        // space, the second gives "7".
        if (op == Op::Token) results.emplace_back(scanner.ReadToken(BlankChars, BlankChars).view());
        if (op == Op::SkipLine) scanner.SkipRestOfLine();
      }
      // Taken inside the body, since asking for the current character may still have to fetch it
      // from the file.
      current = Held(scanner);
    });
    EXPECT_EQ(status, -1) << c.name;
    EXPECT_EQ(results, c.results) << c.name;
    EXPECT_EQ(current, c.current) << c.name;
  }
}

// Together with the row of exactly 255 characters in the table above this pins the limit from both
// sides: 255 are returned whole, and one more ends the check instead of being cut off silently.
TEST_F(ScannerTest, LineOf256CharactersInTheOutputIsAPresentationError) {
  const int status = Run([&] { OpenOutput(std::string(256, 'w') + "\n").ReadLineText(); });
  EXPECT_EQ(status, 2);
  EXPECT_EQ(system.console,
            "PE Неверный формат вывода Слишком длинная строка во входном файле \r\n");
}

// The same excess in the jury's file is no fault of the contestant, so the status is 5. There is
// no line end here, which shows that the characters alone exceed the limit.
TEST_F(ScannerTest, LineOf256CharactersInTheAnswerIsACheckFailure) {
  const int status = Run([&] { OpenAnswer(std::string(256, 'w')).ReadLineText(); });
  EXPECT_EQ(status, 5);
  EXPECT_EQ(system.console, "ОШИБКА Слишком длинная строка во входном файле (answer) \r\n");
}

// ---- End handling ----

TEST_F(ScannerTest, EmptyOutputIsAtEndAtOnce) {
  // Both start as the opposite of what is expected, so a body that stopped early could not pass by
  // accident.
  bool atEnd = false, blankToEnd = false;
  EXPECT_EQ(Run([&] {
              FileScanner& scanner = OpenOutput("");
              atEnd = scanner.AtEnd();
              blankToEnd = scanner.AtEndAfterBlanks();
            }),
            -1);
  EXPECT_TRUE(atEnd);
  EXPECT_TRUE(blankToEnd);
}

// AtEndAfterBlanks moves the scanner as well as answering: it consumes spaces, tabs and line ends,
// and when something else follows, that character becomes current. After "\r\n x" it is therefore
// the 'x' and not the CR.
TEST_F(ScannerTest, AtEndAfterBlanks) {
  bool blank = false, notBlank = true;
  int current = 0;
  Run([&] {
    blank = OpenOutput("  \t\r\n\r\n").AtEndAfterBlanks();
    // Both halves use the same global scanner within one run, so the first file is closed before
    // the second is opened.
    OutputScanner.Close();
    notBlank = OpenOutput("\r\n x").AtEndAfterBlanks();
    current = Held(OutputScanner);
  });
  EXPECT_TRUE(blank);
  EXPECT_FALSE(notBlank);
  EXPECT_EQ(current, 'x');
}

// Standing at the end is allowed; moving on from there is not. The first Advance takes the only
// byte, "1", and reaches the end, and the second one ends the check.
TEST_F(ScannerTest, AdvancePastTheEndOfTheAnswerIsACheckFailure) {
  const int status = Run([&] {
    FileScanner& scanner = OpenAnswer("1");
    scanner.Advance();
    scanner.Advance();
  });
  EXPECT_EQ(status, 5);
  EXPECT_EQ(system.console, "ОШИБКА Чтение после конца файла (answer) \r\n");
}

// Even for the output this is 5 and not a presentation error: a checker has to ask AtEnd before it
// moves. The report has no name in brackets, since that addition is for the answer.
TEST_F(ScannerTest, AdvancePastTheEndOfTheOutputNamesNoFile) {
  EXPECT_EQ(Run([&] { OpenOutput("").Advance(); }), 5);
  EXPECT_EQ(system.console, "ОШИБКА Чтение после конца файла \r\n");
}

// The global switch turns the failure of the two tests above into an ordinary return value: at the
// end both Current and Advance give EndMarker, repeatedly, and the check goes on.
TEST_F(ScannerTest, AllowReadPastEndYieldsTheEndMarker) {
  int first = 0, second = 0;
  EXPECT_EQ(Run([&] {
              AllowReadPastEnd = true;
              FileScanner& scanner = OpenAnswer("");
              first = scanner.Current();
              second = scanner.Advance();
            }),
            -1);
  EXPECT_EQ(first, EndMarker);
  EXPECT_EQ(second, EndMarker);
}

// A missing jury file is not reported when it is opened: the scanner stays closed, stands at the
// end and gives empty lines. IsOpen is what tells such a file from one that is there but empty.
TEST_F(ScannerTest, MissingAnswerAndInputReadAsEmptyWithoutAMessage) {
  bool atEnd = false;
  std::string line = "unset";
  EXPECT_EQ(Run([&] {
              InputScanner.Open(NativeName("none"), RoleInput);
              AnswerScanner.Open(NativeName("none"), RoleAnswer);
              atEnd = InputScanner.AtEnd() && AnswerScanner.AtEnd() && !AnswerScanner.IsOpen();
              line = AnswerScanner.ReadLineText().view();
            }),
            -1);
  EXPECT_TRUE(atEnd);
  EXPECT_EQ(line, "");
  EXPECT_EQ(system.console, "");
}

// Here Open itself ends the check, so a checker needs no test of its own for a missing output. The
// name is part of the message and not the bracketed addition used for the answer.
TEST_F(ScannerTest, MissingOutputIsAPresentationErrorNamingIt) {
  EXPECT_EQ(Run([&] { OutputScanner.Open(NativeName("none"), RoleOutput); }), 2);
  EXPECT_EQ(system.console, "PE Неверный формат вывода Отсутствует файл none \r\n");
}

// The size is asked for straight after opening, before an operation has taken any data.
TEST_F(ScannerTest, OpenMeasuresTheFile) {
  int size = -1;
  Run([&] { size = OpenOutput("12345").ByteSize(); });
  EXPECT_EQ(size, 5);
}

// ---- Faults injected at the system seam ----

TEST_F(ScannerTest, ReadErrorAfterTheFirstBufferIsNeverTheEnd) {
  // The blanks fill the first fetch exactly, so AtEndAfterBlanks needs a second read to learn
  // whether anything follows, and that read fails. Taking the failure for the end would return
  // true and could accept an output that was never read to its end.
  EXPECT_EQ(Run([&] {
              FileScanner& scanner = OpenOutput(std::string(TextReader::kFirstFetchSize, ' '));
              // Set after OpenOutput, because that call is what adds the file.
              system.File("output").failRead = 2;
              scanner.AtEndAfterBlanks();
            }),
            5);
  EXPECT_EQ(system.console, "ОШИБКА Ошибка чтения файла \r\n");
}

// The same failing second read, reached through SkipChars this time and on the jury's side, where
// the status stays 5 and the report gains the file's name.
TEST_F(ScannerTest, ReadErrorInTheAnswerNamesIt) {
  EXPECT_EQ(Run([&] {
              FileScanner& scanner = OpenAnswer(std::string(TextReader::kFirstFetchSize, ' '));
              system.File("answer").failRead = 2;
              scanner.SkipChars(BlankChars);
            }),
            5);
  EXPECT_EQ(system.console, "ОШИБКА Ошибка чтения файла (answer) \r\n");
}

// The file is added by hand and not through OpenAnswer, since the fault has to be in place before
// Open runs. The file exists, so it must not be read as empty the way a missing answer is.
TEST_F(ScannerTest, FailingSecondOpenIsACheckFailureWhateverTheRole) {
  system.AddFile("answer", "x");
  system.File("answer").refuseMeasuring = true;
  EXPECT_EQ(Run([&] { AnswerScanner.Open(NativeName("answer"), RoleAnswer); }), 5);
  EXPECT_EQ(system.console, "ОШИБКА Ошибка открытия файла answer \r\n");
}

TEST_F(ScannerTest, AFileThatIsThereButCannotBeOpenedIsACheckFailure) {
  // Out of descriptors or memory: never the contestant's missing file, never an empty answer.
  for (FileRole role : {RoleInput, RoleOutput, RoleAnswer}) {
    system.AddFile("file", "1");
    system.File("file").refuseOpen = true;
    // OutputScanner serves for all three roles: what counts is the role passed to Open, not which
    // global object is used.
    EXPECT_EQ(Run([&] { OutputScanner.Open(NativeName("file"), role); }), 5) << int(role);
    EXPECT_EQ(system.console, "ОШИБКА Ошибка открытия файла file \r\n") << int(role);
    system.console.clear();
  }
}

TEST_F(ScannerTest, InterruptedCallsAreMadeAgain) {
  std::string line;
  EXPECT_EQ(Run([&] {
              system.AddFile("output", "abc\n");
              // Both opens, a close and the second read: the reads take two bytes each.
              system.File("output").interruptions = 4;
              // Two bytes for each read split the four bytes of "abc\n" into "ab" and "c\n", so
              // the line is put together from two fetches.
              system.File("output").readLimit = 2;
              OutputScanner.Open(NativeName("output"), RoleOutput);
              line = OutputScanner.ReadLineText().view();
            }),
            -1);
  EXPECT_EQ(line, "abc");
  // Zero left shows that all four interruptions were really met and got over, not merely avoided.
  EXPECT_EQ(system.File("output").interruptions, 0);
  // The line end has arrived with the second read, so nothing after it is asked for.
  EXPECT_EQ(system.File("output").reads, 2);
}

// What SkipChars must leave, worked out a byte at a time from the file's bytes.
int ExpectedAfterSkip(const std::string& bytes, const CharSet& set, size_t* consumed) {
  // Byte 26 is tested before membership, so it stops the run even when the set contains EndMarker:
  // for "ababababab\x1aab" and the letters, i stops at 10 and the answer is EndMarker, although
  // more letters follow.
  size_t i = 0;
  while (i < bytes.size() && bytes[i] != '\x1a' &&
         set.Contains(static_cast<unsigned char>(bytes[i])))
    ++i;
  *consumed = i;
  return i == bytes.size() || bytes[i] == '\x1a' ? EndMarker : static_cast<unsigned char>(bytes[i]);
}

// Checks SkipChars, which may work on whole runs, against the plain loop above, for each
// combination of read limit, text and set. One further Advance then shows that the position inside
// the data is right too, and not just the character.
TEST_F(ScannerTest, SkippingRunsMatchesTheCharacterByCharacterRules) {
  // EndMarker is a member on purpose: a skip that looked at membership alone would try to run on
  // past the end of the data.
  const CharSet letters = {'a', 'b', EndMarker};
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"blanks then a letter", std::string(100, ' ') + "x"},
      {"blanks to the end", std::string(150, '\t')},
      {"blanks then byte 26 then a letter", std::string(70, '\n') + "\x1a"
                                                                    "x"},
      {"mixed blanks then NUL", std::string(64, '\r') + std::string(1, '\0')},
      {"letters then 26",
       "ababababab\x1a"
       "ab"},
      {"non-member first", "x  "},
      {"empty", ""},
  };
  // The small limits cut runs into many reads. For the 64 CRs followed by a NUL, 63 ends a read
  // inside the run, 64 right after it, and 65 delivers the NUL along with it; 4096 gives each of
  // these files in one read.
  for (std::size_t limit : {1, 3, 7, 63, 64, 65, 4096}) {
    for (const auto& c : cases) {
      for (const CharSet* set : {&BlankChars, &letters}) {
        int current = -1, next = -1;
        Run([&] {
          // Reads deliver at most `limit` bytes, so runs cross buffer fills at chosen places.
          system.AddFile("output", c.bytes);
          system.File("output").readLimit = limit;
          OutputScanner.Open(NativeName("output"), RoleOutput);
          FileScanner& scanner = OutputScanner;
          scanner.SkipChars(*set);
          current = Held(scanner);
          // Advancing at the end would end the check, so `next` is taken just when there is a
          // current character to move from.
          if (!scanner.AtEnd()) {
            scanner.Advance();
            next = Held(scanner);
          }
        });
        size_t consumed = 0;
        const int expected = ExpectedAfterSkip(c.bytes, *set, &consumed);
        EXPECT_EQ(current, expected) << c.name << " limit " << limit;
        if (expected != EndMarker) {
          // `consumed` is the index of the current character, so the next one is at the index
          // after it. With 100 spaces and an 'x', consumed is 100 and after is 101, the size of
          // the text, hence EndMarker.
          const size_t after = consumed + 1;
          const int expectedNext = after >= c.bytes.size() || c.bytes[after] == '\x1a'
                                       ? EndMarker
                                       : static_cast<unsigned char>(c.bytes[after]);
          EXPECT_EQ(next, expectedNext) << c.name << " limit " << limit;
        }
      }
    }
  }
}

TEST_F(ScannerTest, BlankRunsAcrossTheReadersOwnFetches) {
  // The first fetch is small and later ones fill the whole buffer: put the end of a run on
  // both sides of each boundary.
  const std::size_t first = TextReader::kFirstFetchSize;
  const std::size_t second = first + TextReader::kBufferSize;
  // The stopper has the index `at`: with first - 1 it is the last byte of the first fetch, with
  // first it opens the second fetch, and likewise around the end of the second.
  for (std::size_t at : {first - 1, first, first + 1, second - 1, second, second + 1}) {
    for (char stopper : {'x', '\x1a'}) {
      std::string bytes(at, ' ');
      // Puts another kind of blank at each fifth place, so the run is not made of spaces alone: i
      // = 0, 5, 10 gives i % 3 = 0, 2, 1, that is a tab, an LF and a CR.
      for (std::size_t i = 0; i < at; i += 5) bytes[i] = "\t\r\n"[i % 3];
      bytes += stopper;
      // Must stay unseen after byte 26: the data counts as blank to its end in spite of these
      // letters.
      bytes += "tail";
      bool blankToEnd = false;
      int current = -1;
      Run([&] {
        blankToEnd = OpenOutput(bytes).AtEndAfterBlanks();
        current = Held(OutputScanner);
      });
      EXPECT_EQ(blankToEnd, stopper == '\x1a') << at;
      EXPECT_EQ(current, stopper == 'x' ? 'x' : EndMarker) << at;
    }
  }
}

// ---- Values ----

// Reads values from the output "bytes" and returns the console's last report, or what was
// read when the check did not end.
struct ValueCase {
  const char* name;
  std::string bytes;
  // Turns whatever was read into text, so that integers, reals, tokens and line ends can share one
  // table.
  std::function<std::string(FileScanner&)> read;
  int status;          // -1: the check goes on
  std::string result;  // the console when it ended, else what `read` returned
};

TEST_F(ScannerTest, ReadingValues) {
  const auto integer = [](long long min, long long max) {
    // Captures the bounds by value, because the returned function is called long after the
    // parameters of `integer` are gone.
    return [=](FileScanner& s) { return std::to_string(s.ReadInteger(min, max)); };
  };
  const auto real = [](FileScanner& s) {
    // ReadReal gives the value and, through `shown`, the token as it was written; the result joins
    // both, as in "-25 as -2.5e1".
    ShownValue shown;
    const double value = s.ReadReal(&shown);
    return std::string(RealText(value).view()) + " as " + std::string(shown.text.view());
  };
  const auto token = [](FileScanner& s) { return std::string(s.ReadRequiredToken("X").view()); };
  const auto lineEnd = [](FileScanner& s) {
    s.ExpectLineEnd();
    // A '$' stands for the end of the data, so the end can be told from a character that follows
    // the line end.
    return std::string(1, static_cast<char>(s.AtEnd() ? '$' : Held(s)));
  };
  // A well-formed integer outside the range is a wrong answer (1), even when it does not fit 64
  // bits, and is quoted with its own digits. A malformed or missing value is a presentation error
  // (2), and so is a real too large for a double. The two 64-bit extremes must be read exactly,
  // the lowest having no positive counterpart of the same type.
  const ValueCase cases[] = {
      {"an integer", "  -42 ", integer(-100, 100), -1, "-42"},
      {"the lowest 64-bit value", "-9223372036854775808", integer(INT64_MIN, INT64_MAX), -1,
       "-9223372036854775808"},
      {"the highest", "9223372036854775807", integer(INT64_MIN, INT64_MAX), -1,
       "9223372036854775807"},
      {"minus zero", "-0", integer(0, 0), -1, "0"},
      {"above the range", "101", integer(-100, 100), 1,
       "WA Неверный ответ Число 101 вне диапазона [-100, 100] \r\n"},
      {"beyond 64 bits", "99999999999999999999", integer(0, INT64_MAX), 1,
       "WA Неверный ответ Число 99999999999999999999 вне диапазона [0, 9223372036854775807] "
       "\r\n"},
      {"malformed", "12a", integer(0, 100), 2,
       "PE Неверный формат вывода Ожидалось целое число, получено 12a \r\n"},
      {"missing", " \n", integer(0, 100), 2,
       "PE Неверный формат вывода Неожиданный конец файла: ожидалось целое число \r\n"},
      {"an integer of any length", "-000" + std::string(300, '9'),
       [](FileScanner& s) { return std::string(s.ReadIntegerToken().text.view().substr(0, 6)); },
       -1, "-00099"},
      {"not an integer", "9-",
       [](FileScanner& s) { return std::string(s.ReadIntegerToken().text.view()); }, 2,
       "PE Неверный формат вывода Ожидалось целое число, получено 9- \r\n"},
      {"a real", "-2.5e1", real, -1, "-25 as -2.5e1"},
      {"a real beyond the range", "1e999", real, 2,
       "PE Неверный формат вывода Ожидалось вещественное число, получено 1e999 \r\n"},
      {"a required token", "\n ab c", token, -1, "ab"},
      {"a missing token", " ", token, 2,
       "PE Неверный формат вывода Неожиданный конец файла: ожидалось X \r\n"},
      {"a line end after spaces", "  \t\r\nz", lineEnd, -1, "z"},
      {"the end of the data", "  ", lineEnd, -1, "$"},
      {"something else", " x", lineEnd, 2, "PE Неверный формат вывода Ожидался конец строки \r\n"},
  };
  for (const ValueCase& c : cases) {
    system.console.clear();
    std::string read;
    const int status = Run([&] { read = c.read(OpenOutput(c.bytes)); });
    EXPECT_EQ(status, c.status) << c.name;
    // The expected status selects what to compare: the returned text if the check goes on, else
    // the report, which is why the console is cleared before each run.
    EXPECT_EQ(c.status == -1 ? read : system.console, c.result) << c.name;
  }
}

// On the output a malformed number gives 2 and one out of range gives 1; in the answer both become
// 5. Ensure follows the same rule: the result it is given holds for the output and is replaced by
// a check failure for the answer. A true condition changes nothing.
TEST_F(ScannerTest, FaultsInTheAnswerAreCheckFailuresNamingIt) {
  EXPECT_EQ(Run([&] { OpenAnswer("x").ReadInteger(0, 9); }), 5);
  EXPECT_EQ(system.console, "ОШИБКА Ожидалось целое число, получено x (answer) \r\n");
  system.console.clear();
  EXPECT_EQ(Run([&] { OpenAnswer("10").ReadInteger(0, 9); }), 5) << "out of range too";
  EXPECT_EQ(system.console, "ОШИБКА Число 10 вне диапазона [0, 9] (answer) \r\n");
  system.console.clear();
  EXPECT_EQ(Run([&] { OpenAnswer("").Ensure(false, ResultWrongAnswer, "bad"); }), 5);
  EXPECT_EQ(system.console, "ОШИБКА bad (answer) \r\n");
  system.console.clear();
  EXPECT_EQ(Run([&] { OpenOutput("").Ensure(false, ResultWrongAnswer, "bad"); }), 1);
  EXPECT_EQ(system.console, "WA Неверный ответ bad \r\n");
  EXPECT_EQ(Run([&] { OpenOutput("").Ensure(true, ResultWrongAnswer, "bad"); }), -1);
}

// ---- The bulk view ----

TEST_F(ScannerTest, TheBulkViewMovesOnlyWithinWhatIsInMemory) {
  // A count from 1 up to the window's size is valid: skipping 3 of "abc" lands on the end, while 4
  // ends the check. At the end of the data the window is empty, so no count is valid.
  const struct {
    const char* name;
    std::string bytes;
    std::size_t skip;  // 0 and past the window: the checker's own error
    int status;
    int after;  // the current character after the skip
  } cases[] = {
      {"one byte", "abc", 1, -1, 'b'},
      {"the whole window", "abc", 3, -1, EndMarker},
      {"nothing", "abc", 0, ResultCheckFailure, 0},
      {"past the window", "abc", 4, ResultCheckFailure, 0},
      {"at the end", "", 1, ResultCheckFailure, 0},
  };
  for (const auto& c : cases) {
    system.console.clear();
    int after = 0;
    std::string window;
    const int status = Run([&] {
      FileScanner& scanner = OpenOutput(c.bytes);
      // Kept in a string of its own before Skip, so it can still be compared when Skip ends the
      // check.
      window = scanner.Window();
      scanner.Skip(c.skip);
      after = Held(scanner);
    });
    EXPECT_EQ(window, c.bytes) << c.name;
    EXPECT_EQ(status, c.status) << c.name;
    if (c.status == -1) {
      EXPECT_EQ(after, c.after) << c.name;
    } else {
      EXPECT_EQ(system.console, "ОШИБКА Чтение после конца файла \r\n") << c.name;
    }
  }
}

// ---- Reading only what an operation needs ----

TEST_F(ScannerTest, NothingIsFetchedBeforeAnOperationNeedsIt) {
  // With one byte for each read, the count of reads tells how far a scanner looked ahead. A CR
  // ends the line at once (2 reads for "5\r"); the LF after it is dropped once the next character
  // is wanted, making 4 reads up to the 'm'. On a pipe or terminal, a read too many could wait for
  // data that is not coming.
  const struct {
    const char* name;
    std::string bytes;
    void (*read)(FileScanner&);
    int reads;  // reads of one byte each that it took
  } cases[] = {
      {"opening the standard input", "5\n", [](FileScanner&) {}, 0},
      {"a line ended by LF", "5\nmore", [](FileScanner& s) { s.ReadLineText(); }, 2},
      {"a line ended by CR", "5\rmore", [](FileScanner& s) { s.ReadLineText(); }, 2},
      {"an LF after a CR is skipped when fetched", "5\r\nmore",
       [](FileScanner& s) {
         s.ReadLineText();
         s.Current();
       },
       4},
      {"advancing", "57", [](FileScanner& s) { s.Advance(); }, 1},
  };
  for (const auto& c : cases) {
    system.AddFile("<stdin>", c.bytes);
    system.File("<stdin>").readLimit = 1;
    Run([&] {
      OutputScanner.OpenStandardInput(RoleOutput);
      c.read(OutputScanner);
    });
    EXPECT_EQ(system.File("<stdin>").reads, c.reads) << c.name;
  }
}

}  // namespace
}  // namespace checklib
