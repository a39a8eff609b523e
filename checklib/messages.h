// The library's fixed texts, every one of them, in code page 866 like everything it shows or
// writes. Portable C++: no system calls.
#ifndef CHECKLIB_MESSAGES_H_
#define CHECKLIB_MESSAGES_H_

#include "checklib/text.h"

namespace checklib {

// Verdicts.
inline constexpr auto kVerdictOk = Cp866Text("ok");
inline constexpr auto kVerdictWrongAnswer = Cp866Text("WA Неверный ответ");
inline constexpr auto kVerdictPresentationError = Cp866Text("PE Неверный формат вывода");
inline constexpr auto kVerdictCheckFailure = Cp866Text("ОШИБКА");
// Follows "PC" and the number of a partial verdict.
inline constexpr auto kVerdictPartialSuffix = Cp866Text(" Частично верный ответ");

// Comments of the final report.
inline constexpr auto kInvalidResult = Cp866Text("Неверный код результата проверки");
inline constexpr auto kExtraOutput = Cp866Text("Лишняя информация в выходном файле");
inline constexpr auto kCannotCreate = Cp866Text("Невозможно создать файл с результатом проверки ");

// Comments of the scanners.
inline constexpr auto kMissingFile = Cp866Text("Отсутствует файл ");
inline constexpr auto kOpenError = Cp866Text("Ошибка открытия файла ");
inline constexpr auto kReadError = Cp866Text("Ошибка чтения файла");
inline constexpr auto kReadPastEnd = Cp866Text("Чтение после конца файла");
inline constexpr auto kLineTooLong = Cp866Text("Слишком длинная строка во входном файле");

// Comments of the reading operations.
inline constexpr auto kUnexpectedEnd = Cp866Text("Неожиданный конец файла: ожидалось ");
inline constexpr auto kAnInteger = Cp866Text("целое число");
inline constexpr auto kAReal = Cp866Text("вещественное число");
inline constexpr auto kExpectedInteger = Cp866Text("Ожидалось целое число, получено ");
inline constexpr auto kExpectedReal = Cp866Text("Ожидалось вещественное число, получено ");
inline constexpr auto kNumber = Cp866Text("Число ");
inline constexpr auto kOutOfRange = Cp866Text(" вне диапазона ");
inline constexpr auto kExpectedLineEnd = Cp866Text("Ожидался конец строки");

// Follows the comment of an interactor's rejection when the solution's output ended too soon.
inline constexpr auto kAtExchange = Cp866Text(", обмен ");

// Comments of the comparisons.
// What goes between a received and an expected value.
inline constexpr auto kInsteadOf = Cp866Text(" вместо ");
inline constexpr auto kOutputShorter = Cp866Text("Выходной файл короче ответа: нет ");
inline constexpr auto kExpectedValue = Cp866Text(", ожидалось ");
inline constexpr auto kExpected = Cp866Text("ожидалось ");
inline constexpr auto kReceived = Cp866Text(", получено ");
inline constexpr auto kError = Cp866Text(", погрешность ");

// The units the standard checkers compare, as a comment names them: "Слово 3: ..." and
// "...нет слова 3, ожидалось ...".
inline constexpr auto kWordUnit = Cp866Text("Слово ");
inline constexpr auto kWordMissing = Cp866Text("слова ");
inline constexpr auto kLineUnit = Cp866Text("Строка ");
inline constexpr auto kLineMissing = Cp866Text("строки ");
inline constexpr auto kNumberMissing = Cp866Text("числа ");
// checklib-yes-no's token that is neither YES nor NO.
inline constexpr auto kExpectedYesNo = Cp866Text("Ожидалось YES или NO, получено ");
// checklib-default's comments: "Строка 3 (в ответе 2): ...", its whitespace, what is missing
// or more ("...нет слова строки 3 ответа, ...", "..., строка 2: b") and its flags.
inline constexpr auto kInAnswer = Cp866Text(" (в ответе ");
inline constexpr auto kWhitespaceUnit = Cp866Text("пробельные символы ");
inline constexpr auto kWordOfLine = Cp866Text("слова строки ");
inline constexpr auto kOfAnswer = Cp866Text(" ответа");
inline constexpr auto kAtLine = Cp866Text(", строка ");
inline constexpr auto kUnknownFlag = Cp866Text("Неизвестный флаг проверки ");
inline constexpr auto kBadTolerance = Cp866Text("Неверная погрешность: ");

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

// The usage text of a wrong command line.
inline constexpr auto kUsage =
    Cp866Text("Тестирующая программа должна вызываться со следующими параметрами:");

}  // namespace checklib

#endif  // CHECKLIB_MESSAGES_H_
