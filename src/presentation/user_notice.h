#pragma once
// The two ways the program reaches outside its own windows and files: modal
// message boxes (OK button only) and starting other programs or web addresses.
// Both go through these interfaces so that tests can record them instead of
// blocking on a modal box or launching anything.
#include <string>
#include <vector>

namespace kov {

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Shows `text` (UTF-8) in a modal box with an OK button and returns when it is closed.
  virtual void Show(const std::string& text) = 0;
  // Shows `text` with `details` that the operator can unfold (a long list kept
  // out of the box's height). Without a place for details both are shown.
  virtual void ShowWithDetails(const std::string& text, const std::string& details) {
    Show(details.empty() ? text : text + "\n\n" + details);
  }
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
  void Show(const std::string& text) override {
    shown.push_back(text);
    details.emplace_back();
  }
  void ShowWithDetails(const std::string& text, const std::string& more) override {
    shown.push_back(text);
    details.push_back(more);
  }
  std::vector<std::string> shown;
  std::vector<std::string> details;  // details[i] belong to shown[i]; empty for a plain box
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
