#include "common/files/checked_records.h"

#include <algorithm>
#include <cerrno>
#include <iterator>

#include "common/files/read_whole_file.h"
#include "common/files/system_reason.h"
#include "common/text/numbers.h"
#include "common/threads/parallel_for.h"
#include "common/threads/thread_count.h"

namespace kov {
namespace {

std::string Count(std::size_t n) { return IntText(static_cast<long long>(n)); }

// What a record's first two bytes show, for the message: a kind of two
// letters as it stands, anything else as bytes.
std::string KindShown(std::string_view head) {
  bool letters = head.size() == 2;
  for (char c : head) letters = letters && ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
  if (letters) return std::string(head);
  std::string hex;
  static const char* digits = "0123456789ABCDEF";
  for (unsigned char c : head) hex += std::string("0x") + digits[c >> 4] + digits[c & 15] + " ";
  if (!hex.empty()) hex.pop_back();
  return hex;
}

enum class Fault { kNone, kOtherKind, kNoCrlf, kNotDigits };

// What is wrong with a record of the form's length: the first fault found, and
// for digits the field.
Fault Classify(std::string_view record, const RecordForm& form, std::pair<std::size_t, std::size_t>& field) {
  if (!form.kind.empty() && record.substr(0, form.kind.size()) != form.kind) return Fault::kOtherKind;
  if (form.ends_with_crlf && record.substr(record.size() < 2 ? 0 : record.size() - 2) != "\r\n") return Fault::kNoCrlf;
  const auto bad_field = std::find_if(form.digit_fields.begin(), form.digit_fields.end(), [&](const auto& f) {
    return f.first + f.second > record.size() || !AllDigits(record.substr(f.first, f.second));
  });
  if (bad_field == form.digit_fields.end()) return Fault::kNone;
  field = *bad_field;
  return Fault::kNotDigits;
}

}  // namespace

std::string RecordFault(std::string_view record, const RecordForm& form) {
  if (record.size() != form.length)
    return "長さが " + Count(record.size()) + " バイトで、レコード長 " + Count(form.length) + " バイトではありません";
  std::pair<std::size_t, std::size_t> field;
  switch (Classify(record, form, field)) {
    case Fault::kOtherKind:
      return "種別が「" + KindShown(record.substr(0, 2)) + "」で、" + std::string(form.kind) + " ではありません";
    case Fault::kNoCrlf: return "末尾が CR LF ではありません";
    case Fault::kNotDigits:
      return "番号の欄（" + Count(field.first) + " バイト目から " + Count(field.second) + " バイト）が数字ではありません";
    case Fault::kNone: break;
  }
  return "";
}

namespace {

// What checking records first..last found: the records that passed and those
// left out, in order, and each fault's count with its first record.
struct CheckedPart {
  std::vector<std::string> records;
  std::vector<CheckedRecords::Rejected> rejected;
  std::size_t other_kind = 0, first_other = 0, no_crlf = 0, first_no_crlf = 0, not_digits = 0, first_not_digits = 0;
  std::pair<std::size_t, std::size_t> first_field;
  std::string first_kind;
};

void CheckPart(std::string_view bytes, const RecordForm& form, std::size_t first, std::size_t last, CheckedPart& part) {
  const std::size_t length = form.length;
  part.records.reserve(last + 1 - first);
  for (std::size_t k = first; k <= last; ++k) {
    std::string_view record = bytes.substr((k - 1) * length, length);
    std::pair<std::size_t, std::size_t> field;
    switch (Classify(record, form, field)) {
      case Fault::kNone: part.records.emplace_back(record); continue;
      case Fault::kOtherKind:
        if (part.other_kind++ == 0) part.first_other = k, part.first_kind = KindShown(record.substr(0, 2));
        break;
      case Fault::kNoCrlf:
        if (part.no_crlf++ == 0) part.first_no_crlf = k;
        break;
      case Fault::kNotDigits:
        if (part.not_digits++ == 0) part.first_not_digits = k, part.first_field = field;
        break;
    }
    part.rejected.push_back({k, std::string(record)});
  }
}

// A big file (the week's runners, some ten megabytes) is checked in parts of
// at least this size, on the threads a step works on.
constexpr std::size_t kBytesPerPart = std::size_t{1} << 20;

}  // namespace

CheckedRecords CheckRecords(std::string_view bytes, std::string_view shown, const RecordForm& form) {
  CheckedRecords result;
  result.file_length = bytes.size();
  const std::size_t length = form.length;
  const std::size_t whole = bytes.size() / length;
  const std::string name(shown);

  const std::size_t threads = WorkThreads();
  const std::size_t count = std::clamp<std::size_t>(bytes.size() / kBytesPerPart, 1, threads);
  std::vector<CheckedPart> parts(count);
  ParallelFor(count, threads, [&](std::size_t p, std::size_t) {
    CheckPart(bytes, form, whole * p / count + 1, whole * (p + 1) / count, parts[p]);
  });
  CheckedPart all;
  result.records.reserve(whole);
  for (CheckedPart& part : parts) {
    std::move(part.records.begin(), part.records.end(), std::back_inserter(result.records));
    std::move(part.rejected.begin(), part.rejected.end(), std::back_inserter(result.rejected));
    if (all.other_kind == 0) all.first_other = part.first_other, all.first_kind = part.first_kind;
    if (all.no_crlf == 0) all.first_no_crlf = part.first_no_crlf;
    if (all.not_digits == 0) all.first_not_digits = part.first_not_digits, all.first_field = part.first_field;
    all.other_kind += part.other_kind;
    all.no_crlf += part.no_crlf;
    all.not_digits += part.not_digits;
  }
  if (all.other_kind > 0)
    result.problems.push_back(name + " のレコード " + Count(all.other_kind) + " 件は種別が " + std::string(form.kind) +
                              " ではありません（最初はレコード " + Count(all.first_other) + "、種別「" + all.first_kind +
                              "」）。使いませんでした。");
  if (all.no_crlf > 0)
    result.problems.push_back(name + " のレコード " + Count(all.no_crlf) + " 件は末尾が CR LF ではなく、壊れています（最初はレコード " +
                              Count(all.first_no_crlf) + "）。使いませんでした。");
  if (all.not_digits > 0)
    result.problems.push_back(name + " のレコード " + Count(all.not_digits) + " 件は番号の欄が数字ではなく、壊れています（最初はレコード " +
                              Count(all.first_not_digits) + " の " + Count(all.first_field.first) + " バイト目から " +
                              Count(all.first_field.second) + " バイト）。使いませんでした。");
  if (const std::size_t rest = bytes.size() % length; rest != 0) {
    result.rejected.push_back({whole + 1, std::string(bytes.substr(whole * length))});
    result.problems.push_back(name + " の長さ " + Count(bytes.size()) + " バイトはレコード長 " + Count(length) +
                              " バイトの倍数ではありません。末尾の " + Count(rest) +
                              " バイトは不完全なレコードとして使いませんでした。");
  }
  return result;
}

CheckedRecords ReadCheckedRecords(const std::filesystem::path& path, std::string_view shown, const RecordForm& form) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    CheckedRecords result;
    result.missing = true;
    return result;
  }
  if (!std::filesystem::is_regular_file(path, ec))
    throw FileError(std::string(shown) + " はファイルではありません", "ファイルではありません");
  WholeFileBytes bytes;
  errno = 0;
  if (!bytes.Read(path)) {
    const std::string reason = SystemReason(errno != 0 ? errno : EIO);
    throw FileError(std::string(shown) + " を読めません（" + reason + "）", reason);
  }
  return CheckRecords(bytes.View(), shown, form);
}

}  // namespace kov
