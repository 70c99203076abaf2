// Whether this test program is built with a sanitizer (`make sanitize`): such builds
// do the same work several times slower, and AddressSanitizer keeps freed memory aside
// and takes terabytes of address space, so some checks of time and memory mean nothing
// there. GCC names the sanitizers by macros, clang by features.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_TEST_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_TEST_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(__SANITIZE_THREAD__)
#define VELMORA_TEST_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VELMORA_TEST_THREAD_SANITIZER 1
#endif
#endif

namespace velmora::test {

#ifdef VELMORA_TEST_ADDRESS_SANITIZER
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif

#ifdef VELMORA_TEST_THREAD_SANITIZER
inline constexpr bool kThreadSanitizer = true;
#else
inline constexpr bool kThreadSanitizer = false;
#endif

inline constexpr bool kSanitized = kAddressSanitizer || kThreadSanitizer;

}  // namespace velmora::test
