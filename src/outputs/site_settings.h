#pragma once
// The web site that publishes the prediction pages: its address, its contact
// address, its advertising and analytics accounts and its rights notice. The
// values below are neutral placeholders for the site's own; every page writer
// takes them from here. They are written into the pages as they stand (UTF-8),
// so they must be valid HTML text.
#include <string_view>

namespace kov::site {

// Scheme and host of the site, no trailing "/": every absolute link starts with it.
inline constexpr std::string_view kSiteUrl = "https://www.example.com";
// The contact mail address of the footer's "お問い合わせ" link.
inline constexpr std::string_view kSiteContactAddress = "info@example.com";
// Class attribute of the footer paragraph.
inline constexpr std::string_view kFooterClass = "copyright";
// The rights notice that ends the footer.
inline constexpr std::string_view kRightsNotice = "Copyright &copy; example.com All Rights Reserved.";

// The display-ad service: the site's client id, the side (160x600) and main
// (728x90) ad units, and the service's loader script.
inline constexpr std::string_view kAdClient = "pub-0000000000000000";
inline constexpr std::string_view kSideAdSlot = "0000000000";
inline constexpr std::string_view kMainAdSlot = "0000000001";
inline constexpr std::string_view kAdLoaderUrl = "https://ads.example.com/pagead/show_ads.js";

// The page-tracking service: the site's account and the hosts its tracking
// script ("ga.js") is loaded from over https and http.
inline constexpr std::string_view kAnalyticsAccount = "UA-0000000-0";
inline constexpr std::string_view kAnalyticsSecureHost = "https://ssl.example.com/";
inline constexpr std::string_view kAnalyticsPlainHost = "http://www.example.com/";

}  // namespace kov::site
