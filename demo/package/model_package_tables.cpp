// The demo statistics and master tables of OPTION1N, keyed to the demo week's
// horses, pedigrees, jockeys and trainers, with a few keys left out on purpose
// (model_package.h lists them) and unrelated records around them.
#include <cmath>
#include <functional>
#include <set>

#include "common/text/cp932.h"
#include "package/model_package_io.h"
#include "extended/breeding_jockey_masters.h"
#include "records/statistics_layouts.h"
#include "extended/statistics_tables.h"
#include "package/model_package_parts.h"

namespace kov::demo::pkg {
namespace {

constexpr const char* kMakeDate = "20240401";

// The last key of a list of at least two: the one left out.
std::string LastOfSeveral(const std::vector<std::string>& distinct) {
  return distinct.size() >= 2 ? distinct.back() : std::string();
}

std::vector<std::string> Without(const std::vector<std::string>& keys, const std::string& left_out) {
  std::vector<std::string> kept;
  for (const std::string& k : keys)
    if (k != left_out) kept.push_back(k);
  return kept;
}

// Keys of the form prefix + digits, none of them among `taken`.
std::vector<std::string> FillerKeys(DemoRandom& random, int count, const std::string& prefix, int digits,
                                    std::size_t width, std::set<std::string> taken) {
  std::vector<std::string> keys;
  while (static_cast<int>(keys.size()) < count) {
    std::string key = Padded(prefix + Digits(random.Between(0, static_cast<long long>(std::pow(10, digits)) - 1), digits),
                             width);
    if (taken.insert(key).second) keys.push_back(key);
  }
  return keys;
}

// The wanted keys in their order, with 0..2 unrelated keys before each.
std::vector<std::string> Interleaved(DemoRandom& random, const std::vector<std::string>& wanted,
                                     const std::vector<std::string>& fillers) {
  std::vector<std::string> order;
  std::size_t f = 0;
  for (const std::string& key : wanted) {
    for (long long n = random.Between(0, 2); n > 0 && f < fillers.size(); --n) order.push_back(fillers[f++]);
    order.push_back(key);
  }
  while (f < fillers.size()) order.push_back(fillers[f++]);
  return order;
}

// A record of `layout` with the key, every numeric field random in 0..`most`, CR LF.
std::string RandomRecord(const RecordLayout& layout, const std::string& key, DemoRandom& random, long long most) {
  std::string r = Padded(key, layout.key_width);
  r.resize(layout.length - 2, ' ');
  for (const auto& [offset, width] : layout.numeric) r.replace(offset, width, Digits(random.Between(0, most), width));
  return r + "\r\n";
}

void Put(std::string& record, const RecordLayout& layout, std::size_t offset, long long value) {
  std::size_t width = layout.NumericWidthAt(offset);
  record.replace(offset, width, Digits(value, width));
}

// Money over starts that gives a log class from about 10 x lo to 10 x hi.
long long MoneyFor(DemoRandom& random, long long starts, double lo, double hi) {
  return starts == 0 ? 0 : static_cast<long long>(starts * std::pow(10.0, random.Uniform(lo, hi)));
}

std::string BloodStatRecord(const std::string& key, DemoRandom& random) {
  const RecordLayout& l = BloodStatLayout();
  std::string r = RandomRecord(l, key, random, 5000);
  long long flat = random.Between(50, 4000), hurdle = random.Between(0, 4) == 0 ? 0 : random.Between(1, 300);
  Put(r, l, 34, flat);
  Put(r, l, 40, hurdle);
  Put(r, l, 46, MoneyFor(random, flat, 2.6, 4.5));
  Put(r, l, 55, MoneyFor(random, hurdle, 2.6, 4.2));
  Put(r, l, 64, static_cast<long long>(std::pow(10.0, random.Uniform(3.0, 8.5))));
  for (std::size_t offset = 82; offset <= 394; offset += 6) Put(r, l, offset, random.Between(2000, 24000));
  return r;
}

std::string KyosobaRecord(const std::string& key, DemoRandom& random) {
  const RecordLayout& l = KyosobaLayout();
  std::string r = RandomRecord(l, key, random, 50);
  long long flat = random.Between(0, 40), hurdle = random.Between(0, 5) == 0 ? random.Between(1, 8) : 0;
  Put(r, l, 10, random.Between(0, 36000));
  Put(r, l, 22, flat);
  Put(r, l, 28, hurdle);
  Put(r, l, 34, MoneyFor(random, flat, 1.5, 3.8));
  Put(r, l, 43, MoneyFor(random, hurdle, 1.5, 3.5));
  for (std::size_t offset = 70; offset <= 220; offset += 6) Put(r, l, offset, random.Between(0, 30000));
  return r;
}

std::string SeisekiRecord(const std::string& key, DemoRandom& random) {
  const RecordLayout& l = SeisekiLayout();
  std::string r = RandomRecord(l, key, random, 3000);
  for (std::size_t offset : {29, 35, 41})
    Put(r, l, offset, random.Between(0, 9) == 0 ? random.Between(40000, 44000) : random.Between(2000, 20000));
  Put(r, l, 89, random.Between(0, 900000000));
  Put(r, l, 98, random.Between(0, 900000000));
  return r;
}

std::string Cp932Field(const std::string& utf8, std::size_t width) {
  return Padded(Cp932LeftChars(EncodeCp932(utf8), width), width);  // never cuts a double-byte character
}

const std::vector<std::string> kSanchi = {"日高", "新冠", "浦河", "新ひだか", "安平", "千歳", "米", "英", "愛", "仏"};

// Sets `field` of `record` to `bytes`, which have its width.
void PutField(std::string& record, ByteField field, const std::string& bytes) {
  record.replace(field.offset, field.width, bytes);
}

std::string HnRecord(const std::string& key, DemoRandom& random) {
  std::string r(kHnRecordLength - 2, ' ');
  r.replace(0, 11, std::string("HN1") + kMakeDate);
  PutField(r, hn_at::HanshokuNum, Padded(key, 10));
  PutField(r, hn_at::BirthYear, Digits(random.Between(1995, 2019), 4));
  PutField(r, hn_at::Sanchi, Cp932Field(kSanchi[random.Between(0, kSanchi.size() - 1)], 20));
  return r + "\r\n";
}

std::string KsRecord(const std::string& code, DemoRandom& random, bool invited) {
  std::string r(kKsRecordLength - 2, ' ');
  r.replace(0, 11, std::string("KS1") + kMakeDate);
  PutField(r, ks_at::KishuCode, Padded(code, 5));
  PutField(r, ks_at::KishuBirthDate, Digits(random.Between(1965, 2005), 4) + Digits(random.Between(1, 12), 2) +
                                         Digits(random.Between(1, 28), 2));
  PutField(r, ks_at::KishuSexCD, random.Between(0, 9) == 0 ? "2" : "1");
  PutField(r, ks_at::KishuShikakuCD, "1");
  if (invited) PutField(r, ks_at::KishuShotaiChiku, Cp932Field("香港", 20));
  return r + "\r\n";
}

std::string Joined(const std::vector<std::string>& order, const std::function<std::string(const std::string&)>& make) {
  std::string bytes;
  for (const std::string& key : order) bytes += make(key);
  return bytes;
}

std::filesystem::path Out(const std::filesystem::path& dir, const char* relative) {
  return dir / std::filesystem::path(relative).filename();
}

}  // namespace

DemoPackageOmissions WriteDemoStatisticsTables(const std::filesystem::path& dir, const DemoPackageKeys& keys,
                                               DemoRandom& random) {
  std::vector<std::string> horse_list, sire_list, dam_list, ancestor_list;
  for (const DemoHorseKeys& h : keys.horses) {
    horse_list.push_back(h.ketto_num);
    sire_list.push_back(h.sire);
    dam_list.push_back(h.dam);
    ancestor_list.insert(ancestor_list.end(), h.other_ancestors.begin(), h.other_ancestors.end());
  }
  const std::vector<std::string> horses = DistinctKeys(horse_list, 10), sires = DistinctKeys(sire_list, 10),
                                 dams = DistinctKeys(dam_list, 10), jockeys = DistinctKeys(keys.jockey_codes, 5),
                                 trainers = DistinctKeys(keys.trainer_codes, 5);
  std::vector<std::string> breeding = sires;  // every sire and dam, then the other ancestors
  breeding.insert(breeding.end(), dams.begin(), dams.end());
  std::set<std::string> sires_and_dams(breeding.begin(), breeding.end());
  std::vector<std::string> others;
  for (const std::string& a : DistinctKeys(ancestor_list, 10))
    if (!sires_and_dams.count(a)) others.push_back(a);
  breeding = DistinctKeys(breeding, 10);

  DemoPackageOmissions left_out;
  left_out.sire = LastOfSeveral(sires);
  left_out.dam = LastOfSeveral(dams);
  left_out.horse = LastOfSeveral(horses);
  left_out.jockey = LastOfSeveral(jockeys);
  left_out.trainer = LastOfSeveral(trainers);
  left_out.ancestor = LastOfSeveral(others);
  left_out.duplicated_sire = sires.empty() ? std::string() : sires.front();

  std::set<std::string> taken(breeding.begin(), breeding.end());
  taken.insert(others.begin(), others.end());
  taken.insert(horses.begin(), horses.end());

  // Sires, with the first sire once more at the end carrying other values.
  std::string stallion = Joined(Interleaved(random, Without(sires, left_out.sire),
                                            FillerKeys(random, 40, "1", 7, 10, taken)),
                                [&](const std::string& k) { return BloodStatRecord(k, random); });
  if (!left_out.duplicated_sire.empty()) stallion += BloodStatRecord(left_out.duplicated_sire, random);
  WriteFileBytes(Out(dir, kStallionFile), stallion);

  WriteFileBytes(Out(dir, kHahaumaFile),
                 Joined(Interleaved(random, Without(dams, left_out.dam), FillerKeys(random, 60, "3", 7, 10, taken)),
                        [&](const std::string& k) { return BloodStatRecord(k, random); }));

  WriteFileBytes(Out(dir, kKyosobaFile),
                 Joined(Interleaved(random, Without(horses, left_out.horse),
                                    FillerKeys(random, 80, "20", 8, 10, taken)),
                        [&](const std::string& k) { return KyosobaRecord(k, random); }));

  std::set<std::string> people(jockeys.begin(), jockeys.end());
  people.insert(trainers.begin(), trainers.end());
  WriteFileBytes(Out(dir, kKishuSeiseiFile),
                 Joined(Interleaved(random, Without(jockeys, left_out.jockey), FillerKeys(random, 30, "0", 4, 5, people)),
                        [&](const std::string& k) { return SeisekiRecord(k, random); }));
  WriteFileBytes(Out(dir, kChokyoSeiseiFile),
                 Joined(Interleaved(random, Without(trainers, left_out.trainer),
                                    FillerKeys(random, 30, "0", 4, 5, people)),
                        [&](const std::string& k) { return SeisekiRecord(k, random); }));

  // Dams and their foals in foaling order, the week's horses among them.
  std::string hnsk;
  std::vector<std::string> foal_fillers = FillerKeys(random, 6 * static_cast<int>(dams.size()) + 40, "20", 8, 10, taken);
  std::size_t next_filler = 0;
  auto other_foal = [&] { return foal_fillers[next_filler++ % foal_fillers.size()]; };
  for (const std::string& dam : Interleaved(random, Without(dams, left_out.dam), FillerKeys(random, 20, "3", 7, 10, taken))) {
    std::vector<std::string> foals;
    for (long long n = random.Between(0, 5); n > 0; --n) foals.push_back(other_foal());
    std::set<std::string> placed;
    for (const DemoHorseKeys& h : keys.horses) {
      const std::string foal = Padded(h.ketto_num, 10);
      if (Padded(h.dam, 10) == dam && foal.find_first_not_of(' ') != std::string::npos && placed.insert(foal).second)
        foals.insert(foals.begin() + random.Between(0, static_cast<long long>(foals.size())), foal);
    }
    if (foals.empty()) foals.push_back(other_foal());
    for (const std::string& foal : foals) hnsk += dam + foal + "\r\n";
  }
  WriteFileBytes(Out(dir, kHnskFile), hnsk);

  std::vector<std::string> hn_keys = breeding;
  for (const std::string& a : Without(others, left_out.ancestor)) hn_keys.push_back(a);
  WriteFileBytes(Out(dir, kHnMasterFile),
                 Joined(Interleaved(random, hn_keys, FillerKeys(random, 40, "4", 7, 10, taken)),
                        [&](const std::string& k) { return HnRecord(k, random); }));

  std::string ks;
  bool first = true;
  for (const std::string& code : Without(jockeys, left_out.jockey)) {
    ks += KsRecord(code, random, first);  // the first jockey comes as an invited rider
    first = false;
  }
  WriteFileBytes(Out(dir, kKsMasterFile), ks);
  return left_out;
}

}  // namespace kov::demo::pkg
