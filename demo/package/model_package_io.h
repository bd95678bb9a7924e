#pragma once
// Helpers shared by the demo package writers.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kov::demo::pkg {

// Replaces `path` with `bytes` (parent folders created); throws std::runtime_error on failure.
void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

// `text` left-aligned in `width` bytes: blank-padded or cut.
std::string Padded(std::string_view text, std::size_t width);

// `value` as zero-padded digits of `width`, held to the largest value that fits.
std::string Digits(long long value, std::size_t width);

// The distinct non-blank keys of `keys` in first-seen order, each padded to `width`.
std::vector<std::string> DistinctKeys(const std::vector<std::string>& keys, std::size_t width);

}  // namespace kov::demo::pkg
