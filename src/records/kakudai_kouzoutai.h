#pragma once
// The extended record of one past run of a runner (2607 bytes), kept as its raw
// image, and the file of them (UMAGOTOEXTHISWEEKN/<KettoNum>EX.dat, record j
// built from record j of the runner's per-horse file). This is the one layout
// the assembly, the speed pass, the prediction's runner-file build and the
// past-runs viewer read and write.
//
// Text fields are CP932, left-aligned and blank-padded; a field nothing ever
// sets holds NUL bytes. The weight block holds little-endian singles.
#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/files/checked_records.h"
#include "common/text/fixed_field.h"

namespace kov {

inline constexpr std::size_t kKakudaiLength = 2607;

namespace kakudai {
// Where a field's value comes from (see kCopiedFields).
enum class Source {
  kRun,     // the run's SeRecord (same record number in the per-horse file)
  kRace,    // the RaRecord of the run's race
  kHorse,   // the runner's UmRecord
  kJockey,  // the run's jockey's KsRecord
};

inline constexpr ByteField RecordHead{0, 11};  // run RecordSpec 0/2, DataKubun 2/1, MakeDate 3/8
inline constexpr ByteField RaceId16{11, 16};
// The parts of RecordHead and RaceId16 that are read on their own.
inline constexpr ByteField DataKubun{2, 1};
inline constexpr ByteField MakeDate{3, 8};
inline constexpr ByteField RaceDate{11, 8};  // Year MonthDay
inline constexpr ByteField Year{11, 4};
inline constexpr ByteField MonthDay{15, 4};
inline constexpr ByteField JyoCD{19, 2};
inline constexpr ByteField Kaiji{21, 2};
inline constexpr ByteField Nichiji{23, 2};
inline constexpr ByteField RaceNum{25, 2};
inline constexpr ByteField Wakuban{27, 1};
inline constexpr ByteField Umaban{28, 2};
inline constexpr ByteField KettoNum{30, 10};
inline constexpr ByteField DamFoalOrderCode{40, 2};  // "01".."21"
inline constexpr ByteField YobiCD{42, 1};
inline constexpr ByteField Reserved43{43, 10};       // written as blanks
inline constexpr ByteField MarketBlock{53, 153};     // written as blanks
inline constexpr ByteField BirthDate{206, 8};
inline constexpr ByteField ShotaiChiku{214, 20};
inline constexpr ByteField BreederCode{234, 8};
inline constexpr ByteField BreederName{242, 72};
inline constexpr ByteField Sanchi{314, 20};

// The ancestor groups, by the Ketto3 entry of the UmRecord they describe. Each
// group: HanshokuNum 10, Bamei 36 (only where has_name), BirthYear 4, Sanchi 20.
// A group without a name field is 34 bytes; with one, 70.
struct PedigreeGroup {
  int ketto3_entry;
  std::size_t offset;
  bool has_name_field;  // the 36-byte name slot exists in the group
  bool name_is_set;     // the name is copied from the horse's Ketto3 entry
  ByteField HanshokuNum() const { return {offset, 10}; }
  ByteField Bamei() const { return {offset + 10, 36}; }
  ByteField BirthYear() const { return {offset + (has_name_field ? 46u : 10u), 4}; }
  ByteField Sanchi() const { return {offset + (has_name_field ? 50u : 14u), 20}; }
};
inline constexpr std::array<PedigreeGroup, 6> kPedigreeGroups{{
    {0, 334, true, true},
    {1, 404, false, false},
    {5, 508, true, false},
    {2, 578, true, false},
    {13, 648, true, false},
    {3, 718, true, true},
}};
inline constexpr ByteField UnusedPedigreeSlot{438, 70};  // never set: NUL bytes

inline constexpr ByteField Bamei{788, 36};
inline constexpr ByteField Umakigo{825, 2};
inline constexpr ByteField SexCD{827, 1};
inline constexpr ByteField HinshuCD{828, 1};
inline constexpr ByteField KeiroCD{829, 2};
inline constexpr ByteField TozaiCD{831, 1};
inline constexpr ByteField ChokyoCode{832, 5};
inline constexpr ByteField ChokyoName{837, 8};
inline constexpr ByteField BanusiCode{845, 6};
inline constexpr ByteField BanusiNameSlot{851, 64};  // never set: NUL bytes
inline constexpr ByteField Fukushoku{915, 60};
inline constexpr ByteField Futanjuryou{975, 3};
inline constexpr ByteField FutanjuryouBefore{978, 3};
inline constexpr ByteField Blinker{981, 1};
inline constexpr ByteField Reserved982{982, 1};
inline constexpr ByteField KishuCode{983, 5};
inline constexpr ByteField KishuBirthDate{988, 8};
inline constexpr ByteField KishuSexCD{996, 1};
inline constexpr ByteField KishuShotaiChiku{997, 20};
inline constexpr ByteField KishuShikakuCD{1017, 1};
inline constexpr ByteField KishuCodeBefore{1018, 5};
inline constexpr ByteField KishuName{1023, 8};
inline constexpr ByteField KishuNameBefore{1031, 8};
inline constexpr ByteField MinaraiCD{1039, 1};
inline constexpr ByteField MinaraiCDBefore{1040, 1};
inline constexpr ByteField Bataijuu{1041, 3};
inline constexpr ByteField ZogenFugo{1044, 1};
inline constexpr ByteField ZogenSa{1045, 3};
inline constexpr ByteField IjoKubun{1048, 1};
inline constexpr ByteField NyusenJuni{1049, 2};
inline constexpr ByteField KakuteiJuni{1051, 2};
inline constexpr ByteField DochakuKubun{1053, 1};
inline constexpr ByteField DochakuTosu{1054, 1};
inline constexpr ByteField SohaTime{1055, 4};
inline constexpr ByteField ChakusaCD{1059, 9};
inline constexpr ByteField CornerJuni{1068, 8};
inline constexpr ByteField TanshoOdds{1076, 4};
inline constexpr ByteField TanshoNinki{1080, 2};
inline constexpr ByteField RunnerHonshokin{1082, 8};
inline constexpr ByteField RunnerFukashokin{1090, 8};
inline constexpr ByteField Reserved1098{1098, 3};
inline constexpr ByteField Reserved1101{1101, 3};
inline constexpr ByteField Kohan4F{1104, 3};
inline constexpr ByteField Kohan3F{1107, 3};
inline constexpr ByteField TimeDiff{1110, 4};
inline constexpr ByteField GradeCD{1114, 1};
inline constexpr ByteField GradeCDBefore{1115, 1};
inline constexpr ByteField SyubetuCD{1116, 2};
inline constexpr ByteField KigoCD{1118, 3};
inline constexpr ByteField JuryoCD{1121, 1};
inline constexpr ByteField JokenCD{1122, 15};
inline constexpr ByteField Kyori{1137, 4};
inline constexpr ByteField KyoriBefore{1141, 4};
inline constexpr ByteField TrackCD{1145, 2};
inline constexpr ByteField TrackCDBefore{1147, 2};
inline constexpr ByteField CourseKubun{1149, 2};
inline constexpr ByteField CourseKubunBefore{1151, 2};
inline constexpr ByteField RaceHonshokin{1153, 56};
inline constexpr ByteField HonshokinBefore{1209, 40};
inline constexpr ByteField RaceFukashokin{1249, 40};
inline constexpr ByteField FukashokinBefore{1289, 24};
inline constexpr ByteField HassoTime{1313, 4};
inline constexpr ByteField HassoTimeBefore{1317, 4};
inline constexpr ByteField TorokuTosu{1321, 2};
inline constexpr ByteField ShussoTosu{1323, 2};
inline constexpr ByteField NyusenTosu{1325, 2};
inline constexpr ByteField TenkoCD{1327, 1};
inline constexpr ByteField ShibaBabaCD{1328, 1};
inline constexpr ByteField DirtBabaCD{1329, 1};
inline constexpr ByteField LapTime{1330, 75};
inline constexpr ByteField ShogaiMileTime{1405, 4};
inline constexpr ByteField HalfTime{1409, 12};
inline constexpr ByteField Corner{1421, 288};
inline constexpr ByteField ComputedBlocks{1709, 896};  // 1709..2604
inline constexpr ByteField CrLf{2605, 2};

// Computed blocks.
inline constexpr std::size_t kSpeedFiguresOffset = 1709;  // 20 texts of 7 digits
inline constexpr std::size_t kSpeedFigureCount = 20;
inline constexpr std::size_t kFactorCodesOffset = 1849;   // 30 codes, widths below
inline constexpr std::array<std::size_t, 30> kFactorCodeWidths{9, 11, 9, 4, 5, 6, 5, 4, 3, 3, 4, 3, 6, 6, 6,
                                                               4, 4, 8, 5, 10, 10, 5, 10, 6, 4, 4, 10, 6, 6, 4};
inline constexpr std::size_t kCategoryIndexesOffset = 2029;  // 31 texts of 4, element 0 first
inline constexpr std::size_t kCategoryIndexCount = 31;
inline constexpr std::size_t kAgariFWOffset = 2153;  // 31 singles
inline constexpr std::size_t kPaceFWOffset = 2277;   // 31 singles
inline constexpr std::size_t kSohaFWOffset = 2401;   // 31 singles
inline constexpr std::size_t kWeightCount = 31;
inline constexpr std::size_t kSpeedSinglesOffset = 2525;  // 20 singles, X0..X19
inline constexpr std::size_t kSpeedSingleCount = 20;

ByteField SpeedFigure(std::size_t index);   // 0..19
ByteField FactorCode(std::size_t item);     // 1..30
ByteField CategoryIndex(std::size_t index); // 0..30

// A field copied unchanged from a source record: dest <- source bytes at
// source_offset, dest.width bytes. Fields set otherwise (the ancestor groups,
// DamFoalOrderCode, the blanks, the computed blocks) are not listed.
struct CopiedField {
  ByteField dest;
  Source source;
  std::size_t source_offset;
};
extern const std::vector<CopiedField> kCopiedFields;
}  // namespace kakudai

// One extended record as its 2607-byte image.
class KakudaiKouzoutai {
 public:
  KakudaiKouzoutai();  // all NUL bytes
  // Throws std::invalid_argument unless the image is 2607 bytes long.
  explicit KakudaiKouzoutai(std::string image);

  const std::string& Image() const { return image_; }
  std::string& MutableImage() { return image_; }

  std::string_view Get(ByteField f) const { return FieldBytes(image_, f); }
  void Set(ByteField f, std::string_view value) { SetFieldText(image_, f, value); }

  std::string_view SpeedFigure(std::size_t index) const { return Get(kakudai::SpeedFigure(index)); }
  void SetSpeedFigure(std::size_t index, std::string_view text) { Set(kakudai::SpeedFigure(index), text); }
  std::string_view FactorCode(std::size_t item) const { return Get(kakudai::FactorCode(item)); }
  void SetFactorCode(std::size_t item, std::string_view code) { Set(kakudai::FactorCode(item), code); }
  std::string_view CategoryIndex(std::size_t index) const { return Get(kakudai::CategoryIndex(index)); }
  void SetCategoryIndex(std::size_t index, std::string_view text) { Set(kakudai::CategoryIndex(index), text); }

  // index 0..30 (SpeedSingle 0..19); other indexes throw std::out_of_range.
  float AgariFW(std::size_t i) const;
  float PaceFW(std::size_t i) const;
  float SohaFW(std::size_t i) const;
  float SpeedSingle(std::size_t i) const;
  void SetAgariFW(std::size_t i, float v);
  void SetPaceFW(std::size_t i, float v);
  void SetSohaFW(std::size_t i, float v);
  void SetSpeedSingle(std::size_t i, float v);

 private:
  std::string image_;
};

// What follows the horse's KettoNum in the name of its extended file.
inline constexpr std::string_view kKakudaiFileSuffix = "EX.dat";
// The extended file of one runner: AppFile("UMAGOTOEXTHISWEEKN/" + id + "EX.dat").
// Throws std::invalid_argument for an id that is not 10 digits.
std::filesystem::path KakudaiKouzoutaiFilePath(std::string_view ketto_num);

// What every extended record is: the run's kind "SE" in front, CR LF at the
// end, digits in the race date, meeting, day and race number and in the horse
// id (the course code of a run abroad holds letters).
const RecordForm& KakudaiRecordForm();

struct CheckedKakudaiFile {
  std::string shown;  // the file's name in the texts
  bool missing = false;
  std::vector<KakudaiKouzoutai> records;  // only when the whole file passed
  std::vector<std::string> problems;      // UTF-8, naming the file
};
// Reads the file and checks every record (KakudaiRecordForm, and every single
// of the weight block finite); a file with any fault gives no records, since a
// runner's records count from its last one. A missing file is `missing`.
// Throws FileError when an existing file cannot be read.
CheckedKakudaiFile ReadCheckedKakudaiFile(const std::filesystem::path& path, std::string_view shown);

// Every whole record of the file, in file order. A missing file reads as no
// records and is not created; a trailing part shorter than a record is ignored.
// Throws std::runtime_error when an existing file cannot be read.
std::vector<KakudaiKouzoutai> ReadKakudaiKouzoutaiFile(const std::filesystem::path& path);

// Replaces the file whole (ReplacedFile) with exactly these records.
void WriteKakudaiKouzoutaiFile(const std::filesystem::path& path, const std::vector<KakudaiKouzoutai>& records);

}  // namespace kov
