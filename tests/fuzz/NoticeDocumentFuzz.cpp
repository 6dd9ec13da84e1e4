// libFuzzer target: any bytes the notice server sends either read as a notice document or
// are refused, never crash, and the version check's order holds for what was read.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shell/Info_SVR_Document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    NoticeDocument d;
    if (!parseNoticeDocument(bytes, size % 2 ? "I" : "G", d)) return 0;
    if (!versionUpToDate(d.Version, d.Version)) std::abort();
    const bool newer = versionUpToDate("1.0.27", d.Version);
    const bool older = versionUpToDate(d.Version, "1.0.27");
    if (!newer && !older) std::abort();  // any two versions are ordered
    (void)d.emergencyText("KOREAN");
    return 0;
}
