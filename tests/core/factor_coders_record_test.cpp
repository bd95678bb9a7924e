// The factor coders that read only the run being coded: every code a case
// gives is written out by the coding rules, not taken from the code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "factor_coder_bench.h"

namespace kov {
namespace {

using testing::CoderBench;
using testing::MakeRun;
using testing::RunFields;
namespace f = kakudai;

struct Case {
  const char* what;
  std::size_t item;
  RunFields fields;
  std::string expected;
  std::size_t record_no = 1;
};

TEST(FactorCodersOverTheRecord, EveryCaseGivesItsCode) {
  const std::vector<Case> cases = {
      {"F1 is the race year", 1, {{f::Year, "2019"}}, "2019"},
      // F2: course letter, day digit, bracket or horse number, track code.
      {"F2 turf 11 with bracket", 2, {{f::JyoCD, "05"}, {f::YobiCD, "2"}, {f::TrackCD, "11"}, {f::Wakuban, "3"}}, "52311"},
      {"F2 dirt 24: bracket only", 2, {{f::JyoCD, "05"}, {f::YobiCD, "2"}, {f::TrackCD, "24"}, {f::Wakuban, "3"}}, "523"},
      {"F2 hurdle 54: track then day", 2, {{f::JyoCD, "05"}, {f::YobiCD, "2"}, {f::TrackCD, "54"}}, "5542"},
      {"F2 other day codes read as 2", 2, {{f::JyoCD, "05"}, {f::YobiCD, "5"}, {f::TrackCD, "11"}, {f::Wakuban, "3"}}, "52311"},
      {"F2 day code 1 kept", 2, {{f::JyoCD, "01"}, {f::YobiCD, "1"}, {f::TrackCD, "12"}, {f::Wakuban, "8"}}, "11812"},
      {"F2 turf 10 uses the horse number", 2, {{f::JyoCD, "10"}, {f::YobiCD, "1"}, {f::TrackCD, "10"}, {f::Umaban, "07"}}, "A10710"},
      {"F2 turf 21 reads as 17", 2, {{f::JyoCD, "06"}, {f::YobiCD, "2"}, {f::TrackCD, "21"}, {f::Wakuban, "4"}}, "62417"},
      {"F2 turf 22 reads as 18", 2, {{f::JyoCD, "06"}, {f::YobiCD, "2"}, {f::TrackCD, "22"}, {f::Wakuban, "4"}}, "62418"},
      {"F2 turf 13: track then day", 2, {{f::JyoCD, "09"}, {f::YobiCD, "1"}, {f::TrackCD, "13"}}, "9131"},
      {"F2 a course above 10 is B", 2, {{f::JyoCD, "30"}, {f::YobiCD, "1"}, {f::TrackCD, "19"}}, "B191"},
      {"F4 weight carried as stored", 4, {{f::Futanjuryou, "575"}}, "575"},
      // F6: "N2" turns into "N0" on dirt 23 and 24 only.
      {"F6 N2 kept on 17", 6, {{f::KigoCD, "N2 "}, {f::TrackCD, "17"}}, "N2"},
      {"F6 N2 on 24 gives N0", 6, {{f::KigoCD, "N2 "}, {f::TrackCD, "24"}}, "N0"},
      {"F6 N2 on 23 gives N0", 6, {{f::KigoCD, "N21"}, {f::TrackCD, "23"}}, "N0"},
      {"F6 N2 kept on 25", 6, {{f::KigoCD, "N2 "}, {f::TrackCD, "25"}}, "N2"},
      {"F6 other symbols as stored", 6, {{f::KigoCD, "A01"}, {f::TrackCD, "24"}}, "A0"},
      // F9 by record number: records 1 and 2 share "001".
      {"F9 record 1", 9, {}, "001", 1},
      {"F9 record 2", 9, {}, "001", 2},
      {"F9 record 3", 9, {}, "002", 3},
      {"F9 record 60", 9, {}, "059", 60},
      {"F9 record 61", 9, {}, "060", 61},
      {"F9 record 200", 9, {}, "060", 200},
      // F10: 1000 w / (b + w), half up, 96..114, even, +200 for sexes 2 and others, 300 -> 100.
      {"F10 female ratio 100", 10, {{f::SexCD, "2"}, {f::Futanjuryou, "500"}, {f::Bataijuu, "450"}}, "100"},
      {"F10 no body weight, female", 10, {{f::SexCD, "2"}, {f::Bataijuu, "000"}}, "100"},
      {"F10 no body weight, male", 10, {{f::SexCD, "1"}, {f::Bataijuu, "000"}}, "100"},
      {"F10 gelding ratio 103", 10, {{f::SexCD, "3"}, {f::Futanjuryou, "550"}, {f::Bataijuu, "479"}}, "102"},
      {"F10 female ratio 103", 10, {{f::SexCD, "2"}, {f::Futanjuryou, "550"}, {f::Bataijuu, "479"}}, "302"},
      {"F10 upper limit 114", 10, {{f::SexCD, "1"}, {f::Futanjuryou, "600"}, {f::Bataijuu, "300"}}, "114"},
      {"F10 lower limit 96", 10, {{f::SexCD, "1"}, {f::Futanjuryou, "480"}, {f::Bataijuu, "600"}}, "096"},
      {"F10 female lower limit", 10, {{f::SexCD, "2"}, {f::Futanjuryou, "480"}, {f::Bataijuu, "600"}}, "296"},
      // F11: Int(b / 8), 50 up to 51, 70 above 70.
      {"F11 415 kg", 11, {{f::Bataijuu, "415"}}, "50"},
      {"F11 416 kg", 11, {{f::Bataijuu, "416"}}, "52"},
      {"F11 568 kg", 11, {{f::Bataijuu, "568"}}, "70"},
      {"F11 no body weight", 11, {{f::Bataijuu, "000"}}, "50"},
      {"F11 480 kg", 11, {{f::Bataijuu, "480"}}, "60"},
      // F12: months from birth to race (2020-07-25).
      {"F12 gelding of 30 months", 12, {{f::SexCD, "3"}, {f::BirthDate, "20180125"}}, "334"},
      {"F12 female of 30 months over hurdles", 12, {{f::SexCD, "2"}, {f::BirthDate, "20180125"}, {f::TrackCD, "51"}}, "240"},
      {"F12 colt of 44 months", 12, {{f::SexCD, "1"}, {f::BirthDate, "20161201"}}, "143"},
      {"F12 colt of 45 months", 12, {{f::SexCD, "1"}, {f::BirthDate, "20161120"}}, "144"},
      {"F12 female of 30 months on the flat", 12, {{f::SexCD, "2"}, {f::BirthDate, "20180125"}}, "230"},
      {"F12 old horse capped at 90 months", 12, {{f::SexCD, "1"}, {f::BirthDate, "20100101"}}, "159"},
      {"F12 young horse raised to 27", 12, {{f::SexCD, "1"}, {f::BirthDate, "20190101"}}, "127"},
      {"F12 no date reads as 0 days", 12, {{f::SexCD, "1"}, {f::BirthDate, "20160230"}}, "127"},
      {"F12 no date over hurdles", 12, {{f::SexCD, "2"}, {f::BirthDate, "        "}, {f::TrackCD, "52"}}, "240"},
      // F18: jockey's age band and apprentice code.
      {"F18 blank birth year", 18, {{f::KishuBirthDate, "    0101"}, {f::MinaraiCD, "1"}}, "0201"},
      {"F18 32 years old", 18, {{f::KishuBirthDate, "19880101"}, {f::MinaraiCD, "1"}}, "0331"},
      {"F18 20 years old", 18, {{f::KishuBirthDate, "20000101"}, {f::MinaraiCD, "3"}}, "0203"},
      {"F18 21 years old", 18, {{f::KishuBirthDate, "19990101"}, {f::MinaraiCD, "0"}}, "0230"},
      {"F18 40 years old", 18, {{f::KishuBirthDate, "19800101"}, {f::MinaraiCD, "0"}}, "0380"},
      {"F18 41 years old", 18, {{f::KishuBirthDate, "19790101"}, {f::MinaraiCD, "0"}}, "0430"},
      // F21: race number and grade up to track 24.
      {"F21 flat", 21, {{f::RaceNum, "09"}, {f::GradeCD, "C"}, {f::TrackCD, "24"}}, "09C"},
      {"F21 dirt 25: grade alone", 21, {{f::RaceNum, "09"}, {f::GradeCD, "C"}, {f::TrackCD, "25"}}, "C"},
      {"F21 blank grade over hurdles", 21, {{f::RaceNum, "09"}, {f::GradeCD, " "}, {f::TrackCD, "51"}}, " "},
      // F22: distance, banded over hurdles.
      {"F22 flat distance as stored", 22, {{f::Kyori, "1200"}, {f::TrackCD, "29"}}, "1200"},
      {"F22 hurdle 2800", 22, {{f::Kyori, "2800"}, {f::TrackCD, "51"}}, "2800"},
      {"F22 hurdle 2900", 22, {{f::Kyori, "2900"}, {f::TrackCD, "51"}}, "2900"},
      {"F22 hurdle 3000", 22, {{f::Kyori, "3000"}, {f::TrackCD, "51"}}, "3500"},
      {"F22 hurdle 3570", 22, {{f::Kyori, "3570"}, {f::TrackCD, "51"}}, "4000"},
      // F24: horse number; from track 25 on (dirt 25..29 too) numbers above 14 share "14".
      {"F24 turf", 24, {{f::Umaban, "07"}, {f::TrackCD, "11"}}, "071"},
      {"F24 dirt 24", 24, {{f::Umaban, "15"}, {f::TrackCD, "24"}}, "151"},
      {"F24 hurdle 15", 24, {{f::Umaban, "15"}, {f::TrackCD, "51"}}, "14"},
      {"F24 dirt 26 with 15", 24, {{f::Umaban, "15"}, {f::TrackCD, "26"}}, "14"},
      {"F24 dirt 27 with 07", 24, {{f::Umaban, "07"}, {f::TrackCD, "27"}}, "07"},
      {"F24 hurdle 14", 24, {{f::Umaban, "14"}, {f::TrackCD, "51"}}, "14"},
      // F25: horse symbol, else birth month.
      {"F25 birth month", 25, {{f::Umakigo, "00"}, {f::BirthDate, "20160415"}}, "041"},
      {"F25 horse symbol", 25, {{f::Umakigo, "03"}, {f::BirthDate, "20160415"}}, "03"},
      {"F27 meeting and day", 27, {{f::Kaiji, "02"}, {f::Nichiji, "08"}}, "0208"},
      // F28: registered runners.
      {"F28 hurdle 16", 28, {{f::TorokuTosu, "16"}, {f::TrackCD, "51"}}, "14"},
      {"F28 flat 16", 28, {{f::TorokuTosu, "16"}, {f::TrackCD, "11"}}, "16"},
      {"F28 flat 06", 28, {{f::TorokuTosu, "06"}, {f::TrackCD, "23"}}, "08"},
      {"F28 hurdle 06", 28, {{f::TorokuTosu, "06"}, {f::TrackCD, "55"}}, "08"},
      {"F28 hurdle 12", 28, {{f::TorokuTosu, "12"}, {f::TrackCD, "55"}}, "12"},
      {"F28 flat 09", 28, {{f::TorokuTosu, "09"}, {f::TrackCD, "29"}}, "09"},
  };
  for (const Case& c : cases) {
    std::vector<KakudaiKouzoutai> runs(c.record_no, MakeRun());
    runs.back() = MakeRun(c.fields);
    CoderBench bench(std::move(runs));
    EXPECT_EQ(bench.Code(c.item), c.expected) << c.what;
  }
}

TEST(FactorCodersOverTheRecord, ReadOnlyTheRecordBeingCoded) {
  // Earlier records, however odd, change nothing in these coders' codes.
  CoderBench plain({MakeRun(), MakeRun()});
  CoderBench odd({MakeRun({{f::TrackCD, "54"}, {f::SexCD, "2"}, {f::Bataijuu, "000"}, {f::JyoCD, "30"}}), MakeRun()});
  for (std::size_t item : {1, 2, 4, 6, 10, 11, 12, 18, 21, 22, 24, 25, 27, 28})
    EXPECT_EQ(plain.Code(item), odd.Code(item)) << "F" << item;
}

TEST(FactorCode, RejectsAnItemOutsideTheThirty) {
  CoderBench bench({MakeRun()});
  EXPECT_THROW(bench.Code(0), std::out_of_range);
  EXPECT_THROW(bench.Code(31), std::out_of_range);
}

}  // namespace
}  // namespace kov
