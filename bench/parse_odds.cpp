// Time to parse odds records as the odds-table step does: one form reused for
// every record. Usage: bench_parse_odds [records]   (default 2000)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "acquisition/jv_parse.h"

namespace {

// A plausible trifecta record: every combination of 18 horses with odds and popularity.
std::string TrifectaRecord(int race) {
  auto o6 = std::make_unique<kov::O6Fields>();
  o6->RecordSpec = "O6";
  o6->DataKubun = "1";
  o6->MakeDate = {"2020", "07", "24"};
  o6->RaceId16 = {"2020", "0725", "04", "02", "03", std::string(race % 12 < 9 ? "0" : "") + std::to_string(race % 12 + 1)};
  std::size_t i = 0;
  for (int a = 1; a <= 18; ++a)
    for (int b = 1; b <= 18; ++b)
      for (int c = 1; c <= 18; ++c) {
        if (a == b || b == c || a == c) continue;
        char kumi[8], odds[8], ninki[8];
        std::snprintf(kumi, sizeof kumi, "%02d%02d%02d", a, b, c);
        std::snprintf(odds, sizeof odds, "%07zu", (i * 7919 + race) % 9999999);
        std::snprintf(ninki, sizeof ninki, "%04zu", i + 1);
        o6->OddsSanrentan[i] = {kumi, odds, ninki};
        ++i;
      }
  o6->CrLf = "\r\n";
  return kov::ComposeDelivered(*o6);
}

// False when the records did not parse whole (no CR LF read at their end).
template <class Form, class Parse>
bool Measure(const char* kind, const std::vector<std::string>& records, int count, Parse parse) {
  auto form = std::make_unique<Form>();
  auto start = std::chrono::steady_clock::now();
  std::size_t check = 0;
  for (int n = 0; n < count; ++n) {
    parse(records[n % records.size()], *form);
    check += form->CrLf.size();
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  double megabytes = static_cast<double>(records[0].size()) * count / 1e6;
  std::printf("%s: %d records of %zu bytes in %.3f s  (%.1f us/record, %.0f MB/s)%s\n", kind, count,
              records[0].size(), seconds, seconds * 1e6 / count, megabytes / seconds, check ? "" : " [no CR LF?]");
  return check > 0;
}

}  // namespace

int main(int argc, char** argv) {
  int count = argc > 1 ? std::atoi(argv[1]) : 2000;
  if (count <= 0) count = 2000;
  std::vector<std::string> o6;
  for (int race = 0; race < 36; ++race) o6.push_back(TrifectaRecord(race));
  bool whole = Measure<kov::O6Fields>("O6", o6, count, kov::ParseO6);

  // The trio record, at its own size, for comparison.
  std::vector<std::string> o5{kov::ComposeDelivered(*std::make_unique<kov::O5Fields>())};
  whole = Measure<kov::O5Fields>("O5", o5, count, kov::ParseO5) && whole;
  if (!whole) {
    std::printf("NOT A CLEAN RUN: records did not parse whole\n");
    return 1;
  }
  return 0;
}
