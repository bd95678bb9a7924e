#pragma once
// The made-up week of the prediction benchmarks: 108 races over three days and
// three courses, and record forms with their common head filled.
#include <string>

#include "records/jv_fields.h"

namespace kov::bench {

inline std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Race i (0..107): day i / 36, course 05..07, race 1..12.
inline RaceId16 SyntheticRace(int i) {
  const int day = i / 36, course = 5 + (i / 12) % 3, race = 1 + i % 12;
  return {"2026", "12" + Two(12 + day), Two(course), "05", Two(3 + day), Two(race)};
}

// A record form of `kind` made on 2026-12-11, data kind "2".
template <class Form>
Form SyntheticHead(const char* kind) {
  Form form{};
  form.RecordSpec = kind;
  form.DataKubun = "2";
  form.MakeDate = {"2026", "12", "11"};
  form.CrLf = "\r\n";
  return form;
}

}  // namespace kov::bench
