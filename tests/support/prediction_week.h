#pragma once
// A demo week made ready for the prediction run (PrepareDemoWeek of
// demo_week_steps.h: the week, the model package, ① and ②) and, standing in
// for the extended-structure computation (⑤), every runner gets an extended
// file with one record per past run and this week's entry, its race fields
// taken from the run's runner record and its speeds chosen by the test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "acquisition/jv_parse.h"
#include "acquisition/race_fetch.h"
#include "acquisition/replay_data_service.h"
#include "acquisition/structure_pass.h"
#include "common/files/jv_record_file.h"
#include "presentation/main_status_board.h"
#include "records/kakudai_kouzoutai.h"
#include "demo_week_steps.h"
#include "test_folder.h"

namespace kov::testing {

// Speed X6 of a runner's run: by default a spread of speeds by horse id.
using ChosenSpeed = std::function<float(const SeFields& run, bool this_week)>;
inline float SpreadSpeed(const SeFields& run, bool) {
  unsigned sum = 0;
  for (char c : run.KettoNum) sum = sum * 31 + static_cast<unsigned char>(c);
  return 55.0f + static_cast<float>(sum % 97) / 10.0f;
}

// One extended record per record of each runner's per-horse file, in file order.
inline void WriteExtendedFiles(const TempAppFolder& folder, const ChosenSpeed& speed = SpreadSpeed) {
  std::filesystem::create_directories(folder / "UMAGOTOEXTHISWEEKN");
  for (const auto& entry : std::filesystem::directory_iterator(folder / "UMAGOTOTHISWEEKN")) {
    JvRecordFile runs(entry.path(), kSeRecordLength, JvRecordFile::Access::kReadOnly);
    std::vector<KakudaiKouzoutai> records;
    std::string id;
    for (std::size_t k = 1; k <= runs.Count(); ++k) {
      const std::string image = runs.Read(k);
      SeFields se;
      ParseSE(image, se);
      id = se.KettoNum;
      KakudaiKouzoutai ex;
      ex.Set(kakudai::RecordHead, image.substr(0, 11));
      ex.Set({11, 16}, image.substr(11, 16));  // the race id, as in the runner record
      ex.Set(kakudai::Wakuban, se.Wakuban);
      ex.Set(kakudai::Umaban, se.Umaban);
      ex.Set(kakudai::KettoNum, se.KettoNum);
      ex.Set(kakudai::BirthDate, "20210315");
      ex.Set(kakudai::Bamei, se.Bamei);
      ex.Set(kakudai::SexCD, se.SexCD);
      ex.Set(kakudai::ChokyoName, se.ChokyoName);
      ex.Set(kakudai::Futanjuryou, se.Futanjuryou);
      ex.Set(kakudai::KishuName, se.KishuName);
      ex.Set(kakudai::Bataijuu, se.Bataijuu);
      ex.Set(kakudai::NyusenJuni, se.NyusenJuni);
      ex.Set(kakudai::KakuteiJuni, se.KakuteiJuni);
      ex.Set(kakudai::SohaTime, se.SohaTime);
      ex.Set(kakudai::TanshoOdds, se.TanshoOdds);
      ex.Set(kakudai::TanshoNinki, se.TanshoNinki);
      ex.Set(kakudai::Kohan3F, se.Kohan3F);
      ex.Set(kakudai::Kyori, "1600");
      ex.Set(kakudai::TrackCD, "10");
      ex.Set(kakudai::TorokuTosu, "16");
      ex.Set(kakudai::TenkoCD, "1");
      ex.Set(kakudai::ShibaBabaCD, "1");
      ex.Set(kakudai::DirtBabaCD, "1");
      ex.Set(kakudai::CrLf, "\r\n");
      const bool this_week = k == runs.Count();
      const float v = speed(se, this_week);
      ex.SetSpeedSingle(6, v);
      ex.SetSpeedSingle(3, v + 1.0f);
      ex.SetSpeedSingle(2, v - 0.5f);
      records.push_back(ex);
    }
    if (!id.empty()) WriteKakudaiKouzoutaiFile(KakudaiKouzoutaiFilePath(id), records);
  }
}

}  // namespace kov::testing
