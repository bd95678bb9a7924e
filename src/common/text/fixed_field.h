#pragma once
// Byte fields of fixed-layout records kept as raw images (the extended record,
// the runner record). A text field is CP932 bytes at a byte offset; setting it
// from a shorter value pads with blanks, a longer value is cut to the width, as
// a fixed-length string assignment does. Singles are IEEE 754 little-endian.
#include <cstddef>
#include <string>
#include <string_view>

namespace kov {

struct ByteField {
  std::size_t offset;
  std::size_t width;
};

// The field's bytes as they stand (NUL bytes of a field never written included).
inline std::string_view FieldBytes(std::string_view image, ByteField f) { return image.substr(f.offset, f.width); }

// Left-aligned, blank-padded, cut to the width.
void SetFieldText(std::string& image, ByteField f, std::string_view value);

// Copies width bytes unchanged (NUL and blanks alike).
void CopyFieldBytes(std::string& image, ByteField f, std::string_view source_bytes);

float GetSingleAt(std::string_view image, std::size_t offset);
void SetSingleAt(std::string& image, std::size_t offset, float value);

// True when every byte of the field is NUL: the field was never written.
bool IsNeverWritten(std::string_view image, ByteField f);

}  // namespace kov
