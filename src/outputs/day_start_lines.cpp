#include "outputs/day_start_lines.h"

#include <string>

#include "common/text/cp932.h"
#include "common/text/numbers.h"

namespace kov {

namespace {
// "01" -> "1": the number without leading zeros.
std::string Unpadded(std::string_view digits) { return IntText(static_cast<long long>(Val(digits))); }
}  // namespace

RecordCodeLine DayLine(const keys::DayKey& day_key) {
  return std::move(RecordCodeLine("DY").Text("1").Text(day_key.Date().Text()));
}

RecordCodeLine PlaceLine(const keys::DayKey& day_key, const CodeTable& codes) {
  std::optional<std::string> course = FindCodeTable(codes, "2001", day_key.JyoCD(), 4);
  RecordCodeLine line("PL");
  line.Text("1").Text(Unpadded(day_key.Kaiji()));
  if (course)
    line.Text(EncodeCp932(*course));
  else
    line.None();
  line.Text(Unpadded(day_key.Nichiji())).Text("11");
  return line;
}

void BeginDayBlock(DayFile& file, std::string_view day_key, bool results_mode, const CodeTable& codes) {
  if (!file.Begin(day_key, results_mode)) return;
  const keys::DayKey day = keys::DayKey::Checked(day_key);  // Begin took it
  file.Start(DayLine(day).Bytes() + PlaceLine(day, codes).Bytes());
}

}  // namespace kov
