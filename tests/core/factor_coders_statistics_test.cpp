// The factor coders over the statistics tables: tiny tables written to a
// temporary package folder and loaded, one record per case, the codes written
// out by the coding rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "factor_coder_bench.h"

namespace kov {
namespace {

using testing::CoderBench;
using testing::MakeRun;
using testing::RunFields;
using testing::StatisticsRecordBytes;
using testing::TempAppFolder;
namespace f = kakudai;

const ByteField kSire = f::kPedigreeGroups[0].HanshokuNum();

struct Case {
  const char* what;
  std::size_t item;
  RunFields fields;
  std::string expected;
  std::size_t record_no = 1;
};

class FactorCodersOverStatistics : public ::testing::Test {
 protected:
  // Codes every case on its own horse, coded as record `record_no`.
  void Check(const std::vector<Case>& cases) {
    CoderBench tables;
    tables.Tables(app_, kishu_, chokyo_, kyosoba_, stallion_);
    for (const Case& c : cases) {
      std::vector<KakudaiKouzoutai> runs(c.record_no, MakeRun());
      runs.back() = MakeRun(c.fields);
      CoderBench bench(std::move(runs));
      bench.statistics = tables.statistics;
      EXPECT_EQ(bench.Code(c.item), c.expected) << c.what;
    }
  }

  TempAppFolder app_;
  std::string kishu_, chokyo_, kyosoba_, stallion_;
};

TEST_F(FactorCodersOverStatistics, JockeyAndTrainer) {
  const RecordLayout& s = SeisekiLayout();
  kishu_ = StatisticsRecordBytes(s, "05001", {{29, 12000}, {35, 20000}, {41, 8000}}) +
           StatisticsRecordBytes(s, "05002", {{29, 39999}}) + StatisticsRecordBytes(s, "05003", {{29, 40000}}) +
           StatisticsRecordBytes(s, "05001", {{29, 36000}}) +  // a second record of one key is never read
           StatisticsRecordBytes(s, "00000", {{29, 36000}}) + StatisticsRecordBytes(s, "     ", {{29, 36000}});
  chokyo_ = StatisticsRecordBytes(s, "01001", {{29, 12000}, {35, 20000}, {41, 8000}}) +
            StatisticsRecordBytes(s, "01002", {{29, 44000}}) + StatisticsRecordBytes(s, "01003", {{29, 39999}}) +
            StatisticsRecordBytes(s, "00000", {{29, 36000}});
  Check({
      {"F7 turf", 7, {{f::KishuCode, "05001"}, {f::TrackCD, "22"}}, "13"},
      {"F7 dirt 29", 7, {{f::KishuCode, "05001"}, {f::TrackCD, "29"}}, "15"},
      {"F7 dirt 45 reads the third field", 7, {{f::KishuCode, "05001"}, {f::TrackCD, "45"}}, "12"},
      {"F7 hurdle", 7, {{f::KishuCode, "05001"}, {f::TrackCD, "51"}}, "12"},
      {"F7 rate 39999", 7, {{f::KishuCode, "05002"}}, "19"},
      {"F7 rate 40000", 7, {{f::KishuCode, "05003"}}, "19"},
      {"F7 jockey 00000", 7, {{f::KishuCode, "00000"}}, "11"},
      {"F7 blank jockey", 7, {{f::KishuCode, "     "}}, "11"},
      {"F7 jockey not in the table", 7, {{f::KishuCode, "05999"}}, "11"},
      {"F7 same digits shifted by a blank", 7, {{f::KishuCode, " 5001"}}, "11"},
      {"F19 turf", 19, {{f::ChokyoCode, "01001"}, {f::TrackCD, "11"}}, "13"},
      {"F19 dirt 45", 19, {{f::ChokyoCode, "01001"}, {f::TrackCD, "45"}}, "15"},
      {"F19 hurdle", 19, {{f::ChokyoCode, "01001"}, {f::TrackCD, "51"}}, "12"},
      {"F19 rate 44000", 19, {{f::ChokyoCode, "01002"}}, "110"},
      {"F19 rate 39999", 19, {{f::ChokyoCode, "01003"}}, "19"},
      {"F19 trainer not in the table", 19, {{f::ChokyoCode, "01999"}}, "10"},
      {"F19 trainer 00000", 19, {{f::ChokyoCode, "00000"}}, "10"},
  });
}

TEST_F(FactorCodersOverStatistics, TheHorseItself) {
  const RecordLayout& k = KyosobaLayout();
  kyosoba_ = StatisticsRecordBytes(k, "2016100001", {{10, 12000}, {106, 44000}, {22, 10}, {34, 5}, {28, 10}, {43, 5}}) +
             StatisticsRecordBytes(k, "2016100002", {{22, 10}, {34, 1000}, {28, 1}, {43, 316228}}) +
             StatisticsRecordBytes(k, "2016100003", {{22, 10}, {34, 11}, {28, 10}, {43, 16}}) +
             StatisticsRecordBytes(k, "2016100004", {{22, 0}, {34, 500}, {28, 0}, {43, 500}}) +
             StatisticsRecordBytes(k, "2016100005", {{22, 10}, {34, 0}, {28, 10}, {43, 0}}) +
             StatisticsRecordBytes(k, "0000000000", {{10, 40000}, {22, 1}, {34, 1000}});
  auto horse = [](const char* id, const char* track) { return RunFields{{f::KettoNum, id}, {f::TrackCD, track}}; };
  Check({
      {"F8 flat", 8, horse("2016100001", "11"), "3"},
      {"F8 dirt 45 is flat", 8, horse("2016100001", "45"), "3"},
      {"F8 hurdle", 8, horse("2016100001", "51"), "11"},
      {"F8 rate 0", 8, horse("2016100002", "11"), "0"},
      {"F8 horse not in the table", 8, horse("2016199999", "11"), "10"},
      {"F8 id 0000000000", 8, horse("0000000000", "11"), "10"},
      {"F8 blank id", 8, horse("          ", "11"), "10"},
      // F30: money per start, log class + 100, last two digits.
      {"F30 ratio 0.5", 30, horse("2016100001", "11"), "96"},
      {"F30 ratio 100", 30, horse("2016100002", "11"), "20"},
      {"F30 hurdle class 55 capped", 30, horse("2016100002", "51"), "53"},
      {"F30 hurdle ratio 0.5: 96 is above 53", 30, horse("2016100001", "51"), "53"},
      {"F30 class 0 is the record number", 30, horse("2016100003", "11"), "4", 4},
      {"F30 hurdle class 2", 30, horse("2016100003", "51"), "19", 7},
      {"F30 zero starts, record 7, flat", 30, horse("2016100004", "11"), "7", 7},
      {"F30 zero starts, record 7, hurdle", 30, horse("2016100004", "51"), "7", 7},
      {"F30 zero starts, record 2, hurdle", 30, horse("2016100004", "51"), "19", 2},
      {"F30 zero starts, record 19", 30, horse("2016100004", "11"), "19", 19},
      {"F30 zero starts, record 25", 30, horse("2016100004", "11"), "19", 25},
      {"F30 zero money", 30, horse("2016100005", "11"), "3", 3},
      {"F30 horse not in the table", 30, horse("2016199999", "11"), "10", 2},
      {"F30 horse not in the table, hurdle", 30, horse("2016199999", "51"), "10", 2},
      {"F30 id 0000000000", 30, horse("0000000000", "11"), "10", 2},
  });
}

TEST_F(FactorCodersOverStatistics, TheSire) {
  const RecordLayout& b = BloodStatLayout();
  stallion_ =
      StatisticsRecordBytes(b, "1110000001", {{64, 1000}, {124, 8000}, {136, 20000}, {148, 40000}, {166, 4000},
                                              {172, 12000}, {178, 0}, {34, 10}, {46, 1000}, {40, 10}, {55, 10000},
                                              {196, 0}, {202, 8000}, {208, 44000}, {214, 20000}, {220, 48000},
                                              {226, 44000}, {118, 8000}}) +
      StatisticsRecordBytes(b, "1110000002", {{64, 0}, {34, 10}, {46, 5}, {40, 0}, {55, 10}, {196, 40000},
                                              {208, 124000}, {118, 0}}) +
      StatisticsRecordBytes(b, "1110000003", {{34, 1}, {46, 1000000}, {40, 10}, {55, 0}, {196, 124000}}) +
      StatisticsRecordBytes(b, "1110000004", {{34, 1}, {46, 1}, {40, 1}, {55, 100}}) +
      StatisticsRecordBytes(b, "00000000  ", {{64, 1000}, {124, 8000}, {34, 1}, {46, 1000}, {196, 8000}}) +
      StatisticsRecordBytes(b, "          ", {{64, 1000}, {124, 8000}, {34, 1}, {46, 1000}, {196, 8000}});
  auto sire = [](const char* id, const char* track, RunFields more = {}) {
    RunFields fields{{kSire, id}, {f::TrackCD, track}};
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
  };
  Check({
      {"F13 log class", 13, sire("1110000001", "11"), "30"},
      {"F13 value 0", 13, sire("1110000002", "11"), "00"},
      {"F13 sire not in the table", 13, sire("1110009999", "11"), "00"},
      {"F13 unknown ancestor is no sire", 13, sire("00000000", "11"), "00"},
      {"F13 empty sire", 13, sire("", "11"), "00"},
      // F16: going digit and class on that going of the surface.
      {"F16 turf going 1", 16, sire("1110000001", "11", {{f::ShibaBabaCD, "1"}}), "12"},
      {"F16 turf going 0 reads as 1", 16, sire("1110000001", "11", {{f::ShibaBabaCD, "0"}}), "12"},
      {"F16 turf going 3", 16, sire("1110000001", "22", {{f::ShibaBabaCD, "3"}}), "35"},
      {"F16 dirt 25 going 4", 16, sire("1110000001", "25", {{f::DirtBabaCD, "4"}, {f::ShibaBabaCD, "1"}}), "41"},
      {"F16 dirt 49 going 1", 16, sire("1110000001", "49", {{f::DirtBabaCD, "1"}}), "110"},
      {"F16 hurdle going 1 is the turf going", 16, sire("1110000001", "51", {{f::ShibaBabaCD, "1"}, {f::DirtBabaCD, "5"}}), "13"},
      {"F16 hurdle going 2", 16, sire("1110000001", "51", {{f::ShibaBabaCD, "2"}}), "20"},
      {"F16 unknown going", 16, sire("1110000001", "11", {{f::ShibaBabaCD, " "}}), "10"},
      {"F16 going 5", 16, sire("1110000001", "11", {{f::ShibaBabaCD, "5"}}), "10"},
      {"F16 sire not in the table", 16, sire("1110009999", "11"), "10"},
      {"F16 unknown ancestor", 16, sire("00000000", "11", {{f::ShibaBabaCD, "1"}}), "10"},
      // F20: money per start, log class, limited to 25..46 above 0.
      {"F20 flat class 20", 20, sire("1110000001", "29"), "25"},
      {"F20 hurdle class 30", 20, sire("1110000001", "51"), "30"},
      {"F20 ratio 0.5", 20, sire("1110000002", "11"), "-4"},
      {"F20 zero starts", 20, sire("1110000002", "51"), "0"},
      {"F20 class 60", 20, sire("1110000003", "11"), "46"},
      {"F20 zero money", 20, sire("1110000003", "51"), "0"},
      {"F20 ratio 1", 20, sire("1110000004", "11"), "0"},
      {"F20 hurdle class 20", 20, sire("1110000004", "51"), "25"},
      {"F20 sire not in the table", 20, sire("1110009999", "11"), "0"},
      {"F20 unknown ancestor", 20, sire("00000000", "11"), "0"},
      // F23: distance band and class; class 0 gives "10", 10..30 are cut to 9.
      {"F23 turf 1600, rate 0", 23, sire("1110000001", "11", {{f::Kyori, "1600"}}), "10"},
      {"F23 turf 1601", 23, sire("1110000001", "11", {{f::Kyori, "1601"}}), "22"},
      {"F23 turf 2400, class 11", 23, sire("1110000001", "11", {{f::Kyori, "2400"}}), "39"},
      {"F23 dirt 1400", 23, sire("1110000001", "24", {{f::Kyori, "1400"}}), "15"},
      {"F23 dirt 2200, class 12", 23, sire("1110000001", "49", {{f::Kyori, "2200"}}), "29"},
      {"F23 dirt 2400, class 11", 23, sire("1110000001", "25", {{f::Kyori, "2400"}}), "39"},
      {"F23 hurdle, any distance", 23, sire("1110000001", "51", {{f::Kyori, "3000"}}), "12"},
      {"F23 hurdle class 0", 23, sire("1110000002", "51", {{f::Kyori, "3000"}}), "10"},
      {"F23 turf 1200, class 10", 23, sire("1110000002", "11", {{f::Kyori, "1200"}}), "19"},
      {"F23 turf 2400, class 31 stays", 23, sire("1110000002", "11", {{f::Kyori, "2400"}}), "331"},
      {"F23 turf 1000, class 31 stays", 23, sire("1110000003", "11", {{f::Kyori, "1000"}}), "131"},
      {"F23 sire not in the table", 23, sire("1110009999", "11"), "10"},
      {"F23 unknown ancestor", 23, sire("00000000", "11", {{f::Kyori, "1200"}}), "10"},
  });
}

TEST(FactorCodersOverMissingTables, GiveTheirDefaults) {
  TempAppFolder app;
  CoderBench bench({MakeRun(), MakeRun()});
  bench.Tables(app, "", "", "", "");  // no table in the package
  const char* expected[31] = {};
  expected[7] = "11", expected[8] = "10", expected[13] = "00", expected[16] = "10", expected[19] = "10",
  expected[20] = "0", expected[23] = "10", expected[30] = "10";
  for (std::size_t item : {7, 8, 13, 16, 19, 20, 23, 30}) EXPECT_EQ(bench.Code(item), expected[item]) << "F" << item;
  EXPECT_FALSE(app.Exists(kStallionFile));  // looking up does not create the table

  CoderStatistics none{nullptr, nullptr, nullptr, nullptr};
  PrevRunLookups lookups;
  WindowModelSets sets;
  FactorCoderContext ctx{bench.records, 2, none, sets, lookups};
  for (std::size_t item : {7, 8, 13, 16, 19, 20, 23, 30}) EXPECT_EQ(FactorCode(item, ctx), expected[item]) << "F" << item;
}

}  // namespace
}  // namespace kov
