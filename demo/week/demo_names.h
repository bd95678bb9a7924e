#pragma once
// Japanese names for the demo week, as UTF-8 (encoded to CP932 once, when a
// record is composed). Horse names are katakana of at most 9 characters, as
// the registry allows; person names are kanji and include the characters
// outside JIS X 0208 that CP932 carries in its extension rows (髙, 﨑), and
// some race, owner and breeder names carry the wave dash ～ (U+FF5E), so that
// every step that converts text meets them.
#include <set>
#include <string>

#include "week/demo_random.h"

namespace kov::demo {

struct PersonName {
  std::string surname, given;
  std::string Full() const { return surname + given; }
  // The 4-character short form the records carry (surname and the first
  // character of the given name, cut to 4 characters).
  std::string Short() const;
};

class NameBook {
 public:
  explicit NameBook(DemoRandom random) : random_(random) {}

  // A horse name used by no other horse of the book.
  std::string HorseName();
  PersonName Person();
  std::string OwnerName();
  std::string BreederName();
  std::string Sanchi();
  // Racing colours text (勝負服).
  std::string Colours();
  // A name of a special race, unused so far in the book.
  std::string SpecialRaceName();

 private:
  DemoRandom random_;
  std::set<std::string> used_;
};

// Number of characters (code points) of a UTF-8 text.
std::size_t Utf8Length(const std::string& text);

}  // namespace kov::demo
