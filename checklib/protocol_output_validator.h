// The output-validator protocol's own parts, for its tests and for the protocols of the same
// family: the files of the feedback folder and the exit statuses the judging tool reads. Portable
// C++ over the platform layer.
#ifndef CHECKLIB_PROTOCOL_OUTPUT_VALIDATOR_H_
#define CHECKLIB_PROTOCOL_OUTPUT_VALIDATOR_H_

#include "checklib/platform.h"
#include "checklib/text.h"

namespace checklib::detail {

// The exit statuses of the protocol.
inline constexpr int kValidatorAccepted = 42;
inline constexpr int kValidatorRejected = 43;

// Remembers the feedback folder (with or without a trailing separator) the judge message goes
// to; null forgets it, and then no message is written.
void SetFeedbackFolder(NativePath folder);

// The judge message's path as a text, for the message saying it could not be written.
ShortText JudgeMessageName();

// The whole path of `fileName` (at most 32 characters) in the feedback folder, valid until the
// next call; null when no folder that can be written to was named.
NativePath FeedbackFile(const char* fileName);
// The same path as a text, for the message saying the file could not be written; empty when
// there is no such folder.
ShortText FeedbackFileName(const char* fileName);

// Writes `lead`, a space and `comment` (either alone when the other is empty) to the feedback
// folder's `fileName` as one line of UTF-8 ending in LF, converted as the judge message is.
// True when it was written, or when there is no feedback folder to write to.
bool WriteFeedbackLine(const char* fileName, const ShortText& lead, const ShortText& comment);

// Writes `verdict`, a space and `comment` (the verdict alone when there is no comment) to
// feedback_dir/judgemessage.txt as one line of UTF-8 ending in LF. True when it was written, or
// when there is no feedback folder to write to.
bool WriteJudgeMessage(const ShortText& verdict, const ShortText& comment);

// The exit status of a verdict: 42 for acceptance, 43 for every rejection, 5 for a check
// failure.
int ValidatorExitStatus(ResultNumber resultNumber);

}  // namespace checklib::detail

#endif  // CHECKLIB_PROTOCOL_OUTPUT_VALIDATOR_H_
