#pragma once
// Small hand-made weeks for the tests of the structure pass and the odds
// tables: stored record images with only the fields those steps read, and a
// marker in a name field that tells the records apart.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "acquisition/jv_parse.h"
#include "common/files/jv_record_line_file.h"
#include "jv_record_builder.h"
#include "test_folder.h"

namespace kov::testing {

struct RaceAt {
  std::string month_day = "0725";
  std::string jyo = "05";
  std::string race_num = "11";
  RaceId16 Id() const { return MakeRaceId("2020", month_day, jyo, "02", "03", race_num); }
};

// A race record; `marker` goes into Hondai.
inline RaRecord Ra(const RaceAt& race, std::string_view data_kubun, std::string_view marker) {
  RaFields ra = NewForm<RaFields>("RA", race.Id(), data_kubun);
  ra.Hondai = marker;
  return PackRaRecord(ra);
}

// A runner record created on `make_date` (YYYYMMDD); `marker` goes into Bamei.
inline SeRecord Se(const RaceAt& race, std::string_view data_kubun, std::string_view umaban,
                   std::string_view ketto_num, std::string_view make_date = "20200724",
                   std::string_view marker = "") {
  SeFields se = NewForm<SeFields>("SE", race.Id(), data_kubun);
  se.MakeDate = JvDate{std::string(make_date.substr(0, 4)), std::string(make_date.substr(4, 2)),
                       std::string(make_date.substr(6, 2))};
  se.Umaban = umaban;
  se.KettoNum = ketto_num;
  se.Bamei = marker;
  return PackSeRecord(se);
}

// A horse record with its dam's breeding number as delivered (stored narrowed).
inline UmRecord Um(std::string_view ketto_num, std::string_view dam = "", std::string_view marker = "") {
  UmFields um = NewForm<UmFields>("UM");
  um.KettoNum = ketto_num;
  um.Ketto3[1].HanshokuNum = dam;
  um.Bamei = marker;
  return PackUmRecord(um);
}

// The Bamei / Hondai marker of a stored image, blanks trimmed.
inline std::string MarkerOf(const SeRecord& se) {
  SeFields f;
  ParseSE(se, f);
  return f.Bamei.substr(0, f.Bamei.find_last_not_of(' ') + 1);
}
inline std::string MarkerOfRa(const RaRecord& ra) {
  RaFields f;
  ParseRA(ra, f);
  return f.Hondai.substr(0, f.Hondai.find_last_not_of(' ') + 1);
}

inline std::string Concat(const std::vector<std::string>& images) {
  std::string all;
  for (const std::string& image : images) all += image;
  return all;
}

// The stored images of a record file, in order.
inline std::vector<std::string> ImagesIn(const TempAppFolder& folder, std::string_view name, std::size_t length) {
  std::string bytes = folder.Read(name);
  std::vector<std::string> images;
  for (std::size_t at = 0; at + length <= bytes.size(); at += length) images.push_back(bytes.substr(at, length));
  return images;
}

// An odds record of kind "O2" .. "O6" for `race`, every combination blank
// unless the test sets it. The forms are large: they live on the heap.
template <class Form>
std::unique_ptr<Form> NewOddsForm(std::string_view kind, const RaceAt& race) {
  auto form = std::make_unique<Form>();
  form->RecordSpec = kind;
  form->DataKubun = "1";
  form->MakeDate = JvDate{"2020", "07", "24"};
  form->RaceId16 = race.Id();
  form->CrLf = "\r\n";
  return form;
}

// Writes the records as a line file, as the odds fetches leave it.
inline void WriteLineFile(const TempAppFolder& folder, std::string_view name, const std::vector<std::string>& records) {
  JvRecordLineFile file(folder / name, JvRecordLineFile::Start::kEmpty);
  for (const std::string& record : records) file.Append(record);
  file.Close();
}

}  // namespace kov::testing
