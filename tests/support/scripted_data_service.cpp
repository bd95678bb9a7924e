#include "scripted_data_service.h"

#include <algorithm>

#include "common/text/numbers.h"

namespace kov {

ScriptedDataService& ScriptedDataService::ServeRecord(std::string record, std::string file_name) {
  int32_t code = static_cast<int32_t>(std::max<std::size_t>(record.size(), 1));
  reads.push_back(ReadScript{code, std::move(record), std::move(file_name)});
  return *this;
}

ScriptedDataService& ScriptedDataService::ServeFileSwitch() {
  reads.push_back(ReadScript{-1, "", ""});
  return *this;
}

ScriptedDataService& ScriptedDataService::ServeCode(int32_t code, std::string file_name) {
  reads.push_back(ReadScript{code, "", std::move(file_name)});
  return *this;
}

void ScriptedDataService::MakeUnavailable(std::string call_name, int nth) {
  unavailable_.insert({std::move(call_name), nth});
}

std::vector<std::string> ScriptedDataService::CallNames() const {
  std::vector<std::string> names;
  for (const Call& call : calls) names.push_back(call.name);
  return names;
}

int ScriptedDataService::CountOf(const std::string& call_name) const {
  return static_cast<int>(
      std::count_if(calls.begin(), calls.end(), [&](const Call& call) { return call.name == call_name; }));
}

void ScriptedDataService::Enter(const std::string& name, std::vector<std::string> args) {
  calls.push_back(Call{name, std::move(args)});
  if (on_call) on_call(name);
  int nth = CountOf(name);
  if (unavailable_.count({name, 0}) || unavailable_.count({name, nth}))
    throw DataServiceUnavailable(name + " is not available");
}

int32_t ScriptedDataService::Init(const std::string& software_id) {
  Enter("Init", {software_id});
  return init_code;
}

int32_t ScriptedDataService::Close() {
  Enter("Close");
  return 0;
}

int32_t ScriptedDataService::SetupDialog() {
  Enter("SetupDialog");
  return setup_code;
}

int32_t ScriptedDataService::Open(const std::string& dataspec, const std::string& from_time, int32_t option,
                                  int32_t& read_count, int32_t& download_count, std::string& last_file_timestamp) {
  Enter("Open", {dataspec, from_time, IntText(option)});
  const OpenScript& script = opens.empty() ? OpenScript{} : opens[std::min(next_open_, opens.size() - 1)];
  ++next_open_;
  read_count = script.read_count;
  download_count = script.download_count;
  current_download_count_ = script.download_count;
  last_file_timestamp = "20200721000000";
  return script.code;
}

int32_t ScriptedDataService::Status() {
  Enter("Status");
  if (statuses.empty()) return current_download_count_;
  int32_t status = statuses[std::min(next_status_, statuses.size() - 1)];
  ++next_status_;
  return status;
}

int32_t ScriptedDataService::Read(std::string& record, int32_t&, std::string& file_name) {
  Enter("Read");
  if (next_read_ >= reads.size()) return 0;
  const ReadScript& script = reads[next_read_++];
  if (script.code > 0) record = script.record;
  if (!script.file_name.empty()) file_name = script.file_name;
  return script.code;
}

int32_t ScriptedDataService::RealTimeOpen(const std::string& dataspec, const std::string& key) {
  Enter("RealTimeOpen", {dataspec, key});
  return realtime_open_code;
}

int32_t ScriptedDataService::Cancel() {
  Enter("Cancel");
  return 0;
}

int32_t ScriptedDataService::DeleteFile(const std::string& file_name) {
  Enter("DeleteFile", {file_name});
  return 0;
}

}  // namespace kov
