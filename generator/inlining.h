#pragma once

// The common cases of the extended arithmetic are a few instructions, worth
// inlining into the orbit loop whichever type computes; the rare ones stay
// out of it.
#if defined(__GNUC__) || defined(__clang__)
#define SELVANTO_ALWAYS_INLINE [[gnu::always_inline]] inline
#define SELVANTO_NEVER_INLINE [[gnu::noinline]]
#elif defined(_MSC_VER)
#define SELVANTO_ALWAYS_INLINE __forceinline
#define SELVANTO_NEVER_INLINE __declspec(noinline)
#else
#define SELVANTO_ALWAYS_INLINE inline
#define SELVANTO_NEVER_INLINE
#endif
