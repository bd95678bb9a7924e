// A week whose names break files written without care: one horse is named
// ア",イ (a double quote and a comma), and the code table gives its course the
// word "Kita Yama/Ura" (a blank and a slash). Down the road (① ② ⑤ ⑥) in both
// phases every pick CSV, 単勝 bet list and record-code line reads back with its
// own cells in Python's csv module, the quote kept as ” inside its cell; after
// the results the external index, read back with the history viewers' reader,
// keeps a line for every race; and every race link of the web pages names a
// page written for its own course.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/startup.h"
#include "common/text/cp932.h"
#include "demo_week_road.h"
#include "extended/step_five.h"
#include "extended/window_model_sets.h"
#include "outputs/race_writers.h"
#include "outputs/site_settings.h"
#include "prediction/prediction_run.h"
#include "prediction/race_stages.h"
#include "records/race_keys.h"
#include "presentation/main_status_board.h"
#include "presentation/step_notes.h"
#include "test_folder.h"
#include "viewers/external_index_export.h"

#include "crlf_lines.h"

namespace kov {
namespace {

namespace fs = std::filesystem;

const std::string kHostileName = EncodeCp932("ア\",イ");
constexpr const char* kHostileCourseWord = "Kita Yama/Ura";

// What a command wrote, empty when all is well.
std::string PythonFaults(const std::string& script, const std::string& args) {
  const fs::path path = fs::path(__FILE__).parent_path().parent_path() / "support" / script;
  const std::string command = "python3 '" + path.string() + "' " + args + " 2>&1";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "python3 could not be started";
  std::array<char, 4096> buffer;
  for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) output.append(buffer.data(), n);
  const int status = pclose(pipe);
  if (status != 0 && output.empty()) output = script + " failed with status " + std::to_string(status);
  return output;
}

using testing::DeliveredLines;

std::string PercentDecoded(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

class HostileNamesWeek : public ::testing::Test {
 protected:
  // Before ①: the first runner of the week's entries gets the hostile name
  // in every record of it the service delivers (its runs and its horse
  // record), and the code table gives its course the hostile word.
  void MakeNamesHostile() {
    const fs::path replay = folder / "JVLINK";
    std::string id, course;
    for (const auto& file : fs::recursive_directory_iterator(replay)) {
      if (!file.is_regular_file() || file.path().filename().string().find("entries") == std::string::npos) continue;
      for (const std::string& line : DeliveredLines(folder.Read(fs::relative(file.path(), folder.path()).string())))
        if (id.empty() && line.rfind("SE", 0) == 0)
          id = line.substr(30, 10), course = line.substr(19, 2), hostile_race_ = line.substr(11, 16);
    }
    ASSERT_FALSE(id.empty());
    std::string name = kHostileName;
    name.resize(36, ' ');
    int renamed = 0;
    for (const auto& file : fs::recursive_directory_iterator(replay)) {
      if (!file.is_regular_file()) continue;
      const std::string relative = fs::relative(file.path(), folder.path()).string();
      std::string bytes;
      for (std::string line : DeliveredLines(folder.Read(relative))) {
        if (line.rfind("SE", 0) == 0 && line.substr(30, 10) == id) line.replace(40, 36, name), ++renamed;
        if (line.rfind("UM", 0) == 0 && line.substr(11, 10) == id) line.replace(46, 36, name), ++renamed;
        bytes += line;
      }
      folder.Write(relative, bytes);
    }
    ASSERT_GE(renamed, 2);

    // The course's row of table 2001: column 6 is the course word.
    const std::string prefix = "\"2001\",\"" + course + "\",";
    std::string table;
    bool changed = false;
    for (std::string line : DeliveredLines(folder.Read("JRACODE/CodeTable.csv"))) {
      if (line.rfind(prefix, 0) == 0) {
        std::size_t at = 0;
        for (int quote = 0; quote < 13; ++quote) at = line.find('"', at) + 1;  // opens column 6
        line.replace(at, line.find('"', at) - at, kHostileCourseWord);
        changed = true;
      }
      table += line;
    }
    ASSERT_TRUE(changed) << course;
    folder.Write("JRACODE/CodeTable.csv", table);
  }

  void Road(const std::string& phase) {
    testing::PrepareDemoWeek(folder, phase, "test", [this] { MakeNamesHostile(); });
    WindowModelSets sets;
    LoadWindowModelSets(sets);
    ASSERT_FALSE(RunStepFive(sets, {}).stopped);
    PredictionRun run(state, board);
    InstallRaceStages(run, StandardRaceWriters());
    run.Run();
    EXPECT_TRUE(run.Failures().empty()) << run.FailureSummary();
  }

  // Every race link of the race pages and the day pages, decoded, names a
  // page written for the same course-day; returns the links seen.
  // A link is href="<site>/expectation/<stem>_r<number>.html".
  int CheckRaceLinks() {
    const std::string opening = "href=\"" + std::string(site::kSiteUrl) + "/expectation/";
    int links = 0;
    auto check = [&](const fs::path& page, const std::string& own_stem) {
      const std::string text = folder.Read(fs::relative(page, folder.path()).string());
      for (std::size_t at = text.find(opening); at != std::string::npos; at = text.find(opening, at + 1)) {
        const std::size_t start = at + opening.size(), close = text.find('"', start);
        if (close == std::string::npos) break;
        const std::string address = text.substr(start, close - start);
        if (!address.ends_with(".html")) continue;
        const std::string page_name = address.substr(0, address.size() - 5);
        const std::size_t r = page_name.rfind("_r");
        if (r == std::string::npos) continue;
        const std::string stem = page_name.substr(0, r), number = page_name.substr(r + 2);
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) continue;
        EXPECT_EQ(stem.find_first_of(" /"), std::string::npos) << page << ": " << stem;
        EXPECT_EQ(PercentDecoded(stem), own_stem) << page << " links to another course-day";
        const std::string target = "quorvel_daxi_yosou/" + PercentDecoded(stem) + "_r" + number + ".txt";
        EXPECT_TRUE(folder.Exists(target)) << page << " links to " << target;
        ++links;
      }
    };
    for (const auto& page : fs::directory_iterator(folder / "quorvel_daxi_yosou")) {
      const std::string name = page.path().filename().string();
      check(page.path(), name.substr(0, name.rfind("_r")));
    }
    for (const auto& page : fs::directory_iterator(folder / "quorvel_daxi_wp")) {
      const std::string name = page.path().filename().string();
      if (name.ends_with("_pdf.txt")) check(page.path(), name.substr(0, name.size() - 8));
    }
    return links;
  }

  testing::TempAppFolder folder;
  PredictionState state;
  RecordingStatusBoard board;
  std::string hostile_race_;  // the race id of the hostile horse's entry
};

TEST_F(HostileNamesWeek, EveryFileReadsBackCellForCellAndEveryLinkNamesItsPage) {
  ASSERT_TRUE(CreateStartupFolders().empty());
  const std::string written_name = DecodeCp932(EncodeCp932("ア”,イ"));
  for (const std::string phase : {"entries", "results"}) {
    SCOPED_TRACE(phase);
    Road(phase);
    EXPECT_EQ(PythonFaults("check_pick_csvs.py", "'" + folder.path().string() + "' " + phase), "");
    EXPECT_EQ(PythonFaults("check_record_code_files.py", "'" + folder.path().string() + "' '" + written_name + "'"), "");

    // The course's pages carry its word made safe: the blank kept, the slash a "_".
    bool course_pages = false;
    for (const auto& page : fs::directory_iterator(folder / "quorvel_daxi_yosou"))
      course_pages = course_pages || page.path().filename().string().find("_kita yama_ura_r") != std::string::npos;
    EXPECT_TRUE(course_pages);
    EXPECT_GT(CheckRaceLinks(), 0);
  }

  // After the results: the external index over the week's days, read back from
  // the result files with the history viewers' reader, lists every race those
  // files hold.
  std::vector<keys::DayKey> day_keys;
  std::size_t races = 0;
  for (const std::string& day : testing::FilesEndingWith(folder / "TEKICHU", "lupRCM.txt")) {
    day_keys.push_back(keys::DayKey::Checked(day));
    for (const std::string& line : testing::Cp932CrLfLines(folder, "TEKICHU/" + day + "lupRCM.txt"))
      if (line.rfind("\"RC\",", 0) == 0) ++races;
  }
  ASSERT_FALSE(day_keys.empty());
  StepNotes notes;
  const ExternalIndex index = BuildExternalIndex(day_keys, board, notes);
  EXPECT_TRUE(notes.Failures().empty() && notes.Notices().empty()) << notes.Message();
  EXPECT_EQ(index.race_ids.size(), races);
  // The speed lines: one per race whose horse number 1 has a speed, the
  // hostile horse's race among them.
  std::set<std::string> with_speeds;
  for (const auto& [date, content] : index.sokudo_files)
    for (const std::string& line : testing::CrLfLines(content)) with_speeds.insert(line.substr(0, 16));
  EXPECT_EQ(with_speeds.count(hostile_race_), 1u) << hostile_race_;
  for (const std::string& id : with_speeds)
    EXPECT_NE(std::find(index.race_ids.begin(), index.race_ids.end(), id), index.race_ids.end()) << id;
}

}  // namespace
}  // namespace kov
