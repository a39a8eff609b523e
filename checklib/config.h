// What the sources say differently as the installed library and as the single header, and the
// forms of C++20 that C++17 spells otherwise. Every file of the library includes it first.
#ifndef CHECKLIB_CONFIG_H_
#define CHECKLIB_CONFIG_H_

// Before C++17 the build stops here: an #error would be followed by an error for every line
// of the library and of the checker, and a missing include ends the compilation at once.
#if (defined(_MSVC_LANG) ? _MSVC_LANG : __cplusplus) < 201703L
#include "checklib needs C++17 or later: compile with -std=c++17, -std=gnu++17 or a later standard"
#endif

// Out-of-line definitions: in the single header every translation unit that includes it holds
// them, so there they are inline and the program keeps one of each.
#if defined(CHECKLIB_HEADER_ONLY)
#define CHECKLIB_INLINE inline
#else
#define CHECKLIB_INLINE
#endif

// Process-wide state is constant-initialised; C++20 checks it, and before C++20 the types'
// constexpr constructors give the same initialisation unchecked.
#if defined(__cpp_constinit) && __cpp_constinit >= 201907L
#define CHECKLIB_CONSTINIT constinit
#else
#define CHECKLIB_CONSTINIT
#endif

// Fixed texts are converted where the program is built: always in C++20, and in C++17 wherever
// the text initialises a constant.
#if defined(__cpp_consteval) && __cpp_consteval >= 201811L
#define CHECKLIB_CONSTEVAL consteval
#else
#define CHECKLIB_CONSTEVAL constexpr
#endif

#endif  // CHECKLIB_CONFIG_H_
