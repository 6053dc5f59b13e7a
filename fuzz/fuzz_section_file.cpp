// Section lookups over any content and any key: no crash, and the joined form is the line form
// without its line feeds.
#include <cstdlib>
#include <string>
#include <string_view>

#include "article/SectionFile.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    if (size < 1)
        return 0;
    size_t keyLength = data[0] % 8;
    if (size < 1 + keyLength)
        return 0;
    std::string_view key(reinterpret_cast<const char*>(data + 1), keyLength);
    std::string_view content(reinterpret_cast<const char*>(data + 1 + keyLength),
                             size - 1 - keyLength);
    std::string text = article::sectionText(content, key);
    std::string lines = article::sectionLines(content, key);
    std::string joined;
    for (char c : lines) {
        if (c != '\n')
            joined += c;
    }
    if (joined != text)
        std::abort();
    return 0;
}
