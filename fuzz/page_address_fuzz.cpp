// The reader of the web page's address (the part after '#'): whatever it reads, the
// link the page writes for those values reads back to them, with nothing left over.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "sim/choices.h"
#include "web/page_address.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zavav;
    const PageAddress read = ReadPageAddress({reinterpret_cast<const char*>(data), size});

    std::string link;
    const auto add = [&link](std::string_view part) {
        link += link.empty() ? "" : "&";
        link += part;
    };
    if (read.seed) {
        add("seed=" + std::to_string(*read.seed));
    }
    if (read.model) {
        add("model=" + std::string(ModelName(*read.model)));
    }
    if (read.sets) {
        add("sets=" + std::string(SetsName(*read.sets)));
    }
    const PageAddress again = ReadPageAddress(link);
    if (again.seed != read.seed || again.model != read.model || again.sets != read.sets ||
        !again.unreadable.empty()) {
        std::fprintf(stderr, "the link '%s' does not read back to what it was written for\n",
                     link.c_str());
        std::abort();
    }
    return 0;
}
