#pragma once
// The runner record (24024 bytes) of the runner file RACE/<RaceKey>.dat, record
// number = horse number. It holds the horse's entry in this week's race (slot 0)
// and up to 64 earlier runs (slot s = the s-th previous run), with the speed and
// weight figures of each run. Every byte nothing writes is NUL; a fresh record is
// all NUL. Text fields are CP932 at fixed byte offsets; numbers are
// little-endian singles. This is the one layout that the prediction build, the
// race display and the real-time results patch use.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/text/fixed_field.h"

namespace kov {

inline constexpr std::size_t kRaceHorseLength = 24024;
inline constexpr std::size_t kRunSlotCount = 65;      // slots 0..64
inline constexpr std::size_t kNumericSlotCount = 70;  // numeric tables 0..69, only 0..64 filled

namespace runner {
// A text field repeated per run slot: slot s at offset + width * s.
struct SlotField {
  std::size_t offset;
  std::size_t width;
  ByteField At(std::size_t slot) const;  // 0..64, else std::out_of_range
};

inline constexpr SlotField RaceId16{0, 16};
inline constexpr SlotField Wakuban{1040, 1};
inline constexpr SlotField Umaban{1105, 2};
inline constexpr SlotField KettoNum{1235, 10};
inline constexpr ByteField Bamei{1885, 36};
inline constexpr SlotField KishuName{1921, 8};
inline constexpr SlotField Kyori{2441, 4};
inline constexpr SlotField TrackCD{2701, 2};
inline constexpr SlotField TorokuTosu{2831, 2};
inline constexpr SlotField NyusenJuni{2961, 2};
inline constexpr SlotField KakuteiJuni{3091, 2};
inline constexpr SlotField SohaTime{3221, 4};
inline constexpr SlotField TanshoNinki{3481, 2};
inline constexpr SlotField TanshoOdds{3611, 4};
inline constexpr SlotField Kohan3F{3871, 3};
inline constexpr SlotField ChokyoName{4066, 8};
inline constexpr ByteField SireName{4586, 36};
inline constexpr ByteField BreederName{4622, 72};
inline constexpr ByteField ExtraName{4694, 36};  // never filled by this program
inline constexpr ByteField Barei{4730, 2};
inline constexpr ByteField SexCD{4732, 1};
inline constexpr ByteField HassoTime{4733, 4};
// Going group per slot: TenkoCD 1, ShibaBabaCD 1, DirtBabaCD 1.
inline constexpr SlotField Going{4737, 3};
inline constexpr ByteField Futanjuryou{4932, 3};
inline constexpr ByteField Bataijuu{4935, 3};
inline constexpr ByteField ZogenFugo{4938, 1};
inline constexpr ByteField ZogenSa{4939, 3};
inline constexpr ByteField IjoKubun{4942, 1};
inline constexpr std::size_t kSampleCountsOffset = 4943;  // five 7-digit texts
ByteField SampleCount(std::size_t n);                     // n = 1..5

// Numeric tables, per slot 0..69.
inline constexpr std::size_t kAgariFWOffset = 4978;   // 24 singles per slot (stride 96)
inline constexpr std::size_t kPaceFWOffset = 11698;   // 24 singles per slot (stride 96)
inline constexpr std::size_t kFWItemCount = 24;
inline constexpr std::size_t kSpeedSinglesOffset = 18418;  // 20 singles per slot (stride 80)
inline constexpr std::size_t kSpeedSingleCount = 20;
inline constexpr std::size_t kZansaMeanOffset = 24018;
inline constexpr ByteField CrLf{24022, 2};
}  // namespace runner

class RaceHorseRecord {
 public:
  RaceHorseRecord();  // all NUL
  // Throws std::invalid_argument unless the image is 24024 bytes.
  explicit RaceHorseRecord(std::string image);

  const std::string& Image() const { return image_; }
  std::string& MutableImage() { return image_; }

  std::string_view Get(ByteField f) const { return FieldBytes(image_, f); }
  std::string_view Get(runner::SlotField f, std::size_t slot) const { return Get(f.At(slot)); }
  void Set(ByteField f, std::string_view value) { SetFieldText(image_, f, value); }
  void Set(runner::SlotField f, std::size_t slot, std::string_view value) { Set(f.At(slot), value); }

  // slot 0..69, item within its table; out of range throws std::out_of_range.
  float AgariFW(std::size_t slot, std::size_t item) const;
  float PaceFW(std::size_t slot, std::size_t item) const;
  float SpeedSingle(std::size_t slot, std::size_t item) const;
  void SetAgariFW(std::size_t slot, std::size_t item, float v);
  void SetPaceFW(std::size_t slot, std::size_t item, float v);
  void SetSpeedSingle(std::size_t slot, std::size_t item, float v);
  float ZansaMean() const;

 private:
  std::string image_;
};

// The runner file of a race, RaceHorseFile: record j (24024 bytes) is horse
// number j; a number nobody runs under is an all-NUL record; the record count
// is the highest horse number. "RACE/" + race_key + ".dat" under AppFolder;
// a race key unfit for a file name throws std::invalid_argument.
std::string RaceHorseFileName(std::string_view race_key);
std::filesystem::path RaceHorseFilePath(std::string_view race_key);
// Every whole record of the race's runner file; a missing file has none and is
// not created. Throws std::runtime_error when the file cannot be read.
std::vector<RaceHorseRecord> ReadRaceHorseFile(std::string_view race_key);
// Replaces the race's runner file whole (ReplacedFile) with exactly these records.
void WriteRaceHorseFile(std::string_view race_key, const std::vector<RaceHorseRecord>& records);
// The same with the records' bytes, one record after another (RaceHorseFileBytes).
void WriteRaceHorseFile(std::string_view race_key, std::string_view bytes);
std::string RaceHorseFileBytes(const std::vector<RaceHorseRecord>& records);

}  // namespace kov
