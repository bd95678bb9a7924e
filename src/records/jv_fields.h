#pragma once
// JV-Data records cut into their fields. Every field is held as the CP932 bytes
// of exactly its byte range (blanks and leading zeros kept, nothing trimmed);
// decode with DecodeCp932 where a field is shown or compared as characters.
//
// Each form lists its fields once, in record order, in Visit(v): v is called as
// v(field, width) or v(field, width, narrowing) for every field, arrays and
// groups entry by entry. Parsing, packing and composing are all driven by that
// one list (acquisition/jv_parse.h), so a layout lives in exactly one place.
//
// Reserved ranges that the system never reads are one string each, named by
// their byte offset (Reserved92 starts at offset 92).
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "common/files/checked_records.h"
#include "common/text/fixed_field.h"

namespace kov {

// Lengths of the five stored images (with CR LF); RA, SE, HR and UM are
// delivered at the same length, KS is delivered longer (its prize totals are
// cut when stored).
inline constexpr std::size_t kRaRecordLength = 1272;
inline constexpr std::size_t kSeRecordLength = 555;
inline constexpr std::size_t kHrRecordLength = 719;
inline constexpr std::size_t kUmRecordLength = 1609;
inline constexpr std::size_t kKsRecordLength = 4161;

// What each stored image must be before a step reads it (CheckRecords): its
// kind in front, CR LF at the end, and digits where its ids stand: the race
// date, meeting, day and race number (the course code of a race abroad holds
// letters) and the horse id.
const RecordForm& RaRecordForm();
const RecordForm& SeRecordForm();
const RecordForm& HrRecordForm();
const RecordForm& UmRecordForm();

// Lengths of the records as the data service delivers them.
inline constexpr std::size_t kKsDeliveredLength = 4173;
inline constexpr std::size_t kO1DeliveredLength = 962;
inline constexpr std::size_t kO2DeliveredLength = 2042;
inline constexpr std::size_t kO4DeliveredLength = 4031;
inline constexpr std::size_t kO5DeliveredLength = 12293;
inline constexpr std::size_t kO6DeliveredLength = 83285;

// The bytes at the 1-based `position` .. position + count - 1 of `record`; only
// bytes that exist are taken (a range past the end gives what is there, a start
// past the end gives nothing). `position` always advances by the full count.
inline std::string_view MidBytesView(std::string_view record, std::size_t& position, std::size_t count) {
  std::size_t start = position - 1;
  position += count;
  if (start >= record.size()) return {};
  return record.substr(start, count);
}

// As MidBytesView, as an owned string.
std::string MidBytes(std::string_view record, std::size_t& position, std::size_t count);

// How a field is stored in an image when that differs from how it is delivered.
enum class Narrowing {
  kNone,
  kHanshokuNum,  // characters 1-3 and 6-10
  kBreederCode,  // the first 6 characters
  kBreederName,  // the first 70 characters
  kPrizeTotal,   // the first 9 characters, in a 9-byte field (delivered 10)
};

// A date parsed as three fields: year 4, month 2, day 2.
struct JvDate {
  std::string Year, Month, Day;
  template <class V> void Visit(V& v) { v(Year, 4); v(Month, 2); v(Day, 2); }
};

// The 16-character race id at offset 11 of RA, SE, HR and every odds record.
struct RaceId16 {
  std::string Year;      // 4
  std::string MonthDay;  // 4, MMDD
  std::string JyoCD;     // 2, racecourse
  std::string Kaiji;     // 2, meeting number
  std::string Nichiji;   // 2, day of the meeting
  std::string RaceNum;   // 2
  template <class V> void Visit(V& v) {
    v(Year, 4); v(MonthDay, 4); v(JyoCD, 2); v(Kaiji, 2); v(Nichiji, 2); v(RaceNum, 2);
  }
  // Year MonthDay JyoCD Kaiji Nichiji RaceNum, one after another.
  std::string Text() const;
};

// The common head of every record (offsets 0-10).
struct RecordHead {
  std::string RecordSpec;  // 2: "RA", "SE", ...
  std::string DataKubun;   // 1
  JvDate MakeDate;         // 8
  template <class V> void VisitHead(V& v) { v(RecordSpec, 2); v(DataKubun, 1); MakeDate.Visit(v); }
};

// The race id of an RA, SE, HR or odds record image (the field after the head),
// its bytes as they are: a damaged record gives blanks or letters.
RaceId16 RaceIdOfRecord(std::string_view record);

// Where the creation date, the race id and the race date (its first eight
// characters) stand in an RA, SE, HR or odds record image, for passes that read
// them from the bytes.
inline constexpr ByteField kMakeDateInRecord{3, 8};
inline constexpr ByteField kRaceIdInRecord{11, 16};
inline constexpr ByteField kRaceDateInRecord{11, 8};

namespace jv_detail {
template <class V, std::size_t N> void VisitEach(V& v, std::array<std::string, N>& fields, std::size_t width) {
  for (std::string& f : fields) v(f, width);
}
}  // namespace jv_detail

// ---------------------------------------------------------------- RA (1272)

struct CornerEntry {
  std::string CornerNo, Shukaisu, Tsuka;
  template <class V> void Visit(V& v) { v(CornerNo, 1); v(Shukaisu, 1); v(Tsuka, 70); }
};

// Index of the HalfTime entries.
enum HalfTimeIndex : std::size_t { kZenhan3F = 0, kZenhan4F = 1, kKohan3F = 2, kKohan4F = 3 };

struct RaFields : RecordHead {
  kov::RaceId16 RaceId16;
  std::string YobiCD;
  std::string Reserved28;  // 4
  std::string Hondai;      // 60
  std::string Reserved92;  // 522
  std::string GradeCD, GradeCDBefore, SyubetuCD, KigoCD, JuryoCD;
  std::array<std::string, 5> JokenCD;  // 2歳, 3歳, 4歳, 5歳以上, 最若年
  std::string JokenName;
  std::string Kyori, KyoriBefore;
  std::string TrackCD, TrackCDBefore, CourseKubun, CourseKubunBefore;
  std::array<std::string, 7> Honshokin;
  std::array<std::string, 5> HonshokinBefore;
  std::array<std::string, 5> Fukashokin;
  std::array<std::string, 3> FukashokinBefore;
  std::string HassoTime, HassoTimeBefore;
  std::string TorokuTosu, ShussoTosu, NyusenTosu;
  std::string TenkoCD, ShibaBabaCD, DirtBabaCD;
  std::array<std::string, 25> LapTime;
  std::string ShogaiMileTime;
  std::array<std::string, 4> HalfTime;  // by HalfTimeIndex: first 3F, first 4F, last 3F, last 4F
  std::array<CornerEntry, 4> Corner;
  std::string RecordUpKubun;
  std::string CrLf;

  template <class V> void Visit(V&& v) {
    using jv_detail::VisitEach;
    VisitHead(v);
    RaceId16.Visit(v);
    v(YobiCD, 1); v(Reserved28, 4); v(Hondai, 60); v(Reserved92, 522);
    v(GradeCD, 1); v(GradeCDBefore, 1); v(SyubetuCD, 2); v(KigoCD, 3); v(JuryoCD, 1);
    VisitEach(v, JokenCD, 3);
    v(JokenName, 60);
    v(Kyori, 4); v(KyoriBefore, 4);
    v(TrackCD, 2); v(TrackCDBefore, 2); v(CourseKubun, 2); v(CourseKubunBefore, 2);
    VisitEach(v, Honshokin, 8); VisitEach(v, HonshokinBefore, 8);
    VisitEach(v, Fukashokin, 8); VisitEach(v, FukashokinBefore, 8);
    v(HassoTime, 4); v(HassoTimeBefore, 4);
    v(TorokuTosu, 2); v(ShussoTosu, 2); v(NyusenTosu, 2);
    v(TenkoCD, 1); v(ShibaBabaCD, 1); v(DirtBabaCD, 1);
    VisitEach(v, LapTime, 3);
    v(ShogaiMileTime, 4);
    VisitEach(v, HalfTime, 3);
    for (CornerEntry& c : Corner) c.Visit(v);
    v(RecordUpKubun, 1);
    v(CrLf, 2);
  }
};

// ---------------------------------------------------------------- SE (555)

struct AiteUmaEntry {
  std::string KettoNum, Bamei;
  template <class V> void Visit(V& v) { v(KettoNum, 10); v(Bamei, 36); }
};

// Where the fields that passes read straight from a stored SeRecord image
// stand, as the field list of SeFields below places them.
namespace se_at {
inline constexpr ByteField JyoCD{19, 2};
inline constexpr ByteField KettoNum{30, 10};
inline constexpr ByteField Bamei{40, 36};
inline constexpr ByteField KishuCode{296, 5};
}  // namespace se_at

struct SeFields : RecordHead {
  kov::RaceId16 RaceId16;
  std::string Wakuban, Umaban, KettoNum, Bamei, Umakigo, SexCD, HinshuCD, KeiroCD, Barei;
  std::string TozaiCD, ChokyoCode, ChokyoName, BanusiCode, BanusiName, Fukushoku;
  std::string Reserved228;  // 60
  std::string Futanjuryou, FutanjuryouBefore, Blinker;
  std::string Reserved295;  // 1
  std::string KishuCode, KishuCodeBefore, KishuName, KishuNameBefore, MinaraiCD, MinaraiCDBefore;
  std::string Bataijuu, ZogenFugo, ZogenSa, IjoKubun, NyusenJuni, KakuteiJuni, DochakuKubun, DochakuTosu;
  std::string SohaTime;
  std::array<std::string, 3> ChakusaCD;
  std::array<std::string, 4> CornerJuni;
  std::string TanshoOdds, TanshoNinki, Honshokin, Fukashokin;
  std::string Reserved381, Reserved384;  // 3 each
  std::string Kohan4F, Kohan3F;
  std::array<AiteUmaEntry, 3> AiteUma;
  std::string TimeDiff;
  std::string Reserved535;  // 18
  std::string CrLf;

  template <class V> void Visit(V&& v) {
    using jv_detail::VisitEach;
    VisitHead(v);
    RaceId16.Visit(v);
    v(Wakuban, 1); v(Umaban, 2); v(KettoNum, 10); v(Bamei, 36); v(Umakigo, 2);
    v(SexCD, 1); v(HinshuCD, 1); v(KeiroCD, 2); v(Barei, 2);
    v(TozaiCD, 1); v(ChokyoCode, 5); v(ChokyoName, 8); v(BanusiCode, 6); v(BanusiName, 64);
    v(Fukushoku, 60); v(Reserved228, 60);
    v(Futanjuryou, 3); v(FutanjuryouBefore, 3); v(Blinker, 1); v(Reserved295, 1);
    v(KishuCode, 5); v(KishuCodeBefore, 5); v(KishuName, 8); v(KishuNameBefore, 8);
    v(MinaraiCD, 1); v(MinaraiCDBefore, 1);
    v(Bataijuu, 3); v(ZogenFugo, 1); v(ZogenSa, 3); v(IjoKubun, 1);
    v(NyusenJuni, 2); v(KakuteiJuni, 2); v(DochakuKubun, 1); v(DochakuTosu, 1);
    v(SohaTime, 4);
    VisitEach(v, ChakusaCD, 3);
    VisitEach(v, CornerJuni, 2);
    v(TanshoOdds, 4); v(TanshoNinki, 2); v(Honshokin, 8); v(Fukashokin, 8);
    v(Reserved381, 3); v(Reserved384, 3);
    v(Kohan4F, 3); v(Kohan3F, 3);
    for (AiteUmaEntry& a : AiteUma) a.Visit(v);
    v(TimeDiff, 4);
    v(Reserved535, 18);
    v(CrLf, 2);
  }
};

// ---------------------------------------------------------------- HR (719)

// One payout: winning combination, payout in yen, popularity. The widths depend
// on the pay group.
struct PayEntry {
  std::string Kumi, Pay, Ninki;
  template <class V> void Visit(V& v, std::size_t kumi, std::size_t pay, std::size_t ninki) {
    v(Kumi, kumi); v(Pay, pay); v(Ninki, ninki);
  }
};

struct HrFields : RecordHead {
  kov::RaceId16 RaceId16;
  std::string TorokuTosu, ShussoTosu;
  std::string Reserved31;  // 71
  std::array<PayEntry, 3> PayTansyo;
  std::array<PayEntry, 5> PayFukusyo;
  std::array<PayEntry, 3> PayWakuren;
  std::array<PayEntry, 3> PayUmaren;
  std::array<PayEntry, 7> PayWide;
  std::string Reserved405;  // 48
  std::array<PayEntry, 6> PayUmatan;
  std::array<PayEntry, 3> PaySanrenpuku;
  std::array<PayEntry, 6> PaySanrentan;
  std::string CrLf;

  template <class V> void Visit(V&& v) {
    VisitHead(v);
    RaceId16.Visit(v);
    v(TorokuTosu, 2); v(ShussoTosu, 2); v(Reserved31, 71);
    for (PayEntry& p : PayTansyo) p.Visit(v, 2, 9, 2);
    for (PayEntry& p : PayFukusyo) p.Visit(v, 2, 9, 2);
    for (PayEntry& p : PayWakuren) p.Visit(v, 2, 9, 2);
    for (PayEntry& p : PayUmaren) p.Visit(v, 4, 9, 3);
    for (PayEntry& p : PayWide) p.Visit(v, 4, 9, 3);
    v(Reserved405, 48);
    for (PayEntry& p : PayUmatan) p.Visit(v, 4, 9, 3);
    for (PayEntry& p : PaySanrenpuku) p.Visit(v, 6, 9, 3);
    for (PayEntry& p : PaySanrentan) p.Visit(v, 6, 9, 4);
    v(CrLf, 2);
  }
};

// ---------------------------------------------------------------- UM (1609)

// Pedigree entry: entry 0 the sire, entry 1 the dam, then further ancestors.
struct Ketto3Entry {
  std::string HanshokuNum, Bamei;
  template <class V> void Visit(V& v) { v(HanshokuNum, 10, Narrowing::kHanshokuNum); v(Bamei, 36); }
};

struct UmFields : RecordHead {
  std::string KettoNum;
  std::string Reserved21;  // 17
  JvDate BirthDate;
  std::string Bamei;
  std::string Reserved82;  // 116
  std::string Umakigo, SexCD, HinshuCD, KeiroCD;
  std::array<Ketto3Entry, 14> Ketto3;
  std::string TozaiCD, ChokyoCode, ChokyoName, ShotaiChiku;
  std::string BreederCode, BreederName, Sanchi, BanusiCode, BanusiName;
  std::string Reserved1052;  // 555
  std::string CrLf;

  template <class V> void Visit(V&& v) {
    VisitHead(v);
    v(KettoNum, 10); v(Reserved21, 17);
    BirthDate.Visit(v);
    v(Bamei, 36); v(Reserved82, 116);
    v(Umakigo, 2); v(SexCD, 1); v(HinshuCD, 1); v(KeiroCD, 2);
    for (Ketto3Entry& k : Ketto3) k.Visit(v);
    v(TozaiCD, 1); v(ChokyoCode, 5); v(ChokyoName, 8); v(ShotaiChiku, 20);
    v(BreederCode, 8, Narrowing::kBreederCode);
    v(BreederName, 72, Narrowing::kBreederName);
    v(Sanchi, 20); v(BanusiCode, 6); v(BanusiName, 64);
    v(Reserved1052, 555);
    v(CrLf, 2);
  }
};

// ---------------------------------------------------------------- KS (4173 delivered, 4161 stored)

// One year group: a year, four prize totals (10 characters delivered, 9
// stored) and 168 counts of 6 characters (1008 bytes, held as one string).
struct KsYearGroup {
  std::string Year;
  std::array<std::string, 4> PrizeTotal;
  std::string Counts;
  template <class V> void Visit(V& v) {
    v(Year, 4);
    for (std::string& p : PrizeTotal) v(p, 10, Narrowing::kPrizeTotal);
    v(Counts, 1008);
  }
};

// Where the jockey fields that the record assembly reads straight from a
// stored KsRecord image stand, as the field list of KsFields below places them
// (the narrowed prize totals all come after them).
namespace ks_at {
inline constexpr ByteField KishuCode{11, 5};
inline constexpr ByteField KishuBirthDate{33, 8};  // year 4, month 2, day 2
inline constexpr ByteField KishuSexCD{227, 1};
inline constexpr ByteField KishuShikakuCD{228, 1};
inline constexpr ByteField KishuShotaiChiku{231, 20};
}  // namespace ks_at

struct KsFields : RecordHead {
  std::string KishuCode;
  std::string Reserved16;  // 17
  JvDate KishuBirthDate;
  std::string Reserved41;  // 186
  std::string KishuSexCD, KishuShikakuCD;
  std::string Reserved229;  // 2
  std::string KishuShotaiChiku;
  std::string Reserved251;  // 764
  std::array<KsYearGroup, 3> YearGroup;
  std::string CrLf;

  template <class V> void Visit(V&& v) {
    VisitHead(v);
    v(KishuCode, 5); v(Reserved16, 17);
    KishuBirthDate.Visit(v);
    v(Reserved41, 186);
    v(KishuSexCD, 1); v(KishuShikakuCD, 1); v(Reserved229, 2);
    v(KishuShotaiChiku, 20);
    v(Reserved251, 764);
    for (KsYearGroup& g : YearGroup) g.Visit(v);
    v(CrLf, 2);
  }
};

// ---------------------------------------------------------------- HN (251)

// The data service's breeding-horse record as the model package holds it; no
// step parses or writes it, so its layout is the fields read from it, where
// they stand: RecordHead 0/11, HanshokuNum, six fields (8, 10, 1, 36, 40 and
// 80 bytes) from 21, BirthYear, five fields (1, 1, 2, 1 and 4 bytes) from 200,
// Sanchi, two fields of 10 bytes from 229, CR LF at 249.
inline constexpr std::size_t kHnRecordLength = 251;
namespace hn_at {
inline constexpr ByteField HanshokuNum{11, 10};  // breeding number
inline constexpr ByteField BirthYear{196, 4};
inline constexpr ByteField Sanchi{209, 20};      // place of production
}  // namespace hn_at

// ---------------------------------------------------------------- odds records

// Fields 11-39 shared by every odds record (O1 adds three more one-character
// fields after Reserved39).
struct OddsRecordHead : RecordHead {
  kov::RaceId16 RaceId16;
  std::array<std::string, 4> Reserved27;  // 2 each
  std::string Reserved35, Reserved37;     // 2 each
  template <class V> void VisitOddsHead(V& v) {
    VisitHead(v);
    RaceId16.Visit(v);
    jv_detail::VisitEach(v, Reserved27, 2);
    v(Reserved35, 2); v(Reserved37, 2);
  }
};

struct OddsTansyoEntry {
  std::string Umaban, Odds, Ninki;
  template <class V> void Visit(V& v) { v(Umaban, 2); v(Odds, 4); v(Ninki, 2); }
};

struct OddsFukusyoEntry {
  std::string Umaban, OddsLow, OddsHigh, Ninki;
  template <class V> void Visit(V& v) { v(Umaban, 2); v(OddsLow, 4); v(OddsHigh, 4); v(Ninki, 2); }
};

// One combination with its odds and popularity; the widths depend on the kind.
struct OddsEntry {
  std::string Kumi, Odds, Ninki;
  template <class V> void Visit(V& v, std::size_t kumi, std::size_t odds, std::size_t ninki) {
    v(Kumi, kumi); v(Odds, odds); v(Ninki, ninki);
  }
};

struct O1Fields : OddsRecordHead {
  std::array<std::string, 4> Reserved39;  // 1 each
  std::array<OddsTansyoEntry, 28> OddsTansyo;
  std::array<OddsFukusyoEntry, 28> OddsFukusyo;
  std::array<OddsEntry, 36> OddsWakuren;
  std::array<std::string, 3> ReservedTail;  // 11 each
  std::string CrLf;

  template <class V> void Visit(V&& v) {
    VisitOddsHead(v);
    jv_detail::VisitEach(v, Reserved39, 1);
    for (OddsTansyoEntry& e : OddsTansyo) e.Visit(v);
    for (OddsFukusyoEntry& e : OddsFukusyo) e.Visit(v);
    for (OddsEntry& e : OddsWakuren) e.Visit(v, 2, 5, 2);
    jv_detail::VisitEach(v, ReservedTail, 11);
    v(CrLf, 2);
  }
};

struct O2Fields : OddsRecordHead {
  std::string Reserved39;  // 1
  std::array<OddsEntry, 153> OddsUmaren;
  std::string ReservedTail;  // 11
  std::string CrLf;

  template <class V> void Visit(V&& v) {
    VisitOddsHead(v);
    v(Reserved39, 1);
    for (OddsEntry& e : OddsUmaren) e.Visit(v, 4, 6, 3);
    v(ReservedTail, 11);
    v(CrLf, 2);
  }
};

struct O4Fields : OddsRecordHead {
  std::string Reserved39;
  std::array<OddsEntry, 306> OddsUmatan;
  std::string ReservedTail;
  std::string CrLf;

  template <class V> void Visit(V&& v) {
    VisitOddsHead(v);
    v(Reserved39, 1);
    for (OddsEntry& e : OddsUmatan) e.Visit(v, 4, 6, 3);
    v(ReservedTail, 11);
    v(CrLf, 2);
  }
};

struct O5Fields : OddsRecordHead {
  std::string Reserved39;
  std::array<OddsEntry, 816> OddsSanrenpuku;
  std::string ReservedTail;
  std::string CrLf;

  template <class V> void Visit(V&& v) {
    VisitOddsHead(v);
    v(Reserved39, 1);
    for (OddsEntry& e : OddsSanrenpuku) e.Visit(v, 6, 6, 3);
    v(ReservedTail, 11);
    v(CrLf, 2);
  }
};

// About 470 KB in memory: keep one and parse into it again rather than
// creating one per record (and not on the stack).
struct O6Fields : OddsRecordHead {
  std::string Reserved39;
  std::array<OddsEntry, 4896> OddsSanrentan;
  std::string ReservedTail;
  std::string CrLf;

  template <class V> void Visit(V&& v) {
    VisitOddsHead(v);
    v(Reserved39, 1);
    for (OddsEntry& e : OddsSanrentan) e.Visit(v, 6, 7, 4);
    v(ReservedTail, 11);
    v(CrLf, 2);
  }
};

}  // namespace kov
