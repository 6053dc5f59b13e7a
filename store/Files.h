#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "store/Result.h"

namespace store {

// Reads a whole file. A file that does not exist gives ErrorKind::Missing; anything but a
// regular file (a folder, a FIFO, a device) is an error, read without waiting.
Result<std::string> readWholeFile(const std::filesystem::path& path);

// Replaces `path` by `content` atomically: a temporary file beside the target is written,
// flushed and renamed over it. On failure the old file stays whole and the error is returned.
Status writeFileAtomic(const std::filesystem::path& path, std::string_view content);

// Gives the owner write permission on `path`; a missing file is no error.
void resetAttributes(const std::filesystem::path& path);

// The steps of an atomic write, for the fault seam of the tests.
enum class WriteStep { Create, Write, Flush, Rename };

// Test seam: when set, it is asked before each step and a true answer makes that step fail
// with EIO, as a full or broken disk would.
void setWriteFaultForTesting(std::function<bool(WriteStep)> fault);

// An error text for the system error `err` while doing `what` (UTF-8) to `path`.
Error systemError(std::string_view what, const std::filesystem::path& path, int err);

}  // namespace store
