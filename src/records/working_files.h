#pragma once
// Names of the working files of data acquisition (relative to the application
// folder; join with AppFile), the per-race key and the per-horse file name.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "records/jv_fields.h"

namespace kov::wf {

// This week's record files, as fetched.
inline constexpr std::string_view kRaThisWeek = "RATHISWEEKN.dat";  // RaRecord
inline constexpr std::string_view kSeThisWeek = "SETHISWEEKN.dat";  // SeRecord
inline constexpr std::string_view kUmThisWeek = "UMTHISWEEKN.dat";  // UmRecord
inline constexpr std::string_view kKsThisWeek = "KSTHISWEEKN.dat";  // KsRecord
inline constexpr std::string_view kHrThisWeek = "HRTHISWEEKN.dat";  // HrRecord
// Sorted files of the structure pass, and their unfiltered twins.
inline constexpr std::string_view kRaSorted = "RATHISWEEKNNEW.dat";
inline constexpr std::string_view kRaSortedUnfiltered = "RATHISWEEKNNEWd.dat";
inline constexpr std::string_view kSeSorted = "SETHISWEEKNNEW.dat";
inline constexpr std::string_view kSeSortedUnfiltered = "SETHISWEEKNNEWd.dat";
inline constexpr std::string_view kUmSorted = "UMTHISWEEKNNEW.dat";
// Id lists.
inline constexpr std::string_view kHorseIds = "KETTONUMTHISWEEKN.dat";
inline constexpr std::string_view kDamIds = "HAHAHANNUMTHISWEEKN.dat";
// The week's race lists: the keys (by ④ in the results, by the race display
// before them, and by ⑥), the details of each race, and the external race ids.
inline constexpr std::string_view kRaceKeyList = "RACETHISWEEKN.dat";
inline constexpr std::string_view kRaceDetails = "RACETHISWEEKNSYOSAI.dat";
inline constexpr std::string_view kRaceIdList = "SOKUDO/RACEID.txt";
// Scratch file of the structure pass and the extended-record assembly.
inline constexpr std::string_view kTemporary = "TEMPORARY";
// Odds line files of this week's fetch.
inline constexpr std::string_view kO2ThisWeek = "O2THISWEEKN.dat";
inline constexpr std::string_view kO4ThisWeek = "O4THISWEEKN.dat";
inline constexpr std::string_view kO5ThisWeek = "O5THISWEEKN.dat";
inline constexpr std::string_view kO6ThisWeek = "O6THISWEEKN.dat";
// Real-time files (deleted at start-up).
inline constexpr std::string_view kO1RealTime = "O1RIALTIME.dat";
inline constexpr std::string_view kO2RealTime = "O2RIALTIME.dat";
inline constexpr std::string_view kO4RealTime = "O4RIALTIME.dat";
inline constexpr std::string_view kO5RealTime = "O5RIALTIME.dat";
inline constexpr std::string_view kO6RealTime = "O6RIALTIME.dat";
inline constexpr std::string_view kRaRealTime = "RARIALTIME.dat";
inline constexpr std::string_view kSeRealTime = "SERIALTIME.dat";
inline constexpr std::string_view kHrRealTime = "HRRIALTIME.dat";
// Folders.
inline constexpr std::string_view kKaimeFolder = "KAIME";
inline constexpr std::string_view kRaceFolder = "RACE";
inline constexpr std::string_view kUmagotoFolder = "UMAGOTOTHISWEEKN";
inline constexpr std::string_view kUmagotoExFolder = "UMAGOTOEXTHISWEEKN";
// The folders of the prediction's outputs beside RACE and KAIME: race cards,
// hit tables, pick and bet lists, the speed export and the web pages.
inline constexpr std::array<std::string_view, 15> kPredictionOutputFolders = {
    "SHUTSUBAHYO", "TEKICHU", "TANFUKU",   "TANFUKU2",  "TANSHO", "FUKUSHO",         "UMAREN",           "UMATAN",
    "SANRENPUKU",  "WIDE",    "SANRENTAN", "SOKUDO",    "quorvel_daxi_wp", "quorvel_daxi_yosou", "quorvel_daxi_pdf"};

}  // namespace kov::wf

namespace kov {

// The 12-character per-race stem of file names: Year MonthDay JyoCD RaceNum
// (the race id without Kaiji and Nichiji).
std::string RaceKey(const RaceId16& id);

// `part` unchanged when it is safe as (part of) one file name: not empty, no
// path separator, no control character, not "." or "..". Otherwise throws
// std::invalid_argument: ids and keys come from delivered records, and a
// damaged record must not name a file outside its folder.
std::string_view CheckedFileNamePart(std::string_view part);

// `id` unchanged when it is exactly `width` digits, as every id and key that
// names a per-horse, per-race or per-day file is (KettoNum 10; the race and
// day keys check theirs through it, records/race_keys.h); otherwise throws
// std::invalid_argument. Bytes of a damaged record would otherwise name files
// such as "KAIME/<12 blanks>.dat".
std::string_view CheckedIdPart(std::string_view id, std::size_t width);
inline constexpr std::size_t kKettoNumWidth = 10;

// "UMAGOTOTHISWEEKN/" KettoNum ".dat": the file of one horse's SeRecord images
// (a JvRecordFile of kSeRecordLength). Throws std::invalid_argument for an id
// that is not 10 digits (see CheckedIdPart).
std::string UmagotoFile(std::string_view ketto_num);

}  // namespace kov
