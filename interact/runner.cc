// Portable C++ over processes.h and the standard library's files.
#include "interact/runner.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

#include "interact/processes.h"
#include "interact/transcript.h"
#include "interact/verdict.h"

namespace interact {
namespace {

namespace fs = std::filesystem;

// A new, empty folder for the interactor's feedback files; empty when none can be made.
fs::path MakeFeedbackFolder() {
  std::error_code error;
  const fs::path base = fs::temp_directory_path(error);
  if (error) return {};
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path candidate = base / ("checklib-interact-" + std::to_string(random()));
    // True only when this call made the folder, so one that already exists is never taken over; a
    // taken name or an error leads to another random name.
    if (fs::create_directory(candidate, error)) return candidate;
  }
  return {};
}

// The file's bytes, at most `limit` of them; false when there is no file.
bool ReadSome(const fs::path& path, std::size_t limit, std::string* bytes) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  bytes->assign(limit, '\0');
  file.read(bytes->data(), static_cast<std::streamsize>(limit));
  // A file shorter than `limit` leaves the tail of the buffer unfilled; gcount says how much is
  // real.
  bytes->resize(static_cast<std::size_t>(file.gcount()));
  return true;
}

// `ends` is complete only when `startError` is empty and `interrupted` is false; RunTest checks
// both before it decides a verdict.
struct PassResult {
  RunEnds ends;
  bool interrupted = false;
  std::string startError;
};

// Runs the two programs of one pass to their ends.
PassResult RunPass(const Programs& programs, long long timeLimit, Transcript* transcript) {
  PassResult result;
  result.ends.timeLimitMilliseconds = timeLimit;
  ProcessPair pair;
  // Taken before Start, so the time to launch the programs counts towards the limit.
  const long long start = NowMilliseconds();
  result.startError = pair.Start(programs);
  if (!result.startError.empty()) return result;
  const long long solutionDeadline = start + timeLimit;
  const long long interactorDeadline = solutionDeadline + kInteractorGraceMilliseconds;
  ProgramEnd* ends[2] = {&result.ends.interactor, &result.ends.solution};
  // What the runner ended a program for, to tell its end from one that came by itself.
  ProgramEnd::Kind endedFor[2] = {ProgramEnd::Running, ProgramEnd::Running};
  // The first reason stays: a program already ended, or already killed for another reason, is left
  // alone. Repeated calls are therefore harmless.
  const auto kill = [&](Side side, ProgramEnd::Kind reason) {
    const int index = static_cast<int>(side);
    if (ends[index]->kind != ProgramEnd::Running || endedFor[index] != ProgramEnd::Running) return;
    endedFor[index] = reason;
    pair.Kill(side);
  };
  const auto running = [&](Side side) {
    return ends[static_cast<int>(side)]->kind == ProgramEnd::Running;
  };

  // While the solution runs its deadline applies; after that the interactor has until its own,
  // which is later by the grace period. Once a deadline has passed, Wait can report it again and
  // again until the killed program is reaped, and `kill` ignores the repeats.
  while (running(Side::Interactor) || running(Side::Solution)) {
    const Event event = pair.Wait(running(Side::Solution) ? solutionDeadline : interactorDeadline);
    switch (event.kind) {
      case Event::Data:
        if (transcript != nullptr) transcript->Record(event.direction, event.bytes);
        break;
      case Event::Ended: {
        const int index = static_cast<int>(event.side);
        ProgramEnd end = event.end;
        // Only an end by the kill signal is renamed to the runner's reason. A program that exited
        // by itself just before the kill reached it keeps its real exit code.
        if (endedFor[index] != ProgramEnd::Running && end.kind == ProgramEnd::Signaled &&
            end.code == kKillSignal) {
          end.kind = endedFor[index];
        }
        *ends[index] = end;
        if (event.side == Side::Solution) {
          result.ends.solutionEndedFirst = event.untold;
          break;
        }
        // Once the interactor has rejected, or failed, the solution has nothing left to do.
        // After an acceptance it must still end by itself within its time.
        if (end.kind != ProgramEnd::Exited || end.code != kInteractorAccepted) {
          // Does nothing if the solution has ended or was already killed for its time, so TimedOut
          // is not replaced by Stopped.
          kill(Side::Solution, ProgramEnd::Stopped);
        } else {
          // ProcessPair may have held back the end of the solution's input; without this call a
          // solution still reading would wait until its deadline.
          pair.EndSolutionInput();
        }
        break;
      }
      case Event::Deadline:
        if (running(Side::Solution)) {
          // The solution is what ran out of time here; the interactor is ended with it and marked
          // as stopped, so that it is not blamed for the timeout.
          kill(Side::Solution, ProgramEnd::TimedOut);
          kill(Side::Interactor, ProgramEnd::Stopped);
        } else {
          kill(Side::Interactor, ProgramEnd::TimedOut);
        }
        break;
      case Event::Interrupted:
        result.interrupted = true;
        pair.EndAll();
        return result;
    }
  }
  // Both programs have ended, but processes they started may still run. They are ended before
  // RunTest reads and removes the feedback folder, and the runner's signal handling is given back.
  pair.EndAll();
  return result;
}

void PrintFeedback(std::FILE* out, const char* label, const fs::path& path) {
  std::string bytes;
  // One byte more than is shown tells a file of exactly the limit from a longer one.
  if (!ReadSome(path, kShownFeedbackSize + 1, &bytes)) return;
  const bool cut = bytes.size() > kShownFeedbackSize;
  if (cut) bytes.resize(kShownFeedbackSize);
  // Drops a single final newline, which would otherwise print as an extra empty labelled line.
  if (!bytes.empty() && bytes.back() == '\n') bytes.pop_back();
  std::string shown = Shown(bytes);
  std::size_t at = 0;
  while (true) {
    // Each line gets the label. On the last one `end` is npos, and substr then takes all that is
    // left.
    const std::size_t end = shown.find('\n', at);
    std::fprintf(out, "%s: %s\n", label, shown.substr(at, end - at).c_str());
    if (end == std::string::npos) break;
    at = end + 1;
  }
  if (cut) std::fprintf(out, "%s: (cut at %zu bytes)\n", label, kShownFeedbackSize);
}

}  // namespace

std::string Shown(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    // The control characters U+0080 to U+009F are two bytes in UTF-8, 0xC2 and then 0x80 to 0x9F.
    // Both are escaped: C2 9B becomes "\xc2\x9b", while C2 A9 passes unchanged.
    const bool c1 = byte == 0xC2 && i + 1 < bytes.size() &&
                    static_cast<unsigned char>(bytes[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(bytes[i + 1]) <= 0x9F;
    if ((byte < 0x20 && byte != '\t' && byte != '\n') || byte == 0x7F || c1) {
      for (int k = 0; k < (c1 ? 2 : 1); ++k) {
        const auto b = static_cast<unsigned char>(bytes[i + k]);
        shown += "\\x";
        shown += kHex[b >> 4];
        shown += kHex[b & 15];
      }
      // The second byte of the pair has been written already.
      i += c1 ? 1 : 0;
      continue;
    }
    shown += static_cast<char>(byte);
  }
  return shown;
}

int RunTest(const Options& options, std::FILE* out, std::FILE* err) {
  std::ofstream transcriptFile;
  if (!options.transcriptPath.empty()) {
    // Opened before any program starts, so a path that cannot be written fails at once and not
    // after the run.
    transcriptFile.open(options.transcriptPath, std::ios::binary | std::ios::trunc);
    if (!transcriptFile) {
      std::fprintf(err, "checklib-interact: cannot write the transcript %s\n",
                   options.transcriptPath.c_str());
      return kRunnerFailed;
    }
  }
  Transcript transcript(kTranscriptCapacity);
  Transcript* recording = options.transcriptPath.empty() ? nullptr : &transcript;

  fs::path input = options.input;
  // The input of a later pass: the nextpass.in of the one before, kept out of its folder.
  fs::path heldInput;
  Verdict verdict;
  fs::path feedback;
  int pass = 1;
  // Each pass gets a new feedback folder. The loop is left by `break` with the verdict set and the
  // last folder still in place for the messages below; `pass` is then the number of passes run.
  for (;; ++pass) {
    feedback = MakeFeedbackFolder();
    if (feedback.empty()) {
      std::fprintf(err, "checklib-interact: cannot make a feedback folder\n");
      return kRunnerFailed;
    }
    Programs programs;
    // Joining with an empty name ends the folder's path with a separator.
    programs.interactor = {options.interactor, input.string(), options.answer,
                           (feedback / "").string()};
    programs.interactor.insert(programs.interactor.end(), options.interactorFlags.begin(),
                               options.interactorFlags.end());
    programs.solution = options.solution;
    if (pass > 1 && recording != nullptr) recording->NextPass();
    const PassResult result = RunPass(programs, options.timeLimitMilliseconds, recording);
    std::error_code ignored;
    // Must come before Decide, since the ends of such a pass are not complete.
    if (!result.startError.empty() || result.interrupted) {
      fs::remove_all(feedback, ignored);
      if (!heldInput.empty()) fs::remove(heldInput, ignored);
      if (result.interrupted) {
        std::fprintf(err, "checklib-interact: interrupted; both programs were ended\n");
        return kRunnerInterrupted;
      }
      std::fprintf(err, "checklib-interact: %s\n", result.startError.c_str());
      return kRunnerFailed;
    }
    verdict = Decide(result.ends, SignalName);
    const fs::path nextPass = feedback / "nextpass.in";
    // A nextpass.in counts only after an acceptance; with any other verdict the run ends here.
    if (verdict.outcome != Outcome::Accepted || !fs::exists(nextPass, ignored)) break;
    // With `passes` at 2, a request made in pass 2 becomes the judge error "the interactor asked
    // for pass 3 of at most 2".
    if (pass == options.passes) {
      verdict = {Outcome::JudgeError, "the interactor asked for pass " + std::to_string(pass + 1) +
                                          " of at most " + std::to_string(options.passes)};
      break;
    }
    // The new name lies beside the folder, not in it, so the file outlives remove_all below and
    // can serve as the next input. The input held for the pass just finished is no longer read and
    // can go.
    const fs::path next = feedback.string() + ".nextpass.in";
    fs::rename(nextPass, next, ignored);
    if (!heldInput.empty()) fs::remove(heldInput, ignored);
    heldInput = next;
    input = next;
    fs::remove_all(feedback, ignored);
  }

  std::fprintf(out, "%s%s%s\n", OutcomeText(verdict.outcome), verdict.reason.empty() ? "" : ": ",
               verdict.reason.c_str());
  // Folders of earlier passes are gone by now, so only the last pass's messages are shown.
  PrintFeedback(out, "judge message", feedback / "judgemessage.txt");
  PrintFeedback(out, "team message", feedback / "teammessage.txt");
  if (pass > 1) std::fprintf(out, "passes: %d\n", pass);
  std::error_code ignored;
  fs::remove_all(feedback, ignored);
  if (!heldInput.empty()) fs::remove(heldInput, ignored);

  if (recording != nullptr) {
    const std::string& text = transcript.Finish();
    if (transcript.cut()) {
      std::fprintf(out, "transcript: cut at %zu bytes\n", kTranscriptCapacity);
    }
    transcriptFile.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the stream, so a write that fails late, as on a full disk, is seen by the
    // check below. The runner's failure status then replaces the verdict's, though the verdict has
    // been printed.
    transcriptFile.close();
    if (!transcriptFile) {
      std::fprintf(err, "checklib-interact: cannot write the transcript %s\n",
                   options.transcriptPath.c_str());
      return kRunnerFailed;
    }
  }
  std::fflush(out);
  return OutcomeExitStatus(verdict.outcome);
}

}  // namespace interact
