// The list files (settings, origins, exception words, planets): any bytes split into lines that
// hold no line end, and joining them gives lines that split the same.
#include <cstdlib>
#include <string_view>

#include "store/ListFile.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    std::string_view content(reinterpret_cast<const char*>(data), size);
    auto lines = store::splitListLines(content);
    for (const auto& l : lines) {
        if (l.find_first_of("\r\n") != std::string::npos)
            std::abort();
    }
    if (store::splitListLines(store::joinListLines(lines)) != lines)
        std::abort();
    store::sortList(lines);
    return 0;
}
