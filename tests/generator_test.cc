/*
 * Checks number formatting, buffered writing and argument reading for test generators. Formatting
 * is called directly and compared with exact texts and, where available, with glibc's printf. The
 * writer and argument tests go through Generate, which runs a body over a fake system and hands
 * back the exit status, the standard output and the console text. A status of -1 there means that
 * the body and the final flush returned normally, while reported mistakes end with status 1 and
 * one line on the console.
 */
#include "checklib/generator.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "checklib/random.h"
#include "fake_system.h"

namespace {

using checklib::Fixed;
using checklib::Writer;

// The string takes exactly the length FormatFixed returns, so no terminating zero is relied on. A
// refused value has length 0 and shows up in the tests as an empty string.
std::string Formatted(double value, int decimals) {
  char text[checklib::kMaxFixedSize];
  return std::string(text, checklib::FormatFixed(value, decimals, text));
}

// Copying the bytes avoids reading an integer through a double pointer, which the language does
// not allow. FromBits(1) is the smallest subnormal.
double FromBits(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// ---- Reals with a fixed number of decimals ----

TEST(GeneratorTest, FixedIsTheExactValueRoundedHalfToEven) {
  struct Row {
    const char* name;
    double value;
    int decimals;
    std::string expected;
  };
  // Only values that binary holds exactly can be ties: 0.125 is 1/8, halfway between 0.12 and
  // 0.13, and goes to the even 2. The double nearest to 2.675 lies slightly below it, so 2.67 is
  // plain rounding down.
  const Row rows[] = {
      // ties of the exact binary value go to the even digit
      {"tie down to even", 0.125, 2, "0.12"},
      {"tie up to even", 0.375, 2, "0.38"},
      {"tie at the units", 2.5, 0, "2"},
      {"tie at the units, odd", 3.5, 0, "4"},
      {"negative tie", -0.125, 2, "-0.12"},
      // what looks like a tie in decimal is not one in binary
      {"2.675 is below the tie", 2.675, 2, "2.67"},
      {"1.005 is below the tie", 1.005, 2, "1.00"},
      {"0.15 is below the tie", 0.15, 1, "0.1"},
      {"0.45 is above the tie", 0.45, 1, "0.5"},
      // carries
      {"carry through nines", 9.9999, 3, "10.000"},
      {"carry to a new digit", 999.5, 0, "1000"},
      // zero and its sign
      {"zero", 0.0, 3, "0.000"},
      {"negative zero", -0.0, 2, "0.00"},
      {"negative, rounds to zero", -0.001, 2, "0.00"},
      {"negative, rounds away from zero", -0.006, 2, "-0.01"},
      {"no decimals", 123.456, 0, "123"},
      // the extremes of the format
      {"smallest subnormal", FromBits(1), 3, "0.000"},
      {"smallest subnormal, most decimals", FromBits(1), 100, "0." + std::string(100, '0')},
      {"1e-100 to 100 decimals", 1e-100, 100, "0." + std::string(99, '0') + "1"},
      {"2^53 + 2", 9007199254740994.0, 1, "9007199254740994.0"},
      {"1e23 is not exactly 1e23", 1e23, 0, "99999999999999991611392"},
      {"0.1 to 20 decimals", 0.1, 20, "0.10000000000000000555"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(Formatted(row.value, row.decimals), row.expected) << row.name;
  EXPECT_EQ(Formatted(DBL_MAX, 0).size(), 309u);
  // A minus, 309 digits before the point, the point and 2 decimals: 313 characters.
  EXPECT_EQ(Formatted(-DBL_MAX, 2).size(), 1 + 309 + 1 + 2u);
  // Refused: the writer reports these.
  EXPECT_EQ(Formatted(std::numeric_limits<double>::infinity(), 2), "");
  EXPECT_EQ(Formatted(std::numeric_limits<double>::quiet_NaN(), 2), "");
  EXPECT_EQ(Formatted(1.0, -1), "");
  EXPECT_EQ(Formatted(1.0, Writer::kMaxDecimals + 1), "");
}

TEST(GeneratorTest, FixedGivesGlibcDigitsForDoublesOfEveryMagnitude) {
  // glibc's printf rounds the exact value half to even as well; only its "-0.00" differs.
  // Other C libraries are no reference: the Windows runtime rounds ties away from zero.
#if !defined(__GLIBC__)
  GTEST_SKIP() << "the C library's printf is not glibc's";
#endif
  checklib::Random rng(12);
  for (int i = 0; i < 200000; ++i) {
    // Half of the draws keep the exponent field between 900 and 1200, about 2^-123 to 2^177, so
    // that many values have digits to compare; the rest spread over the whole range. The bound
    // 2047 leaves out the field of infinities and NaNs, which FormatFixed refuses.
    const std::uint64_t field = rng.Chance(1, 2) ? rng.Integer(900, 1200) : rng.Below(2047);
    // One random bit becomes the sign, the field fills the 11 bits below it, and the shift by 12
    // leaves 52 bits for the fraction.
    const double value = FromBits(rng.Next() << 63 | field << 52 | rng.Next() >> 12);
    const int decimals = static_cast<int>(rng.Integer(0, rng.Chance(1, 8) ? 100 : 12));
    // The longest text needs a sign, 309 digits, a point, the decimals and a terminating zero,
    // which is 312 plus the decimals.
    std::vector<char> text(400 + static_cast<std::size_t>(decimals));
    std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
    std::string expected = text.data();
    // A text made only of a minus, zeros and a point is a negative value that rounded to zero.
    // FormatFixed prints it without the minus, so -0.001 to 2 decimals is compared as 0.00.
    if (expected[0] == '-' && expected.find_first_not_of("-0.") == std::string::npos) {
      expected.erase(0, 1);
    }
    ASSERT_EQ(Formatted(value, decimals), expected) << value << " to " << decimals;
  }
}

// ---- The writer on a fake standard output ----

// Runs `body` as a generator's main over the fake system; gives its exit status (-1: it
// returned), with `out` what reached standard output and `err` the console.
struct Generated {
  int status;
  std::string out;
  std::string err;
};

// The arguments reach InitGenerator through argv, with the program name at index 0. A failWrite of
// 0 lets every write succeed; otherwise it is the number of the write that fails, counted from 1.
Generated Generate(const std::vector<std::string>& arguments,
                   const std::function<void(Writer&)>& body, int failWrite = 0) {
  testing_support::FakeSystem system;
  system.standardOutputFailWrite = failWrite;
  auto writer = std::make_unique<Writer>();
  std::vector<std::string> copies = arguments;
  std::vector<char*> argv;
  // The loop variable must be a reference: argv keeps pointers into copies, which then stays
  // unchanged for the whole run.
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const int status = system.Run({"gen"}, [&] {
    checklib::InitGenerator(static_cast<int>(copies.size()), argv.data());
    body(*writer);
    // Text still in the writer's buffer reaches the fake standard output here; without the flush
    // the end of the output would be missing from the result.
    writer->Flush();
  });
  return {status, system.standardOutput, system.console};
}

TEST(GeneratorTest, WriterFormatsIntegersOfEveryWidth) {
  std::string expected;
  const Generated run = Generate({"gen"}, [&expected](Writer& out) {
    std::uint64_t power = 1;
    for (int digits = 1; digits <= 20; ++digits) {
      // The neighbours of each power of ten cross the step to one more digit, as 99, 100 and 101
      // do. The last power is 10^19, which still fits 64 unsigned bits; the multiplication after
      // it wraps, but its result is not used.
      for (std::uint64_t value : {power - 1, power, power + 1}) {
        out.Write(value);
        out.Space();
        expected += std::to_string(value) + " ";
        // Clearing the top bit makes the value fit a signed 64-bit integer, so the cast and the
        // negation cannot overflow.
        const auto negative = -static_cast<std::int64_t>(value & INT64_MAX);
        out.Write(negative);
        out.LineEnd();
        expected += std::to_string(negative) + "\n";
      }
      power *= 10;
    }
    // An int8_t must print as a number although it is a character type, while a plain char prints
    // as itself.
    out.Line(INT64_MIN, INT64_MAX, UINT64_MAX, std::int8_t{-128}, std::uint16_t{65535}, 'c',
             "text");
    expected += "-9223372036854775808 9223372036854775807 18446744073709551615 -128 65535 c text\n";
  });
  EXPECT_EQ(run.status, -1) << run.err;
  EXPECT_EQ(run.out, expected);
}

TEST(GeneratorTest, WriterKeepsEveryByteAcrossItsBuffer) {
  // Texts longer than the buffer, numbers that straddle its end, and a flush at the end.
  std::string expected;
  const Generated run = Generate({"gen"}, [&expected](Writer& out) {
    const std::string big(Writer::kBufferSize * 2 + 17, 'x');
    out.Write(big);
    expected += big;
    for (int i = 0; i < 30000; ++i) {
      out.Write(1000000007 + i);
      // Eighths are exact in three decimals, so no rounding is involved and the test is about the
      // buffer alone.
      out.Write(Fixed{i / 8.0, 3});
      out.List(std::vector<int>{i, -i}, ',');
      out.LineEnd();
      expected += std::to_string(1000000007 + i) + Formatted(i / 8.0, 3) + std::to_string(i) + "," +
                  std::to_string(-i) + "\n";
    }
  });
  EXPECT_EQ(run.status, -1) << run.err;
  EXPECT_EQ(run.out.size(), expected.size());
  // Compared as a condition so that a failure does not print both texts, each hundreds of
  // kilobytes long.
  EXPECT_TRUE(run.out == expected);
}

TEST(GeneratorTest, WritingMistakesAndFailuresEndWithStatus1) {
  struct Row {
    const char* name;
    std::function<void(Writer&)> body;
    int failWrite;
    std::string message;
  };
  const Row rows[] = {
      {"infinity",
       [](Writer& out) {
         out.Write(Fixed{DBL_MAX * 2, 2});
       },
       0, "Writing an infinity or a NaN"},
      {"not a number",
       [](Writer& out) {
         out.Write(Fixed{std::numeric_limits<double>::quiet_NaN(), 2});
       },
       0, "Writing an infinity or a NaN"},
      {"too many decimals",
       [](Writer& out) {
         out.Write(Fixed{1, 101});
       },
       0, "Invalid number of decimals: 101"},
      {"negative decimals",
       [](Writer& out) {
         out.Write(Fixed{1, -1});
       },
       0, "Invalid number of decimals: -1"},
      {"the first write fails", [](Writer& out) { out.Line(1); }, 1,
       "Error writing to the standard output"},
      {"a later write fails",
       [](Writer& out) {
         // These lines come to 588,890 bytes, so that the buffer is written out repeatedly and the
         // third write, the one set to fail, is reached.
         for (int i = 0; i < 100000; ++i) out.Line(i);
       },
       3, "Error writing to the standard output"},
      {"the generator's own message",
       [](Writer&) { checklib::FailGenerator("n должно быть чётным"); }, 0, "n должно быть чётным"},
  };
  for (const Row& row : rows) {
    const Generated run = Generate({"gen"}, row.body, row.failWrite);
    EXPECT_EQ(run.status, 1) << row.name;
    EXPECT_EQ(run.err, row.message + "\n") << row.name;
  }
}

// ---- Arguments ----

TEST(GeneratorTest, ArgumentsAreReadExactlyOrReported) {
  struct Row {
    const char* name;
    std::string argument;
    // Both bounds are allowed values, as the row with 10 in [1, 10] shows. A number beyond 64 bits
    // is reported as not an integer rather than as out of range.
    std::int64_t lo, hi;
    std::int64_t expected;
    std::string message;  // empty when the argument is good
  };
  const Row rows[] = {
      {"zero", "0", INT64_MIN, INT64_MAX, 0, ""},
      {"minus zero", "-0", INT64_MIN, INT64_MAX, 0, ""},
      {"leading zeros", "007", INT64_MIN, INT64_MAX, 7, ""},
      {"largest", "9223372036854775807", INT64_MIN, INT64_MAX, INT64_MAX, ""},
      {"smallest", "-9223372036854775808", INT64_MIN, INT64_MAX, INT64_MIN, ""},
      {"at the bounds", "10", 1, 10, 10, ""},
      {"one beyond 64 bits", "9223372036854775808", INT64_MIN, INT64_MAX, 0,
       "Expected an integer in argument 1, got 9223372036854775808"},
      {"below 64 bits", "-9223372036854775809", INT64_MIN, INT64_MAX, 0,
       "Expected an integer in argument 1, got -9223372036854775809"},
      {"a word", "abc", INT64_MIN, INT64_MAX, 0, "Expected an integer in argument 1, got abc"},
      {"empty", "", INT64_MIN, INT64_MAX, 0, "Expected an integer in argument 1, got "},
      {"a minus alone", "-", INT64_MIN, INT64_MAX, 0, "Expected an integer in argument 1, got -"},
      {"a plus", "+5", INT64_MIN, INT64_MAX, 0, "Expected an integer in argument 1, got +5"},
      {"an exponent", "1e5", INT64_MIN, INT64_MAX, 0, "Expected an integer in argument 1, got 1e5"},
      {"a space", " 5", INT64_MIN, INT64_MAX, 0, "Expected an integer in argument 1, got  5"},
      {"above the range", "11", 1, 10, 0, "Out of range: argument 1 = 11, allowed [1, 10]"},
      {"below the range", "-3", 0, 5, 0, "Out of range: argument 1 = -3, allowed [0, 5]"},
  };
  for (const Row& row : rows) {
    std::int64_t value = 0;
    const Generated run = Generate({"gen", row.argument}, [&](Writer&) {
      value = checklib::IntegerArgument(1, row.lo, row.hi);
    });
    if (row.message.empty()) {
      EXPECT_EQ(run.status, -1) << row.name << ": " << run.err;
      EXPECT_EQ(value, row.expected) << row.name;
    } else {
      EXPECT_EQ(run.status, 1) << row.name;
      EXPECT_EQ(run.err, row.message + "\n") << row.name;
    }
  }
}

TEST(GeneratorTest, RealAndTextArgumentsAndMissingOnes) {
  double real = 0;
  std::string text;
  int count = 0;
  Generated run = Generate({"gen", "0.1", "1e-5", "a b"}, [&](Writer&) {
    count = checklib::GeneratorArgumentCount();
    real = checklib::RealArgument(1) + checklib::RealArgument(2);
    text = checklib::TextArgument(3);
  });
  EXPECT_EQ(run.status, -1) << run.err;
  EXPECT_EQ(count, 3);
  // Exact equality is meant: each argument must be read as the same double the compiler makes of
  // the literal.
  EXPECT_EQ(real, 0.1 + 1e-5);
  EXPECT_EQ(text, "a b");

  // The C library's strtod would accept nan, inf and 0x10, so these rows check that RealArgument
  // is stricter. 1e400 is well formed but too large for a double.
  for (const char* bad : {"abc", "nan", "inf", "0x10", "1,5", "1e400"}) {
    run = Generate({"gen", bad}, [](Writer&) { checklib::RealArgument(1); });
    EXPECT_EQ(run.status, 1) << bad;
    EXPECT_EQ(run.err, std::string("Expected a real number in argument 1, got ") + bad + "\n");
  }
  run = Generate({"gen", "5"}, [](Writer&) { checklib::IntegerArgument(2); });
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "Missing generator argument 2\n");
  // Index 0 holds the program name in argv, yet it is reported as missing, since a generator's
  // arguments count from 1.
  run = Generate({"gen"}, [](Writer&) { checklib::TextArgument(0); });
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "Missing generator argument 0\n");
}

}  // namespace
