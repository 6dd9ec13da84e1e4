// What the game's code uses of the desktop's C and C++ libraries that the page's lack
// (emscripten 3.1.6 with libc++ 13); included first in every source of the page build.
#pragma once
#include <malloc.h>

#include <cstddef>
#include <version>

// Handing freed memory back is the desktop's concern; a page's heap only grows.
inline int malloc_trim(std::size_t) {
    return 0;
}

#ifndef __cpp_lib_bit_cast
namespace std {
// The C++20 function, from the compiler's own builtin, which clang 14 has.
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From));
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
