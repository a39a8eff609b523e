// The library's fixed texts, every one of them, in both languages side by side: Russian in code
// page 866 like everything the native protocol shows or writes, and English for the judging
// systems of any country. Portable C++: no system calls.
#ifndef CHECKLIB_MESSAGES_H_
#define CHECKLIB_MESSAGES_H_

#include "checklib/config.h"
#include "checklib/language.h"
#include "checklib/text.h"

namespace checklib {

// A fixed text in both languages; it shows as the one ActiveLanguage() names.
template <std::size_t R, std::size_t E>
struct FixedText {
  Cp866Literal<R> russian;
  Cp866Literal<E> english;

  std::string_view view() const {
    return ActiveLanguage() == Language::English ? english.view() : russian.view();
  }
  operator ShortText() const { return ShortText(view()); }
};

namespace detail {
// Not constexpr: reached while a text is converted at compile time, it fails the build, and the
// compiler's message names it.
inline void EnglishTextNotPrintableAscii() {}
}  // namespace detail

// Texts("ошибка", "error"). The English form is printable ASCII, so that it reads the same in
// every encoding a judging system may take it in.
template <std::size_t R, std::size_t E>
CHECKLIB_CONSTEVAL FixedText<R, E> Texts(const char (&russian)[R], const char (&english)[E]) {
  for (std::size_t i = 0; i + 1 < E; ++i) {
    if (english[i] < 32 || english[i] > 126) detail::EnglishTextNotPrintableAscii();
  }
  return {Cp866Text(russian), Cp866Text(english)};
}

// Verdicts.
inline constexpr auto kVerdictOk = Texts("ok", "OK");
inline constexpr auto kVerdictWrongAnswer = Texts("WA Неверный ответ", "WA Wrong answer");
inline constexpr auto kVerdictPresentationError =
    Texts("PE Неверный формат вывода", "PE Presentation error");
inline constexpr auto kVerdictCheckFailure = Texts("ОШИБКА", "FAIL Check failed");
// Follows "PC" and the number of a partial verdict.
inline constexpr auto kVerdictPartialSuffix = Texts(" Частично верный ответ", " Partially correct");

// Comments of the final report.
inline constexpr auto kInvalidResult =
    Texts("Неверный код результата проверки", "Invalid result number");
inline constexpr auto kExtraOutput =
    Texts("Лишняя информация в выходном файле", "Extra output after the answer");
inline constexpr auto kCannotCreate =
    Texts("Невозможно создать файл с результатом проверки ", "Cannot create the result file ");

// Comments of the scanners.
inline constexpr auto kMissingFile = Texts("Отсутствует файл ", "Missing file ");
inline constexpr auto kOpenError = Texts("Ошибка открытия файла ", "Cannot open file ");
inline constexpr auto kReadError = Texts("Ошибка чтения файла", "Cannot read the file");
inline constexpr auto kReadPastEnd =
    Texts("Чтение после конца файла", "Reading past the end of the file");
// A value longer than the operation that read it holds. The native text says neither what the
// value was nor where; the English one names it and, after it, the file (kInFile*), whose
// Russian forms are empty so that the Russian text stays the native one.
inline constexpr auto kLineTooLong =
    Texts("Слишком длинная строка во входном файле", "Line too long");
inline constexpr auto kTokenTooLong =
    Texts("Слишком длинная строка во входном файле", "Token too long");
inline constexpr auto kInInputFile = Texts("", " in the input file");
inline constexpr auto kInOutputFile = Texts("", " in the output");
inline constexpr auto kInAnswerFile = Texts("", " in the answer file");

// Where a fault is, after the comment: " (line 3, column 7)".
inline constexpr auto kPlaceLine = Texts(" (строка ", " (line ");
inline constexpr auto kPlaceColumn = Texts(", столбец ", ", column ");

// Comments of the reading operations.
inline constexpr auto kUnexpectedEnd =
    Texts("Неожиданный конец файла: ожидалось ", "Unexpected end of file: expected ");
inline constexpr auto kAnInteger = Texts("целое число", "an integer");
inline constexpr auto kAReal = Texts("вещественное число", "a real number");
inline constexpr auto kExpectedInteger =
    Texts("Ожидалось целое число, получено ", "Expected an integer, got ");
inline constexpr auto kExpectedReal =
    Texts("Ожидалось вещественное число, получено ", "Expected a real number, got ");
inline constexpr auto kNumber = Texts("Число ", "Number ");
inline constexpr auto kOutOfRange = Texts(" вне диапазона ", " out of range ");
inline constexpr auto kExpectedLineEnd = Texts("Ожидался конец строки", "Expected a line end");

// Follows the comment of an interactor's rejection when the solution's output ended too soon.
inline constexpr auto kAtExchange = Texts(", обмен ", ", exchange ");

// Comments of the comparisons.
// What goes between a received and an expected value.
inline constexpr auto kInsteadOf = Texts(" вместо ", " instead of ");
inline constexpr auto kOutputShorter =
    Texts("Выходной файл короче ответа: нет ", "The output is shorter than the answer: no ");
inline constexpr auto kExpectedValue = Texts(", ожидалось ", ", expected ");
inline constexpr auto kExpected = Texts("ожидалось ", "expected ");
inline constexpr auto kReceived = Texts(", получено ", ", got ");
inline constexpr auto kError = Texts(", погрешность ", ", error ");

// The units the standard checkers compare, as a comment names them: "Слово 3: ..." and
// "...нет слова 3, ожидалось ...".
inline constexpr auto kWordUnit = Texts("Слово ", "Token ");
inline constexpr auto kWordMissing = Texts("слова ", "token ");
inline constexpr auto kLineUnit = Texts("Строка ", "Line ");
inline constexpr auto kLineMissing = Texts("строки ", "line ");
inline constexpr auto kNumberMissing = Texts("числа ", "number ");
// checklib-yes-no's token that is neither YES nor NO.
inline constexpr auto kExpectedYesNo =
    Texts("Ожидалось YES или NO, получено ", "Expected YES or NO, got ");
// checklib-default's comments: "Строка 3 (в ответе 2): ...", its whitespace, what is missing
// or more ("...нет слова строки 3 ответа, ...", "..., строка 2: b") and its flags.
inline constexpr auto kInAnswer = Texts(" (в ответе ", " (in the answer ");
inline constexpr auto kWhitespaceUnit = Texts("пробельные символы ", "whitespace ");
inline constexpr auto kWordOfLine = Texts("слова строки ", "token of line ");
inline constexpr auto kOfAnswer = Texts(" ответа", " of the answer");
inline constexpr auto kAtLine = Texts(", строка ", ", line ");
inline constexpr auto kUnknownFlag = Texts("Неизвестный флаг проверки ", "Unknown flag ");
inline constexpr auto kBadTolerance = Texts("Неверная погрешность: ", "Invalid tolerance: ");

// Faults of strict reading, in English as the problem package tools' own validators write them:
// "2:3: expected integer a_i, found "02"", "1:1: n = 0: below the minimum 1".
inline constexpr auto kStrictFound = Cp866Text(", found ");
inline constexpr auto kStrictEndOfInput = Cp866Text("the end of the input");
inline constexpr auto kStrictByteCode = Cp866Text(" (byte ");
inline constexpr auto kStrictExpectedSpace = Cp866Text("expected a space");
inline constexpr auto kStrictExpectedLineEnd = Cp866Text("expected a line end");
inline constexpr auto kStrictCrLf = Cp866Text("expected a line end, found a CR LF line end");
inline constexpr auto kStrictExpectedEnd = Cp866Text("expected the end of the input");
inline constexpr auto kStrictExpected = Cp866Text("expected ");
inline constexpr auto kStrictExpectedInteger = Cp866Text("expected integer ");
inline constexpr auto kStrictExpectedReal = Cp866Text("expected real ");
inline constexpr auto kStrictExpectedAllowed = Cp866Text("expected a byte allowed in ");
inline constexpr auto kStrictOrLineEnd = Cp866Text(" or a line end");
inline constexpr auto kStrictAbove = Cp866Text(": above the maximum ");
inline constexpr auto kStrictBelow = Cp866Text(": below the minimum ");
inline constexpr auto kStrictLengthOf = Cp866Text("length of ");
inline constexpr auto kStrictAtLeast = Cp866Text(" decimals, at least ");
inline constexpr auto kStrictAtMost = Cp866Text(" decimals, at most ");
// A validator's own fault: bounds given as text that are not integers.
inline constexpr auto kStrictBadBounds = Cp866Text("the bounds are not integers: ");

// The generators' faults, in English alone: a generator runs on the jury's own machine, not
// under a judging system, and its messages are for the jury that wrote it.
inline constexpr auto kGeneratorMissingArgument = Cp866Text("Missing generator argument ");
inline constexpr auto kGeneratorNotAnInteger = Cp866Text("Expected an integer in argument ");
inline constexpr auto kGeneratorNotAReal = Cp866Text("Expected a real number in argument ");
inline constexpr auto kGeneratorArgumentOutOfRange = Cp866Text("Out of range: argument ");
inline constexpr auto kGeneratorEmptyRange = Cp866Text("Empty integer range ");
inline constexpr auto kGeneratorEmptyRealRange = Cp866Text("Empty or infinite real range ");
inline constexpr auto kGeneratorEmptyChoice = Cp866Text("Choice from an empty set");
inline constexpr auto kGeneratorNegativeWeight = Cp866Text("Negative weight");
inline constexpr auto kGeneratorZeroWeights = Cp866Text("All weights are zero");
inline constexpr auto kGeneratorWeightsTooLarge =
    Cp866Text("The weights add up to more than 2^64 - 1");
inline constexpr auto kGeneratorWeightCount =
    Cp866Text("The number of weights differs from the number of items");
inline constexpr auto kGeneratorSubsetTooLarge = Cp866Text("Subset larger than the set: ");
inline constexpr auto kGeneratorBadSize = Cp866Text("Invalid size ");
inline constexpr auto kGeneratorEmptyAlphabet = Cp866Text("Empty alphabet");
inline constexpr auto kGeneratorNotFinite = Cp866Text("Writing an infinity or a NaN");
inline constexpr auto kGeneratorBadDecimals = Cp866Text("Invalid number of decimals: ");
inline constexpr auto kGeneratorWriteFailed = Cp866Text("Error writing to the standard output");
inline constexpr auto kGeneratorGot = Cp866Text(", got ");
inline constexpr auto kGeneratorAllowed = Cp866Text(", allowed [");

// The usage text of a wrong command line.
inline constexpr auto kUsage =
    Texts("Тестирующая программа должна вызываться со следующими параметрами:",
          "The checker must be run with these parameters:");

}  // namespace checklib

#endif  // CHECKLIB_MESSAGES_H_
