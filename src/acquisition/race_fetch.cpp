#include "acquisition/race_fetch.h"

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "acquisition/data_service_messages.h"
#include "acquisition/delivered_record_check.h"
#include "acquisition/jv_parse.h"
#include "common/files/app_folder.h"
#include "common/files/case_blind_path.h"
#include "common/files/checked_records.h"
#include "common/files/system_reason.h"
#include "common/text/calendar_date.h"
#include "common/text/numbers.h"
#include "records/jv_fields.h"
#include "acquisition/model_package.h"
#include "common/files/replaced_file.h"
#include "common/files/staged_outputs.h"
#include "common/files/step_stagings.h"
#include "records/working_files.h"

namespace kov {
namespace {

template <class Fields, void (*Parse)(std::string_view, Fields&), std::string (*Pack)(const Fields&)>
std::string Stored(std::string_view delivered) {
  Fields fields;
  Parse(delivered, fields);
  return Pack(fields);
}

// The KS record as delivered, before its prize totals are cut.
const RecordForm& KsDeliveredForm() {
  static const RecordForm form{kKsDeliveredLength, "KS", true, {}};
  return form;
}

struct RecordFileOfKind {
  std::string_view kind;
  std::string_view file;
  std::string (*stored)(std::string_view delivered);
  int64_t RaceFileCounts::*count;
  const RecordForm& (*delivered_form)();
  bool dated;  // the race id at offset 11 begins with the race date
};

const std::array<RecordFileOfKind, 5> kRecordFiles = {{
    {"RA", wf::kRaThisWeek, &Stored<RaFields, ParseRA, PackRaRecord>, &RaceFileCounts::ra, &RaRecordForm, true},
    {"SE", wf::kSeThisWeek, &Stored<SeFields, ParseSE, PackSeRecord>, &RaceFileCounts::se, &SeRecordForm, true},
    {"UM", wf::kUmThisWeek, &Stored<UmFields, ParseUM, PackUmRecord>, &RaceFileCounts::um, &UmRecordForm, false},
    {"KS", wf::kKsThisWeek, &Stored<KsFields, ParseKS, PackKsRecord>, &RaceFileCounts::ks, &KsDeliveredForm, false},
    {"HR", wf::kHrThisWeek, &Stored<HrFields, ParseHR, PackHrRecord>, &RaceFileCounts::hr, &HrRecordForm, true},
}};

constexpr std::size_t kRaceDateOffset = 11;

// What is wrong with a delivered record of a kind the fetch stores: its form
// as the later steps check it, and a race date that is a day of the calendar
// (files and pages are named after it). Empty when nothing is.
std::string DeliveredFault(std::string_view record, const RecordFileOfKind& file) {
  // A record that fills the read buffer is the first part of a longer line.
  if (record.size() >= static_cast<std::size_t>(kReadBufferSize))
    return std::to_string(kReadBufferSize) + " バイトを超える行で、レコード長 " +
           std::to_string(file.delivered_form().length) + " バイトではありません";
  std::string fault = RecordFault(record, file.delivered_form());
  if (fault.empty() && file.dated && !IsCalendarDate(record.substr(kRaceDateOffset, 8)))
    fault = "開催日「" + std::string(record.substr(kRaceDateOffset, 4)) + "年" +
            std::string(record.substr(kRaceDateOffset + 4, 2)) + "月" +
            std::string(record.substr(kRaceDateOffset + 6, 2)) + "日」は暦にない日付です";
  return fault;
}

// A horse record of data kind "9" is not stored.
bool DroppedHorseRecord(std::string_view record) {
  return RecordKind(record) == "UM" && record.size() > 2 && record[2] == '9';
}

class RaceFetch {
 public:
  RaceFetch(const FetchOpener& opener, StatusBoard& board, const std::function<void(StepNotes&)>& show_progress)
      : opener_(opener), board_(board), show_progress_(show_progress) {}

  RaceFetchResult Run() {
    CheckStallionTable(board_, result_.notes);
    board_.SetStatusText(kRaceFetchStatusBox, std::string(kRaceFetchStartText));
    board_.ProcessEvents();
    if (StartFiles()) {
      FetchHooks hooks;
      hooks.show_progress = show_progress_;
      hooks.on_record_from = [this](const std::string& record, const std::string& file_name) {
        Store(record, file_name);
      };
      result_.session = RunFetchSession(opener_, RaceFetchPlan(), hooks, result_.notes);
      if (result_.session.Complete()) StopOverUnframedFiles();
      if (result_.session.Complete() && result_.counts.ra == 0) {
        // A week without a race is nothing to read, however many horses and
        // jockeys came with it: last time's files are worth more than empty ones.
        result_.notes.Failure(std::string(kNoDataText));
        result_.session.outcome = FetchOutcome::kNoData;
      }
      if (result_.session.Complete()) PutFilesInPlace();
    }
    files_ = {};  // a fetch that did not finish leaves no new file behind
    staging_.reset();
    board_.SetStatusText(kRaceFetchStatusBox, EndText());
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
      // The five files are put in place together, also across a kill.
      staging_.emplace(AppFolderRoot(), std::string(kRaceFetchStaging.name));
      for (std::size_t i = 0; i < kRecordFiles.size(); ++i)
        files_[i] = std::make_unique<ReplacedFile>(AppFile(kRecordFiles[i].file), ReplacedFile::Sync::kBeforeReplace);
      return true;
    } catch (const std::runtime_error& e) {
      Fail(MessageOf(e));
      result_.session.outcome = FetchOutcome::kWriteFailed;
      return false;
    }
  }

  // A damaged record is left out and named: it costs its own race or horse,
  // and the week is stored without it.
  void Store(const std::string& record, const std::string& file_name) {
    ++delivered_;
    const int64_t in_file = ++delivered_from_[file_name];
    // A record the service could not frame is of no kind the fetch can trust.
    FileFraming& framing = framing_[file_name];
    if (const std::string fault = DeliveredLineFault(record); !fault.empty()) {
      result_.notes.Notice(Origin(file_name, in_file) + "の" + DeliveredRecordLabel(record) + "は" + fault +
                           "。保存しませんでした。");
      const std::string line_ends = DeliveredLineEnds(record);
      if (framing.line_ends.empty()) framing.line_ends = line_ends;
      framing.cr_only = framing.cr_only || line_ends == kCrOnlyLineEnds;
      return;
    }
    ++framing.framed;
    if (DroppedHorseRecord(record)) return;
    const std::string_view kind = RecordKind(record);
    for (std::size_t i = 0; i < kRecordFiles.size(); ++i) {
      if (kind != kRecordFiles[i].kind) continue;
      if (const std::string fault = DeliveredFault(record, kRecordFiles[i]); !fault.empty()) {
        result_.notes.Notice(Origin(file_name, in_file) + "の " + std::string(kind) + " レコードは" + fault +
                             "。保存しませんでした。");
        return;
      }
      files_[i]->Write(kRecordFiles[i].stored(record));
      ++(result_.counts.*kRecordFiles[i].count);
      NameDamagedText(record, Origin(file_name, in_file));
      return;
    }
  }

  // A file whose lines end in CR alone comes as one damaged line (or a few,
  // each as long as the longest record) that hides its records, and a file
  // none of whose lines is a record delivers nothing: a week stored without
  // that file's records would pass for a whole one, so the fetch stops and
  // last time's files stay.
  void StopOverUnframedFiles() {
    for (const auto& [file_name, framing] : framing_) {
      if (!framing.cr_only && framing.framed > 0) continue;
      const std::string file = file_name.empty() ? std::string("データサービスのデータ") : file_name;
      const std::string ends = framing.line_ends.empty() ? "" : "（" + framing.line_ends + "）";
      const std::string why = framing.cr_only
                                  ? " は" + std::string(kCrOnlyLineEnds) + "のファイルで、レコードを行に区切れません"
                                  : " には行に区切れるレコードが 1 件もありません" + ends;
      Fail(file + why + "。このファイルのレコードが欠けるため、今週のデータは保存しませんでした。");
      result_.session.outcome = FetchOutcome::kReadFailed;
    }
  }

  // A record stored as delivered whose names will show damaged is named, so
  // that the operator knows which.
  void NameDamagedText(const std::string& record, const std::string& origin) {
    const std::vector<std::string> faults = DamagedTextFields(record);
    if (faults.empty()) return;
    std::string text = origin + "の" + DeliveredRecordLabel(record) + "は文字化けして表示される文字を含みます（";
    for (std::size_t k = 0; k < faults.size(); ++k) text += (k ? "、" : "") + faults[k];
    result_.notes.Notice(text + "）。そのまま保存しました。");
  }

  // Where a record came from: the file the service named and the record's
  // place in it, else its place in the session.
  std::string Origin(const std::string& file_name, int64_t in_file) const {
    if (file_name.empty()) return "データサービスの " + IntText(static_cast<long long>(delivered_)) + " 件目";
    return file_name + " の " + IntText(static_cast<long long>(in_file)) + " 件目";
  }

  void Fail(const std::string& text) { result_.notes.Failure(text); }

  void PutFilesInPlace() {
    std::vector<ReplacedFile*> files;
    for (auto& file : files_) files.push_back(file.get());
    try {
      CommitTogether(files);
      const StagedOutputs::Outcome outcome = staging_->Commit();
      if (outcome.problems.empty()) {
        result_.files = RaceFilesState::kReplaced;
      } else {
        Fail(outcome.Message());
        result_.files = outcome.committed ? RaceFilesState::kPartlyReplaced : RaceFilesState::kKept;
        result_.session.outcome = FetchOutcome::kWriteFailed;
      }
    } catch (const PartlyReplacedError& e) {
      Fail(MessageOf(e));
      result_.files = RaceFilesState::kPartlyReplaced;
      result_.session.outcome = FetchOutcome::kWriteFailed;
    } catch (const std::runtime_error& e) {
      Fail(MessageOf(e));
      result_.session.outcome = FetchOutcome::kWriteFailed;
    }
  }

  std::string EndText() const {
    switch (result_.files) {
      case RaceFilesState::kReplaced:
        return result_.notes.EndText(kRaceFetchEndText, kRaceFetchFailureLead);
      case RaceFilesState::kPartlyReplaced: return std::string(kRaceFetchMixedText);
      case RaceFilesState::kKept: break;
    }
    return std::string(kRaceFetchKeptText);
  }

  const FetchOpener& opener_;
  StatusBoard& board_;
  const std::function<void(StepNotes&)>& show_progress_;
  std::optional<StagedOutputs> staging_;
  std::array<std::unique_ptr<ReplacedFile>, kRecordFiles.size()> files_;
  RaceFetchResult result_;
  int64_t delivered_ = 0;                             // records the session delivered
  std::map<std::string, int64_t> delivered_from_;     // ... per file the service named
  // How the records of each file the service named were framed.
  struct FileFraming {
    int64_t framed = 0;      // records that are one line each
    bool cr_only = false;    // a record ran past a CR: the file's lines end in CR alone
    std::string line_ends;   // the line ends the first unframed record showed, if any
  };
  std::map<std::string, FileFraming> framing_;
};

}  // namespace

bool CheckStallionTable(StatusBoard& board, StepNotes& notes) {
  // The package is made on a system whose file names ignore letter case.
  std::error_code ec;
  std::optional<std::filesystem::path> table = FindIgnoringCase(AppFolder, std::filesystem::path(kStallionTable));
  if (table && std::filesystem::is_regular_file(*table, ec)) return true;
  notes.Notice(AppFolder + std::string(kStallionMissingMessage));
  board.SetPackageLabel(std::string(kModelPackageMissingLabel));
  if (std::string failure = TryStartModelPackage(); !failure.empty()) notes.Failure(std::move(failure));
  return false;
}

RaceFetchResult FetchThisWeekRaces(const FetchOpener& opener, StatusBoard& board,
                                   const std::function<void(StepNotes&)>& show_progress) {
  return RaceFetch(opener, board, show_progress).Run();
}

}  // namespace kov
