// What the game's code uses of the desktop's C library and the browser's lacks; included
// first in every source of the page build.
#pragma once
#include <malloc.h>

#include <cstddef>

// Handing freed memory back is the desktop's concern; a page's heap only grows.
inline int malloc_trim(std::size_t) {
    return 0;
}
