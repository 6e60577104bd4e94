// Whether this test program was built with a sanitizer. Sanitizers reserve
// terabytes of address space and open descriptors of their own, so tests of
// the game under resource limits cannot run beside them.
#pragma once

namespace matka {

inline bool running_under_sanitizer() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    return true;
#endif
#endif
    return false;
}

}  // namespace matka
