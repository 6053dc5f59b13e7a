#pragma once

#include <CLI/CLI.hpp>

namespace cli {

// A transform for arguments that are names or texts of the collection: converts the UTF-8
// argument to Windows-1251 and refuses one with a character the code page lacks. Paths are
// never given this: file names stay UTF-8.
CLI::Validator collectionText();

}  // namespace cli
