// Test-side code page 866, kept apart from the library's own tables so that a test compares the
// library's bytes with an independent expectation.
#ifndef TESTS_SUPPORT_CP866_H_
#define TESTS_SUPPORT_CP866_H_

#include <string>
#include <string_view>

namespace testing_support {

// The code page 866 bytes of a UTF-8 text written in a test. Fails the test binary on a
// character the code page lacks.
std::string Cp866(std::string_view utf8);

// What the console shows for one byte, as UTF-8: code page 866 letters and the PC's symbol
// glyphs for the control bytes.
std::string ScreenGlyphUtf8(unsigned char byte);

}  // namespace testing_support

#endif  // TESTS_SUPPORT_CP866_H_
