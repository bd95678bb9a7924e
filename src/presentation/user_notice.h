#pragma once
// The two ways the program reaches outside its own windows and files: modal
// message boxes (OK button only) and starting other programs or web addresses.
// Only windows show boxes: core code returns what it has to tell (StepNotes)
// and its window shows it here, one box per step.
// Both go through these interfaces so that tests can record them instead of
// blocking on a modal box or launching anything.
#include <string>
#include <vector>

#include "presentation/step_notes.h"

namespace kov {

// What a box tells, shown by its icon: a notice (the step did its work and
// tells of a condition of the data: information) or a failure (something could
// not be done: warning).
enum class MessageKind { kNotice, kFailure };

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Shows `text` (UTF-8) in a modal box with an OK button and returns when it is closed.
  void Show(const std::string& text, MessageKind kind = MessageKind::kNotice) { ShowBox(text, std::string(), kind); }
  // Shows `text` with `details` that the operator can read in a scrolling
  // area (a long list kept out of the box's height).
  void ShowWithDetails(const std::string& text, const std::string& details, MessageKind kind = MessageKind::kNotice) {
    ShowBox(text, details, kind);
  }
  // A step's notes in one box: `text` (the step's message made from them, by
  // default their own Message()) with their Details(), a failure when any of
  // them is one. Nothing when they are clean.
  void ShowNotes(const StepNotes& notes, const std::string& text);
  void ShowNotes(const StepNotes& notes) { ShowNotes(notes, notes.Message()); }

 protected:
  // Every box comes here. Without a place for details both are shown.
  virtual void ShowBox(const std::string& text, const std::string& details, MessageKind kind) = 0;
};

class Launcher {
 public:
  virtual ~Launcher() = default;
  // Starts `program` as a separate process without waiting for it. Returns false
  // and sets `error` when it cannot be started (missing, not executable).
  virtual bool StartProgram(const std::string& program, std::string& error) = 0;
  // Opens a web address with the desktop's default handler.
  virtual bool OpenUrl(const std::string& url) = 0;
};

// The program-wide instances. Until a window layer installs real ones, messages
// are written to standard error and nothing is launched.
MessageBoxes& Messages();
Launcher& Launch();
void InstallMessageBoxes(MessageBoxes* boxes);  // nullptr restores the default
void InstallLauncher(Launcher* launcher);

// Records instead of showing or starting; for tests.
class RecordingMessageBoxes : public MessageBoxes {
 public:
  std::vector<std::string> shown;
  std::vector<std::string> details;  // details[i] belong to shown[i]; empty for a plain box
  std::vector<MessageKind> kinds;    // kinds[i] of shown[i]

 protected:
  void ShowBox(const std::string& text, const std::string& more, MessageKind kind) override {
    shown.push_back(text);
    details.push_back(more);
    kinds.push_back(kind);
  }
};

class RecordingLauncher : public Launcher {
 public:
  bool StartProgram(const std::string& program, std::string& error) override;
  bool OpenUrl(const std::string& url) override {
    urls.push_back(url);
    return true;
  }
  std::vector<std::string> programs;
  std::vector<std::string> urls;
};

}  // namespace kov
