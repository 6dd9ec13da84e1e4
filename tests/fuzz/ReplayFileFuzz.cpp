// libFuzzer target: any bytes given as a replay file either read as a kept game or are
// refused with a reason, never crash, and what was read writes back to a text that reads
// the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ReplayFile f;
    std::string error;
    if (!ReplayFile::parse(bytes, f, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    ReplayFile again;
    if (!ReplayFile::parse(f.text(), again, error) || again.text() != f.text()) std::abort();
    return 0;
}
