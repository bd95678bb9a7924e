#pragma once
// The demo model package: what the model package and the code table deliver
// to a real installation, made up for the demo race week so that the week's
// runs find their model categories and statistics records.
//
// Keys are given in the forms the week's record files hold them:
//  - horse ids (KettoNum): 10 characters;
//  - breeding numbers (HanshokuNum) of sires, dams and other ancestors: the
//    narrowed form the stored horse record (UmRecord) keeps, 8 characters
//    followed by 2 blanks (shorter ids are blank-padded to 10);
//  - jockey codes (KishuCode) and trainer codes (ChokyoCode): 5 characters.
// Blank keys are skipped.
//
// Left out on purpose, so that the demo shows the defaults of a missing key
// (for each list: the LAST distinct key in the order given, and only when the
// list holds at least two distinct keys):
//  - STALLION.dat: the last sire;   HAHAUMA.dat and HNSKOPTION1N.dat: the last dam;
//  - KYOSOBA.dat: the last horse;   KISHUSEISEI.dat: the last jockey;
//  - CHOKYOSEISEI.dat: the last trainer;
//  - HNOPTION1NNEW.dat: the last of the other ancestors (sires and dams are all there);
//  - KSOPTION1NNEW.dat: the last jockey.
// STALLION.dat also holds the FIRST sire twice: the first record is the one
// every reader takes; the later one has other values.
//
// The model files (six per surface; the hurdle model's weights are those of
// its running-speed file, its last-3F and pace files hold other, stale values)
// hold, per factor, the category codes the factor coders can
// produce for the week's runs, in the width of the factor's code slot. On
// purpose: factor 27 has no category at all; factor-1 category "2012" has a
// count of 0; factor-5 category "66" has weights above 20 km/h (25.5, 21, 24),
// which the scoring leaves out of its sums.
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace kov::demo {

struct DemoHorseKeys {
  std::string ketto_num;                     // the horse's KettoNum
  std::string sire;                          // pedigree entry 0, narrowed
  std::string dam;                           // pedigree entry 1, narrowed
  std::vector<std::string> other_ancestors;  // pedigree entries 2..13, narrowed
};

struct DemoPackageKeys {
  std::vector<DemoHorseKeys> horses;       // the week's runners (HNSKOPTION1N.dat places each among its dam's foals)
  std::vector<std::string> jockey_codes;   // every jockey code of the runners' runs
  std::vector<std::string> trainer_codes;  // every trainer code of the runners' runs
};

// The keys left out on purpose (empty when a list had fewer than two distinct keys).
struct DemoPackageOmissions {
  std::string sire, dam, horse, jockey, trainer, ancestor;
  std::string duplicated_sire;  // the sire that STALLION.dat holds twice
};

// Writes into `option1n_dir` (created when missing; files there are replaced)
// the model files of the three surfaces and the tables STALLION.dat,
// HAHAUMA.dat, KYOSOBA.dat, KISHUSEISEI.dat, CHOKYOSEISEI.dat,
// HNSKOPTION1N.dat, HNOPTION1NNEW.dat and KSOPTION1NNEW.dat. The same keys and
// seed give the same bytes. Throws std::runtime_error when a file cannot be written.
DemoPackageOmissions WriteDemoModelPackage(const std::filesystem::path& option1n_dir, const DemoPackageKeys& keys,
                                           unsigned seed);

// Writes the code table (CP932, CR LF) at `csv_path`, e.g. <app>/JRACODE/CodeTable.csv:
// courses "2001", weekdays "2002", grades "2003", race types "2005", age
// conditions "2007", track codes "2009", going "2010", weather "2011", sexes "2202".
void WriteDemoCodeTable(const std::filesystem::path& csv_path);

// Makes `exe_path` (e.g. <app>/ZURAVO.EXE) an executable self-extracting
// archive of the folder `option1n_dir`: a POSIX shell script followed by a
// marker line "__OPTION1N_TAR_FOLLOWS__" and a tar archive of OPTION1N/. Run
// with no argument it unpacks OPTION1N into its own folder, with one argument
// into the folder named there; running it again overwrites the files.
// Every unpacked file is dated `package_date`.
void WriteZuravoExe(const std::filesystem::path& option1n_dir, const std::filesystem::path& exe_path,
                    std::time_t package_date);

}  // namespace kov::demo
