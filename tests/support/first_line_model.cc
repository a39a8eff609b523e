/*
 * Predicts the verdict by rules in a fixed order, where the first that applies decides. An
 * overlong first line in the answer is a check failure whatever the output holds; then come an
 * overlong output line, a difference between the two lines with spaces dropped, and anything but
 * blanks after the output's first line.
 */
#include "first_line_model.h"

#include "cp866.h"

namespace testing_support {
namespace {

// The data of a file ends before its first byte 26.
std::string Data(const std::string& bytes) { return bytes.substr(0, bytes.find('\x1a')); }

struct Line {
  std::string text;
  bool tooLong = false;
  size_t next = 0;  // where the data goes on after the line and its line end
};

Line FirstLine(const std::string& data) {
  Line line;
  const size_t end = data.find_first_of("\r\n");
  const size_t length = end == std::string::npos ? data.size() : end;
  // A line of exactly 255 bytes still passes. For a longer one text and next stay at their
  // defaults, so callers test tooLong first.
  if (length > 255) {
    line.tooLong = true;
    return line;
  }
  line.text = data.substr(0, length);
  size_t next = length;
  // CR, LF or CR LF counts as one line end: for "ab\r\n\r\nc" next is 4, and the second line end
  // is left in the rest.
  if (next < data.size() && data[next] == '\r') ++next;
  if (next < data.size() && data[next] == '\n') ++next;
  line.next = next;
  return line;
}

std::string WithoutSpaces(const std::string& text) {
  std::string result;
  for (char c : text) {
    if (c != ' ') result += c;
  }
  return result;
}

bool OnlyBlanks(const std::string& text) {
  return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

ModelVerdict PredictFirstLine(const std::string& output, const std::string& answer,
                              const std::string& answerName) {
  static const std::string tooLong = Cp866("Слишком длинная строка во входном файле");
  static const std::string insteadOf = Cp866(" вместо ");
  static const std::string extra = Cp866("Лишняя информация в выходном файле");
  ModelVerdict verdict;
  const Line expected = FirstLine(Data(answer));
  if (expected.tooLong) {
    verdict.checkFailure = true;
    verdict.number = 5;
    verdict.comment = (tooLong + " (" + answerName + ")").substr(0, 255);
    return verdict;
  }
  const std::string outputData = Data(output);
  const Line received = FirstLine(outputData);
  if (received.tooLong) {
    verdict.number = 2;
    verdict.comment = tooLong;
    return verdict;
  }
  const std::string want = WithoutSpaces(expected.text);
  const std::string got = WithoutSpaces(received.text);
  if (want != got) {
    verdict.number = 1;
    // With 200 bytes on each side, 200 + 8 + 200 is cut to 255, which leaves 47 bytes of the
    // expected text.
    verdict.comment = (got + insteadOf + want).substr(0, 255);
  } else if (!OnlyBlanks(outputData.substr(received.next))) {
    verdict.number = 2;
    verdict.comment = extra;
  }
  return verdict;
}

std::string ModelResultFile(const ModelVerdict& verdict) {
  static const std::string descriptions[] = {"ok", Cp866("WA Неверный ответ"),
                                             Cp866("PE Неверный формат вывода")};
  // The number indexes descriptions, so it must be 0 to 2; a check failure's 5 has no entry.
  return ".Result Number = " + std::to_string(verdict.number) +
         "\r\n.Result Description = " + descriptions[verdict.number] +
         "\r\n.Check Comments = " + verdict.comment + "\r\n";
}

}  // namespace testing_support
