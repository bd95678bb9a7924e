#include "acquisition/realtime_record_check.h"

#include <cerrno>
#include <optional>
#include <utility>
#include <vector>

#include "common/files/read_whole_file.h"
#include "common/files/regular_file.h"
#include "common/files/system_reason.h"
#include "common/text/calendar_date.h"
#include "common/text/cp932.h"
#include "common/text/numbers.h"
#include "records/jv_fields.h"
#include "records/race_keys.h"

namespace kov {
namespace {

// The race id's digits: year and month-day, then meeting, day and race number
// (the course code between them may hold letters for a race abroad).
const std::vector<std::pair<std::size_t, std::size_t>> kRaceIdDigits{{11, 8}, {21, 6}};

std::string Count(std::size_t n) { return IntText(static_cast<long long>(n)); }

}  // namespace

const RecordForm& O1DeliveredForm() {
  static const RecordForm form{kO1DeliveredLength, "O1", true, kRaceIdDigits};
  return form;
}
const RecordForm& O2DeliveredForm() {
  static const RecordForm form{kO2DeliveredLength, "O2", true, kRaceIdDigits};
  return form;
}
const RecordForm& O4DeliveredForm() {
  static const RecordForm form{kO4DeliveredLength, "O4", true, kRaceIdDigits};
  return form;
}
const RecordForm& O5DeliveredForm() {
  static const RecordForm form{kO5DeliveredLength, "O5", true, kRaceIdDigits};
  return form;
}
const RecordForm& O6DeliveredForm() {
  static const RecordForm form{kO6DeliveredLength, "O6", true, kRaceIdDigits};
  return form;
}

RecordForm LineRecordForm(const RecordForm& delivered) {
  RecordForm form = delivered;
  form.length -= 2;
  form.ends_with_crlf = false;
  return form;
}

bool LooksLikeAKind(std::string_view record) {
  if (record.size() < 2) return false;
  for (char c : record.substr(0, 2))
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

std::string WhyNotAWholeRecord(std::string_view record, const RecordForm& form) {
  const std::string kind(form.kind);
  if (!form.kind.empty() && record.substr(0, form.kind.size()) != form.kind)
    return "レコード種別が「" + DecodeCp932(record.substr(0, 2)) + "」で、" + kind + " ではありません";
  if (record.size() != form.length)
    return "長さが " + Count(record.size()) + " バイトで、" + kind + " のレコード（" + Count(form.length) +
           " バイト）ではありません";
  if (form.ends_with_crlf && record.substr(record.size() - 2) != "\r\n") return "末尾が CR LF ではありません";
  for (const auto& [offset, width] : form.digit_fields)
    if (!AllDigits(record.substr(offset, width)))
      return "番号の欄（" + Count(offset) + " バイト目から " + Count(width) + " バイト）「" +
             DecodeCp932(record.substr(offset, width)) + "」が数字ではありません";
  const std::string_view date = FieldBytes(record, kRaceDateInRecord);
  if (AllDigits(date) && !IsCalendarDate(date))
    return "開催日「" + std::string(date) + "」は暦にない日付です";
  return {};
}

std::vector<std::pair<std::size_t, std::string>> WholeRecordsOfFile(const std::filesystem::path& path,
                                                                    std::string_view name, const RecordForm& form,
                                                                    StepNotes& notes) {
  std::vector<std::pair<std::size_t, std::string>> whole;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec) && !ec) return whole;
  if (const std::string why = WhyNotARegularFile(path); !why.empty())
    throw FileError(std::string(name) + " を読めません（" + why + "）", why);
  std::string bytes;
  errno = 0;
  if (!ReadWholeFile(path, bytes)) {
    const std::string reason = SystemReason(errno != 0 ? errno : EIO);
    throw FileError(std::string(name) + " を読めません（" + reason + "）", reason);
  }
  for (std::size_t at = 0, number = 1; at < bytes.size(); at += form.length, ++number) {
    std::string record = bytes.substr(at, form.length);
    if (const std::string why = WhyNotAWholeRecord(record, form); !why.empty())
      notes.Notice(std::string(name) + " のレコード " + Count(number) + ": " + why + "。使いませんでした。");
    else
      whole.emplace_back(number, std::move(record));
  }
  return whole;
}

bool IsRunnerFieldValue(std::string_view field) {
  if (field.empty()) return false;
  if (AllDigits(field)) return true;
  const char mark = field.front();
  return (mark == ' ' || mark == '-' || mark == '*') && field.find_first_not_of(mark) == std::string_view::npos;
}

StepNote RecordRaceNote(const RaceId16& race, std::string where, std::string detail, std::string_view text) {
  StepNote note;
  if (const std::optional<keys::RaceId> id = keys::RaceId::Of(race))
    note.race = NoteRace{*id, ""};
  else
    detail += (detail.empty() ? "" : "、") + ("レース " + DecodeCp932(race.Text()));
  if (!detail.empty()) where += "（" + detail + "）";
  note.text = where + ": " + std::string(text);
  return note;
}

}  // namespace kov
