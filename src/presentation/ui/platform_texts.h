#pragma once
// The platform's own texts in the program's windows (the buttons of a message
// box, "詳細を表示..." and the like) in Japanese, as every other text is. Qt's
// Japanese translations come from the system's Qt translations
// (qt6-translations-l10n on Debian, installed by scripts/install-deps.sh).
class QCoreApplication;

namespace kov {

// Installs Qt's Japanese translations into `app` for its whole life. Returns
// false, leaving Qt's English texts, when the translations are not installed.
bool UseJapanesePlatformTexts(QCoreApplication& app);

}  // namespace kov
