// Building the comments of the final report: values cut so that everything fits in the 255
// characters of a comment. Portable C++: no system calls.
#ifndef CHECKLIB_COMMENTS_H_
#define CHECKLIB_COMMENTS_H_

#include "checklib/messages.h"
#include "checklib/numbers.h"
#include "checklib/text.h"

namespace checklib {

// `value` in at most `room` characters: cut values end in "...".
ShortText ShownText(const ShownValue& value, int room);
ShortText ShownText(const ShortText& value, int room);

// `lead`, the received value, " вместо ", the expected value and `tail`, both values cut so
// that the whole fits in a comment; a value that needs less room leaves the rest to the other.
ShortText MismatchComment(const ShortText& lead, const ShownValue& received,
                          const ShownValue& expected, const ShortText& tail = ShortText());

}  // namespace checklib

#endif  // CHECKLIB_COMMENTS_H_
