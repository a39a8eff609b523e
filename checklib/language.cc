// Portable C++: no system calls.
#include "checklib/language.h"

#include "checklib/protocol.h"

namespace checklib {
namespace {

constinit bool LanguageChosen = false;
constinit Language ChosenLanguage = Language::Russian;

}  // namespace

void SetLanguage(Language language) {
  LanguageChosen = true;
  ChosenLanguage = language;
}

void ForgetLanguage() {
  LanguageChosen = false;
  ChosenLanguage = Language::Russian;
}

Language ActiveLanguage() { return LanguageChosen ? ChosenLanguage : ActiveProtocol->language; }

}  // namespace checklib
