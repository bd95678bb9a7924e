#include "outputs/race_writers.h"

#include "outputs/pc_tekichu_writer.h"
#include "outputs/pdf_page.h"
#include "outputs/shutsubahyo_writer.h"
#include "outputs/sokudo_day.h"
#include "outputs/tanfuku_writer.h"
#include "outputs/tansho_bets.h"
#include "outputs/tekichu_writer.h"
#include "outputs/twi_writer.h"
#include "outputs/wp_text.h"
#include "outputs/yosou_page.h"

namespace kov {

RaceWriterTable StandardRaceWriters() {
  RaceWriterTable writers;
  // Each writer takes its slot as it is built; until then the slot stays empty.
  writers[kWriteShutsubahyo] = {WriteShutsubahyo, ShutsubahyoAhead};
  writers[kWriteTekichuFiles] = {WriteTekichuFiles, TekichuFilesAhead};
  writers[kWritePcTekichuFiles] = WritePcTekichuFiles;
  writers[kWriteTwiFile] = {WriteTwiFile, TwiFileAhead};
  writers[kWriteTanfuku1] = WriteTanfuku1;
  writers[kWriteTanfuku2] = WriteTanfuku2;
  writers[kWriteTanshoBets] = WriteTanshoBets;
  writers[kWriteWpText] = {WriteWpText, WpTextAhead};
  writers[kWriteYosouPage] = {WriteYosouPage, YosouPageAhead};
  writers[kWritePdfPage] = {WritePdfPage, PdfPageAhead};
  writers[kWriteSokudoDay] = {WriteSokudoDay, nullptr, KeepSokudoDayLine};
  return writers;
}

}  // namespace kov
