// The odds line reader and the table builder: the input is cut into the four
// line files of this week's odds (the first byte chooses this week's or the
// real-time files), and the tables are built from them. Every table is whole:
// 6859 or 361 lines of a number each; the status is the plain end text only
// when nothing was left out.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "acquisition/odds_tables.h"
#include "common/text/numbers.h"
#include "support/fuzz_folder.h"

namespace {

// The lines of a table file, each without its CR LF; false when one lacks it.
bool TableLines(const std::string& bytes, std::vector<std::string>& lines) {
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) return false;
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace kov;
  using fuzz::Require;
  if (size == 0) return 0;
  const std::filesystem::path& folder = fuzz::FreshAppFolder();
  const OddsSource source = data[0] % 2 == 0 ? OddsSource::kThisWeek : OddsSource::kRealTime;
  const OddsBetType types[] = {OddsBetType::kSanrentan, OddsBetType::kSanrenpuku, OddsBetType::kUmatan,
                               OddsBetType::kUmaren};
  const auto parts = fuzz::Parts(fuzz::AsText(data + 1, size - 1), 4);
  for (std::size_t i = 0; i < parts.size(); ++i) fuzz::WriteAppFile(OddsLineFile(types[i], source), parts[i]);
  OddsTablesReport report = BuildOddsTables(source);
  report.NoticeText();
  report.NoticeDetails();
  Require((report.BoardText("end") == "end") == (report.notes.Clean() && !report.NothingToRead()),
          "the plain end text with notes, or a note without it");
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "KAIME", ec)) {
    const std::string name = entry.path().filename().string();
    if (!IsOddsTableName(name)) continue;
    std::vector<std::string> lines;
    Require(TableLines(fuzz::ReadAppFile("KAIME/" + name), lines), "a table line without its CR LF");
    const bool trio = name.find("SANREN") != std::string::npos;
    Require(lines.size() == (trio ? kTrioTableLines : kPairTableLines), "a table of another length");
    for (const std::string& line : lines) Require(IsNumeric(line), "a table value that is no number");
  }
  for (const char* odds : {"0001234", "-------", "0001x00"}) OddsValue(odds);
  OddsValue(parts.front().substr(0, 7));
  return 0;
}
