// Portable C++: no system calls.
#include "checklib/language.h"

#include "checklib/protocol.h"

namespace checklib {
namespace detail {

// Keeps a checker's language choice beside a flag; while the flag is false, each query reads the
// active protocol's language afresh.
CHECKLIB_INLINE CHECKLIB_CONSTINIT bool LanguageChosen = false;
CHECKLIB_INLINE CHECKLIB_CONSTINIT Language ChosenLanguage = Language::Russian;

}  // namespace detail

CHECKLIB_INLINE void SetLanguage(Language language) {
  using namespace detail;
  LanguageChosen = true;
  ChosenLanguage = language;
}

CHECKLIB_INLINE void detail::ForgetLanguage() {
  LanguageChosen = false;
  // Has no effect while the flag is false.
  ChosenLanguage = Language::Russian;
}

CHECKLIB_INLINE Language ActiveLanguage() {
  // ActiveProtocol must point to a protocol here unless a choice was made.
  return detail::LanguageChosen ? detail::ChosenLanguage : ActiveProtocol->language;
}

}  // namespace checklib
