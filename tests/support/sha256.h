// SHA-256 (FIPS 180-4), for the golden digests of generated tests: small and dependent on
// nothing, so that every build of the golden test computes it the same way.
#ifndef TESTS_SUPPORT_SHA256_H_
#define TESTS_SUPPORT_SHA256_H_

#include <string>
#include <string_view>

namespace testing_support {

// The digest of `bytes` in lower-case hexadecimal, as sha256sum prints it.
std::string Sha256Hex(std::string_view bytes);

}  // namespace testing_support

#endif  // TESTS_SUPPORT_SHA256_H_
