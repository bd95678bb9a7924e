#pragma once
// Real-time sessions with the data service (速報): JVInit, real-time open by
// dataspec and key, reads, close. Two kinds: the odds of one race ("0B30",
// at most six reads) and the results of one date ("0B12", read to the end).
//
// Nothing here opens a message box: what a session has to tell goes into the
// step's notes, and the window of the step shows them. A call that fails
// without a code ends the whole step with RealTimeServiceLost, whose text
// names the call: the service is gone, and the other races or dates would
// only fail the same way. A non-zero JVInit result is a failure noted once per
// step; the session goes on.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "acquisition/data_service.h"
#include "acquisition/data_service_messages.h"
#include "acquisition/fetch_session.h"
#include "presentation/step_notes.h"

namespace kov {

// Software identifiers: the real-time odds of the menu, and the sessions of
// the results window and the scratch pass.
inline constexpr char kRealTimeOddsSoftwareId[] = "SA527093/SD318460/KOVALTA/ver.2020.3.2";
inline constexpr char kRealTimeResultsSoftwareId[] = "SA527093/SD318460/KOVALTATHISWEEKN/ver.2020.3.2";
inline constexpr char kRealTimeOddsDataspec[] = "0B30";
inline constexpr char kRealTimeResultsDataspec[] = "0B12";

// The read code that ends a results session as the service's own end.
inline constexpr int32_t kRealTimeSessionOver = -203;
// Reads of one race's odds session.
inline constexpr int kRealTimeOddsReads = 6;
// A results session that returns nothing but "no record yet" (-1) this many
// times in a row is ended: the service would otherwise keep it going forever.
inline constexpr int kMaxRepeatedEmptyReads = 100;
// Races of a real-time walk: the last 97 records of its race file.
inline constexpr std::size_t kRealTimeWalkRaces = 97;

// Thrown when a real-time step cannot go on: what() is the sentence for the
// operator, naming what failed (the data service's call, a file).
class RealTimeStepStopped : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The data service could not be reached: what() names the call ("JVReadエラー。
// データサービスを利用できません。…").
class RealTimeServiceLost : public RealTimeStepStopped {
 public:
  using RealTimeStepStopped::RealTimeStepStopped;
};

// A fetch that kept no record at all (its part missing, empty or unreadable,
// or nothing there yet): what() says so. Nothing of it is put in place.
class RealTimeNoData : public RealTimeStepStopped {
 public:
  using RealTimeStepStopped::RealTimeStepStopped;
};

// How a session went, beyond its records: a real-time open or a read that
// failed with a code (below -1; -203 ends a results session as designed) means
// records of the race or date may be missing.
struct RealTimeSessionEnd {
  int32_t open_code = 0;
  int32_t failed_read = 0;  // the read code that ended the reads early; 0 when none did
  std::string detail;       // what the service said it met at the failed open or read (ErrorDetail)
};

class RealTimeLink {
 public:
  // `record` as delivered; `where` names it for the operator: the file the
  // service named and the record's number in the session ("RT/0B12/20240725.txt
  // の 15 件目").
  using OnRecord = std::function<void(const std::string& record, const std::string& where)>;

  // A failed initialisation is noted in `notes`, once.
  RealTimeLink(DataService& jv_link, std::string software_id, StepNotes& notes)
      : jv_link_(jv_link), software_id_(std::move(software_id)), notes_(notes) {}

  // Odds of one race (key: its RaceId16): at most six reads; a read of -1
  // ends them. Only a delivered record (a positive result) reaches on_record,
  // so nothing stale is handed on twice.
  RealTimeSessionEnd OddsSession(const std::string& race_id16, const OnRecord& on_record);
  // Results of one date (key: YYYYMMDD): reads until the service says there is
  // no more (0) or fails (any result below -1), or after kMaxRepeatedEmptyReads
  // results of -1 in a row.
  RealTimeSessionEnd ResultsSession(const std::string& date, const OnRecord& on_record);

 private:
  // The call's result; a call that fails without a code throws RealTimeServiceLost naming it.
  template <class Call>
  int32_t Must(std::string_view name, Call&& call) {
    try {
      return std::forward<Call>(call)();
    } catch (const DataServiceUnavailable& e) {
      throw RealTimeServiceLost(ServiceUnavailableText(name, e.what()));
    }
  }
  // Runs `reads` in an opened session; returns the real-time open's code, and
  // in `detail` what the service met when the open failed.
  int32_t Session(const std::string& dataspec, const std::string& key, std::string& detail,
                  const std::function<void()>& reads);
  // Hands a delivered record on with where it came from.
  void Deliver(const OnRecord& on_record, const std::string& file_name, std::size_t number);

  DataService& jv_link_;
  std::string software_id_;
  StepNotes& notes_;
  bool init_error_noted_ = false;
  std::string buffer_;
};

// The dates of a results fetch, walked back from the last record of the sorted
// race file (at most 97 records, never before the pair of records 1 and 2):
// slot 1 holds the latest date when the last two records share it, slot 2 the
// next earlier date, slot 3 the one before. A slot may stay empty: when the
// last date has a single record, slot 1 does. Index 0 is unused.
std::array<std::string, 4> RealTimeResultDates(const std::filesystem::path& sorted_race_file);

// "データサービスの速報（0B12 20240725）を開けませんでした（RC=-402）。" and
// the like, followed by what the service met, as
// "…/RT/0B12 を読めません（アクセス権がありません）。": what a session end
// that lost records tells; empty when none were lost.
std::string SessionEndText(const RealTimeSessionEnd& end, const std::string& dataspec, const std::string& key);

}  // namespace kov
