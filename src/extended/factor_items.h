#pragma once
// The 30 factors of the model (FactorItem): factor k is item k of every
// per-factor table of a FactorWeightSet and slot k of an extended record's
// factor codes, stored left-aligned and blank-padded to the slot's width. The
// category codes of the model files carry the same width and blanks.
#include <array>

namespace kov {

enum FactorItem : int {
  FactorYear = 1,
  FactorKijunSpeed,
  FactorZensoKyoriCorner,
  FactorFutanjuryou,
  FactorRuikeiHonshokin,
  FactorKyosokigo,
  FactorKishuFukusho,
  FactorKyosobaFukushoritu,
  FactorRaceSuu,
  FactorFutanJuuryoritu,
  FactorBataijuu,
  FactorBarei,
  FactorKishuArning,
  FactorRaceKankaku,
  FactorZenzenOzz,
  FactorTenkoBaba,
  FactorChoArning,
  FactorKishuNenrei,
  FactorTrainer,
  FactorFatherArning,
  FactorRaceNo,
  FactorZenzensoChakusa,
  FactorFatherFukushoritu,
  FactorUmaban,
  FactorUmakigoTuki,
  FactorZensoTimediff,
  FactorNichiji,
  FactorShussoTosu,
  FactorLap,
  FactorBanusiArning,
};

// Width of each factor's code slot; index 0 unused.
inline constexpr std::array<int, 31> kFactorCodeWidths = {0, 9,  11, 9, 4,  5,  6, 5,  4, 3,  3,  4, 3, 6, 6, 6,
                                                          4, 4,  8,  5, 10, 10, 5, 10, 6, 4, 4, 10, 6, 6, 4};

}  // namespace kov
