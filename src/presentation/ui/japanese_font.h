#pragma once
// The program's font: every caption is Japanese, so a Japanese face is
// preferred, that kanji take their Japanese shapes whatever the desktop's
// default font is. The window tests use it too, to measure what the operator sees.
class QApplication;

namespace kov {

// Makes the first installed of the known Japanese faces, at 10 points, the
// application's font; leaves the font as it is when none is installed.
void UseJapaneseFont(QApplication& app);

}  // namespace kov
