// The fast name links against the literal algorithm on a table and a text made from the input.
#include <cstdlib>
#include <string>

#include "article/LinkNames.h"
#include "tests/support/LinkNamesLiteral.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    if (size < 4)
        return 0;
    // The first bytes choose the settings; then names separated by '\n' until a zero byte; the rest
    // is the body.
    store::LiveSettings live;
    live.linkLimitSwitch = (data[0] & 1) != 0;
    live.linkLimit = (data[0] & 2) != 0 ? std::to_string(data[1]) : std::string("x");
    std::string selected;
    store::NameTable names;
    size_t pos = 2;
    std::string name;
    for (; pos < size && data[pos] != 0; ++pos) {
        if (data[pos] == '\n') {
            if (names.rowCount() < 64)
                names.appendRow({name, "", "", "", ""});
            if ((data[0] & 4) != 0 && selected.empty())
                selected = name;
            name.clear();
        } else if (name.size() < 12) {
            name += static_cast<char>(data[pos]);
        }
    }
    if (!name.empty())
        names.appendRow({name, "", "", "", ""});
    std::string body(reinterpret_cast<const char*>(data) + std::min(pos + 1, size),
                     size - std::min(pos + 1, size));
    if ((data[0] & 8) != 0)
        live.exceptionWords = {"a", "Ab"};
    article::LinkInput input{names, selected, live, (data[0] & 16) != 0 ? "/w/AB/" : "/"};
    auto fast = article::LinkNames(body, input);
    auto literal = testing_support::linkNamesLiteral(body, input);
    if (fast.line != literal.line || fast.progress != literal.progress)
        std::abort();
    return 0;
}
