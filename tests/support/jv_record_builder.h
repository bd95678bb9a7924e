#pragma once
// Building delivered JV-Data records in tests: start from a form with its head,
// race id and CR LF set, fill the fields a test cares about, and compose the
// record as the data service would deliver it. Fields left empty come out as blanks.
#include <cstdint>
#include <string>
#include <string_view>

#include "acquisition/jv_parse.h"
#include "common/text/cp932.h"
#include "records/jv_fields.h"

namespace kov::testing {

// CP932 bytes of a UTF-8 text (field values are held as CP932 bytes).
inline std::string Sjis(std::string_view utf8) { return EncodeCp932(utf8); }

// Race 11 of day 3 of meeting 2 at course 04 on 25 July 2020 unless told otherwise.
inline RaceId16 MakeRaceId(std::string year = "2020", std::string month_day = "0725", std::string jyo = "04",
                           std::string kaiji = "02", std::string nichiji = "03", std::string race_num = "11") {
  return RaceId16{year, month_day, jyo, kaiji, nichiji, race_num};
}

// A form of kind `kind` ("RA", "SE", ...) with data kind, creation date, race id
// (for the kinds that have one) and CR LF set.
template <class Form>
Form NewForm(std::string_view kind, const RaceId16& id = MakeRaceId(), std::string_view data_kubun = "2") {
  Form form{};
  form.RecordSpec = kind;
  form.DataKubun = data_kubun;
  form.MakeDate = JvDate{"2020", "07", "24"};
  if constexpr (requires { form.RaceId16; }) form.RaceId16 = id;
  form.CrLf = "\r\n";
  return form;
}

// The delivered bytes of a form.
template <class Form> std::string Delivered(const Form& form) { return ComposeDelivered(form); }

// A record of `length` bytes starting with `kind` and ending in CR LF whose
// other bytes are letters and digits drawn from `seed`, so that a field read at
// a wrong offset shows.
inline std::string PatternedRecord(std::string_view kind, std::size_t length, std::uint32_t seed = 1) {
  static constexpr std::string_view kChars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  std::string record(length, ' ');
  for (char& c : record) {
    seed = seed * 1664525u + 1013904223u;
    c = kChars[(seed >> 16) % kChars.size()];
  }
  record.replace(0, kind.size(), kind);
  record.replace(length - 2, 2, "\r\n");
  return record;
}

// Puts `bytes` into `record` at `offset`, blank-padded to `width` (0: as long as `bytes`).
inline void PutField(std::string& record, std::size_t offset, std::string_view bytes, std::size_t width = 0) {
  record.replace(offset, width ? width : bytes.size(), FitField(bytes, width ? width : bytes.size()));
}

}  // namespace kov::testing
