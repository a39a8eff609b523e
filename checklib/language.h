// The language of the library's fixed texts: the protocol's by default (Russian in code page 866
// under the native protocol, English under every other), or the one a checker chose. Portable
// C++: no system calls.
#ifndef CHECKLIB_LANGUAGE_H_
#define CHECKLIB_LANGUAGE_H_

#include <cstdint>

#include "checklib/config.h"

namespace checklib {

enum class Language : std::uint8_t { Russian, English };

// The checker's own choice, over the protocol's, for every text shown from then on (the usage
// text too, when made before StartCheck).
void SetLanguage(Language language);
// The language texts are shown in now.
Language ActiveLanguage();

namespace detail {
// Goes back to the protocol's language, for the reset between checks.
void ForgetLanguage();
}  // namespace detail

}  // namespace checklib

#endif  // CHECKLIB_LANGUAGE_H_
