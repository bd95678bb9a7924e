// The id lists (KETTONUMTHISWEEKN.dat, HAHAHANNUMTHISWEEKN.dat) over any file
// content, read both ways: the strict read refuses exactly the files in which
// the lenient read finds a line to leave out, every id read is 10 bytes
// without a quote or line break, and the ids written back as lines read back
// the same.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/files/app_folder.h"
#include "common/files/id_list_file.h"
#include "records/working_files.h"
#include "support/fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace kov;
  using fuzz::Require;
  fuzz::FreshAppFolder();
  const std::string list(wf::kHorseIds);
  fuzz::WriteAppFile(list, fuzz::AsText(data, size));

  std::vector<std::string> problems;
  const std::vector<std::string> ids = IdListFile::Read(AppFile(list), list, problems);
  for (const std::string& id : ids)
    Require(id.size() == 10 && id.find_first_of("\"\r\n") == std::string::npos, "an id read that is no id");
  for (const std::string& problem : problems) Require(problem.find(list) != std::string::npos, "a problem that does not name the list");

  bool refused = false;
  try {
    Require(IdListFile::Read(AppFile(list)) == ids, "the strict read gives other ids");
  } catch (const std::runtime_error&) {
    refused = true;
  }
  Require(refused == !problems.empty(), "the strict read and the lenient read disagree on the file");

  std::string written;
  for (const std::string& id : ids) written += IdListLine(id);
  fuzz::WriteAppFile(wf::kDamIds, written);
  std::vector<std::string> again_problems;
  Require(IdListFile::Read(AppFile(std::string(wf::kDamIds)), wf::kDamIds, again_problems) == ids && again_problems.empty(),
          "the ids written back do not read back");
  return 0;
}
