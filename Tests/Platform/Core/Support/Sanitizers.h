#pragma once

// Whether the tests run under the address sanitizer, which g++ and clang tell in different ways.

namespace ZEVO::Testing {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool UnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool UnderAddressSanitizer = true;
#else
inline constexpr bool UnderAddressSanitizer = false;
#endif
#else
inline constexpr bool UnderAddressSanitizer = false;
#endif

/// The sanitizer reserves far more address space than a cap of memory leaves, so a test under such a cap cannot run.
inline constexpr const char* NoCapUnderAddressSanitizer =
    "the address sanitizer reserves more address space than any cap leaves";

} // namespace ZEVO::Testing
