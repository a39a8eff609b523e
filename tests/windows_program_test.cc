// What only the Windows build meets: wide names, long paths, pipes and folders as test files,
// read-only files, and the console's screen buffer.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <thread>

#include "checker_run.h"
#include "cp866.h"

namespace {

using namespace testing_support;

const std::string kPE = "PE Неверный формат вывода";

std::string Native(const std::string& path) {
  std::string native = path;
  for (char& c : native) {
    if (c == '/') c = '\\';
  }
  return native;
}

TEST(WindowsProgramTest, CyrillicNamesAreOpenedAndShownInCodePage866) {
  TempDir dir;
  const std::string input = dir.Write("вход.txt", "");
  const std::string output = dir.Write("вывод.txt", "42\n");
  const std::string answer = dir.Write("ответ.txt", "4 2\n");
  const std::string result = dir / "итог.txt";
  const RunResult accepted = RunProgram(FIRST_LINE_PATH, {input, output, answer, result});
  EXPECT_EQ(accepted.exitStatus, 0);
  EXPECT_EQ(accepted.err, "");
  EXPECT_EQ(ResultFileAt(result), ResultFile(0, "ok", ""));

  // A missing output is named in code page 866; what the code page lacks is '?', never a
  // look-alike letter.
  const RunResult missing =
      RunProgram(FIRST_LINE_PATH, {input, dir / "нет-café.txt", answer, result});
  EXPECT_EQ(missing.exitStatus, 0);
  EXPECT_EQ(ResultFileAt(result),
            ResultFile(2, kPE,
                       Cp866("Отсутствует файл ") + dir.path() + "/" + Cp866("нет-caf") + "?.txt"));
}

TEST(WindowsProgramTest, FoldersAndPipesAreNotTestFiles) {
  TempDir dir;
  const std::string f = dir.Write("f", "\n");
  CreateDirectoryW(FsPath(dir / "folder").c_str(), nullptr);
  const RunResult folder = RunProgram(FIRST_LINE_PATH, {f, dir / "folder", f});
  EXPECT_EQ(folder.exitStatus, 5);
  EXPECT_EQ(folder.err, StreamScreen("ОШИБКА", "Ошибка открытия файла " + dir / "folder"));

  // A pipe with a writer behind it opens for reading, but has no length: never a test file.
  const std::string pipeName =
      "\\\\.\\pipe\\checklib-test-" + std::to_string(GetCurrentProcessId());
  const HANDLE pipe = CreateNamedPipeA(pipeName.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE,
                                       PIPE_UNLIMITED_INSTANCES, 4096, 4096, 0, nullptr);
  ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
  std::thread writer([pipe] {
    if (ConnectNamedPipe(pipe, nullptr) || GetLastError() == ERROR_PIPE_CONNECTED) {
      DWORD written = 0;
      WriteFile(pipe, "1\n", 2, &written, nullptr);
    }
  });
  RunOptions options;
  options.timeoutMilliseconds = 10000;
  const RunResult onPipe = RunProgram(FIRST_LINE_PATH, {f, pipeName, f}, options);
  EXPECT_FALSE(onPipe.hung);
  EXPECT_EQ(onPipe.exitStatus, 5);
  EXPECT_EQ(onPipe.err, StreamScreen("ОШИБКА", "Ошибка открытия файла " + pipeName));
  // Release the writer if the checker never connected.
  const HANDLE client =
      CreateFileA(pipeName.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (client != INVALID_HANDLE_VALUE) CloseHandle(client);
  writer.join();
  CloseHandle(pipe);
}

TEST(WindowsProgramTest, AReadOnlyOutputFailsTheReadWriteOpen) {
  TempDir dir;
  const std::string f = dir.Write("f", "1\n");
  const std::string output = dir.Write("output", "1\n");
  SetFileAttributesW(FsPath(output).c_str(), FILE_ATTRIBUTE_READONLY);
  const HANDLE probe = CreateFileW(FsPath(output).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                   OPEN_EXISTING, 0, nullptr);
  if (probe != INVALID_HANDLE_VALUE) {
    CloseHandle(probe);
    SetFileAttributesW(FsPath(output).c_str(), FILE_ATTRIBUTE_NORMAL);
    GTEST_SKIP() << "read-only files open for writing here (wine run as root)";
  }
  const RunResult run = RunProgram(FIRST_LINE_PATH, {f, output, f});
  SetFileAttributesW(FsPath(output).c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(run.exitStatus, 5);
  EXPECT_EQ(run.err, StreamScreen("ОШИБКА", "Ошибка открытия файла " + output));
}

// A name the system refuses as a name (LF, CR, a bad path, one too long) can name no file: it is
// a missing one, never the checker's own trouble.
TEST(WindowsProgramTest, NamesTheSystemRefusesAreMissingFiles) {
  TempDir dir;
  const std::string f = dir.Write("f", "7\n");
  const std::string pe = "PE Неверный формат вывода";
  const struct {
    const char* name;
    std::string bad;
  } cases[] = {
      {"LF in the name", dir / "out\nput"},
      {"CR in the name", dir / "out\rput"},
      {"a component too long", dir / std::string(300, 'O')},
  };
  for (const auto& c : cases) {
    const RunResult output = RunProgram(FIRST_LINE_PATH, {f, c.bad, f, dir / "result"});
    EXPECT_EQ(output.exitStatus, 0) << c.name;
    // The result file keeps each value on its line: LF and CR in the name are spaces there.
    std::string comment = (Cp866("Отсутствует файл ") + c.bad).substr(0, 255);
    for (char& ch : comment) ch = ch == '\n' || ch == '\r' ? ' ' : ch;
    EXPECT_EQ(ResultFileAt(dir / "result"), ResultFile(2, pe, comment)) << c.name;
    const RunResult answer = RunProgram(FIRST_LINE_PATH, {f, f, c.bad});
    EXPECT_EQ(answer.exitStatus, 1) << c.name;
    EXPECT_EQ(answer.err, StreamScreen("WA Неверный ответ", "7 вместо ")) << c.name;
  }
}

TEST(WindowsProgramTest, AResultFileThatCannotBeCreated) {
  TempDir dir;
  const std::string f = dir.Write("f", "1\n");
  CreateDirectoryW(FsPath(dir / "folder").c_str(), nullptr);
  for (const std::string& result : {dir / "missing/result", dir / "folder"}) {
    const RunResult run = RunProgram(FIRST_LINE_PATH, {f, f, f, result});
    EXPECT_EQ(run.exitStatus, 5) << result;
    EXPECT_EQ(run.err,
              StreamScreen("ОШИБКА", "Невозможно создать файл с результатом проверки " + result))
        << result;
  }
}

TEST(WindowsProgramTest, BackslashPathsAsATestingSystemGivesThem) {
  TempDir dir;
  const std::string output = Native(dir.Write("output", "7\r\n"));
  const std::string answer = Native(dir.Write("answer", "7\n"));
  const std::string result = Native(dir / "result");
  const RunResult run = RunProgram(FIRST_LINE_PATH, {answer, output, answer, result});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(ResultFileAt(result), ResultFile(0, "ok", ""));
}

// ---- The console's screen buffer ----

struct Screen {
  int exitStatus = -1;
  std::string attribute;  // the console's current attribute afterwards
  std::string cursor;
  std::string rows[6];        // characters
  std::string attributes[6];  // two hexadecimal digits a cell
};

// The checker run with the cursor at column 2 of `row`; rows[] are the six from the one above
// it, or the last six of the 25 when `row` is near the bottom.
Screen OnConsole(int background, const std::vector<std::string>& checker, int row = 1) {
  std::vector<std::string> args = {std::to_string(background), std::to_string(row)};
  args.insert(args.end(), checker.begin(), checker.end());
  const RunResult run = RunProgram(CONSOLE_HOST_PATH, args);
  Screen screen;
  std::size_t at = 0;
  auto line = [&] {
    const std::size_t end = run.out.find('\n', at);
    std::string text = run.out.substr(at, end == std::string::npos ? end : end - at);
    at = end == std::string::npos ? run.out.size() : end + 1;
    return text;
  };
  const std::string exit = line();
  if (exit.rfind("exit ", 0) != 0) {
    ADD_FAILURE() << "console host: " << run.out << run.err;
    return screen;
  }
  screen.exitStatus = std::stoi(exit.substr(5));
  screen.attribute = line().substr(10);
  screen.cursor = line().substr(7);
  for (int row = 0; row < 6; ++row) {
    screen.rows[row] = line();
    screen.attributes[row] = line();
  }
  return screen;
}

// A row of 80 cells: `text` from `column` on, the rest spaces.
std::string Row(int column, const std::string& text) {
  std::string row(static_cast<std::size_t>(column), ' ');
  row += text;
  // Count characters, not bytes, to fill the row to 80.
  std::size_t characters = 0;
  for (unsigned char c : row) characters += (c & 0xC0) != 0x80;
  return row + std::string(80 - characters, ' ');
}

// Attributes of a row: `before` cells of `fill`, then runs of (count, attribute), then `fill`.
std::string Attributes(const std::string& fill,
                       const std::vector<std::pair<int, std::string>>& runs) {
  std::string row;
  int cells = 0;
  for (const auto& [count, attribute] : runs) {
    for (int i = 0; i < count; ++i) row += attribute;
    cells += count;
  }
  for (; cells < 80; ++cells) row += fill;
  return row;
}

TEST(WindowsProgramTest, ConsoleVerdictsInTheirColoursOverTheKeptBackground) {
  TempDir dir;
  const std::string in = dir.Write("in", "");
  const struct {
    const char* name;
    std::string output, answer;
    int status;
    std::string verdict;
    std::string foreground;  // the verdict's colour, a hexadecimal digit
    std::string comment;
  } cases[] = {
      {"ok", "42\n", "4 2", 0, "ok", "A", "  "},
      {"extra output", "42\n43", "42", 2, kPE, "B", " Лишняя информация в выходном файле "},
      {"wrong answer", "41", "42", 1, "WA Неверный ответ", "C", " 41 вместо 42 "},
  };
  for (int background : {1, 0, 14}) {
    for (const auto& c : cases) {
      const std::string name = std::string(c.name) + ", background " + std::to_string(background);
      const Screen screen = OnConsole(background, {FIRST_LINE_PATH, in, dir.Write("out", c.output),
                                                   dir.Write("ans", c.answer)});
      const std::string bg = std::string(1, "0123456789ABCDEF"[background]);
      EXPECT_EQ(screen.exitStatus, c.status) << name;
      EXPECT_EQ(screen.rows[1], Row(2, c.verdict + c.comment)) << name;
      const int verdictCells = static_cast<int>(Cp866(c.verdict).size());
      const int commentCells = static_cast<int>(Cp866(c.comment).size());
      EXPECT_EQ(screen.attributes[1], Attributes(bg + "7", {{2, bg + "7"},
                                                            {verdictCells, bg + c.foreground},
                                                            {commentCells, bg + "7"}}))
          << name;
      // CR LF: back to column 0, down one row; what follows appears in colour 7.
      EXPECT_EQ(screen.cursor, "0 2") << name;
      EXPECT_EQ(screen.attribute, bg + "7") << name;
      EXPECT_EQ(screen.rows[2], Row(0, "")) << name;
    }
  }
}

TEST(WindowsProgramTest, ConsoleCheckFailureAndHostileBytes) {
  TempDir dir;
  const std::string in = dir.Write("in", "");
  // The usage text: its CR LF returns to column 0 and goes down a row.
  const Screen usage = OnConsole(1, {FIRST_LINE_PATH, in});
  EXPECT_EQ(usage.exitStatus, 5);
  EXPECT_EQ(usage.rows[1],
            Row(2, "ОШИБКА Тестирующая программа должна вызываться со следующими параметрами:"));
  EXPECT_EQ(usage.attributes[1], Attributes("17", {{2, "17"}, {6, "1C"}}));
  EXPECT_EQ(usage.attribute, "17");

  // Bytes that would ring, move back or start an escape sequence are glyphs; a lone LF goes down
  // one row in the same column.
  const Screen hostile = OnConsole(
      1, {ECHO_CHECKER_PATH, in, dir.Write("out", "\a\b\x1b[2J" + Cp866("Ё") + "\nx"), in});
  EXPECT_EQ(hostile.exitStatus, 1);
  EXPECT_EQ(hostile.rows[1], Row(2, "WA Неверный ответ •◘←[2JЁ"));
  const int lineEnd = 2 + 17 + 1 + 7;  // the column the LF leaves the cursor in
  EXPECT_EQ(hostile.rows[2], Row(lineEnd, "x "));
  EXPECT_EQ(hostile.cursor, "0 3");
}

// At the bottom of the buffer a line end moves everything up one row, as on a PC screen: the
// message one row up, the last row blank, the cursor at its start.
TEST(WindowsProgramTest, ConsoleScrollsAtTheBottom) {
  TempDir dir;
  const std::string in = dir.Write("in", "");
  const Screen bottom =
      OnConsole(1, {FIRST_LINE_PATH, in, dir.Write("out", "41"), dir.Write("ans", "42")}, 24);
  EXPECT_EQ(bottom.exitStatus, 1);
  // rows[] are rows 19 to 24: "above" was on row 23, the message on row 24.
  EXPECT_EQ(bottom.rows[3], Row(0, "above"));
  EXPECT_EQ(bottom.rows[4], Row(2, "WA Неверный ответ 41 вместо 42"));
  EXPECT_EQ(
      bottom.attributes[4],
      Attributes(
          "17", {{2, "17"}, {17, "1C"}, {static_cast<int>(Cp866(" 41 вместо 42 ").size()), "17"}}));
  EXPECT_EQ(bottom.rows[5], Row(0, ""));
  EXPECT_EQ(bottom.cursor, "0 24");

  // A message that reaches the right edge of the last row wraps onto a new last row, and its
  // line end scrolls once more.
  const std::string longOutput(70, 'x');
  const Screen wrapped =
      OnConsole(1, {FIRST_LINE_PATH, in, dir.Write("out", longOutput), dir.Write("ans", "42")}, 24);
  const std::string message = "WA Неверный ответ " + longOutput + " вместо 42 ";
  // 2 + 17 + 1 + 70 cells: the first 78 of the message on the first row, the rest on the next.
  std::size_t cut = 0;
  for (int cells = 0; cells < 78; ++cut) cells += (message[cut] & 0xC0) != 0x80 ? 1 : 0;
  while ((message[cut] & 0xC0) == 0x80) ++cut;
  EXPECT_EQ(wrapped.exitStatus, 1);
  EXPECT_EQ(wrapped.rows[2], Row(0, "above"));
  EXPECT_EQ(wrapped.rows[3], Row(2, message.substr(0, cut)));
  EXPECT_EQ(wrapped.rows[4], Row(0, message.substr(cut)));
  EXPECT_EQ(wrapped.rows[5], Row(0, ""));
  EXPECT_EQ(wrapped.cursor, "0 24");
}

}  // namespace
