#include "prediction/race_writers.h"

#include "outputs/shutsubahyo_writer.h"
#include "outputs/tekichu_writer.h"

namespace kov {

std::string_view RaceWriterName(std::size_t slot) {
  static constexpr std::array<std::string_view, kRaceWriterCount> names{
      "WriteShutsubahyo", "WriteTekichuFiles", "WritePcTekichuFiles", "WriteTwiFile",
      "WriteTanfuku1",    "WriteTanfuku2",     "WriteTanshoBets",     "WriteWpText",
      "WriteYosouPage",   "WritePdfPage",      "WriteSokudoDay"};
  return names.at(slot);
}

RaceWriterTable StandardRaceWriters() {
  RaceWriterTable writers;
  // Each writer takes its slot as it is built; until then the slot stays empty.
  writers[kWriteShutsubahyo] = WriteShutsubahyo;
  writers[kWriteTekichuFiles] = WriteTekichuFiles;
  writers[kWritePcTekichuFiles] = nullptr;
  writers[kWriteTwiFile] = nullptr;
  writers[kWriteTanfuku1] = nullptr;
  writers[kWriteTanfuku2] = nullptr;
  writers[kWriteTanshoBets] = nullptr;
  writers[kWriteWpText] = nullptr;
  writers[kWriteYosouPage] = nullptr;
  writers[kWritePdfPage] = nullptr;
  writers[kWriteSokudoDay] = nullptr;
  return writers;
}

}  // namespace kov
