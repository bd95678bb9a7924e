// The history viewers over five seasons of past days: a demo week is run
// through the road in its results phase, and its days' files in TEKICHU are
// copied under the keys of 1,440 race days (three courses on Saturday and
// Sunday of 48 weekends a year, 2021 to 2025), some 10,000 files in all. Prints
// the time of the past-record window's load step (day search and external-
// index export) and of the big-payout list's load step.
//
//   bench_past_records [DIR]     (a temporary folder by default)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_demo_week.h"
#include "bench_folder.h"
#include "past_history.h"
#include "viewers/big_payout_list.h"
#include "viewers/external_index_export.h"
#include "viewers/past_day_list.h"

namespace {

namespace fs = std::filesystem;
using kov::bench::Clock;
using kov::bench::Seconds;

// A status board that only keeps the last text, as a text box does.
class LastTextBoard : public kov::StatusBoard {
 public:
  void SetStatusText(int, const std::string& text) override { last_ = text; }
  std::string StatusText(int) const override { return last_; }
  void SetPackageLabel(const std::string&) override {}
  void SetPackageLabelColour(uint32_t) override {}
  void ProcessEvents() override {}

 private:
  std::string last_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) fs::remove_all(argv[1]);
  const kov::bench::BenchFolder own(argc > 1 ? argv[1] : nullptr, "past-records");
  if (!own.Made()) return 1;
  const fs::path folder = own.path();
  kov::bench::UseDemoFolder(folder);

  if (!kov::bench::WritePastHistory(folder)) {
    std::fprintf(stderr, "bench_past_records: the history could not be written\n");
    return 1;
  }
  const fs::path tekichu = folder / "TEKICHU";

  LastTextBoard board;
  kov::StepNotes notes;  // of every load: a load that failed is no figure
  for (int round = 1; round <= 2; ++round) {
    Clock::time_point start = Clock::now();
    const double cpu = kov::bench::CpuSeconds();
    kov::PastDayList list = kov::ListPastDays(2026, board);
    const double search = Seconds(start);
    std::vector<kov::keys::DayKey> day_keys;
    for (const kov::PastDay& day : list.days) day_keys.push_back(day.day_key);
    const kov::StepNotes problems = kov::ExportExternalIndex(day_keys, board);
    notes.Append(list.notes);
    notes.Append(problems);
    std::printf("past-record window load (round %d): %zu days listed; search %.3f s, search + export %.3f s "
                "(cpu %.3f s)%s\n",
                round, list.days.size(), search, Seconds(start), kov::bench::CpuSeconds() - cpu,
                problems.Clean() ? "" : "  WRITE PROBLEMS");
  }
  for (int round = 1; round <= 2; ++round) {
    Clock::time_point start = Clock::now();
    const kov::BigPayoutList hits = kov::BuildBigPayoutList(2026, board);
    notes.Append(hits.notes);
    std::printf("big-payout list load (round %d): %d hits over 10,000 yen listed, %ju bytes of ATARILIST.txt; %.3f s\n",
                round, hits.cells.Rows() - 1, static_cast<std::uintmax_t>(fs::file_size(tekichu / "ATARILIST.txt")),
                Seconds(start));
  }
  for (const std::string& notice : notes.Notices()) std::printf("notice: %s\n", notice.c_str());
  for (const std::string& failure : notes.Failures()) std::printf("failure: %s\n", failure.c_str());
  if (notes.HasFailures()) {
    std::printf("NOT A CLEAN RUN: %zu failures\n", notes.Failures().size());
    return 1;
  }
  return 0;
}
