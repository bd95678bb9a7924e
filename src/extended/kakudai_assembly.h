#pragma once
// The assembly of this week's extended files: one KakudaiKouzoutai per run of
// a runner's per-horse file, filled from the run, its race, its jockey and the
// horse's birth, breeder and pedigree data.
//
// The masters are read once into memory. Every lookup gives the row a full
// scan of its table would leave behind: the LAST row of the key (horse, race,
// breeding horse, jockey). A lookup that finds nothing leaves its fields blank
// (the ancestor groups at "00000000", "0000", "不明"), never the values of an
// earlier run or runner, and the computed blocks of every assembled record
// start as NUL bytes.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "extended/breeding_jockey_masters.h"
#include "records/kakudai_kouzoutai.h"
#include "extended/load_status.h"
#include "extended/statistics_table.h"
#include "presentation/step_notes.h"

namespace kov {

// The 12-character race key of the race table: JyoCD Year MonthDay RaceNum
// (the course first; meeting and day numbers are not part of it).
std::string KakudaiRaceKey(std::string_view se_or_ra_image);

// The horse's place among its dam's foals ("01".."21") for a stored UmRecord,
// from the dam/foal list HNSKOPTION1N.dat.
std::string DamFoalOrderCode(const StatisticsTable& hnsk, std::string_view um_image);

struct KakudaiProgress {
  std::function<void(const std::string&)> text;  // Text3 (UTF-8)
  std::function<void(int)> bar;                  // ProgressBar3, 0..100
  std::function<void()> process_events;
};

// The four tables of the assembly, each with an index to its last row of a key.
class KakudaiTables {
 public:
  KakudaiTables();
  // Reads UMTHISWEEKNNEW.dat (with each horse's DamFoalOrderCode, shown in
  // `progress.text`), HNOPTION1NNEW.dat, the two jockey files and
  // RATHISWEEKNNEW.dat. Nothing is created; each missing file is named in the
  // result and its table is empty. Records that fail their checks (record
  // kind, CR LF, digits of their ids) and cut tails are left out and told as
  // damage. The files are read side by side on `threads` threads.
  LoadStatus Load(const KakudaiProgress& progress, std::size_t threads = 1);

  struct HorseRow {
    std::string image;                // the stored UmRecord
    std::string dam_foal_order_code;  // "01".."21"
  };
  const HorseRow* FindHorse(std::string_view ketto_num) const;
  const std::string* FindRace(std::string_view race_key) const;  // RaRecord image
  const HnMasterTable& Breeding() const { return hn_; }
  const JockeyMasterTable& Jockeys() const { return ks_; }

  // For tests and the in-memory fixtures: add rows as the files would give them.
  void AddHorse(std::string um_image, std::string dam_foal_order_code);
  void AddRace(std::string ra_image);

 private:
  std::vector<HorseRow> horses_;
  std::unordered_map<std::string, std::size_t> last_horse_;
  std::vector<std::string> races_;
  std::unordered_map<std::string, std::size_t> last_race_;
  StatisticsTable hnsk_;
  HnMasterTable hn_;
  JockeyMasterTable ks_;
};

// The extended records of one runner's runs (SeRecord images, file order),
// before the last-run order check.
std::vector<KakudaiKouzoutai> AssembleKakudaiRecords(const std::vector<std::string>& runs, const KakudaiTables& tables);

// Drops the last record when it is a stale second delivery: its creation date
// is earlier than that of the record before it and its race date (year and
// month-day of the race id) is not later. A later race stays, whatever its
// creation date: it is this week's run behind a past run delivered again. Only
// the last record is compared; a date that is not a number reads as 0.
// True when a record was dropped.
bool LastRunOrderCheck(std::vector<KakudaiKouzoutai>& records);

struct KakudaiAssemblyReport {
  std::size_t files_written = 0;
  std::size_t records_written = 0;
  std::vector<std::string> dropped_ids;  // ids whose last record the order check dropped: a notice each
  std::vector<std::string> written_ids;  // ids whose extended file was written, in list order
  // ids passed over because their per-horse file is missing, empty or damaged,
  // or the id cannot name a file: their extended file keeps its content.
  std::vector<std::string> skipped_ids;
  // Failures: one per table, file or id that could not be handled. Notices:
  // one per horse whose last record was left out.
  StepNotes notes;
};

// Given a runner's id and its assembled records (after the last-run order
// check), completes them in memory before they are written.
using KakudaiCompletion = std::function<void(const std::string& id, std::vector<KakudaiKouzoutai>& records)>;

// Builds and writes (whole, once each) UMAGOTOEXTHISWEEKN/<id>EX.dat for every
// id in order, each completed by `complete` (when given) just before its write.
// An id that is not 10 digits, a per-horse file that is missing, empty, of
// records that are not this horse's whole SE records, or that cannot be read,
// and an extended file that cannot be written are reported and skipped; the
// other ids go on. The tables are those given, as loaded.
KakudaiAssemblyReport ExpandKakudaiKouzoutai(const std::vector<std::string>& week_ids, const KakudaiTables& tables,
                                             const KakudaiProgress& progress, const KakudaiCompletion& complete = {});

// A completion that runs on a worker thread. What it returns (when anything) is
// called on the caller's thread, in list order, before the horse's file is
// written: there it hands over what it would have reported or shown.
using KakudaiWorkerCompletion =
    std::function<std::function<void()>(const std::string& id, std::vector<KakudaiKouzoutai>& records)>;

// The same, with each runner's file read, assembled and completed on one of
// `threads` threads, the caller's among them (completed by
// `completion_for(thread)`, made once per thread, 0 the caller's), and taken up
// on the caller's thread: files, notes and progress come out as the loop above
// gives them. A throw that none of these catches reaches the caller.
KakudaiAssemblyReport ExpandKakudaiKouzoutai(
    const std::vector<std::string>& week_ids, const KakudaiTables& tables, const KakudaiProgress& progress,
    std::size_t threads, const std::function<KakudaiWorkerCompletion(std::size_t worker)>& completion_for);
// The same over tables loaded here; their problems come first among the failures.
KakudaiAssemblyReport ExpandKakudaiKouzoutai(const std::vector<std::string>& week_ids, const KakudaiProgress& progress,
                                             const KakudaiCompletion& complete = {});

}  // namespace kov
