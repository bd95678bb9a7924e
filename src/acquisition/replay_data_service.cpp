#include "acquisition/replay_data_service.h"

#include <algorithm>
#include <fstream>

#include "acquisition/replay_records_folder.h"
#include "common/files/app_folder.h"
#include "common/files/system_reason.h"

namespace kov {
namespace fs = std::filesystem;

namespace {

constexpr char kRealTimeFolder[] = "RT";
constexpr char kDamageMarkerSuffix[] = ".damaged";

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

}  // namespace

bool SplitReplayRecords(const std::string& bytes, std::vector<std::string>& records) {
  records.clear();
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t lf = bytes.find('\n', start);
    if (lf == std::string::npos) return false;
    const std::string_view line(bytes.data() + start, lf + 1 - start);
    if (!WellFormedRecordLine(line)) return false;
    records.emplace_back(line);
    start = lf + 1;
  }
  return true;
}

void ReplayDataService::InstallSetupDialog(SetupDialogHook hook) { InstalledSetupDialog() = std::move(hook); }

ReplayDataService::ReplayDataService(std::string app_folder, std::uintmax_t checked_bytes_per_status)
    : app_folder_(std::move(app_folder)), checked_bytes_per_status_(checked_bytes_per_status) {}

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
  lines_.reset();
  pending_.clear();
  pending_ok_ = false;
  return 0;
}

int32_t ReplayDataService::SetupDialog() {
  const SetupDialogHook& hook = InstalledSetupDialog();
  return hook ? hook(ApplicationFolder()) : -1;
}

std::vector<ReplayDataService::ReplayFile> ReplayDataService::StoredFiles(const std::string& dataspec,
                                                                          std::string& unreadable) const {
  const fs::path folder = RecordsFolder();
  const std::set<std::string>& served = served_.count(dataspec) ? served_.at(dataspec) : std::set<std::string>{};
  std::vector<ReplayFile> files;
  std::set<std::string> parts_done;
  for (std::size_t at = 0; at < dataspec.size(); at += 4) {
    std::string part = dataspec.substr(at, 4);
    if (!parts_done.insert(part).second) continue;
    std::error_code ec;
    std::vector<ReplayFile> part_files;
    fs::directory_iterator entries(folder / part, ec);
    // A missing part holds nothing; one that is there but cannot be read
    // must not pass for an empty one.
    for (; !ec && entries != fs::directory_iterator(); entries.increment(ec)) {
      const fs::directory_entry& entry = *entries;
      std::string name = entry.path().filename().string();
      if (name.empty() || name[0] == '.' || EndsWith(name, kDamageMarkerSuffix)) continue;
      std::error_code entry_ec;
      if (!entry.is_regular_file(entry_ec) || entry.file_size(entry_ec) == 0 || entry_ec) continue;
      if (served.count(entry.path().string())) continue;
      part_files.push_back(ReplayFile{entry.path(), part + "/" + name});
    }
    if (ec && ec != std::errc::no_such_file_or_directory) {
      unreadable = (folder / part).string() + " を読めません（" + SystemReason(ec) + "）";
      return {};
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
  well_formed_.assign(files_.size(), -1);
  checked_ = 0;
  file_index_ = 0;
  file_loaded_ = false;
  lines_.reset();
  pending_.clear();
  pending_ok_ = false;
  pending_unreadable_ = false;
  damage_code_ = 0;
  damaged_deleted_ = false;
  download_count_ = mode == Mode::kStored ? static_cast<int32_t>(files_.size()) : 0;
  cancelled_ = false;
}

int32_t ReplayDataService::Open(const std::string& dataspec, const std::string&, int32_t, int32_t& read_count,
                                int32_t& download_count, std::string& last_file_timestamp) {
  read_count = 0;
  download_count = 0;
  error_detail_.clear();
  if (mode_ != Mode::kClosed) return kSessionOpen;
  if (!ValidDataspec(dataspec)) return kBadDataspec;
  std::string unreadable;
  std::vector<ReplayFile> files = StoredFiles(dataspec, unreadable);
  if (!unreadable.empty()) {
    error_detail_ = std::move(unreadable);
    return kUnreadable;
  }
  dataspec_ = dataspec;
  StartSession(Mode::kStored, std::move(files));
  read_count = static_cast<int32_t>(files_.size());
  download_count = download_count_;
  last_file_timestamp.clear();
  return 0;
}

int32_t ReplayDataService::RealTimeOpen(const std::string& dataspec, const std::string& key) {
  error_detail_.clear();
  if (mode_ != Mode::kClosed) return kSessionOpen;
  if (dataspec.size() != 4 || !ValidDataspec(dataspec)) return kBadDataspec;
  if (key.empty() || key.size() > 32 || !std::all_of(key.begin(), key.end(), IsKeyChar)) return kBadKey;
  dataspec_ = dataspec;
  const fs::path part = fs::path(RecordsFolder()) / kRealTimeFolder / dataspec;
  fs::path path = part / (key + ".txt");
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    StartSession(Mode::kRealTime, {});
    // Nothing there yet is no data; a part or file that is there but cannot
    // be looked into must not pass for one that holds nothing.
    if (!ec || ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory) return kNoRealTimeData;
    std::error_code part_ec;
    fs::directory_iterator listed(part, part_ec);
    return Unreadable(part_ec ? part : path, part_ec ? part_ec.value() : ec.value());
  }
  StartSession(Mode::kRealTime, {ReplayFile{path, std::string(kRealTimeFolder) + "/" + dataspec + "/" + key + ".txt"}});
  // A damaged real-time file serves nothing: its reads end at once instead of
  // repeating an error that no re-open could cure.
  int32_t damage = LoadFile(0);
  if (damage != 0) {
    files_.clear();
    lines_.reset();
    return damage;
  }
  file_loaded_ = true;
  return 0;
}

int32_t ReplayDataService::Status() {
  if (mode_ == Mode::kClosed) return kNotOpen;
  if (mode_ == Mode::kStored && !cancelled_) {
    std::uintmax_t read = 0;
    for (bool first = true; checked_ < files_.size() && (first || read < checked_bytes_per_status_); first = false)
      read += Check(checked_++);
  }
  return static_cast<int32_t>(std::min<std::size_t>(checked_, static_cast<std::size_t>(download_count_)));
}

int32_t ReplayDataService::Cancel() {
  cancelled_ = true;
  return 0;
}

std::uintmax_t ReplayDataService::Check(std::size_t index) {
  if (well_formed_[index] >= 0) return 0;
  std::uintmax_t read = 0;
  well_formed_[index] = ReplayFileWellFormed(files_[index].path, read) ? 1 : 0;
  return read;
}

int32_t ReplayDataService::MarkerDamage(const ReplayFile& file) const {
  if (mode_ != Mode::kStored || repaired_.count(file.path.string())) return 0;
  fs::path marker = file.path;
  marker += kDamageMarkerSuffix;
  std::ifstream in(marker, std::ios::binary);
  if (!in) return 0;
  std::string first_line;
  std::getline(in, first_line);
  return first_line.rfind("-402", 0) == 0 ? kDamagedContent : kDamagedDownload;
}

int32_t ReplayDataService::LoadFile(std::size_t index) {
  if (int32_t damage = MarkerDamage(files_[index]); damage != 0) return damage;
  lines_.emplace(files_[index].path);
  if (lines_->Error() != 0) {
    const int error = lines_->Error();
    lines_.reset();
    return Unreadable(files_[index].path, error);
  }
  if (mode_ == Mode::kRealTime) {
    Check(index);
    if (well_formed_[index] == 0) return kDamagedContent;
  }
  Advance();
  return 0;
}

int32_t ReplayDataService::Unreadable(const std::filesystem::path& path, int error) {
  error_detail_ = path.string() + " を読めません（" + SystemReason(error) + "）";
  return kUnreadable;
}

void ReplayDataService::Advance() {
  const RecordLines::Next next = lines_->Read(pending_);
  // A line that is no record goes out as it is, an overlong one as its first
  // bytes: the caller's checks of what it keeps name them, and the file's
  // other records still come.
  pending_ok_ = next == RecordLines::Next::kRecord || next == RecordLines::Next::kOverlong ||
                next == RecordLines::Next::kBroken;
  // A file that fails midway: what it held up to here was delivered.
  pending_unreadable_ = next == RecordLines::Next::kUnreadable;
}

int32_t ReplayDataService::Read(std::string& record, int32_t&, std::string& file_name) {
  // Nothing is left in the buffer by a read that delivers no record, so a
  // caller that looks at it anyway cannot take the last record twice.
  record.clear();
  if (damage_code_ == 0) error_detail_.clear();  // an unreadable file stays named while it repeats
  if (mode_ == Mode::kClosed) return kNotOpen;
  if (damage_code_ != 0) {
    file_name = files_[file_index_].name;
    return damage_code_;
  }
  if (file_index_ >= files_.size()) return 0;
  const ReplayFile& file = files_[file_index_];
  file_name = file.name;
  if (!file_loaded_) {
    int32_t damage = LoadFile(file_index_);
    if (damage != 0) {
      damage_code_ = damage;
      return damage;
    }
    file_loaded_ = true;
  }
  if (pending_ok_) {
    record.swap(pending_);
    Advance();
    if (!pending_ok_ && !pending_unreadable_ && mode_ == Mode::kStored) served_[dataspec_].insert(file.path.string());
    return static_cast<int32_t>(record.size());
  }
  if (pending_unreadable_) {
    damage_code_ = Unreadable(file.path, lines_->Error());
    return damage_code_;
  }
  ++file_index_;
  file_loaded_ = false;
  lines_.reset();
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
