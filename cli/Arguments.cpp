#include "cli/Arguments.h"

#include "store/Text.h"

namespace cli {

CLI::Validator collectionText() {
    return CLI::Validator(
        [](std::string& value) {
            auto converted = store::fromUtf8(value);
            if (!converted)
                return "\"" + value + "\" has a character without a Windows-1251 code";
            value = std::move(*converted);
            return std::string();
        },
        "");
}

}  // namespace cli
