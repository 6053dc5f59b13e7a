#pragma once

#include <string>
#include <string_view>

#include "store/NameTable.h"

// The pieces the article and the personal report share.
namespace article {

// The body of a record: the meaning and the name days with their openers, lines as paragraphs,
// wrapped in a leading space and " </p> ".
std::string bodyText(const store::NameRecord& record);

// Every "{app}" becomes the program folder. The text put in is not searched again, so a folder
// whose own name holds "{app}" cannot make this loop for ever.
std::string replaceAppPlaceholder(std::string body, std::string_view programFolder);

}  // namespace article
