#include "app/startup.h"

#include <exception>
#include <filesystem>

#include "app/interrupted_steps.h"
#include "common/files/app_folder.h"
#include "common/files/file_time.h"
#include "acquisition/model_package.h"
#include "common/files/system_reason.h"

namespace kov {
namespace fs = std::filesystem;

namespace {

// The skip-and-go-on trap of the load step: a step that fails is recorded and
// the next step runs.
template <class Step>
void Skipping(std::vector<std::string>& failures, const char* what, Step step) {
  try {
    step();
  } catch (const std::exception& e) {
    failures.push_back(std::string(what) + "（" + MessageOf(e) + "）");
  } catch (...) {
    failures.push_back(std::string(what) + "（不明なエラー）");
  }
}

}  // namespace

std::vector<std::string> CreateStartupFolders() {
  std::vector<std::string> failures;
  for (std::string_view name : kStartupFolders) {
    fs::path folder = AppFile(name);
    std::error_code ec;
    if (fs::create_directory(folder, ec)) continue;
    std::error_code exists_ec;
    if (fs::is_directory(folder, exists_ec)) continue;  // already there: not a failure
    failures.push_back("フォルダ " + folder.string() + " を作成できませんでした（" +
                       (ec ? SystemReason(ec) : std::string("同名のファイルがあります")) + "）");
  }
  return failures;
}

std::vector<std::string> DeleteRealTimeFiles() {
  std::vector<std::string> failures;
  for (std::string_view name : kRealTimeFiles) {
    fs::path file = AppFile(name);
    std::error_code ec;
    // A file that is not there is no failure. Removing it anyway would be one
    // in a read-only folder, where the system refuses before it looks.
    if (!fs::exists(fs::symlink_status(file, ec))) continue;
    fs::remove(file, ec);
    if (ec) failures.push_back("前回の速報ファイル " + file.string() + " を削除できませんでした（" + SystemReason(ec) + "）");
  }
  return failures;
}

void CheckModelPackageAtStartup(StatusBoard& board, StepNotes& notes) {
  if (ShowModelPackageReady(board, PackageReadyAdvice::kWithSupportSite)) return;
  if (std::string unreadable = ModelPackageUnreadableText(); !unreadable.empty()) {
    board.SetPackageLabel(unreadable);
    notes.Failure(std::move(unreadable));
    return;
  }
  notes.Notice(AppFolder + std::string(kPackageMissingMessage));
  board.SetPackageLabel(std::string(kModelPackageMissingLabel));
}

std::optional<int> ModelPackageAgeDays(std::chrono::year_month_day today) {
  std::optional<std::filesystem::path> marker = FindModelPackageMarker();
  if (!marker) return std::nullopt;
  std::optional<LocalDateTime> modified = FileModifiedLocal(marker->string());
  if (!modified) return std::nullopt;
  return DaysBetween(modified->date, today);
}

void WarnWhenModelPackageOld(std::chrono::year_month_day today, StepNotes& notes) {
  std::optional<int> age = ModelPackageAgeDays(today);
  if (age && *age > kPackageMaxAgeDays) notes.Notice(AppFolder + std::string(kPackageOutdatedMessage));
}

StepNotes RunStartup(StatusBoard& board, std::chrono::year_month_day today) {
  StepNotes notes;
  std::vector<std::string> failures;
  auto add = [&failures](std::vector<std::string> more) {
    for (std::string& failure : more) failures.push_back(std::move(failure));
  };
  // Before anything reads the week's files.
  Skipping(failures, "前回途中で終わった書き込みの後始末", [&] { SettleInterruptedSteps(AppFolderRoot(), notes); });
  Skipping(failures, "作業フォルダの作成", [&] { add(CreateStartupFolders()); });
  Skipping(failures, "予想因子ウエイトの確認", [&] { CheckModelPackageAtStartup(board, notes); });
  Skipping(failures, "予想因子ウエイトの作成日の確認", [&] { WarnWhenModelPackageOld(today, notes); });
  Skipping(failures, "前回の速報ファイルの削除", [&] { add(DeleteRealTimeFiles()); });
  Skipping(failures, "開始時の案内の表示", [&] { board.SetStatusText(2, std::string(kStartupHint)); });
  notes.AddFailures(failures);
  return notes;
}

std::string StartupMessage(const StepNotes& notes) {
  if (!notes.HasFailures()) return notes.Message();
  return "起動時の準備で次の処理ができませんでした。このまま続行しますが、確認して下さい。\n" + notes.Message();
}

}  // namespace kov
