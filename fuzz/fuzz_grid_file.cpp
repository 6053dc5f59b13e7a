// A grid file read from any bytes never crashes, and what it reads is written back so that it
// reads the same again.
#include <cstdlib>
#include <string_view>

#include "store/GridFile.h"
#include "store/NameTable.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    std::string_view content(reinterpret_cast<const char*>(data), size);
    auto grid = store::parseGridFile(content);
    if (!grid)
        return 0;
    auto again = store::parseGridFile(store::serializeGridFile(grid.value()));
    if (!again || again->cells != grid->cells || again->rows != grid->rows) {
        // A cell holding a CR cannot be written back; the reader never produces one.
        std::abort();
    }
    (void)store::NameTable::fromGrid(grid.value());
    return 0;
}
