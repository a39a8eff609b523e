// Strict reading under the input-validator protocol over the fake system: what each operation
// accepts, the position and the text of each fault, and that neither depends on how the data
// arrives (whole, or a few bytes per read as from a pipe).
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "checklib/checklib.h"
#include "cp866.h"
#include "fake_system.h"

namespace checklib {
namespace {

using testing_support::FakeSystem;

// Returns a reference, so successive calls in a body go on from where the last read stopped.
FileScanner& In() { return InputScanner; }

// Filled by a lambda run at initialization, so the set can be const. It holds no uppercase
// letters, digits or blanks, and tokens of it stop at the "C" of "abC".
const CharSet kLower = [] {
  CharSet set;
  for (int c = 'a'; c <= 'z'; ++c) set.Add(static_cast<unsigned char>(c));
  return set;
}();
const CharSet kPrintable = [] {
  CharSet set;
  // The range takes in the space (32) and leaves out 127. Tab, CR and LF fall below it, so a line
  // of this set may hold "hello world" but faults at a tab.
  for (int c = 32; c < 127; ++c) set.Add(static_cast<unsigned char>(c));
  return set;
}();

// One row of a table: the input, the reads made on it, and the first line of the complaint
// expected. The message also decides the exit status that RunCases demands, so a row needs no
// status of its own.
struct StrictCase {
  const char* name;
  std::string input;
  std::function<void()> body;
  // The first line on standard error; empty for a valid input.
  std::string message;
};

// What a run leaves behind. Validate fills it by position, and since both strings have the same
// type, swapping them would still compile.
struct Outcome {
  int status;
  std::string err;
  std::string out;
};

// Runs a body as an input validator on `input`, read at most `readLimit` bytes at a time.
Outcome Validate(const std::string& input, const std::function<void()>& body,
                 std::size_t readLimit) {
  FakeSystem system;
  system.AddFile("<stdin>", input);
  // Must be set before Run, as the reads happen inside it. RunCases passes 0 for input delivered
  // whole, so 0 stands for no limit.
  system.File("<stdin>").readLimit = readLimit;
  const int status = system.Run(
      {"validator"},
      [&] {
        StartCheck();
        body();
        // Reached only when the body returns without a fault. Bytes the body left unread are
        // reported at this point: after "5\nxyz" is read up to its line end, the complaint is at
        // 2:1. A body therefore has to consume the whole input to be accepted.
        FinishCheck(ResultOk, "");
      },
      Protocol::InputValidator);
  return {status, system.console, system.standardOutput};
}

// Without a newline, find gives npos and substr keeps the whole text, so empty output stays empty
// and matches an empty message.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// Takes the half-open range [begin, end). Failures are recorded with EXPECT, so one bad row does
// not hide the rows after it.
void RunCases(const StrictCase* begin, const StrictCase* end) {
  for (const StrictCase* c = begin; c != end; ++c) {
    const Outcome whole = Validate(c->input, c->body, 0);
    // A validator exits with 42 to accept and 43 to reject.
    EXPECT_EQ(whole.status, c->message.empty() ? 42 : 43) << c->name << "\n" << whole.err;
    EXPECT_EQ(FirstLine(whole.err), c->message) << c->name;
    EXPECT_EQ(whole.out, "") << c->name;
    // FirstLine alone would miss text that follows a leading newline, so a valid input is also
    // held to complete silence on standard error.
    if (c->message.empty()) {
      EXPECT_EQ(whole.err, "") << c->name;
    }
    // The same fault, excerpt and all, whatever the reads deliver.
    for (const std::size_t limit : {1, 2, 5}) {
      // The row runs again with its reads cut up. One byte per read splits every pair, CR LF
      // included, while 2 and 5 put the cuts elsewhere. These runs are compared with the whole
      // run, not with the row, so the excerpt lines that the row does not spell out are covered
      // too.
      const Outcome pieces = Validate(c->input, c->body, limit);
      EXPECT_EQ(pieces.status, whole.status) << c->name << ", reads of " << limit;
      EXPECT_EQ(pieces.err, whole.err) << c->name << ", reads of " << limit;
    }
  }
}

// Separators are matched byte for byte: a tab is no space, and CR LF is no line end. Each fault
// stands at the byte where the separator was due, and the message tells a CR LF pair from a lone
// CR, even when the CR is the last byte.
TEST(StrictReadingTest, SeparatorsAndTheEnd) {
  const StrictCase cases[] = {
      {"one space", " ", [] { In().ReadSpace(); }, ""},
      {"a tab for a space", "\t", [] { In().ReadSpace(); },
       "1:1: expected a space, found \"○\" (byte 9)"},
      {"the end for a space", "", [] { In().ReadSpace(); },
       "1:1: expected a space, found the end of the input"},
      {"LF", "\n\n",
       [] {
         In().ReadLineEnd();
         In().ReadLineEnd();
       },
       ""},
      {"CR LF", "\r\n", [] { In().ReadLineEnd(); },
       "1:1: expected a line end, found a CR LF line end"},
      {"a lone CR", "\rx", [] { In().ReadLineEnd(); },
       "1:1: expected a line end, found \"♪\" (byte 13)"},
      {"a CR at the end", "\r", [] { In().ReadLineEnd(); },
       "1:1: expected a line end, found \"♪\" (byte 13)"},
      {"a space for a line end", " \n", [] { In().ReadLineEnd(); },
       "1:1: expected a line end, found \" \""},
      {"the end", "", [] { In().ReadEnd(); }, ""},
      {"bytes left for ReadEnd", "\n", [] { In().ReadEnd(); },
       "1:1: expected the end of the input, found \"◙\" (byte 10)"},
      {"bytes left when the body accepts", "5\nxyz",
       [] {
         In().ReadInteger(0, 9, "n");
         In().ReadLineEnd();
       },
       "2:1: expected the end of the input, found \"xyz\""},
      {"a blank left when the body accepts", "5 ", [] { In().ReadInteger(0, 9, "n"); },
       "1:2: expected the end of the input, found \" \""},
      {"byte 26 is data", "\x1a", [] {},
       "1:1: expected the end of the input, found \"→\" (byte 26)"},
      {"lines are counted", "\n\n\n x",
       [] {
         for (int i = 0; i < 3; ++i) In().ReadLineEnd();
         In().ReadSpace();
         In().ReadSpace();
       },
       "4:2: expected a space, found \"x\""},
  };
  RunCases(std::begin(cases), std::end(cases));
}

TEST(StrictReadingTest, Integers) {
  const auto one = [](long long min, long long max) {
    // Captures by value because the returned lambda runs long after min and max have gone out of
    // scope.
    return [=] { In().ReadInteger(min, max, "n"); };
  };
  // The grammar is judged before the range: "01" is refused although its value lies within 0 to 9,
  // while a well-formed number outside the bounds gets the range message, even when it does not
  // fit in 64 bits. The NUL row gives its length explicitly, since a plain literal would end at
  // the NUL.
  const StrictCase cases[] = {
      {"zero", "0", one(0, 0), ""},
      {"negative", "-17", one(-17, -17), ""},
      {"the 64-bit extremes", "-9223372036854775808 9223372036854775807",
       [] {
         // The returned value is compared as well, at both ends of the type, where building the
         // magnitude as a positive number first would overflow for LLONG_MIN.
         EXPECT_EQ(In().ReadInteger(LLONG_MIN, LLONG_MAX, "a"), LLONG_MIN);
         In().ReadSpace();
         EXPECT_EQ(In().ReadInteger(LLONG_MIN, LLONG_MAX, "b"), LLONG_MAX);
       },
       ""},
      // the grammar
      {"a leading zero", "01", one(0, 9), "1:1: expected integer n, found \"01\""},
      {"two zeros", "00", one(0, 9), "1:1: expected integer n, found \"00\""},
      {"minus zero", "-0", one(-9, 9), "1:1: expected integer n, found \"-0\""},
      {"plus", "+1", one(0, 9), "1:1: expected integer n, found \"+1\""},
      {"a lone minus", "-", one(-9, 9), "1:1: expected integer n, found \"-\""},
      {"a minus after digits", "1-", one(-9, 9), "1:1: expected integer n, found \"1-\""},
      {"a letter after digits", "12a 3", one(0, 99), "1:1: expected integer n, found \"12a\""},
      {"NUL in the token", std::string("1\0", 2), one(0, 99),
       "1:1: expected integer n, found \"1 \""},
      {"a blank where it starts", " 1", one(0, 9), "1:1: expected integer n, found \" \""},
      {"the end", "", one(0, 9), "1:1: expected integer n, found the end of the input"},
      {"a real", "1.5", one(0, 9), "1:1: expected integer n, found \"1.5\""},
      // the range
      {"above", "100001", one(1, 100000), "1:1: n = 100001: above the maximum 100000"},
      {"below", "0", one(1, 100000), "1:1: n = 0: below the minimum 1"},
      {"negative above a negative maximum", "-3", one(-10, -5),
       "1:1: n = -3: above the maximum -5"},
      {"negative below zero", "-5", one(0, 10), "1:1: n = -5: below the minimum 0"},
      {"one past 64 bits", "9223372036854775808", one(LLONG_MIN, LLONG_MAX),
       "1:1: n = 9223372036854775808: above the maximum 9223372036854775807"},
      {"one past 64 bits, negative", "-9223372036854775809", one(LLONG_MIN, LLONG_MAX),
       "1:1: n = -9223372036854775809: below the minimum -9223372036854775808"},
      {"30 digits", "123456789012345678901234567890", one(0, 10),
       "1:1: n = 123456789012345678901234567890: above the maximum 10"},
      {"a value of 19 digits", "1000000000000000000", one(0, LLONG_MAX), ""},
      // values of more than eight digits, read eight at a time, ended by each kind of byte
      {"eight digits and more", "12345678 123456789 1234567890123456 987654321987654321\n",
       [] {
         // The lengths sit around the block size: 8 digits are one full block, 9 a block and one
         // digit, 16 two blocks, and 18 two blocks and two digits.
         EXPECT_EQ(In().ReadInteger(0, LLONG_MAX, "a"), 12345678);
         In().ReadSpace();
         EXPECT_EQ(In().ReadInteger(0, LLONG_MAX, "b"), 123456789);
         In().ReadSpace();
         EXPECT_EQ(In().ReadInteger(0, LLONG_MAX, "c"), 1234567890123456);
         In().ReadSpace();
         EXPECT_EQ(In().ReadInteger(0, LLONG_MAX, "d"), 987654321987654321);
         In().ReadLineEnd();
       },
       ""},
      {"a slash after seven digits", "1234567/        ", one(0, LLONG_MAX),
       "1:1: expected integer n, found \"1234567/\""},
      {"a colon after nine digits", "123456789:       ", one(0, LLONG_MAX),
       "1:1: expected integer n, found \"123456789:\""},
      {"a high byte after eight digits", "12345678\xff       ", one(0, LLONG_MAX),
       "1:1: expected integer n, found \"12345678\xc2\xa0\""},
      {"a leading zero among eight digits", "01234567        ", one(0, LLONG_MAX),
       "1:1: expected integer n, found \"01234567\""},
      {"the column of a later value", "1 2 345",
       [] {
         In().ReadInteger(0, 9, "a");
         In().ReadSpace();
         In().ReadInteger(0, 9, "b");
         In().ReadSpace();
         // The fault is placed at the start of the value, not after it: "1 2 345" has its third
         // value in column 5, although the reader has gone on to column 7 by the time the range is
         // checked.
         In().ReadInteger(0, 9, "c");
       },
       "1:5: c = 345: above the maximum 9"},
  };
  RunCases(std::begin(cases), std::end(cases));
}

TEST(StrictReadingTest, IntegerTokens) {
  // 10^40, -10^40 and -(10^40 - 1).
  const std::string big = std::string("1").append(40, '0');
  // This has 41 digits and minusSmaller has 40, though they differ by one. Comparing the digits as
  // plain text would put "1..." before "9..." and miss that this one is lower, so the length has
  // to count first.
  const std::string minusBig = std::string("-").append(big);
  const std::string minusSmaller = std::string("-").append(40, '9');
  // The lambdas may capture the strings by reference because RunCases finishes before they go out
  // of scope. In the long rows, 300 nines fit under a bound of 301 digits, but exceed one of 300
  // digits that differs only in its last. The message shows just 77 digits and "...", so the
  // comparison has to use the full token rather than the shown part.
  const StrictCase cases[] = {
      {"as printed", "-123456789012345678901234567890",
       [] { EXPECT_EQ(In().ReadIntegerToken("x").text.view(), "-123456789012345678901234567890"); },
       ""},
      {"of the grammar", "007", [] { In().ReadIntegerToken("x"); },
       "1:1: expected integer x, found \"007\""},
      {"within bounds as text", big, [&] { In().ReadIntegerToken("0", big, "x"); }, ""},
      {"above bounds as text", big + "1", [&] { In().ReadIntegerToken("0", big, "x"); },
       "1:1: x = " + big + "1: above the maximum " + big},
      {"below bounds as text", minusBig, [&] { In().ReadIntegerToken(minusSmaller, big, "x"); },
       "1:1: x = " + minusBig + ": below the minimum " + minusSmaller},
      {"longer than what is shown", std::string(300, '9'),
       [&] { In().ReadIntegerToken("0", big + std::string(260, '0'), "x"); }, ""},
      {"longer than what is shown, above", std::string(300, '9'),
       [] { In().ReadIntegerToken("0", std::string(299, '9') + "8", "x"); },
       "1:1: x = " + std::string(77, '9') + "...: above the maximum " + std::string(77, '9') +
           "..."},
  };
  RunCases(std::begin(cases), std::end(cases));
}

// Bounds that are not integers are the validator's own mistake, not the input's.
TEST(StrictReadingTest, IntegerBoundsThatAreNotIntegersAreTheValidatorsFault) {
  // The input "5" is a sound integer in each run, so only the bound can cause the failure.
  for (const char* bound : {"", "1e5", "+1", "12a"}) {
    const Outcome outcome = Validate(
        "5", [&] { In().ReadIntegerToken("0", bound, "x"); }, 0);
    // Status 5 is a check failure, as opposed to the 43 that would blame the input. The expected
    // text carries no position either, since no place in the input is at fault.
    EXPECT_EQ(outcome.status, 5) << bound;
    EXPECT_EQ(outcome.err, "FAIL Check failed the bounds are not integers: x\n") << bound;
  }
}

TEST(StrictReadingTest, Reals) {
  const auto real = [](double min, double max, int minDecimals, int maxDecimals) {
    // ReadReal takes the name between the bounds and the decimal limits, whereas this helper takes
    // the four numbers in a row.
    return [=] { In().ReadReal(min, max, "x", minDecimals, maxDecimals); };
  };
  // Bounds are compared with the digits as written, because converting first would lose the
  // difference: 1.49999999999999999999 becomes the double 1.5 and would pass a minimum of 1.5. The
  // number of decimals is a separate rule, so 1.0000000 fails on its 7 decimals though it lies
  // between 0 and 2.
  const StrictCase cases[] = {
      {"decimals read eight at a time", "123.123456789 0.000000001 ",
       [] {
         // Exact equality is intended: the result must be the same double the compiler makes of
         // the literal. The input's last blank is left unread on purpose and gives the expected
         // fault: 13 characters, a space and 11 more characters put it in column 26.
         EXPECT_EQ(In().ReadReal(0, 1000, "x", 0, 9), 123.123456789);
         In().ReadSpace();
         EXPECT_EQ(In().ReadReal(0, 1, "y", 0, 9), 0.000000001);
       },
       "1:26: expected the end of the input, found \" \""},
      {"six decimals", "0.123456", [] { EXPECT_EQ(In().ReadReal(0, 1, "x", 0, 6), 0.123456); }, ""},
      {"an integer", "-12", [] { EXPECT_EQ(In().ReadReal(-100, 100, "x", 0, 6), -12); }, ""},
      {"more digits than fit in 64 bits", "1234567890.1234567890123",
       [] { EXPECT_EQ(In().ReadReal(0, 1e10, "x", 0, 20), 1234567890.1234567890123); }, ""},
      {"too many decimals", "1.0000000", real(0, 2, 0, 6),
       "1:1: x = 1.0000000: 7 decimals, at most 6"},
      {"too few decimals", "1", real(0, 2, 1, 6), "1:1: x = 1: 0 decimals, at least 1"},
      {"a point and no decimals", "1.", real(0, 2, 0, 6), "1:1: expected real x, found \"1.\""},
      {"no whole part", ".5", real(0, 2, 0, 6), "1:1: expected real x, found \".5\""},
      {"a leading zero", "01.5", real(0, 2, 0, 6), "1:1: expected real x, found \"01.5\""},
      {"an exponent", "1e5", real(0, 1e6, 0, 6), "1:1: expected real x, found \"1e5\""},
      {"plus", "+1.5", real(0, 2, 0, 6), "1:1: expected real x, found \"+1.5\""},
      {"the maximum as printed", "0.1", real(0, 0.1, 0, 6), ""},
      {"above the maximum as printed, the same double", "0.10000000000000001", real(0, 0.1, 0, 30),
       "1:1: x = 0.10000000000000001: above the maximum 0.1"},
      {"a small maximum, written with an exponent in its shortest form", "0.00001",
       real(0, 1e-5, 0, 30), ""},
      {"above a small maximum as printed", "0.000010000000000000001", real(0, 1e-5, 0, 30),
       "1:1: x = 0.000010000000000000001: above the maximum 1e-05"},
      {"a large minimum", "100000000000000000000000.0", real(1e23, 1e24, 0, 3), ""},
      {"the maximum with trailing zeros", "0.1000000000000000000000", real(0, 0.1, 0, 30), ""},
      {"below the minimum as printed, the same double", "1.49999999999999999999",
       real(1.5, 2, 0, 30), "1:1: x = 1.49999999999999999999: below the minimum 1.5"},
      {"above by value", "2.5", real(0, 2, 0, 6), "1:1: x = 2.5: above the maximum 2"},
      {"below by value", "-0.000001", real(0, 2, 0, 6), "1:1: x = -0.000001: below the minimum 0"},
      {"beyond a double", std::string(400, '9'), real(0, 1e308, 0, 6),
       "1:1: x = " + std::string(77, '9') + "...: above the maximum 1e+308"},
  };
  RunCases(std::begin(cases), std::end(cases));
}

TEST(StrictReadingTest, TokensAndLines) {
  const StrictCase cases[] = {
      {"a token", "abc d",
       [] {
         // The token ends at the first byte outside the set, and that byte stays unread for the
         // ReadSpace that follows. Length is checked on the complete token, so "abcdef" is
         // reported as 6 at 1:1 and is not cut at the maximum of 5.
         EXPECT_EQ(In().ReadToken("s", kLower, 1, 5).text.view(), "abc");
         In().ReadSpace();
         In().ReadToken("t", kLower, 1, 1);
       },
       ""},
      {"a token too long", "abcdef", [] { In().ReadToken("s", kLower, 1, 5); },
       "1:1: length of s = 6: above the maximum 5"},
      {"a token too short", "ab", [] { In().ReadToken("s", kLower, 3, 5); },
       "1:1: length of s = 2: below the minimum 3"},
      {"no token", " x", [] { In().ReadToken("s", kLower, 1, 5); }, "1:1: expected s, found \" \""},
      {"a token stops at a byte not allowed", "abC",
       [] {
         In().ReadToken("s", kLower, 1, 5);
         // Stopping at "C" is no fault of the token. The complaint comes from the next operation,
         // at column 3.
         In().ReadEnd();
       },
       "1:3: expected the end of the input, found \"C\""},
      {"a token never holds a line end", "a\nb",
       [] {
         In().ReadToken("s", kPrintable, 1, 5);
         In().ReadLineEnd();
         In().ReadToken("t", kPrintable, 1, 5);
       },
       ""},
      {"a line", "hello world\nx",
       [] {
         EXPECT_EQ(In().ReadLine("l", kPrintable, 0, 20).text.view(), "hello world");
         In().ReadToken("t", kLower, 1, 1);
       },
       ""},
      {"an empty line", "\n", [] { In().ReadLine("l", kPrintable, 0, 20); }, ""},
      {"a byte not allowed in a line", "tab\there\n", [] { In().ReadLine("l", kPrintable, 0, 20); },
       "1:4: expected a byte allowed in l or a line end, found \"○\" (byte 9)"},
      {"a line without its end", "abc", [] { In().ReadLine("l", kPrintable, 0, 20); },
       "1:4: expected a line end, found the end of the input"},
      {"a line with CR LF", "abc\r\n", [] { In().ReadLine("l", kPrintable, 0, 20); },
       "1:4: expected a line end, found a CR LF line end"},
      {"a line too long", "abcdef\n", [] { In().ReadLine("l", kPrintable, 0, 5); },
       "1:1: length of l = 6: above the maximum 5"},
  };
  RunCases(std::begin(cases), std::end(cases));
}

TEST(StrictReadingTest, TheBodysOwnFaults) {
  const StrictCase cases[] = {
      {"at the last value read", "3 3\n",
       [] {
         const long long a = In().ReadInteger(1, 9, "a");
         In().ReadSpace();
         const long long b = In().ReadInteger(1, 9, "b");
         In().ReadLineEnd();
         In().Ensure(a != b, "a and b are equal");
       },
       "1:3: a and b are equal"},
      {"before any value", "", [] { In().Invalid("no test here"); }, "1:1: no test here"},
      {"a condition that holds", "1",
       [] { In().Ensure(In().ReadInteger(0, 9, "a") == 1, "a is not 1"); }, ""},
  };
  RunCases(std::begin(cases), std::end(cases));
}

// The excerpt: the line around the position, cut with "..." on either side, the caret under the
// byte, every byte shown as its glyph.
TEST(StrictReadingTest, Excerpts) {
  // Forty bytes on each side exceed what an excerpt keeps: 32 before the fault, hence
  // before.substr(8), and 32 from the fault on, which are "!" and 31 of the b's. The caret is
  // indented by 35, for the leading "..." and those 32 bytes, while the position still counts the
  // full line and says column 41.
  const std::string before(40, 'a');
  const std::string after(40, 'b');
  // Unlike StrictCase, this holds the complete standard error, so these rows are compared here and
  // not by RunCases. In the row of control bytes, the quoted token stops before the blank while
  // the excerpt line keeps it.
  const struct {
    const char* name;
    std::string input;
    std::function<void()> body;
    std::string err;
  } cases[] = {
      {"a short line", "12 x\n",
       [] {
         In().ReadInteger(0, 99, "n");
         In().ReadSpace();
         In().ReadInteger(0, 9, "m");
       },
       "1:4: expected integer m, found \"x\"\n12 x\n   ^\n"},
      {"cut on both sides", before + "!" + after + "\n",
       [] {
         In().ReadToken("s", kLower, 1, 100);
         In().ReadLineEnd();
       },
       "1:41: expected a line end, found \"!" + after.substr(0, 31) + "...\"\n..." +
           before.substr(8) + "!" + after.substr(0, 31) + "...\n" + std::string(35, ' ') + "^\n"},
      {"glyphs for control bytes", std::string("\x01\x1b[2J\x07 ", 7),
       [] { In().ReadToken("s", kLower, 1, 9); },
       "1:1: expected s, found \"☺←[2J•\" (byte 1)\n☺←[2J• \n^\n"},
      {"an empty line", "\n\n",
       [] {
         In().ReadLineEnd();
         // The second line is empty, so the excerpt is an empty line with the caret in column 1,
         // although the message still names the LF found there.
         In().ReadSpace();
       },
       "2:1: expected a space, found \"◙\" (byte 10)\n\n^\n"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = Validate(c.input, c.body, 0);
    EXPECT_EQ(outcome.status, 43) << c.name;
    EXPECT_EQ(outcome.err, c.err) << c.name;
  }
}

// Lines longer than the reader's buffer: the position counts every byte, and the excerpt is
// still the bytes around it, in constant memory.
TEST(StrictReadingTest, LinesLongerThanTheBuffer) {
  const std::string longLine(300000, 'a');
  const StrictCase cases[] = {
      {"a fault at the end of a long line", longLine + "!\n",
       [] {
         // The maximum is far above 300000, so the token passes and only the line end can fail, at
         // column 300001.
         In().ReadToken("s", kLower, 1, 1000000);
         In().ReadLineEnd();
       },
       "1:300001: expected a line end, found \"!\""},
      {"the body's fault at the start of a long value", "7 " + longLine + "\n",
       [] {
         In().ReadInteger(0, 9, "n");
         In().ReadSpace();
         In().ReadToken("s", kLower, 1, 1000000);
         In().ReadLineEnd();
         // The fault belongs to a value that began 300000 bytes earlier, so its position and the
         // bytes around it must have been kept while the rest went by.
         In().Invalid("s is not what n says");
       },
       "1:3: s is not what n says"},
      {"a long line counted as one", longLine + "\nx",
       [] {
         In().ReadLine("l", kLower, 0, 1000000);
         In().ReadSpace();
       },
       "2:1: expected a space, found \"x\""},
  };
  RunCases(std::begin(cases), std::end(cases));
  // Run apart from the table because RunCases knows only the first line of the expected text, and
  // here the excerpt itself matters.
  const Outcome outcome = Validate(
      "7 " + longLine + "\n",
      [] {
        In().ReadInteger(0, 9, "n");
        In().ReadSpace();
        In().ReadToken("s", kLower, 1, 1000000);
        In().ReadLineEnd();
        In().Invalid("s is not what n says");
      },
      0);
  // The excerpt has no leading "..." because only two bytes precede the value. From the value on
  // it keeps 32 bytes, and the caret stands under column 3.
  EXPECT_EQ(outcome.err, "1:3: s is not what n says\n7 " + std::string(32, 'a') + "...\n  ^\n");
}

// Under the native protocol the same operations serve a checker: a fault in the output is the
// contestant's presentation error, one in the answer the jury's check failure naming the file,
// and byte 26 ends the data.
TEST(StrictReadingTest, UnderTheNativeProtocolFaultsAreVerdicts) {
  // Builds the complete result file for verdict 2. The description is in code page 866 and the
  // lines end in CR LF, as the comparison is made on bytes.
  const auto Presentation = [](const std::string& comment) {
    return ".Result Number = 2\r\n.Result Description = " +
           testing_support::Cp866("PE Неверный формат вывода") +
           "\r\n.Check Comments = " + comment + "\r\n";
  };
  const struct {
    const char* name;
    std::string output;
    std::string answer;
    std::string resultFile;  // none for a check failure
  } cases[] = {
      {"valid", "5\n", "5\n",
       ".Result Number = 0\r\n.Result Description = ok\r\n.Check Comments = \r\n"},
      {"a fault in the output", "05\n", "5\n",
       Presentation("1:1: expected integer n, found \"05\"")},
      {"byte 26 ends the output", "5\x1a\n", "5\n",
       Presentation("1:2: expected a line end, found the end of the input")},
      {"a fault in the answer", "5\n", "5 \n", ""},
  };
  for (const auto& c : cases) {
    // A new system for each row, so that a result file from an earlier row cannot satisfy or spoil
    // the check that none exists.
    FakeSystem system;
    system.AddFile("input", "");
    system.AddFile("output", c.output);
    system.AddFile("answer", c.answer);
    const int status = system.Run({"checker", "input", "output", "answer", "result"}, [] {
      StartCheck();
      // The answer is read before the output, so a fault in the jury's file ends the run before
      // the contestant's is judged.
      const long long expected = AnswerScanner.ReadInteger(0, 9, "n");
      AnswerScanner.ReadLineEnd();
      const long long received = OutputScanner.ReadInteger(0, 9, "n");
      OutputScanner.ReadLineEnd();
      FinishCheck(received == expected ? ResultOk : ResultWrongAnswer, "");
    });
    // A presentation error still exits with 0, because the verdict travels in the result file.
    // Only the check failure shows in the status, as 5.
    EXPECT_EQ(status, c.resultFile.empty() ? 5 : 0) << c.name;
    if (c.resultFile.empty()) {
      // A check failure must leave no result file at all, not even an empty one.
      EXPECT_EQ(system.files.count("result"), 0U) << c.name;
      // Looks for a part of the console text only, leaving the wording around it open. In "5 \n"
      // the blank in column 2 is where the line end was due.
      EXPECT_NE(system.console.find("1:2: expected a line end, found \" \" (answer)"),
                std::string::npos)
          << c.name << ": " << system.console;
    } else {
      EXPECT_EQ(system.File("result").bytes, c.resultFile) << c.name;
    }
  }
}

}  // namespace
}  // namespace checklib
