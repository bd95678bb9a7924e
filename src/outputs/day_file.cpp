#include "outputs/day_file.h"

#include <optional>
#include <stdexcept>

#include "common/files/app_folder.h"
#include "records/race_keys.h"
#include "records/working_files.h"
#include "common/files/replaced_file.h"
#include "common/files/staged_outputs.h"
#include "extended/package_file.h"

namespace kov {
namespace {

// Room for a race's block at once (a few kilobytes): it grows line by line.
constexpr std::size_t kBlockRoom = 1 << 13;

}  // namespace

DayFile::DayFile(std::string folder, std::string plain_base, std::string results_base,
                 std::set<std::filesystem::path>& created)
    : folder_(std::move(folder)),
      plain_base_(std::move(plain_base)),
      results_base_(std::move(results_base)),
      created_(created) {}

bool DayFile::Begin(std::string_view day_key, bool results_mode) {
  block_.clear();
  const std::optional<keys::DayKey> day = keys::DayKey::Parse(day_key);
  if (!day) {
    path_.clear();
    throw std::invalid_argument("開催日キーが正しくありません: \"" + std::string(day_key) + "\"");
  }
  path_ = AppFile(folder_ + "/" + day->Text() + (results_mode ? results_base_ : plain_base_));
  return BeginFile();
}

bool DayFile::BeginNamed(std::string_view file_name) {
  block_.clear();
  path_.clear();
  path_ = AppFile(folder_ + "/" + std::string(CheckedFileNamePart(file_name)));
  return BeginFile();
}

bool DayFile::BeginFile() {
  block_.reserve(kBlockRoom);
  is_new_ = created_.count(path_) == 0;
  if (is_new_) {
    Put({}, true);
    created_.insert(path_);
  }
  return is_new_;
}

void DayFile::Start(std::string_view bytes) {
  if (!is_new_) throw std::logic_error("start lines for a day file begun by an earlier race: " + path_.string());
  Put(bytes, false);
}

void DayFile::Put(std::string_view bytes, bool fresh) {
  StagedOutputs* staging = StagedOutputs::Active();
  if (staging && staging->Holds(path_)) {
    // The step's staging keeps the day's blocks and writes the file once, whole.
    staging->Append(path_, bytes, fresh);
    return;
  }
  // On its own (a writer tried outside a run) the file is still replaced
  // whole, never cut and appended to in place.
  std::string whole;
  if (!fresh && !ReadWholeFile(path_, whole)) throw std::runtime_error("ファイルを読めません: " + path_.string());
  whole += bytes;
  ReplaceWhole(path_, std::move(whole));
}

void DayFile::Commit() {
  if (path_.empty()) throw std::logic_error("a day file block was committed without Begin");
  Put(block_, false);
  is_new_ = false;
  block_.clear();
}

LinesAhead FormLinesAhead(const std::string& folder, const std::function<void(DayFile&)>& form) {
  LinesAhead ahead;
  try {
    std::set<std::filesystem::path> never_begun;
    DayFile block(folder, "", "", never_begun);
    form(block);
    ahead.lines = block.TakeBlock();
  } catch (...) {
    ahead.failure = std::current_exception();
  }
  return ahead;
}

}  // namespace kov
