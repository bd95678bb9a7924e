#include "outputs/tansho_bets.h"

#include <utility>

#include "common/files/app_folder.h"
#include "common/files/replaced_file.h"
#include "outputs/pick_search.h"
#include "prediction/kaime_csv.h"

namespace kov {

void WriteTanshoBets(const RaceInHand& race, PredictionState& s) {
  const std::string& race_key = race.key.Text();
  if (race_key == s.TanshoFileKey) return;
  const std::string relative = BetCsvPath("TANSHO", race_key, s.Codes);
  std::string text;
  for (int rank : {1, 2})
    for (int horse : HorsesOfRank(s, rank)) text += BetCsvLine(race_key, "01", {TwoDigitCode(horse)});
  ReplaceWhole(AppFile(relative), std::move(text));
  s.TanshoFileKey = race_key;
}

}  // namespace kov
