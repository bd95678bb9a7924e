#pragma once
// The per-horse files "UMAGOTOTHISWEEKN/<KettoNum>.dat": one entry (a SeRecord
// image) per race of the horse, filled from a sorted runner file. The structure
// pass and the scratch pass both rebuild them with this one rule.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "acquisition/jv_parse.h"
#include "presentation/step_notes.h"

namespace kov {

// One entry of a per-horse file and its UmagotoEntryKey.
struct UmagotoEntry {
  std::string key;
  SeRecord record;
};

// Adds a runner record to the entries of its horse. It replaces the first entry
// of the same race (characters 9-30 of the key) whose creation date is the same
// as or earlier than its own, the dates compared as whole numbers; when there is
// none it is added at the end. So a later record of a race takes the place of the
// stored one, and a record of the same race created earlier than the stored one
// is kept as a further entry rather than dropped.
void AddUmagotoEntry(std::vector<UmagotoEntry>& entries, std::string key, SeRecord record);

struct UmagotoRefillReport {
  std::size_t runner_records = 0;  // records read from the runner file
  std::size_t files_written = 0;
  // A failure per file that could not be written, naming the file and why.
  StepNotes notes;
};

// Rebuilds the per-horse file of every id in `horse_ids` from the records of
// `runner_file` (SeRecord images), taken in record order through AddUmagotoEntry:
//  - a listed horse without runner records gets an empty file;
//  - a runner record whose horse is not listed goes into no file;
//  - files of horses that are not listed are left as they are.
// Each file is replaced whole (written beside it, then renamed over it); a file
// that cannot be written is reported and keeps its previous content, and the
// other files are still written. The folder is created when it is missing.
// `process_events` (may be empty) is called once per runner record read.
// Throws std::runtime_error when the runner file cannot be read; no per-horse
// file has been touched then.
UmagotoRefillReport RefillUmagotoFiles(const std::vector<std::string>& horse_ids,
                                       const std::filesystem::path& runner_file,
                                       const std::function<void()>& process_events);
// The same from runner records already in memory (in the runner file's order).
UmagotoRefillReport RefillUmagotoFiles(const std::vector<std::string>& horse_ids, const std::vector<SeRecord>& runners,
                                       const std::function<void()>& process_events);

}  // namespace kov
