#include "outputs/day_start_lines.h"

#include <string>

#include "common/text/cp932.h"
#include "common/text/numbers.h"

namespace kov {

namespace {
// "01" -> "1": the number without leading zeros.
std::string Unpadded(std::string_view digits) { return IntText(static_cast<long long>(Val(digits))); }
}  // namespace

RecordCodeLine DayLine(std::string_view day_key) {
  return std::move(RecordCodeLine("DY").Text("1").Text(day_key.substr(0, 8)));
}

RecordCodeLine PlaceLine(std::string_view day_key, const CodeTable& codes) {
  std::string jyo(day_key.substr(8, 2));
  std::optional<std::string> course = FindCodeTable(codes, "2001", jyo, 4);
  RecordCodeLine line("PL");
  line.Text("1").Text(Unpadded(day_key.substr(10, 2)));
  if (course)
    line.Text(EncodeCp932(*course));
  else
    line.None();
  line.Text(Unpadded(day_key.substr(12, 2))).Text("11");
  return line;
}

void BeginDayBlock(DayFile& file, std::string_view day_key, bool results_mode, const CodeTable& codes) {
  if (!file.Begin(day_key, results_mode)) return;
  file.Add(DayLine(day_key));
  file.Add(PlaceLine(day_key, codes));
}

}  // namespace kov
