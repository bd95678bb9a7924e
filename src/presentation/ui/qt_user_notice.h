#pragma once
// The desktop forms of the program's message boxes and launcher; main()
// installs them with InstallMessageBoxes / InstallLauncher.
#include "presentation/user_notice.h"

namespace kov {

// A modal box (presentation/ui/message_box.h) over the active window.
class QtMessageBoxes : public MessageBoxes {
 protected:
  void ShowBox(const std::string& text, const std::string& details, MessageKind kind) override;
};

// Programs start as detached processes in their own folder; web addresses
// (also file:// pages) open with the desktop's default handler.
class QtLauncher : public Launcher {
 public:
  bool StartProgram(const std::string& program, std::string& error) override;
  bool OpenUrl(const std::string& url) override;
};

}  // namespace kov
