#pragma once
// The 30 factors of the model (FactorItem): factor k is item k of every
// per-factor table of a FactorWeightSet and slot k of an extended record's
// factor codes, stored left-aligned and blank-padded to the slot's width. The
// category codes of the model files carry the same width and blanks.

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

}  // namespace kov
