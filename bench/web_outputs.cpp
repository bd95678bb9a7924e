// Time of the three web writers (the WordPress text, the per-race HTML page,
// the printable day page) over a full week in a temporary folder: 108 races
// of 16 runners on nine course-days, each race's page strings derived by each
// writer, every text formed in memory and written once.
//
//   bench_web_outputs [WEEKS]   the week written WEEKS times over (default 20)
#include "common/text/cp932.h"
#include "outputs/pdf_page.h"
#include "outputs/wp_text.h"
#include "outputs/yosou_page.h"
#include "writer_timing.h"

namespace {

// The course names and the runners' names in full-width CP932.
void StartWeek(kov::PredictionState& s) {
  s.Codes.rows[0] = {"2001", "05", "", "", "東京", "", "Tokyo", ""};
  s.Codes.rows[1] = {"2001", "06", "", "", "中山", "", "Nakayama", ""};
  s.Codes.rows[2] = {"2001", "07", "", "", "中京", "", "Chukyo", ""};
  for (std::size_t j = 1; j <= static_cast<std::size_t>(kov::bench::kWriterRunners); ++j) {
    s.SexName[j] = kov::EncodeCp932("牡");
    s.Bamei[j] = kov::EncodeCp932("ベンチマークホース　　　　　　　　　");
    s.Futan[j] = "57.0";
    s.KishuName[j] = kov::EncodeCp932("騎手名前");
    s.ChokyoName[j] = kov::EncodeCp932("調教師名");
  }
}

// The cells the page header shows.
void SetRace(kov::PredictionState& s, int r) {
  auto& row = s.RaceSyosai[static_cast<std::size_t>(r + 1)];
  row[2] = "1" + kov::bench::Two(r % 6) + "5";
  row[3] = kov::bench::SyntheticRace(r).RaceNum;
  row[8] = kov::EncodeCp932("芝");
  row[9] = "1600";
}

}  // namespace

int main(int argc, char** argv) {
  using namespace kov::bench;
  const WriterWeek week{"bench_web_outputs", {"quorvel_daxi_wp", "quorvel_daxi_yosou"}, false, StartWeek, SetRace};
  return TimeWriters(week,
                     {{"WordPress text", kov::WriteWpText},
                      {"HTML page", kov::WriteYosouPage},
                      {"printable page", kov::WritePdfPage}},
                     WeeksArgument(argc, argv));
}
