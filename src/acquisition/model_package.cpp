#include "acquisition/model_package.h"

#include "common/files/app_folder.h"
#include "common/files/case_blind_path.h"
#include "common/files/file_time.h"
#include "common/files/read_whole_file.h"
#include "common/files/system_reason.h"
#include "presentation/user_notice.h"

namespace kov {

namespace {

constexpr std::string_view kReadyCaptionStart = "予想因子ウエイトは展開されています。作成日は ";

}  // namespace

std::string ModelPackageReadyCaption(const std::string& date_time_text, PackageReadyAdvice advice) {
  std::string caption = std::string(kReadyCaptionStart) + date_time_text +
                        " です。これより新しい日付の予想因子ウエイトがあれば展開して上書きして下さい。"
                        "無ければそのまま続行して下さい。";
  if (advice == PackageReadyAdvice::kWithSupportSite)
    caption += "新しい日付のバージョンまたは最新因子ウエイトはサポートサイトよりダウンロードして下さい。";
  return caption;
}

bool IsModelPackageReadyCaption(std::string_view caption) { return caption.starts_with(kReadyCaptionStart); }

std::optional<std::filesystem::path> FindModelPackageMarker() {
  std::optional<std::filesystem::path> path = FindIgnoringCase(AppFolder, std::filesystem::path(kModelPackageMarker));
  std::error_code ec;
  if (path && !std::filesystem::is_regular_file(*path, ec)) return std::nullopt;
  return path;
}

std::string ModelPackageUnreadableText() {
  const CaseBlindLookup lookup = LookUpIgnoringCase(AppFolder, std::filesystem::path(kModelPackageMarker));
  if (!lookup.error) return "";
  return UnreadableText(lookup.blocked_folder.string(), SystemReason(lookup.error)) +
         "。予想因子ウエイトが展開されているかを確かめられません。このフォルダを読めるようにして下さい。";
}

bool ModelPackageInPlace() {
  std::error_code ec;
  std::optional<std::filesystem::path> table = FindIgnoringCase(AppFolder, std::filesystem::path(kStallionTable));
  return FindModelPackageMarker() && table && std::filesystem::is_regular_file(*table, ec);
}

bool ShowModelPackageReady(StatusBoard& board, PackageReadyAdvice advice) {
  std::optional<std::filesystem::path> marker = FindModelPackageMarker();
  if (!marker) return false;
  std::optional<LocalDateTime> modified = FileModifiedLocal(marker->string());
  if (!modified) return false;
  board.SetPackageLabelColour(kPackageReadyColour);
  board.SetPackageLabel(ModelPackageReadyCaption(DateTimeText(*modified), advice));
  return true;
}

std::string TryStartModelPackage() {
  std::string program = AppFile(kModelPackageProgram);
  std::string error;
  if (Launch().StartProgram(program, error)) return "";
  return program + " を起動できませんでした（" + error +
         "）。予想因子ウエイトの自己解凍EXEをアプリケーションフォルダに置いてから、もう一度実行して下さい。";
}

}  // namespace kov
