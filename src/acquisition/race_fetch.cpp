#include "acquisition/race_fetch.h"

#include <array>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "acquisition/jv_parse.h"
#include "common/files/app_folder.h"
#include "common/files/case_blind_path.h"
#include "records/jv_fields.h"
#include "acquisition/model_package.h"
#include "common/files/replaced_file.h"
#include "presentation/user_notice.h"
#include "records/working_files.h"

namespace kov {
namespace {

template <class Fields, void (*Parse)(std::string_view, Fields&), std::string (*Pack)(const Fields&)>
std::string Stored(std::string_view delivered) {
  Fields fields;
  Parse(delivered, fields);
  return Pack(fields);
}

struct RecordFileOfKind {
  std::string_view kind;
  std::string_view file;
  std::string (*stored)(std::string_view delivered);
  int64_t RaceFileCounts::*count;
};

const std::array<RecordFileOfKind, 5> kRecordFiles = {{
    {"RA", wf::kRaThisWeek, &Stored<RaFields, ParseRA, PackRaRecord>, &RaceFileCounts::ra},
    {"SE", wf::kSeThisWeek, &Stored<SeFields, ParseSE, PackSeRecord>, &RaceFileCounts::se},
    {"UM", wf::kUmThisWeek, &Stored<UmFields, ParseUM, PackUmRecord>, &RaceFileCounts::um},
    {"KS", wf::kKsThisWeek, &Stored<KsFields, ParseKS, PackKsRecord>, &RaceFileCounts::ks},
    {"HR", wf::kHrThisWeek, &Stored<HrFields, ParseHR, PackHrRecord>, &RaceFileCounts::hr},
}};

// A horse record of data kind "9" is not stored.
bool DroppedHorseRecord(std::string_view record) {
  return RecordKind(record) == "UM" && record.size() > 2 && record[2] == '9';
}

class RaceFetch {
 public:
  RaceFetch(const FetchOpener& opener, StatusBoard& board, const std::function<void()>& show_progress)
      : opener_(opener), board_(board), show_progress_(show_progress) {}

  RaceFetchResult Run() {
    CheckStallionTable(board_);
    board_.SetStatusText(kRaceFetchStatusBox, std::string(kRaceFetchStartText));
    board_.ProcessEvents();
    if (StartFiles()) {
      FetchHooks hooks;
      hooks.show_progress = show_progress_;
      hooks.on_record = [this](const std::string& record) { Store(record); };
      result_.session = RunFetchSession(opener_, RaceFetchPlan(), hooks);
      if (result_.session.Complete()) PutFilesInPlace();
    }
    files_ = {};  // a fetch that did not finish leaves no new file behind
    board_.SetStatusText(kRaceFetchStatusBox, std::string(EndText()));
    return result_;
  }

 private:
  // The new files; a file that cannot be started ends the fetch before the session.
  bool StartFiles() {
    // New files that a killed fetch left behind are of no use to anyone.
    RemoveLeftoverTemps(AppFolder.empty() ? "." : AppFolder, [](std::string_view target) {
      for (const RecordFileOfKind& file : kRecordFiles)
        if (target == file.file) return true;
      return false;
    });
    try {
      for (std::size_t i = 0; i < kRecordFiles.size(); ++i)
        files_[i] = std::make_unique<ReplacedFile>(AppFile(kRecordFiles[i].file), ReplacedFile::Sync::kBeforeReplace);
      return true;
    } catch (const std::runtime_error& e) {
      Messages().Show(e.what());
      result_.session.outcome = FetchOutcome::kWriteFailed;
      return false;
    }
  }

  void Store(const std::string& record) {
    if (DroppedHorseRecord(record)) return;
    const std::string_view kind = RecordKind(record);
    for (std::size_t i = 0; i < kRecordFiles.size(); ++i) {
      if (kind != kRecordFiles[i].kind) continue;
      files_[i]->Write(kRecordFiles[i].stored(record));
      ++(result_.counts.*kRecordFiles[i].count);
      return;
    }
  }

  void PutFilesInPlace() {
    std::vector<ReplacedFile*> files;
    for (auto& file : files_) files.push_back(file.get());
    try {
      CommitTogether(files);
      result_.files = RaceFilesState::kReplaced;
    } catch (const PartlyReplacedError& e) {
      Messages().Show(e.what());
      result_.files = RaceFilesState::kPartlyReplaced;
      result_.session.outcome = FetchOutcome::kWriteFailed;
    } catch (const std::runtime_error& e) {
      Messages().Show(e.what());
      result_.session.outcome = FetchOutcome::kWriteFailed;
    }
  }

  std::string_view EndText() const {
    switch (result_.files) {
      case RaceFilesState::kReplaced: return kRaceFetchEndText;
      case RaceFilesState::kPartlyReplaced: return kRaceFetchMixedText;
      case RaceFilesState::kKept: break;
    }
    return kRaceFetchKeptText;
  }

  const FetchOpener& opener_;
  StatusBoard& board_;
  const std::function<void()>& show_progress_;
  std::array<std::unique_ptr<ReplacedFile>, kRecordFiles.size()> files_;
  RaceFetchResult result_;
};

}  // namespace

bool CheckStallionTable(StatusBoard& board) {
  // The package is made on a system whose file names ignore letter case.
  std::error_code ec;
  std::optional<std::filesystem::path> table = FindIgnoringCase(AppFolder, std::filesystem::path(kStallionTable));
  if (table && std::filesystem::is_regular_file(*table, ec)) return true;
  Messages().Show(AppFolder + std::string(kStallionMissingMessage));
  board.SetPackageLabel(std::string(kModelPackageMissingLabel));
  StartModelPackage();
  return false;
}

RaceFetchResult FetchThisWeekRaces(const FetchOpener& opener, StatusBoard& board,
                                   const std::function<void()>& show_progress) {
  return RaceFetch(opener, board, show_progress).Run();
}

}  // namespace kov
