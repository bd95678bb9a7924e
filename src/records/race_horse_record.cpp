#include "records/race_horse_record.h"

#include <stdexcept>

#include "common/files/app_folder.h"
#include "common/files/jv_record_file.h"
#include "common/files/replaced_file.h"
#include "records/race_keys.h"
#include "records/working_files.h"

namespace kov {
namespace runner {

ByteField SlotField::At(std::size_t slot) const {
  if (slot >= kRunSlotCount) throw std::out_of_range("run slot");
  return {offset + width * slot, width};
}

ByteField SampleCount(std::size_t n) {
  if (n < 1 || n > 5) throw std::out_of_range("sample count number");
  return {kSampleCountsOffset + 7 * (n - 1), 7};
}

}  // namespace runner

namespace {
std::size_t TableOffset(std::size_t base, std::size_t stride, std::size_t items, std::size_t slot, std::size_t item) {
  if (slot >= kNumericSlotCount || item >= items) throw std::out_of_range("numeric table index");
  return base + stride * slot + 4 * item;
}
}  // namespace

using namespace runner;

RaceHorseRecord::RaceHorseRecord() : image_(kRaceHorseLength, '\0') {}

RaceHorseRecord::RaceHorseRecord(std::string image) : image_(std::move(image)) {
  if (image_.size() != kRaceHorseLength) throw std::invalid_argument("出走馬レコードは 24024 バイトです");
}

float RaceHorseRecord::AgariFW(std::size_t slot, std::size_t item) const {
  return GetSingleAt(image_, TableOffset(kAgariFWOffset, 96, kFWItemCount, slot, item));
}
float RaceHorseRecord::PaceFW(std::size_t slot, std::size_t item) const {
  return GetSingleAt(image_, TableOffset(kPaceFWOffset, 96, kFWItemCount, slot, item));
}
float RaceHorseRecord::SpeedSingle(std::size_t slot, std::size_t item) const {
  return GetSingleAt(image_, TableOffset(kSpeedSinglesOffset, 80, kSpeedSingleCount, slot, item));
}
void RaceHorseRecord::SetAgariFW(std::size_t slot, std::size_t item, float v) {
  SetSingleAt(image_, TableOffset(kAgariFWOffset, 96, kFWItemCount, slot, item), v);
}
void RaceHorseRecord::SetPaceFW(std::size_t slot, std::size_t item, float v) {
  SetSingleAt(image_, TableOffset(kPaceFWOffset, 96, kFWItemCount, slot, item), v);
}
void RaceHorseRecord::SetSpeedSingle(std::size_t slot, std::size_t item, float v) {
  SetSingleAt(image_, TableOffset(kSpeedSinglesOffset, 80, kSpeedSingleCount, slot, item), v);
}
float RaceHorseRecord::ZansaMean() const { return GetSingleAt(image_, kZansaMeanOffset); }

std::string RaceHorseFileName(std::string_view race_key) {
  return "RACE/" + keys::RaceKey::Checked(race_key).Text() + ".dat";
}

std::filesystem::path RaceHorseFilePath(std::string_view race_key) { return AppFile(RaceHorseFileName(race_key)); }

std::vector<RaceHorseRecord> ReadRaceHorseFile(std::string_view race_key) {
  JvRecordFile file(RaceHorseFilePath(race_key), kRaceHorseLength, JvRecordFile::Access::kReadOnly);
  std::vector<RaceHorseRecord> records;
  records.reserve(file.Count());
  for (std::size_t j = 1; j <= file.Count(); ++j) records.emplace_back(file.Read(j));
  return records;
}

void WriteRaceHorseFile(std::string_view race_key, const std::vector<RaceHorseRecord>& records) {
  ReplacedFile out(RaceHorseFilePath(race_key));
  for (const RaceHorseRecord& r : records) out.Write(r.Image());
  out.Commit();
}

void WriteRaceHorseFile(std::string_view race_key, std::string_view bytes) {
  ReplacedFile out(RaceHorseFilePath(race_key));
  out.Write(bytes);
  out.Commit();
}

std::string RaceHorseFileBytes(const std::vector<RaceHorseRecord>& records) {
  std::string bytes;
  bytes.reserve(records.size() * kRaceHorseLength);
  for (const RaceHorseRecord& r : records) bytes += r.Image();
  return bytes;
}

}  // namespace kov
