#include "common/text/fixed_field.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace kov {

namespace {
void CheckRange(const std::string& image, std::size_t offset, std::size_t width) {
  if (offset + width > image.size()) throw std::out_of_range("欄がレコードの外にあります");
}
}  // namespace

void SetFieldText(std::string& image, ByteField f, std::string_view value) {
  CheckRange(image, f.offset, f.width);
  std::size_t n = std::min(value.size(), f.width);
  if (n > 0) std::memcpy(image.data() + f.offset, value.data(), n);  // an empty view may hold no pointer
  std::fill(image.begin() + static_cast<std::ptrdiff_t>(f.offset + n),
            image.begin() + static_cast<std::ptrdiff_t>(f.offset + f.width), ' ');
}

void CopyFieldBytes(std::string& image, ByteField f, std::string_view source_bytes) {
  CheckRange(image, f.offset, f.width);
  if (source_bytes.size() < f.width) throw std::invalid_argument("元のバイト列が欄より短いです");
  std::memcpy(image.data() + f.offset, source_bytes.data(), f.width);
}

float GetSingleAt(std::string_view image, std::size_t offset) {
  if (offset + 4 > image.size()) throw std::out_of_range("単精度の欄がレコードの外にあります");
  std::uint32_t bits = 0;
  for (int i = 3; i >= 0; --i) bits = (bits << 8) | static_cast<unsigned char>(image[offset + static_cast<std::size_t>(i)]);
  return std::bit_cast<float>(bits);
}

void SetSingleAt(std::string& image, std::size_t offset, float value) {
  CheckRange(image, offset, 4);
  std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) image[offset + static_cast<std::size_t>(i)] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

bool IsNeverWritten(std::string_view image, ByteField f) {
  auto bytes = FieldBytes(image, f);
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == '\0'; });
}

}  // namespace kov
