#include "prediction/point_codes.h"

#include <stdexcept>

#include "common/text/numbers.h"

namespace kov {

std::string HorseCode(int n) {
  std::string text = IntText(n + 100);
  return text.substr(text.size() - 2);
}

std::string PairCode(int j, int k) { return HorseCode(j) + HorseCode(k); }

std::string TrioCode(int j, int k, int l) { return HorseCode(j) + HorseCode(k) + HorseCode(l); }

int HorseAt(std::string_view point_code, std::size_t position) {
  if (point_code.size() < position + 2) {
    throw std::invalid_argument("ポイントコードが短すぎます: " + std::string(point_code));
  }
  char a = point_code[position], b = point_code[position + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') {
    throw std::invalid_argument("ポイントコードが数字ではありません: " + std::string(point_code));
  }
  return (a - '0') * 10 + (b - '0');
}

}  // namespace kov
