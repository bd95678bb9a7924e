// The two record layouts every step shares: the extended record and the runner
// record. Offsets are written out here from the layout tables, not taken from
// the code.
#include <gtest/gtest.h>

#include "acquisition/jv_parse.h"
#include "records/kakudai_kouzoutai.h"
#include "records/race_horse_record.h"

namespace kov {
namespace {

// Passes that read ids and dates straight from an SE image (the per-horse
// files, the extended build) name their positions; the record packed from the
// field list must have those fields there.
TEST(SeLayout, NamedPositionsHoldTheirFields) {
  SeFields se;
  se.MakeDate = {"2024", "10", "31"};
  se.RaceId16 = {"2024", "1102", "05", "04", "01", "12"};
  se.KettoNum = "2021104567";
  se.Bamei = "\x83\x5E\x83\x8A\x83\x5E";  // タリタ
  se.KishuCode = "01234";
  se.KishuCodeBefore = "99999";
  const std::string image = PackSeRecord(se);
  ASSERT_EQ(image.size(), kSeRecordLength);
  EXPECT_EQ(FieldBytes(image, kMakeDateInRecord), "20241031");
  EXPECT_EQ(FieldBytes(image, kRaceIdInRecord), "2024110205040112");
  EXPECT_EQ(FieldBytes(image, kRaceDateInRecord), "20241102");
  EXPECT_EQ(FieldBytes(image, se_at::JyoCD), "05");
  EXPECT_EQ(FieldBytes(image, se_at::KettoNum), "2021104567");
  EXPECT_EQ(FieldBytes(image, se_at::Bamei), "\x83\x5E\x83\x8A\x83\x5E" + std::string(30, ' '));
  EXPECT_EQ(FieldBytes(image, se_at::KishuCode), "01234");
  // The extended record starts as the SE record does.
  KakudaiKouzoutai ex;
  ex.Set(kakudai::RecordHead, FieldBytes(image, {0, 11}));
  ex.Set(kakudai::RaceId16, FieldBytes(image, kRaceIdInRecord));
  EXPECT_EQ(ex.Get(kakudai::MakeDate), "20241031");
  EXPECT_EQ(ex.Get(kakudai::RaceDate), "20241102");
}

// The masters of the record assembly read jockeys and breeding horses where
// their fields stand: in the KS image the field list packs, and in an HN image
// laid out field by field as the data service delivers it.
TEST(MasterLayouts, NamedPositionsHoldTheirFields) {
  KsFields ks;
  ks.RecordSpec = "KS";
  ks.KishuCode = "01234";
  ks.KishuBirthDate = {"1985", "02", "03"};
  ks.KishuSexCD = "2";
  ks.KishuShikakuCD = "3";
  ks.KishuShotaiChiku = "HONGKONG";
  const std::string ks_image = PackKsRecord(ks);
  ASSERT_EQ(ks_image.size(), kKsRecordLength);
  EXPECT_EQ(FieldBytes(ks_image, ks_at::KishuCode), "01234");
  EXPECT_EQ(FieldBytes(ks_image, ks_at::KishuBirthDate), "19850203");
  EXPECT_EQ(FieldBytes(ks_image, ks_at::KishuSexCD), "2");
  EXPECT_EQ(FieldBytes(ks_image, ks_at::KishuShikakuCD), "3");
  EXPECT_EQ(FieldBytes(ks_image, ks_at::KishuShotaiChiku), "HONGKONG            ");

  auto blanks = [](std::size_t n) { return std::string(n, ' '); };
  const std::string hn_image = "HN120240101" + std::string("1234567890") + blanks(8 + 10 + 1 + 36 + 40 + 80) + "2001" +
                               blanks(1 + 1 + 2 + 1 + 4) + "ABCDEFGHIJKLMNOPQRST" + blanks(10 + 10) + "\r\n";
  ASSERT_EQ(hn_image.size(), kHnRecordLength);
  EXPECT_EQ(FieldBytes(hn_image, hn_at::HanshokuNum), "1234567890");
  EXPECT_EQ(FieldBytes(hn_image, hn_at::BirthYear), "2001");
  EXPECT_EQ(FieldBytes(hn_image, hn_at::Sanchi), "ABCDEFGHIJKLMNOPQRST");
}

TEST(KakudaiLayout, ComputedBlocksTileTheRecord) {
  EXPECT_EQ(kakudai::SpeedFigure(0).offset, 1709u);
  EXPECT_EQ(kakudai::SpeedFigure(19).offset, 1709u + 19 * 7);
  EXPECT_EQ(kakudai::FactorCode(1).offset, 1849u);
  EXPECT_EQ(kakudai::FactorCode(1).width, 9u);
  EXPECT_EQ(kakudai::FactorCode(2).offset, 1858u);
  EXPECT_EQ(kakudai::FactorCode(30).offset, 2025u);
  EXPECT_EQ(kakudai::FactorCode(30).width, 4u);
  EXPECT_EQ(kakudai::CategoryIndex(0).offset, 2029u);
  EXPECT_EQ(kakudai::CategoryIndex(30).offset, 2029u + 120);
  EXPECT_THROW(kakudai::FactorCode(0), std::out_of_range);
  EXPECT_THROW(kakudai::FactorCode(31), std::out_of_range);
}

TEST(KakudaiLayout, SinglesAreLittleEndianAtTheirOffsets) {
  KakudaiKouzoutai r;
  r.SetAgariFW(0, 1.0f);
  r.SetSpeedSingle(19, -2.5f);
  // 1.0f = 0x3F800000, -2.5f = 0xC0200000
  EXPECT_EQ(r.Image().substr(2153, 4), std::string("\x00\x00\x80\x3F", 4));
  EXPECT_EQ(r.Image().substr(2525 + 76, 4), std::string("\x00\x00\x20\xC0", 4));
  EXPECT_FLOAT_EQ(r.AgariFW(0), 1.0f);
  EXPECT_EQ(r.Image().substr(2605, 2), std::string(2, '\0'));
}

TEST(KakudaiLayout, TextFieldsPadAndCut) {
  KakudaiKouzoutai r;
  r.Set(kakudai::Kyori, "12");
  EXPECT_EQ(r.Get(kakudai::Kyori), "12  ");
  r.Set(kakudai::Umaban, "123");
  EXPECT_EQ(r.Get(kakudai::Umaban), "12");
  EXPECT_EQ(r.Image()[1137 + 4], '\0');  // the next field is untouched
}

TEST(RunnerLayout, SlotFieldsAndTables) {
  EXPECT_EQ(runner::RaceId16.At(64).offset, 1024u);
  EXPECT_EQ(runner::Umaban.At(1).offset, 1107u);
  EXPECT_EQ(runner::Going.At(64).offset, 4737u + 192);
  EXPECT_EQ(runner::SampleCount(5).offset, 4971u);
  EXPECT_THROW(runner::KettoNum.At(65), std::out_of_range);

  RaceHorseRecord r;
  r.SetAgariFW(69, 23, 3.0f);
  r.SetSpeedSingle(69, 19, 3.0f);
  // slot 69 item 23 of AgariFW ends where PaceFW begins; the last single ends at ZansaMean.
  EXPECT_EQ(r.Image().substr(11698 - 4, 4), std::string("\x00\x00\x40\x40", 4));
  EXPECT_EQ(r.Image().substr(24018 - 4, 4), std::string("\x00\x00\x40\x40", 4));
  EXPECT_EQ(r.ZansaMean(), 0.0f);
  EXPECT_THROW(r.PaceFW(70, 0), std::out_of_range);
}

}  // namespace
}  // namespace kov
