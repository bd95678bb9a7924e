#include "prediction/race_writer_table.h"

namespace kov {

std::string_view RaceWriterName(std::size_t slot) {
  static constexpr std::array<std::string_view, kRaceWriterCount> names{
      "WriteShutsubahyo", "WriteTekichuFiles", "WritePcTekichuFiles", "WriteTwiFile",
      "WriteTanfuku1",    "WriteTanfuku2",     "WriteTanshoBets",     "WriteWpText",
      "WriteYosouPage",   "WritePdfPage",      "WriteSokudoDay"};
  return names.at(slot);
}

}  // namespace kov
