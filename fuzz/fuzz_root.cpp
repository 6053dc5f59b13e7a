// The theosophical root of any word: four texts, the whole root one digit, the chain in bold.
#include <cstdlib>
#include <string_view>

#include "article/Numerology.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    std::string_view word(reinterpret_cast<const char*>(data), size);
    auto r = article::TheosophicalRoot(word);
    for (int k : {article::WholeRoot, article::VowelRoot, article::ConsonantRoot}) {
        const auto& t = r.texts[static_cast<size_t>(k)];
        if (t.size() != 1 || t[0] < '0' || t[0] > '9')
            std::abort();
    }
    const auto& chain = r.rootChain();
    if (!chain.starts_with("<b>") || !chain.ends_with("=" + r.wholeRoot() + "</b>"))
        std::abort();
    (void)article::searchRootMatches(word, static_cast<long long>(size));
    return 0;
}
