#include "prediction/race_writer_table.h"

namespace kov {

std::string_view RaceWriterName(std::size_t slot) {
  // Each is named by what it writes, as the operator knows the files.
  static constexpr std::array<std::string_view, kRaceWriterCount> names{
      "出馬表",                 // SHUTSUBAHYO/<DayKey>mmk.txt
      "結果･的中表",            // TEKICHU/<DayKey>lup.txt, tekichu.txt
      "第2方式の結果･的中表",   // TEKICHU/<DayKey>lupPC.txt, tekichuPC.txt
      "短文ファイル",           // TEKICHU/<DayKey>twi.txt
      "単複表（数量化1位）",    // TANFUKU/<DayKey>tnfk.csv
      "単複表（数量化2位）",    // TANFUKU2/<DayKey>tnfk2.csv
      "単勝買い目",             // TANSHO/
      "ブログ投稿文",           // quorvel_daxi_wp/ (WordPress block text)
      "予想ページ",             // quorvel_daxi_yosou/
      "印刷用ページ",           // quorvel_daxi_wp/ (printable day page)
      "速度ファイル"};          // SOKUDO/
  return names.at(slot);
}

}  // namespace kov
