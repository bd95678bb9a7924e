#pragma once
// The data service as the program drives it: the operations of the JV-Link
// control, one call each, with the arguments and results the steps rely on.
// On Linux the program uses a replay implementation that serves JV-Data records
// from files; tests use a scriptable one.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace kov {

// Thrown by a call that fails without returning a code (the service missing).
class DataServiceUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The read results that name a damaged file (JVRead).
inline constexpr int32_t kReadDamagedContent = -402;
inline constexpr int32_t kReadDamagedDownload = -403;

class DataService {
 public:
  virtual ~DataService() = default;

  // JVInit: 0 = success.
  virtual int32_t Init(const std::string& software_id) = 0;
  // Ends the session.
  virtual int32_t Close() = 0;
  // The service's own set-up dialog; -1 = failure.
  virtual int32_t SetupDialog() = 0;
  // JVOpen: negative = error; read_count 0 = nothing to read; download_count =
  // files still to download (the progress dialog waits for them).
  virtual int32_t Open(const std::string& dataspec, const std::string& from_time, int32_t option,
                       int32_t& read_count, int32_t& download_count, std::string& last_file_timestamp) = 0;
  // Files downloaded so far (0..download count); negative = download failure.
  virtual int32_t Status() = 0;
  // JVRead: positive = `record` holds exactly one record (CP932 bytes, ending in
  // CR LF), or a damaged one: a line that is no record, or the first bytes of
  // one too long for the buffer (the caller's checks of what it keeps name
  // it); 0 = no more data; -1 = file switch, read again; -402/-403 = the file
  // named in `file_name` is damaged: delete it and open again; other negative = error.
  virtual int32_t Read(std::string& record, int32_t& size, std::string& file_name) = 0;
  // Real-time open by dataspec ("0B12", "0B30") and key.
  virtual int32_t RealTimeOpen(const std::string& dataspec, const std::string& key) = 0;
  // Stops the downloads.
  virtual int32_t Cancel() = 0;
  // Removes a downloaded file.
  virtual int32_t DeleteFile(const std::string& file_name) = 0;

  // What the last call that returned an error met, in the operator's words
  // (the file or folder and the system's reason), so that the message for its
  // code can name it; empty when the code is all there is to tell.
  virtual std::string ErrorDetail() const { return {}; }
};

}  // namespace kov
