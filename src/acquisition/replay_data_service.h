#pragma once
// The data service of the Linux program: it replays JV-Data records kept as
// files, so that every session behaves as the program expects of the service.
//
// Layout, under the records folder (replay_records_folder.h; by default the
// folder "JVLINK" of the application folder):
//   <part>/<file>          stored data: a dataspec is a run of four-character
//                          parts ("TOKURACETCVNRCVN" = TOKU, RACE, TCVN, RCVN);
//                          each part's subfolder holds the files of that part.
//                          Parts are read in dataspec order, files in name
//                          order; a missing subfolder contributes nothing;
//                          empty files, hidden files and markers are skipped.
//   RT/<dataspec>/<key>.txt   real-time data of one real-time open.
// A file holds one record per line, CP932 bytes, every line ending in CR LF.
// A Read delivers one line with its CR LF. A line that is no well-formed
// record (replay_record_lines.h: a CR inside, a line feed without its CR, no
// kind in front, the file's last bytes without a line feed, as in a file whose
// lines end in CR alone) is one damaged record, not a damaged file: Read
// delivers it as it is (its first kLongestRecordLine bytes), for the caller's
// checks of what it keeps to name, and goes on with the file's next line. So
// is a line longer than any record (kLongestRecordLine) that ends in a line
// feed: Read delivers its first kLongestRecordLine bytes, which no record kind
// has as its length.
//
// Damaged and unreadable files. A file is damaged while a marker
// "<file>.damaged" lies beside it: Read returns -403 (or -402 when the
// marker's first line is "-402"), until the file is deleted (DeleteFile with
// the name Read gave) and the session opened again; the marker itself is left
// alone (this service only forgets the damage). A file (or a part's folder)
// that cannot be read is no damage a new copy would cure: Read (Open, for a
// part's folder) returns kUnreadable, and ErrorDetail names it with the
// system's reason; so does RealTimeOpen for a real-time part's folder or file
// that is there but cannot be looked into. Files are read in chunks: the service holds a chunk and a
// record, never a file. A real-time file is checked whole before its first
// record is served: a damaged one serves nothing (-402).
//
// Position. The service remembers which files of a dataspec were served in
// full. A session closed at a damaged file after that file was deleted goes on
// at the next open of the same dataspec with the damaged file (no record is
// delivered twice); any other close, and every Init, starts the next open from
// the first file again.
//
// Counts. Open gives as read count and as download count the number of files
// still to read. Nothing is downloaded, so nothing is waited for: each Status
// call checks the next files (about kCheckedBytesPerStatus bytes of them, at
// least one file) and returns how many are checked, so the progress follows
// the reading and reaches the download count as soon as every file is read.
// After Cancel it checks no more.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "acquisition/data_service.h"
#include "acquisition/replay_record_lines.h"

namespace kov {

class ReplayDataService : public DataService {
 public:
  // Codes of this service (callers test only the sign and -1/-402/-403).
  static constexpr int32_t kNoRealTimeData = -1;
  static constexpr int32_t kBadDataspec = -111;
  static constexpr int32_t kBadKey = -114;
  static constexpr int32_t kSessionOpen = -202;  // an open while a session is open
  static constexpr int32_t kNotOpen = -203;      // a read or status without a session
  static constexpr int32_t kDamagedContent = -402;
  static constexpr int32_t kDamagedDownload = -403;
  static constexpr int32_t kUnreadable = -503;  // a file or a part's folder that cannot be read

  // The set-up dialog of the window layer: gets the application folder, shows
  // where the records come from and lets the operator choose another folder.
  // Returns -1 on failure.
  using SetupDialogHook = std::function<int32_t(const std::string& app_folder)>;
  static void InstallSetupDialog(SetupDialogHook hook);  // empty: none (SetupDialog returns -1)

  // What one Status call reads of the files before it reports.
  static constexpr std::uintmax_t kCheckedBytesPerStatus = 32u << 20;

  // app_folder empty: the program's application folder (AppFolder) at each call.
  explicit ReplayDataService(std::string app_folder = "", std::uintmax_t checked_bytes_per_status = kCheckedBytesPerStatus);

  int32_t Init(const std::string& software_id) override;
  int32_t Close() override;
  int32_t SetupDialog() override;
  int32_t Open(const std::string& dataspec, const std::string& from_time, int32_t option, int32_t& read_count,
               int32_t& download_count, std::string& last_file_timestamp) override;
  int32_t Status() override;
  // `size` (the caller's buffer size) is left as it is; the result is the
  // record's length in bytes. A result that is not positive leaves `record` empty.
  int32_t Read(std::string& record, int32_t& size, std::string& file_name) override;
  int32_t RealTimeOpen(const std::string& dataspec, const std::string& key) override;
  int32_t Cancel() override;
  // Forgets the damage of a file of the current (or last) session, named as
  // Read named it; 0 when the name is one of them, else -1. Touches no file.
  int32_t DeleteFile(const std::string& file_name) override;
  // For kUnreadable: "<path> を読めません（<the system's reason>）".
  std::string ErrorDetail() const override { return error_detail_; }

  // The folder the records come from now.
  std::string RecordsFolder() const;

 private:
  struct ReplayFile {
    std::filesystem::path path;
    std::string name;  // "<part>/<file>", as Read and DeleteFile name it
  };
  enum class Mode { kClosed, kStored, kRealTime };

  std::string ApplicationFolder() const;
  // The files of the dataspec's parts; `unreadable` names a part's folder
  // that exists but cannot be read (the files are then of no use).
  std::vector<ReplayFile> StoredFiles(const std::string& dataspec, std::string& unreadable) const;
  int32_t MarkerDamage(const ReplayFile& file) const;  // 0, or the code of its damage marker
  std::uintmax_t Check(std::size_t index);              // checks file `index` once: the bytes read
  int32_t LoadFile(std::size_t index);                  // 0, or the file's damage code (kUnreadable)
  int32_t Unreadable(const std::filesystem::path& path, int error);  // kUnreadable, naming it
  void Advance();  // the record after `pending_`
  void StartSession(Mode mode, std::vector<ReplayFile> files);

  std::string app_folder_;
  std::uintmax_t checked_bytes_per_status_;
  Mode mode_ = Mode::kClosed;
  std::string dataspec_;
  std::vector<ReplayFile> files_;
  std::vector<int8_t> well_formed_;  // per file: -1 not checked yet, 0 damaged, 1 well formed
  std::size_t checked_ = 0;          // files checked, in order, by Status
  std::size_t file_index_ = 0;
  bool file_loaded_ = false;
  std::optional<RecordLines> lines_;  // the current file, read in chunks
  std::string pending_;               // its next record
  bool pending_ok_ = false;           // ... when there is one
  bool pending_unreadable_ = false;   // ... or the file could not be read on
  int32_t damage_code_ = 0;       // the session stopped at a damaged file
  bool damaged_deleted_ = false;  // ... and the caller deleted it
  std::string error_detail_;      // what the last error met (ErrorDetail)
  int32_t download_count_ = 0;
  bool cancelled_ = false;
  std::map<std::string, std::set<std::string>> served_;  // per dataspec: files served in full
  std::set<std::string> repaired_;                       // files whose damage was deleted
};

// Splits file bytes into records (each with its CR LF); false when a line is
// not a well-formed record.
bool SplitReplayRecords(const std::string& bytes, std::vector<std::string>& records);

}  // namespace kov
