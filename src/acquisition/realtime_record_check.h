#pragma once
// The check every real-time record passes before a step keeps it or writes
// from it: whole (its kind's length), of its kind, ending in CR LF, digits in
// its race id and a race date of the calendar. The same holds for a record
// delivered by the data service and for one read back from a real-time file,
// so that a record cut short never writes blanks over a runner's fields and a
// record with letters in its key never names a file.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/files/checked_records.h"
#include "presentation/step_notes.h"
#include "records/jv_fields.h"

namespace kov {

// The forms of the odds records as they are delivered and kept in line files
// (without the line end the line reader takes off: see LineRecordForm).
const RecordForm& O1DeliveredForm();
const RecordForm& O2DeliveredForm();
const RecordForm& O4DeliveredForm();
const RecordForm& O5DeliveredForm();
const RecordForm& O6DeliveredForm();

// The form of a record kept as a line of a line file: the same without its CR LF.
RecordForm LineRecordForm(const RecordForm& delivered);

// Why `record` is not a record of `form`, in words for the operator
// ("長さが 120 バイトで、SE のレコード（555 バイト）ではありません"); empty
// when it is one. Records with a race id (every kind here) also need its date
// (offset 11, YYYYMMDD) to be a date of the calendar.
std::string WhyNotAWholeRecord(std::string_view record, const RecordForm& form);

// The whole records of the record file at `path` (shown as `name`), each
// with its number from 1; the others, a cut tail among them, are named in
// `notes` as notices ("SERIALTIME.dat のレコード 3: …。使いませんでした。")
// and left out. A missing file has none. Throws std::runtime_error, naming
// the file, when it is there but is no regular file or cannot be read.
std::vector<std::pair<std::size_t, std::string>> WholeRecordsOfFile(const std::filesystem::path& path,
                                                                    std::string_view name, const RecordForm& form,
                                                                    StepNotes& notes);

// True for a kind of two capital letters or digits: a record of a kind the
// step does not use ("WE", "AV") is passed over; anything else is damage.
bool LooksLikeAKind(std::string_view record);

// Whether a fixed-width field of a real-time record holds a number that may go
// into a runner file as it stands: digits throughout, or one of the service's
// no-value forms (all blanks, all hyphens, all asterisks).
bool IsRunnerFieldValue(std::string_view field);

// A note about a record of one race, "<where>（<detail>）: <text>". The race is
// the note's key when the record's id is a race id, so that it is named like
// every other race; an id that is none stays in the text as delivered
// ("（馬番 03、レース 2024110203  0206）").
StepNote RecordRaceNote(const RaceId16& race, std::string where, std::string detail, std::string_view text);

}  // namespace kov
