#include "app/startup.h"

#include <filesystem>

#include "common/app_folder.h"
#include "common/file_time.h"
#include "common/model_package.h"
#include "common/user_notice.h"

namespace kov {
namespace fs = std::filesystem;

std::vector<std::string> CreateStartupFolders() {
  std::vector<std::string> failures;
  for (std::string_view name : kStartupFolders) {
    fs::path folder = AppFile(name);
    std::error_code ec;
    if (fs::create_directory(folder, ec) || fs::is_directory(folder)) continue;
    failures.push_back("フォルダ " + folder.string() + " を作成できませんでした（" +
                       (ec ? ec.message() : std::string("同名のファイルがあります")) + "）");
  }
  return failures;
}

std::vector<std::string> DeleteRealTimeFiles() {
  std::vector<std::string> failures;
  for (std::string_view name : kRealTimeFiles) {
    fs::path file = AppFile(name);
    std::error_code ec;
    fs::remove(file, ec);  // a file that is not there is no failure
    if (ec)
      failures.push_back("前回の速報ファイル " + file.string() + " を削除できませんでした（" + ec.message() + "）");
  }
  return failures;
}

void CheckModelPackageAtStartup(StatusBoard& board) {
  if (ShowModelPackageReady(board, PackageReadyAdvice::kWithSupportSite)) return;
  Messages().Show(AppFolder + std::string(kPackageMissingMessage));
  board.SetPackageLabel(std::string(kPackageMissingLabel));
}

std::optional<int> ModelPackageAgeDays(std::chrono::year_month_day today) {
  std::optional<LocalDateTime> modified = FileModifiedLocal(AppFile(kModelPackageMarker));
  if (!modified) return std::nullopt;
  return DaysBetween(modified->date, today);
}

void WarnWhenModelPackageOld(std::chrono::year_month_day today) {
  std::optional<int> age = ModelPackageAgeDays(today);
  if (age && *age > kPackageMaxAgeDays) Messages().Show(AppFolder + std::string(kPackageOutdatedMessage));
}

void RunStartup(StatusBoard& board, std::chrono::year_month_day today) {
  std::vector<std::string> failures = CreateStartupFolders();
  CheckModelPackageAtStartup(board);
  WarnWhenModelPackageOld(today);
  for (std::string& failure : DeleteRealTimeFiles()) failures.push_back(std::move(failure));
  board.SetStatusText(2, std::string(kStartupHint));
  if (failures.empty()) return;
  std::string text = "起動時の準備で次の処理ができませんでした。このまま続行しますが、確認して下さい。";
  for (const std::string& failure : failures) text += "\n" + failure;
  Messages().Show(text);
}

}  // namespace kov
