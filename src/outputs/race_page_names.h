#pragma once
// One name for a race's web page, whether the program writes the page or
// links to it: the stem "<YYYYMMDD>_<course word>_r<N>" made safe as a file
// name part (the course word comes from the editable code table). The page is
// written as the stem with ".txt"; the site publishes it as ".html", and the
// links use the stem percent-encoded so that a blank or a Japanese word in the
// course word cannot break or change the address.
#include <string>
#include <string_view>

#include "outputs/page_strings.h"

namespace kov {

// The safe stem (UTF-8) of race `race_number` ("1" to "12") of the page's course-day.
std::string RacePageStem(const PageStrings& page, std::string_view race_number);

// The site's address of that page: ".../expectation/" + the encoded stem + ".html".
std::string RacePageAddress(const PageStrings& page, std::string_view race_number);

// `utf8` with every byte outside the unreserved characters (A-Z a-z 0-9 - . _ ~)
// written as "%" and two upper-case hex digits.
std::string PercentEncoded(std::string_view utf8);

}  // namespace kov
