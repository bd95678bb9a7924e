#include "acquisition/data_service_messages.h"

#include "common/text/numbers.h"

namespace kov {

std::string WithCode(std::string_view text, int32_t code) { return std::string(text) + IntText(code); }

std::string WithCode(std::string_view text, int32_t code, std::string_view detail) {
  std::string message = WithCode(text, code);
  if (!detail.empty()) message.append(" ").append(detail);
  return message;
}

std::string ServiceUnavailableText(std::string_view call, std::string_view detail) {
  std::string text = std::string(call) + "エラー。データサービスを利用できません。";
  if (!detail.empty()) text += "(" + std::string(detail) + ")";
  return text;
}

}  // namespace kov
