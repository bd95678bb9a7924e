#pragma once
// The two pages the main window's web buttons open. The program has no web site
// of its own, so both are pages of its documentation, installed with the
// program in the "docs" folder of the application folder.
#include <string>
#include <string_view>

namespace kov {

// What the hit rates and return rates are (button "回収率・的中率の検証ブログ").
inline constexpr std::string_view kReturnRatesPage = "docs/return-rates.html";
// What the model weights are and how they are updated (button "最新予想因子ウエイトへの更新サイト").
inline constexpr std::string_view kModelWeightsPage = "docs/model-weights.html";

// file:// address of a page given relative to the application folder, with
// every byte outside the unreserved set and "/" percent-encoded.
std::string PageAddress(std::string_view page);

}  // namespace kov
