// The history viewers' token reader over any bytes, and the viewers that read
// a day's files with it: the input is cut into the day's hit table, rate
// file, second-scheme hit and rate files and result file, then the past-record
// view, the day list, the big-payout list and the external index read them.
#include <cstdint>
#include <string>
#include <string_view>

#include "presentation/main_status_board.h"
#include "support/fuzz_folder.h"
#include "viewers/big_payout_list.h"
#include "viewers/external_index_export.h"
#include "viewers/past_day_list.h"
#include "viewers/past_day_view.h"
#include "viewers/token_reader.h"

namespace {

constexpr std::string_view kDayKey = "20241102050401";

// A bare token holds no delimiter and no blank at its ends, and every read
// moves on: the file ends after at most one read per byte.
void CheckTokens(std::string_view bytes) {
  using kov::fuzz::Require;
  kov::TokenReader in{std::string(bytes)};
  std::size_t reads = 0;
  const bool quoted = bytes.find('"') != std::string_view::npos;
  while (!in.AtEnd()) {
    Require(++reads <= bytes.size(), "a token read that does not move on");
    const std::string_view token = in.Next();
    // Without quotes every token is bare: no delimiter in it, no blank at its ends.
    if (!quoted && !token.empty()) {
      Require(token.find_first_of(",\r\n") == std::string_view::npos, "a delimiter inside a bare token");
      Require(token.front() != ' ' && token.front() != '\t' && token.back() != ' ' && token.back() != '\t',
              "a bare token with blanks around it");
    }
  }
  Require(in.Next().empty(), "a read past the end that is not the empty token");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace kov;
  fuzz::FreshAppFolder();
  const auto parts = fuzz::Parts(fuzz::AsText(data, size), 5);
  const char* const suffixes[] = {"tekichu.txt", "kaiteki.txt", "tekichuPC.txt", "kaitekiPC.txt", "lupRCM.txt"};
  for (std::size_t i = 0; i < parts.size(); ++i)
    fuzz::WriteAppFile("TEKICHU/" + std::string(kDayKey) + suffixes[i], parts[i]);
  for (std::string_view part : parts) CheckTokens(part);

  RecordingStatusBoard board;
  PastDayView view = PastDayViewDesign();
  ShowPastDay(view, std::string(20, ' ') + std::string(kDayKey));
  const PastDayList list = ListPastDays(2024, board);
  fuzz::Require(list.days.size() <= 1, "a day listed that has no file");
  BuildBigPayoutList(2024, board);
  StepNotes notes;
  BuildExternalIndex({keys::DayKey::Checked(kDayKey)}, board, notes);
  fuzz::CheckFolderAfterStep();
  return 0;
}
