#pragma once
// The main window's status boxes and package label, as the steps that run from
// it see them. Steps write their start, progress and end texts here; the main
// window implements it, tests record it.
#include <cstdint>
#include <string>

namespace kov {

// Colours as 0xRRGGBB.
inline constexpr uint32_t kPackageReadyColour = 0x80FF80;  // light green
inline constexpr uint32_t kLabel1DesignColour = 0xFF80FF;

class StatusBoard {
 public:
  virtual ~StatusBoard() = default;
  // box is 1..6 for Text1..Text6; text is UTF-8.
  virtual void SetStatusText(int box, const std::string& text) = 0;
  virtual std::string StatusText(int box) const = 0;
  virtual void SetPackageLabel(const std::string& text) = 0;
  virtual void SetPackageLabelColour(uint32_t rgb) = 0;
  // Lets the user interface process pending events once (so a start text shows).
  virtual void ProcessEvents() = 0;
};

}  // namespace kov
