#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "acquisition/jv_parse.h"
#include "records/working_files.h"
#include "jv_record_builder.h"

namespace kov {
namespace {

using testing::PatternedRecord;
using testing::PutField;
using testing::Sjis;

// Forms of the big odds kinds do not belong on the stack.
template <class Form> std::unique_ptr<Form> Make() { return std::make_unique<Form>(); }

TEST(JvLayout, EveryFormHasItsDeliveredAndStoredLength) {
  struct Case { const char* kind; std::size_t delivered, composed, stored; };
  const Case cases[] = {
      {"RA", kRaRecordLength, ComposeDelivered(*Make<RaFields>()).size(), PackRaRecord(*Make<RaFields>()).size()},
      {"SE", kSeRecordLength, ComposeDelivered(*Make<SeFields>()).size(), PackSeRecord(*Make<SeFields>()).size()},
      {"HR", kHrRecordLength, ComposeDelivered(*Make<HrFields>()).size(), PackHrRecord(*Make<HrFields>()).size()},
      {"UM", kUmRecordLength, ComposeDelivered(*Make<UmFields>()).size(), PackUmRecord(*Make<UmFields>()).size()},
      {"KS", kKsDeliveredLength, ComposeDelivered(*Make<KsFields>()).size(), kKsDeliveredLength},
      {"O1", kO1DeliveredLength, ComposeDelivered(*Make<O1Fields>()).size(), kO1DeliveredLength},
      {"O2", kO2DeliveredLength, ComposeDelivered(*Make<O2Fields>()).size(), kO2DeliveredLength},
      {"O4", kO4DeliveredLength, ComposeDelivered(*Make<O4Fields>()).size(), kO4DeliveredLength},
      {"O5", kO5DeliveredLength, ComposeDelivered(*Make<O5Fields>()).size(), kO5DeliveredLength},
      {"O6", kO6DeliveredLength, ComposeDelivered(*Make<O6Fields>()).size(), kO6DeliveredLength},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.composed, c.delivered) << c.kind;
    EXPECT_EQ(c.stored, c.delivered) << c.kind;
  }
  EXPECT_EQ(PackKsRecord(*Make<KsFields>()).size(), kKsRecordLength);
  EXPECT_EQ(kRaRecordLength, 1272u);
  EXPECT_EQ(kSeRecordLength, 555u);
  EXPECT_EQ(kHrRecordLength, 719u);
  EXPECT_EQ(kUmRecordLength, 1609u);
  EXPECT_EQ(kKsRecordLength, 4161u);
}

// A field of a parsed form and where the layout puts it.
template <class Form> struct FieldAt {
  const char* name;
  std::function<const std::string&(const Form&)> get;
  std::size_t offset, width;
};

template <class Form>
void ExpectRoundTrip(const std::string& record, void (*parse)(std::string_view, Form&),
                     std::string (*pack)(const Form&), const std::vector<FieldAt<Form>>& fields) {
  auto form = Make<Form>();
  parse(record, *form);
  for (const FieldAt<Form>& f : fields) EXPECT_EQ(f.get(*form), record.substr(f.offset, f.width)) << f.name;
  EXPECT_EQ(pack(*form), record);
}

#define FIELD(Form, expr, offset, width) \
  FieldAt<Form> { #expr, [](const Form& r) -> const std::string& { return r.expr; }, offset, width }

std::string DeliveredRa() {
  std::string r = PatternedRecord("RA", kRaRecordLength, 11);
  PutField(r, 32, Sjis("高松宮記念（Ｇ１）"), 60);
  PutField(r, 637, Sjis("３歳以上オープン"), 60);
  return r;
}

std::string DeliveredSe() {
  std::string r = PatternedRecord("SE", kSeRecordLength, 22);
  PutField(r, 40, Sjis("ゴールド髙シップ"), 36);
  PutField(r, 90, Sjis("須貝尚"), 8);
  PutField(r, 104, Sjis("小林英一ホールディングス"), 64);
  PutField(r, 306, Sjis("﨑山"), 8);
  PutField(r, 393 + 92 + 10, Sjis("アーモンドアイ"), 36);
  return r;
}

TEST(JvParse, RaceRecordsParseAtTheirOffsetsAndPackBackByteForByte) {
  ExpectRoundTrip<RaFields>(DeliveredRa(), ParseRA, PackRaRecord,
                            {FIELD(RaFields, RecordSpec, 0, 2), FIELD(RaFields, DataKubun, 2, 1),
                             FIELD(RaFields, MakeDate.Day, 9, 2), FIELD(RaFields, RaceId16.Year, 11, 4),
                             FIELD(RaFields, RaceId16.Kaiji, 21, 2), FIELD(RaFields, RaceId16.RaceNum, 25, 2),
                             FIELD(RaFields, YobiCD, 27, 1), FIELD(RaFields, Hondai, 32, 60),
                             FIELD(RaFields, GradeCD, 614, 1), FIELD(RaFields, JokenCD[4], 634, 3),
                             FIELD(RaFields, JokenName, 637, 60), FIELD(RaFields, Kyori, 697, 4),
                             FIELD(RaFields, TrackCD, 705, 2), FIELD(RaFields, Honshokin[6], 761, 8),
                             FIELD(RaFields, HonshokinBefore[0], 769, 8),
                             FIELD(RaFields, FukashokinBefore[2], 865, 8), FIELD(RaFields, HassoTime, 873, 4),
                             FIELD(RaFields, ShussoTosu, 883, 2), FIELD(RaFields, DirtBabaCD, 889, 1),
                             FIELD(RaFields, LapTime[24], 962, 3), FIELD(RaFields, ShogaiMileTime, 965, 4),
                             FIELD(RaFields, HalfTime[kZenhan3F], 969, 3),
                             FIELD(RaFields, HalfTime[kZenhan4F], 972, 3),
                             FIELD(RaFields, HalfTime[kKohan3F], 975, 3),
                             FIELD(RaFields, HalfTime[kKohan4F], 978, 3), FIELD(RaFields, Corner[0].CornerNo, 981, 1),
                             FIELD(RaFields, Corner[3].Tsuka, 1199, 70), FIELD(RaFields, RecordUpKubun, 1269, 1),
                             FIELD(RaFields, CrLf, 1270, 2)});
  ExpectRoundTrip<SeFields>(DeliveredSe(), ParseSE, PackSeRecord,
                            {FIELD(SeFields, RaceId16.JyoCD, 19, 2), FIELD(SeFields, Umaban, 28, 2),
                             FIELD(SeFields, KettoNum, 30, 10), FIELD(SeFields, Bamei, 40, 36),
                             FIELD(SeFields, Barei, 82, 2), FIELD(SeFields, ChokyoName, 90, 8),
                             FIELD(SeFields, BanusiName, 104, 64), FIELD(SeFields, Futanjuryou, 288, 3),
                             FIELD(SeFields, KishuCode, 296, 5), FIELD(SeFields, KishuName, 306, 8),
                             FIELD(SeFields, Bataijuu, 324, 3), FIELD(SeFields, KakuteiJuni, 334, 2),
                             FIELD(SeFields, SohaTime, 338, 4), FIELD(SeFields, ChakusaCD[2], 348, 3),
                             FIELD(SeFields, CornerJuni[3], 357, 2), FIELD(SeFields, TanshoOdds, 359, 4),
                             FIELD(SeFields, Kohan3F, 390, 3), FIELD(SeFields, AiteUma[2].Bamei, 495, 36),
                             FIELD(SeFields, TimeDiff, 531, 4), FIELD(SeFields, CrLf, 553, 2)});
  ExpectRoundTrip<HrFields>(PatternedRecord("HR", kHrRecordLength, 33), ParseHR, PackHrRecord,
                            {FIELD(HrFields, ShussoTosu, 29, 2), FIELD(HrFields, PayTansyo[0].Kumi, 102, 2),
                             FIELD(HrFields, PayTansyo[0].Pay, 104, 9), FIELD(HrFields, PayFukusyo[4].Ninki, 204, 2),
                             FIELD(HrFields, PayWakuren[0].Kumi, 206, 2), FIELD(HrFields, PayUmaren[2].Pay, 281, 9),
                             FIELD(HrFields, PayWide[6].Ninki, 402, 3), FIELD(HrFields, PayUmatan[0].Kumi, 453, 4),
                             FIELD(HrFields, PaySanrenpuku[0].Kumi, 549, 6),
                             FIELD(HrFields, PaySanrentan[5].Kumi, 698, 6),
                             FIELD(HrFields, PaySanrentan[5].Ninki, 713, 4), FIELD(HrFields, CrLf, 717, 2)});
}

// The head parsers read the head at the layout's offsets (RA through the race
// number at 25-26, SE through KettoNum at 30-39) and leave every later field
// empty, however long the record.
TEST(JvParse, HeadParsersReadOnlyTheHeadAtItsOffsets) {
  const std::string ra_record = PatternedRecord("RA", kRaRecordLength, 7);
  RaFields ra;
  ra.Hondai = "left over";
  ParseRaHead(ra_record, ra);
  EXPECT_EQ(ra.RecordSpec, ra_record.substr(0, 2));
  EXPECT_EQ(ra.DataKubun, ra_record.substr(2, 1));
  EXPECT_EQ(ra.MakeDate.Year + ra.MakeDate.Month + ra.MakeDate.Day, ra_record.substr(3, 8));
  EXPECT_EQ(ra.RaceId16.Text(), ra_record.substr(11, 16));
  EXPECT_EQ(ra.YobiCD, "");
  EXPECT_EQ(ra.Hondai, "");
  EXPECT_EQ(ra.CrLf, "");

  const std::string se_record = PatternedRecord("SE", kSeRecordLength, 9);
  SeFields se;
  ParseSeHead(se_record, se);
  EXPECT_EQ(se.RecordSpec, se_record.substr(0, 2));
  EXPECT_EQ(se.MakeDate.Year + se.MakeDate.Month + se.MakeDate.Day, se_record.substr(3, 8));
  EXPECT_EQ(se.RaceId16.Text(), se_record.substr(11, 16));
  EXPECT_EQ(se.Wakuban, se_record.substr(27, 1));
  EXPECT_EQ(se.Umaban, se_record.substr(28, 2));
  EXPECT_EQ(se.KettoNum, se_record.substr(30, 10));
  EXPECT_EQ(se.Bamei, "");
  EXPECT_EQ(se.TimeDiff, "");

  // A record cut inside the head gives what is there.
  ParseSeHead(std::string_view(se_record).substr(0, 34), se);
  EXPECT_EQ(se.KettoNum, se_record.substr(30, 4));
}

TEST(JvParse, DoubleByteNamesStayWholeCharacters) {
  SeFields se;
  ParseSE(DeliveredSe(), se);
  EXPECT_EQ(DecodeCp932(se.Bamei), "ゴールド髙シップ" + std::string(20, ' '));
  EXPECT_EQ(DecodeCp932(se.ChokyoName), "須貝尚  ");
  EXPECT_EQ(DecodeCp932(se.KishuName), "﨑山    ");
  // A text too long for its field is cut before a character, never through it.
  EXPECT_EQ(FitField(Sjis("髙橋"), 3), Sjis("髙") + " ");
  EXPECT_EQ(FitField("12345", 3), "123");
}

TEST(JvParse, ShortBuffersGiveShortFieldsAndBlankImages) {
  const std::string full = DeliveredSe();
  for (std::size_t length : {0u, 41u, 45u, 98u, 554u}) {
    SCOPED_TRACE(length);
    SeFields se;
    ParseSE(full, se);  // a parse sets every field, nothing is left from before
    ParseSE(std::string_view(full).substr(0, length), se);
    EXPECT_EQ(PackSeRecord(se), full.substr(0, length) + std::string(kSeRecordLength - length, ' '));
    if (length == 98) {
      EXPECT_EQ(se.ChokyoName, full.substr(90, 8));
      EXPECT_EQ(se.BanusiCode, "");
      EXPECT_EQ(se.AiteUma[2].Bamei, "");
      EXPECT_EQ(se.CrLf, "");
    }
  }
  // A longer buffer changes nothing.
  SeFields se;
  ParseSE(full + "XYZ\r\n", se);
  EXPECT_EQ(PackSeRecord(se), full);
}

TEST(MidBytes, TakesOnlyBytesThatExistAndAlwaysAdvancesByTheFullCount) {
  const std::string record = "RA7" + Sjis("髙") + "XY";  // 3 + 2 + 2 bytes
  std::size_t position = 1;
  EXPECT_EQ(MidBytes(record, position, 2), "RA");
  EXPECT_EQ(position, 3u);
  EXPECT_EQ(MidBytes(record, position, 1), "7");
  EXPECT_EQ(MidBytes(record, position, 2), Sjis("髙"));  // a double-byte character is two bytes
  EXPECT_EQ(MidBytes(record, position, 5), "XY");        // runs past the end: the bytes up to the end
  EXPECT_EQ(position, 11u);
  EXPECT_EQ(MidBytes(record, position, 3), "");  // starts past the end: nothing
  EXPECT_EQ(position, 14u);
  position = 8;  // just past the last byte
  EXPECT_EQ(MidBytes(record, position, 1), "");
  // A view of the start of a longer text never reaches into what follows it.
  const std::string longer = record + "NEXT RECORD";
  position = 6;
  EXPECT_EQ(MidBytes(std::string_view(longer).substr(0, record.size()), position, 10), "XY");
}

// Parses a buffer into a form whose every field was set before, then packs it.
template <class Form>
void ExpectShortBufferPacksToBlanks(const char* kind, const std::string& full, std::size_t stored_length,
                                    void (*parse)(std::string_view, Form&), std::string (*pack)(const Form&)) {
  for (std::size_t length : {std::size_t{0}, std::size_t{1}, std::size_t{11}, std::size_t{26}, std::size_t{27},
                             full.size() / 2, full.size() - 2}) {
    SCOPED_TRACE(std::string(kind) + " of " + std::to_string(length) + " bytes");
    auto form = Make<Form>();
    parse(full, *form);
    // The bytes after the cut are not readable at all: a read past it would show.
    const std::string cut = full.substr(0, length);
    parse(cut, *form);
    EXPECT_EQ(form->CrLf, "");
    EXPECT_EQ(form->RecordSpec, full.substr(0, std::min<std::size_t>(length, 2)));
    const std::string image = pack(*form);
    ASSERT_EQ(image.size(), stored_length);
    EXPECT_EQ(image.substr(0, length), full.substr(0, length));
    EXPECT_EQ(image.substr(length), std::string(stored_length - length, ' '));
  }
}

TEST(JvParse, EveryStoredKindParsesShortAndEmptyBuffersToShortAndEmptyFields) {
  ExpectShortBufferPacksToBlanks<RaFields>("RA", DeliveredRa(), kRaRecordLength, ParseRA, PackRaRecord);
  ExpectShortBufferPacksToBlanks<SeFields>("SE", DeliveredSe(), kSeRecordLength, ParseSE, PackSeRecord);
  ExpectShortBufferPacksToBlanks<HrFields>("HR", PatternedRecord("HR", kHrRecordLength, 3), kHrRecordLength, ParseHR,
                                           PackHrRecord);
  // UM and KS: cut before their first narrowed field, so that the image keeps the bytes.
  {
    const std::string um = PatternedRecord("UM", kUmRecordLength, 4);
    for (std::size_t length : {std::size_t{0}, std::size_t{100}, std::size_t{204}}) {
      UmFields form;
      ParseUM(um, form);
      ParseUM(std::string_view(um).substr(0, length), form);
      EXPECT_EQ(form.Ketto3[0].HanshokuNum, "") << length;
      EXPECT_EQ(form.BreederName, "") << length;
      EXPECT_EQ(form.CrLf, "") << length;
      EXPECT_EQ(PackUmRecord(form), um.substr(0, length) + std::string(kUmRecordLength - length, ' ')) << length;
    }
  }
  {
    const std::string ks = PatternedRecord("KS", kKsDeliveredLength, 5);
    for (std::size_t length : {std::size_t{0}, std::size_t{16}, std::size_t{1015}}) {
      KsFields form;
      ParseKS(ks, form);
      ParseKS(std::string_view(ks).substr(0, length), form);
      EXPECT_EQ(form.YearGroup[0].PrizeTotal[0], "") << length;
      EXPECT_EQ(form.YearGroup[2].Counts, "") << length;
      EXPECT_EQ(PackKsRecord(form), ks.substr(0, length) + std::string(kKsRecordLength - length, ' ')) << length;
    }
  }
  // Odds records: a line cut short leaves the later combinations empty.
  {
    const std::string o2 = PatternedRecord("O2", kO2DeliveredLength, 6);
    auto form = Make<O2Fields>();
    ParseO2(o2, *form);
    ParseO2(std::string_view(o2).substr(0, 40 + 13 + 5), *form);
    EXPECT_EQ(form->OddsUmaren[0].Kumi, o2.substr(40, 4));
    EXPECT_EQ(form->OddsUmaren[1].Kumi, o2.substr(53, 4));
    EXPECT_EQ(form->OddsUmaren[1].Odds, o2.substr(57, 1));
    EXPECT_EQ(form->OddsUmaren[1].Ninki, "");
    EXPECT_EQ(form->OddsUmaren[152].Kumi, "");
    ParseO2("", *form);
    EXPECT_EQ(form->RaceId16.Text(), "");
    EXPECT_EQ(form->OddsUmaren[0].Kumi, "");
  }
}

TEST(JvPack, HorseMasterNarrowsPedigreeNumbersAndBreeder) {
  struct Case { std::string breeder_name, stored_name; };
  const std::string dbcs18 = Sjis("ノーザンファーム有限会社髙橋牧場株式");  // 18 characters
  const std::string dbcs36 = dbcs18 + dbcs18;                              // 36 characters, 72 bytes
  const std::string sbcs72 = PatternedRecord("AB", 72).substr(0, 70) + "YZ";
  const Case cases[] = {{dbcs18, dbcs18 + std::string(36, ' ')},
                        {dbcs36, dbcs36},
                        {sbcs72, sbcs72.substr(0, 70) + "  "}};
  for (const Case& c : cases) {
    std::string delivered = PatternedRecord("UM", kUmRecordLength, 44);
    std::string expected = delivered;
    for (std::size_t i = 0; i < 14; ++i) {
      bool blank = i == 5;
      PutField(delivered, 204 + 46 * i, blank ? "" : "1234567890", 10);
      PutField(expected, 204 + 46 * i, blank ? "" : "12367890", 10);
    }
    PutField(delivered, 882, "12345678", 8);
    PutField(expected, 882, "123456", 8);
    PutField(delivered, 890, c.breeder_name, 72);
    PutField(expected, 890, c.stored_name, 72);

    UmFields um;
    ParseUM(delivered, um);
    EXPECT_EQ(um.Ketto3[13].HanshokuNum, "1234567890");  // narrowed when stored, not when parsed
    EXPECT_EQ(um.BirthDate.Year, delivered.substr(38, 4));
    EXPECT_EQ(PackUmRecord(um), expected) << DecodeCp932(c.breeder_name);
  }
}

TEST(JvPack, JockeyMasterCutsEachPrizeTotalToNineCharacters) {
  const std::string delivered = PatternedRecord("KS", kKsDeliveredLength, 55);
  std::string expected = delivered.substr(0, 1015);
  for (std::size_t g = 0; g < 3; ++g) {
    std::size_t group = 1015 + 1052 * g;
    expected += delivered.substr(group, 4);
    for (std::size_t t = 0; t < 4; ++t) expected += delivered.substr(group + 4 + 10 * t, 9);
    expected += delivered.substr(group + 44, 1008);
  }
  expected += "\r\n";

  KsFields ks;
  ParseKS(delivered, ks);
  EXPECT_EQ(ks.KishuCode, delivered.substr(11, 5));
  EXPECT_EQ(ks.KishuShotaiChiku, delivered.substr(231, 20));
  EXPECT_EQ(ks.YearGroup[1].PrizeTotal[3], delivered.substr(1015 + 1052 + 34, 10));
  const std::string image = PackKsRecord(ks);
  ASSERT_EQ(image.size(), kKsRecordLength);
  EXPECT_EQ(image.substr(0, 1015), delivered.substr(0, 1015));
  EXPECT_EQ(image.substr(4159), "\r\n");
  EXPECT_EQ(image, expected);
}

// An odds group: first entry at `offset`, `count` entries of kumi + odds + ninki bytes.
struct OddsGroup { std::size_t offset, count, kumi, odds, ninki; };

template <class Form, class Entry, std::size_t N>
void ExpectOddsGroup(const std::string& record, const Form& form, const std::array<Entry, N>& entries,
                     OddsGroup g) {
  EXPECT_EQ(form.RaceId16.Text(), record.substr(11, 16));
  ASSERT_EQ(N, g.count);
  std::size_t step = g.kumi + g.odds + g.ninki;
  for (std::size_t i : {std::size_t{0}, std::size_t{1}, g.count - 1}) {
    std::size_t at = g.offset + step * i;
    EXPECT_EQ(entries[i].Kumi, record.substr(at, g.kumi)) << i;
    EXPECT_EQ(entries[i].Odds, record.substr(at + g.kumi, g.odds)) << i;
    EXPECT_EQ(entries[i].Ninki, record.substr(at + g.kumi + g.odds, g.ninki)) << i;
  }
  EXPECT_EQ(form.CrLf, "\r\n");
}

TEST(JvParse, OddsRecordsReadEveryCombinationAtItsOffset) {
  {
    auto record = PatternedRecord("O2", kO2DeliveredLength, 2);
    auto o2 = Make<O2Fields>();
    ParseO2(record, *o2);
    ExpectOddsGroup(record, *o2, o2->OddsUmaren, {40, 153, 4, 6, 3});
  }
  {
    auto record = PatternedRecord("O4", kO4DeliveredLength, 4);
    auto o4 = Make<O4Fields>();
    ParseO4(record, *o4);
    ExpectOddsGroup(record, *o4, o4->OddsUmatan, {40, 306, 4, 6, 3});
  }
  {
    auto record = PatternedRecord("O5", kO5DeliveredLength, 5);
    auto o5 = Make<O5Fields>();
    ParseO5(record, *o5);
    ExpectOddsGroup(record, *o5, o5->OddsSanrenpuku, {40, 816, 6, 6, 3});
  }
  {
    auto record = PatternedRecord("O6", kO6DeliveredLength, 6);
    auto o6 = Make<O6Fields>();
    ParseO6(record, *o6);
    ExpectOddsGroup(record, *o6, o6->OddsSanrentan, {40, 4896, 6, 7, 4});
  }
  {
    auto record = PatternedRecord("O1", kO1DeliveredLength, 1);
    auto o1 = Make<O1Fields>();
    ParseO1(record, *o1);
    ExpectOddsGroup(record, *o1, o1->OddsWakuren, {603, 36, 2, 5, 2});
    EXPECT_EQ(o1->OddsTansyo[0].Umaban, record.substr(43, 2));
    EXPECT_EQ(o1->OddsTansyo[27].Odds, record.substr(43 + 27 * 8 + 2, 4));
    EXPECT_EQ(o1->OddsTansyo[27].Ninki, record.substr(43 + 27 * 8 + 6, 2));
    EXPECT_EQ(o1->OddsFukusyo[0].OddsHigh, record.substr(273, 4));
  }
}

TEST(JvKeys, RaceIdAndRaceKey) {
  const RaceId16 id = testing::MakeRaceId("2020", "0725", "04", "02", "03", "11");
  EXPECT_EQ(id.Text(), "2020072504020311");
  EXPECT_EQ(RaceKey(id), "202007250411");
}

TEST(JvKeys, TheRaceIdIsCutFromEveryKindOfRecordAfterItsHead) {
  // Head: kind 2, data kind 1, creation date 8; then the id at offsets 11-26.
  const RaceId16 id = testing::MakeRaceId("2021", "1107", "08", "05", "02", "12");
  const std::string records[] = {testing::Delivered(testing::NewForm<RaFields>("RA", id)),
                                 testing::Delivered(testing::NewForm<SeFields>("SE", id)),
                                 testing::Delivered(testing::NewForm<HrFields>("HR", id)),
                                 testing::Delivered(testing::NewForm<O1Fields>("O1", id))};
  for (const std::string& record : records) {
    const RaceId16 cut = RaceIdOfRecord(record);
    EXPECT_EQ(cut.Year + "|" + cut.MonthDay + "|" + cut.JyoCD + "|" + cut.Kaiji + "|" + cut.Nichiji + "|" + cut.RaceNum,
              "2021|1107|08|05|02|12")
        << record.substr(0, 2);
  }
  // The bytes as they are: blanks stay blanks, a record cut inside the id
  // gives what is there.
  std::string damaged = records[0];
  damaged.replace(19, 2, "  ");
  EXPECT_EQ(RaceIdOfRecord(damaged).JyoCD, "  ");
  const RaceId16 cut = RaceIdOfRecord(std::string_view(records[0]).substr(0, 22));
  EXPECT_EQ(cut.Kaiji, "0");
  EXPECT_EQ(cut.Nichiji, "");
  EXPECT_EQ(RaceIdOfRecord("").Text(), "");
}

TEST(JvRecordBuilder, ComposedRecordsParseBack) {
  auto se = testing::NewForm<SeFields>("SE");
  se.Bamei = Sjis("ゴールド髙シップ");
  se.KakuteiJuni = "01";
  const std::string record = testing::Delivered(se);
  ASSERT_EQ(record.size(), kSeRecordLength);
  SeFields back;
  ParseSE(record, back);
  EXPECT_EQ(back.RaceId16.Text(), "2020072504020311");
  EXPECT_EQ(back.Bamei, FitField(se.Bamei, 36));
  EXPECT_EQ(back.KakuteiJuni, "01");
  EXPECT_EQ(back.CrLf, "\r\n");
  EXPECT_EQ(testing::Delivered(testing::NewForm<KsFields>("KS")).size(), kKsDeliveredLength);
}

}  // namespace
}  // namespace kov
