// Whether the tests run under a sanitizer, whose run-time makes the largest
// tests take many times longer: there they run smaller variants, which
// take the same code paths.
#pragma once

namespace testing_scale {

#ifdef ZERONE_SANITIZED
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// `full` in a plain build, `small` under a sanitizer.
constexpr int Scaled(int full, int small) { return kSanitized ? small : full; }

}  // namespace testing_scale
