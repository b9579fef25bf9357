// The reader of saved results: whatever it accepts must be a result that is written
// back to the same text and read again to the same result, and whose seeds are all
// its own (so merging it with itself is refused).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "lab/batch.h"
#include "lab/batch_json.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "%s%s%s\n", what, detail.empty() ? "" : ": ", detail.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zavav;
    BatchResult result;
    if (!ReadBatchJson({reinterpret_cast<const char*>(data), size}, result).empty()) {
        return 0;
    }

    const std::string written = BatchJson(result);
    BatchResult again;
    if (const std::string why = ReadBatchJson(written, again); !why.empty()) {
        Fail("an accepted result written back is refused", why);
    }
    if (!(again == result)) {
        Fail("an accepted result written back reads as another");
    }
    if (BatchJson(again) != written) {
        Fail("an accepted result is written two ways");
    }

    BatchResult twice = result;
    if (MergeBatchResults(twice, result) != MergeError::kOverlap) {
        Fail("a result merged with itself is not refused for overlap");
    }
    if (!(twice == result)) {
        Fail("a refused merge changed the result");
    }
    return 0;
}
