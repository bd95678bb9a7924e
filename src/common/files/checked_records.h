#pragma once
// A record file checked for what each of its record images must be before a
// step uses it: the file is a whole number of records (a cut tail is reported
// and left out, never padded), every record begins with its two-letter kind
// and ends with CR LF. Records that fail are reported and left out; the step
// that reads them decides what it can still do without them.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kov {

struct RecordForm {
  std::size_t length = 0;       // with the closing CR LF
  std::string_view kind;        // "RA", "SE", ...; empty: any kind
  bool ends_with_crlf = true;
  // (offset, width) of the fields that must be all digits: the ids and keys
  // that name files or pick records.
  std::vector<std::pair<std::size_t, std::size_t>> digit_fields;
};

struct CheckedRecords {
  bool missing = false;                 // no such file (nothing is created)
  std::uintmax_t file_length = 0;
  std::vector<std::string> records;     // the records that passed, in file order
  // The records left out: their number from 1 (a cut tail counts as the record
  // after the last whole one) and their bytes (a cut tail: what there is).
  struct Rejected {
    std::size_t number = 0;
    std::string bytes;
  };
  std::vector<Rejected> rejected;
  std::vector<std::string> problems;    // UTF-8, each naming the file

  bool Clean() const { return problems.empty(); }
};

// Checks `bytes`, the content of the file shown to the operator as `shown`.
// A cut tail, records of another kind, records without their CR LF and
// records whose digit fields are not digits are each reported once, with
// their count and the first record concerned.
CheckedRecords CheckRecords(std::string_view bytes, std::string_view shown, const RecordForm& form);

// What is wrong with one record image (its length, kind, CR LF and digit
// fields, in that order), in words for the operator that follow the record's
// name: "長さが 200 バイトで、レコード長 555 バイトではありません". Empty when
// the record has the form.
std::string RecordFault(std::string_view record, const RecordForm& form);

// Reads and checks the file at `path`. A missing file is `missing` with no
// problem (whether it may be missing is the caller's to say); a file that
// exists but cannot be read throws FileError.
CheckedRecords ReadCheckedRecords(const std::filesystem::path& path, std::string_view shown, const RecordForm& form);

}  // namespace kov
