#pragma once
// What the operator is told about a data-service session. The texts are the
// program's own; a return code is appended in decimal, minus sign included.
#include <cstdint>
#include <string>
#include <string_view>

namespace kov {

inline constexpr std::string_view kInitErrorText = "JVInitエラー。RC=";
inline constexpr std::string_view kOpenErrorText = "JVOpenエラー。RC=";
inline constexpr std::string_view kNoDataText = "該当するデータがありません。";
inline constexpr std::string_view kReadErrorText = "JVReadエラー。 RC=";  // the blank is part of the text
inline constexpr std::string_view kDownloadFailedText = "ダウンロード失敗。RC=";
inline constexpr std::string_view kSetupFailedText = "エラーのためJV-Linkの設定に失敗しました。";

// Names of the operations, as a message about an unreachable service names them.
inline constexpr std::string_view kInitCall = "JVInit";
inline constexpr std::string_view kOpenCall = "JVOpen";
inline constexpr std::string_view kReadCall = "JVRead";
inline constexpr std::string_view kCloseCall = "JVClose";
inline constexpr std::string_view kStatusCall = "JVStatus";
inline constexpr std::string_view kCancelCall = "JVCancel";
inline constexpr std::string_view kDeleteFileCall = "JVFiledelete";
inline constexpr std::string_view kRealTimeOpenCall = "JVRTOpen";
inline constexpr std::string_view kSetupCall = "JVSetUIProperties";

// text & code, e.g. "JVOpenエラー。RC=-1".
std::string WithCode(std::string_view text, int32_t code);

// As WithCode, followed by what the service said it met (DataService::
// ErrorDetail), e.g. "JVReadエラー。 RC=-503 /app/JVLINK/RACE/a.txt を読めません（アクセス権がありません）".
std::string WithCode(std::string_view text, int32_t code, std::string_view detail);

// A call that failed without returning a code, e.g.
// "JVOpenエラー。データサービスを利用できません。(detail)".
std::string ServiceUnavailableText(std::string_view call, std::string_view detail);

}  // namespace kov
