#pragma once
// Records appended to a real-time record file ("RARIALTIME.dat",
// "SERIALTIME.dat", "HRRIALTIME.dat"), whole records or nothing: the file
// holds only whole records before and after every append.
//
//  - The first append opens the file. Bytes after its last whole record (a
//    damaged tail: a write cut short by a full disk or a kill) are named in
//    the step's notes and cut off before anything is added, never written
//    over unseen.
//  - A record that cannot be written whole (a full disk) is cut off again:
//    the file ends on its last whole record, and the failure, naming the file
//    and the system's reason, is thrown as RealTimeStepStopped.
//
// Each record is written by itself, so a step killed midway leaves at most
// one cut record, which the next append names and cuts off.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "presentation/step_notes.h"

namespace kov {

class RealTimeAppends {
 public:
  // `name`: the file under AppFolder; `length`: its record length.
  RealTimeAppends(std::string_view name, std::size_t length, StepNotes& notes);
  ~RealTimeAppends();
  RealTimeAppends(const RealTimeAppends&) = delete;
  RealTimeAppends& operator=(const RealTimeAppends&) = delete;

  // Adds `image` (exactly one record) at the file's end.
  void Append(std::string_view image);
  // Records appended so far.
  std::size_t Appended() const { return appended_; }

 private:
  void Open();

  std::string name_;
  std::filesystem::path path_;
  std::size_t length_;
  StepNotes& notes_;
  int fd_ = -1;
  std::uint64_t size_ = 0;  // the file's length: whole records only
  std::size_t appended_ = 0;
};

}  // namespace kov
