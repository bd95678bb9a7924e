#include "acquisition/replay_data_service.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "acquisition/replay_records_folder.h"
#include "common/files/app_folder.h"

namespace kov {
namespace fs = std::filesystem;

namespace {

constexpr char kRealTimeFolder[] = "RT";
constexpr char kDamageMarkerSuffix[] = ".damaged";
constexpr int32_t kStatusTicksToComplete = 50;  // a long download still ends within about 50 timer ticks

ReplayDataService::SetupDialogHook& InstalledSetupDialog() {
  static ReplayDataService::SetupDialogHook hook;
  return hook;
}

bool IsCodeChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool IsKeyChar(char c) { return IsCodeChar(c) || (c >= 'a' && c <= 'z'); }

bool ValidDataspec(const std::string& dataspec) {
  return !dataspec.empty() && dataspec.size() % 4 == 0 && std::all_of(dataspec.begin(), dataspec.end(), IsCodeChar);
}

bool EndsWith(const std::string& text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool ReadWhole(const fs::path& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream content;
  content << in.rdbuf();
  bytes = content.str();
  return !in.bad();
}

}  // namespace

bool SplitReplayRecords(const std::string& bytes, std::vector<std::string>& records) {
  records.clear();
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t lf = bytes.find('\n', start);
    if (lf == std::string::npos || lf == start || bytes[lf - 1] != '\r') return false;
    std::string_view body(bytes.data() + start, lf - 1 - start);
    if (body.size() < 3 || body.find('\r') != std::string_view::npos || !IsCodeChar(body[0]) ||
        !IsCodeChar(body[1]))
      return false;
    records.emplace_back(bytes, start, lf + 1 - start);
    start = lf + 1;
  }
  return true;
}

void ReplayDataService::InstallSetupDialog(SetupDialogHook hook) { InstalledSetupDialog() = std::move(hook); }

ReplayDataService::ReplayDataService(std::string app_folder) : app_folder_(std::move(app_folder)) {}

std::string ReplayDataService::ApplicationFolder() const {
  if (!app_folder_.empty()) return app_folder_;
  return AppFolder.empty() ? AppPath() : AppFolder;
}

std::string ReplayDataService::RecordsFolder() const { return ReplayRecordsFolder(ApplicationFolder()); }

int32_t ReplayDataService::Init(const std::string&) {
  served_.clear();  // a new fetch reads from the first file again
  return 0;
}

int32_t ReplayDataService::Close() {
  if (mode_ == Mode::kStored && !(damage_code_ != 0 && damaged_deleted_)) served_.erase(dataspec_);
  mode_ = Mode::kClosed;
  lines_.clear();
  return 0;
}

int32_t ReplayDataService::SetupDialog() {
  const SetupDialogHook& hook = InstalledSetupDialog();
  return hook ? hook(ApplicationFolder()) : -1;
}

std::vector<ReplayDataService::ReplayFile> ReplayDataService::StoredFiles(const std::string& dataspec) const {
  const fs::path folder = RecordsFolder();
  const std::set<std::string>& served = served_.count(dataspec) ? served_.at(dataspec) : std::set<std::string>{};
  std::vector<ReplayFile> files;
  std::set<std::string> parts_done;
  for (std::size_t at = 0; at < dataspec.size(); at += 4) {
    std::string part = dataspec.substr(at, 4);
    if (!parts_done.insert(part).second) continue;
    std::error_code ec;
    std::vector<ReplayFile> part_files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder / part, ec)) {
      std::string name = entry.path().filename().string();
      if (name.empty() || name[0] == '.' || EndsWith(name, kDamageMarkerSuffix)) continue;
      std::error_code entry_ec;
      if (!entry.is_regular_file(entry_ec) || entry.file_size(entry_ec) == 0 || entry_ec) continue;
      if (served.count(entry.path().string())) continue;
      part_files.push_back(ReplayFile{entry.path(), part + "/" + name});
    }
    std::sort(part_files.begin(), part_files.end(),
              [](const ReplayFile& a, const ReplayFile& b) { return a.name < b.name; });
    files.insert(files.end(), part_files.begin(), part_files.end());
  }
  return files;
}

void ReplayDataService::StartSession(Mode mode, std::vector<ReplayFile> files) {
  mode_ = mode;
  files_ = std::move(files);
  file_index_ = 0;
  file_loaded_ = false;
  lines_.clear();
  line_index_ = 0;
  damage_code_ = 0;
  damaged_deleted_ = false;
  download_count_ = mode == Mode::kStored ? static_cast<int32_t>(files_.size()) : 0;
  downloaded_ = 0;
  cancelled_ = false;
}

int32_t ReplayDataService::Open(const std::string& dataspec, const std::string&, int32_t, int32_t& read_count,
                                int32_t& download_count, std::string& last_file_timestamp) {
  read_count = 0;
  download_count = 0;
  if (mode_ != Mode::kClosed) return kSessionOpen;
  if (!ValidDataspec(dataspec)) return kBadDataspec;
  dataspec_ = dataspec;
  StartSession(Mode::kStored, StoredFiles(dataspec));
  read_count = static_cast<int32_t>(files_.size());
  download_count = download_count_;
  last_file_timestamp.clear();
  return 0;
}

int32_t ReplayDataService::RealTimeOpen(const std::string& dataspec, const std::string& key) {
  if (mode_ != Mode::kClosed) return kSessionOpen;
  if (dataspec.size() != 4 || !ValidDataspec(dataspec)) return kBadDataspec;
  if (key.empty() || key.size() > 32 || !std::all_of(key.begin(), key.end(), IsKeyChar)) return kBadKey;
  dataspec_ = dataspec;
  fs::path path = fs::path(RecordsFolder()) / kRealTimeFolder / dataspec / (key + ".txt");
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    StartSession(Mode::kRealTime, {});
    return kNoRealTimeData;
  }
  StartSession(Mode::kRealTime, {ReplayFile{path, std::string(kRealTimeFolder) + "/" + dataspec + "/" + key + ".txt"}});
  // A damaged real-time file serves nothing: its reads end at once instead of
  // repeating an error that no re-open could cure.
  int32_t damage = LoadFile(files_.front());
  if (damage != 0) {
    files_.clear();
    return damage;
  }
  file_loaded_ = true;
  return 0;
}

int32_t ReplayDataService::Status() {
  if (mode_ == Mode::kClosed) return kNotOpen;
  int32_t status = downloaded_;
  if (!cancelled_ && downloaded_ < download_count_) {
    int32_t step = std::max(1, (download_count_ + kStatusTicksToComplete - 1) / kStatusTicksToComplete);
    downloaded_ = std::min(download_count_, downloaded_ + step);
  }
  return status;
}

int32_t ReplayDataService::Cancel() {
  cancelled_ = true;
  return 0;
}

int32_t ReplayDataService::LoadFile(const ReplayFile& file) {
  if (mode_ == Mode::kStored && !repaired_.count(file.path.string())) {
    fs::path marker = file.path;
    marker += kDamageMarkerSuffix;
    std::ifstream in(marker, std::ios::binary);
    if (in) {
      std::string first_line;
      std::getline(in, first_line);
      return first_line.rfind("-402", 0) == 0 ? kDamagedContent : kDamagedDownload;
    }
  }
  std::string bytes;
  if (!ReadWhole(file.path, bytes) || !SplitReplayRecords(bytes, lines_)) {
    lines_.clear();
    return kDamagedContent;
  }
  line_index_ = 0;
  return 0;
}

int32_t ReplayDataService::Read(std::string& record, int32_t&, std::string& file_name) {
  // Nothing is left in the buffer by a read that delivers no record, so a
  // caller that looks at it anyway cannot take the last record twice.
  record.clear();
  if (mode_ == Mode::kClosed) return kNotOpen;
  if (damage_code_ != 0) {
    file_name = files_[file_index_].name;
    return damage_code_;
  }
  if (file_index_ >= files_.size()) return 0;
  const ReplayFile& file = files_[file_index_];
  file_name = file.name;
  if (!file_loaded_) {
    int32_t damage = LoadFile(file);
    if (damage != 0) {
      damage_code_ = damage;
      return damage;
    }
    file_loaded_ = true;
  }
  if (line_index_ < lines_.size()) {
    record = lines_[line_index_++];
    if (line_index_ == lines_.size() && mode_ == Mode::kStored) served_[dataspec_].insert(file.path.string());
    return static_cast<int32_t>(record.size());
  }
  ++file_index_;
  file_loaded_ = false;
  lines_.clear();
  return file_index_ < files_.size() ? -1 : 0;
}

int32_t ReplayDataService::DeleteFile(const std::string& file_name) {
  for (std::size_t i = 0; i < files_.size(); ++i) {
    if (files_[i].name != file_name) continue;
    repaired_.insert(files_[i].path.string());
    if (damage_code_ != 0 && i == file_index_) damaged_deleted_ = true;
    return 0;
  }
  return -1;
}

}  // namespace kov
