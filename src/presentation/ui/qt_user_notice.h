#pragma once
// The desktop forms of the program's message boxes and launcher; main()
// installs them with InstallMessageBoxes / InstallLauncher.
#include "presentation/user_notice.h"

namespace kov {

// A modal box with the text and an OK button, over the active window.
class QtMessageBoxes : public MessageBoxes {
 public:
  void Show(const std::string& text) override;
  void ShowWithDetails(const std::string& text, const std::string& details) override;
};

// Programs start as detached processes in their own folder; web addresses
// (also file:// pages) open with the desktop's default handler.
class QtLauncher : public Launcher {
 public:
  bool StartProgram(const std::string& program, std::string& error) override;
  bool OpenUrl(const std::string& url) override;
};

}  // namespace kov
