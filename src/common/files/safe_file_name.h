#pragma once
// Names that the operator can edit (the course names and words of the code
// table) end up inside file names. They are made harmless here, in one place,
// so that no edit of the table can put a file outside its folder.
#include <string>
#include <string_view>

namespace kov {

// `part` (UTF-8) made fit to stand inside one file name: every path separator
// ("/" and "\") and control character becomes "_", and so does every dot of a
// run of two or more dots, as does a part that is a single dot; everything
// else, Japanese text included, is kept. An empty text stays empty.
std::string SafeFileNamePart(std::string_view part);

}  // namespace kov
