#include "records/statistics_layouts.h"

#include <stdexcept>
#include <string>

namespace kov {
namespace {

// `count` fields of `width` from `first` on.
void AddRun(RecordLayout& layout, std::size_t first, std::size_t width, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) layout.numeric.emplace_back(first + i * width, width);
}

RecordLayout MakeBloodStat() {
  RecordLayout l{"BloodStatRecord", 402, 10, {}};
  AddRun(l, 10, 6, 6);
  AddRun(l, 46, 9, 4);
  AddRun(l, 82, 6, 53);
  return l;
}

RecordLayout MakeKyosoba() {
  RecordLayout l{"KyosobaRecord", 228, 10, {}};
  AddRun(l, 10, 6, 4);
  AddRun(l, 34, 9, 4);
  AddRun(l, 70, 6, 26);
  return l;
}

RecordLayout MakeSeiseki() {
  RecordLayout l{"SeisekiRecord", 121, 5, {}};
  AddRun(l, 5, 6, 14);
  AddRun(l, 89, 9, 2);
  AddRun(l, 107, 6, 2);
  return l;
}

}  // namespace

std::size_t RecordLayout::NumericWidthAt(std::size_t offset) const {
  for (const auto& [start, width] : numeric)
    if (start == offset) return width;
  throw std::invalid_argument(std::string(name) + " has no numeric field at offset " + std::to_string(offset));
}

const RecordLayout& BloodStatLayout() {
  static const RecordLayout layout = MakeBloodStat();
  return layout;
}

const RecordLayout& KyosobaLayout() {
  static const RecordLayout layout = MakeKyosoba();
  return layout;
}

const RecordLayout& SeisekiLayout() {
  static const RecordLayout layout = MakeSeiseki();
  return layout;
}

const RecordLayout& HnskLayout() {
  static const RecordLayout layout{"HnskRecord", 22, 10, {}};
  return layout;
}

}  // namespace kov
