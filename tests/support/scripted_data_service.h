#pragma once
// A data service that plays a script, for tests: what each call returns, the
// records and codes the reads deliver, and which calls fail without a code.
// Every call is recorded with its arguments, so a test can check the order of
// the calls a session made.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "acquisition/data_service.h"

namespace kov {

class ScriptedDataService : public DataService {
 public:
  struct OpenScript {
    int32_t code = 0;
    int32_t read_count = 1;
    int32_t download_count = 0;
  };
  struct ReadScript {
    int32_t code = 0;        // positive: `record` is delivered (the code is then its length)
    std::string record;
    std::string file_name;
  };
  struct Call {
    std::string name;  // "Init", "Open", "Status", "Read", "Close", "Cancel", "DeleteFile", ...
    std::vector<std::string> args;
  };

  // --- the script ---
  int32_t init_code = 0;
  int32_t setup_code = 0;
  int32_t realtime_open_code = 0;
  // The n-th open plays opens[n] (from 0); later opens repeat the last entry.
  std::vector<OpenScript> opens{OpenScript{}};
  // Successive Status results; the last one repeats. Empty: the open's download count.
  std::vector<int32_t> statuses;
  // Played one per Read across every open (a re-opened session goes on where
  // the last one stopped); once played out, every Read returns 0.
  std::vector<ReadScript> reads;

  void SetOpen(int32_t code, int32_t read_count, int32_t download_count) {
    opens = {OpenScript{code, read_count, download_count}};
  }
  // Adds reads: one record (its code is its length), a file switch (-1), or a
  // bare code such as -403 with the file it names.
  ScriptedDataService& ServeRecord(std::string record, std::string file_name = "SCRIPTED.txt");
  ScriptedDataService& ServeFileSwitch();
  ScriptedDataService& ServeCode(int32_t code, std::string file_name = "");

  // Makes the nth call (from 1) of `call_name` throw DataServiceUnavailable;
  // nth = 0 makes every call of it throw.
  void MakeUnavailable(std::string call_name, int nth = 0);

  // --- what happened ---
  std::vector<Call> calls;
  std::vector<std::string> CallNames() const;
  int CountOf(const std::string& call_name) const;
  // Called at the start of every call with its name (tests use it to look at
  // windows while a session runs).
  std::function<void(const std::string& call_name)> on_call;

  int32_t Init(const std::string& software_id) override;
  int32_t Close() override;
  int32_t SetupDialog() override;
  int32_t Open(const std::string& dataspec, const std::string& from_time, int32_t option, int32_t& read_count,
               int32_t& download_count, std::string& last_file_timestamp) override;
  int32_t Status() override;
  int32_t Read(std::string& record, int32_t& size, std::string& file_name) override;
  int32_t RealTimeOpen(const std::string& dataspec, const std::string& key) override;
  int32_t Cancel() override;
  int32_t DeleteFile(const std::string& file_name) override;

 private:
  void Enter(const std::string& name, std::vector<std::string> args = {});

  std::set<std::pair<std::string, int>> unavailable_;
  std::size_t next_open_ = 0;
  std::size_t next_status_ = 0;
  std::size_t next_read_ = 0;
  int32_t current_download_count_ = 0;
};

}  // namespace kov
