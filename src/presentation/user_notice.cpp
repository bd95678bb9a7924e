#include "presentation/user_notice.h"

#include <unistd.h>

#include <iostream>

namespace kov {
namespace {

class StderrMessageBoxes : public MessageBoxes {
 protected:
  void ShowBox(const std::string& text, const std::string& details, MessageKind) override {
    std::cerr << text << '\n';
    if (!details.empty()) std::cerr << details << '\n';
  }
};

class NullLauncher : public Launcher {
 public:
  bool StartProgram(const std::string&, std::string& error) override {
    error = "プログラムを起動する仕組みがありません";
    return false;
  }
  bool OpenUrl(const std::string&) override { return false; }
};

StderrMessageBoxes default_boxes;
NullLauncher default_launcher;
MessageBoxes* installed_boxes = &default_boxes;
Launcher* installed_launcher = &default_launcher;

}  // namespace

void MessageBoxes::ShowNotes(const StepNotes& notes, const std::string& text) {
  if (notes.Clean()) return;
  ShowBox(text, notes.Details(), notes.HasFailures() ? MessageKind::kFailure : MessageKind::kNotice);
}

MessageBoxes& Messages() { return *installed_boxes; }
Launcher& Launch() { return *installed_launcher; }
void InstallMessageBoxes(MessageBoxes* boxes) { installed_boxes = boxes ? boxes : &default_boxes; }
void InstallLauncher(Launcher* launcher) { installed_launcher = launcher ? launcher : &default_launcher; }

bool RecordingLauncher::StartProgram(const std::string& program, std::string& error) {
  programs.push_back(program);
  if (access(program.c_str(), X_OK) != 0) {
    error = "起動できません";
    return false;
  }
  return true;
}

}  // namespace kov
