// The history buttons of the main window over five seasons of past days (see
// past_history.h), through the real windows on Qt's offscreen platform, as the
// operator clicks them: 過去予想成績 (the day search and the external-index
// export, some 17,000 per-race progress texts into the main window's status
// box) and 万馬券リスト. Prints the time from the click to the window shown,
// and how many texts reached the status box.
//
//   bench_windows_past_records [DIR]     (a temporary folder by default)
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/ui/main_window.h"
#include "app/ui/window_parts.h"
#include "presentation/ui/window_kinds.h"
#include "bench_demo_week.h"
#include "bench_folder.h"
#include "past_history.h"

namespace {

namespace fs = std::filesystem;
using kov::bench::Clock;
using kov::bench::Seconds;

// Counts the texts a status box is given while it is watched.
class TextCounter : public QObject {
 public:
  explicit TextCounter(QLineEdit& box) { connect(&box, &QLineEdit::textChanged, this, [this] { ++count; }); }
  int count = 0;
};

void CloseWindow(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QString::fromLatin1(name)) w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  kov::InstallWindowParts();
  if (argc > 1) fs::remove_all(argv[1]);
  const kov::bench::BenchFolder own(argc > 1 ? argv[1] : nullptr, "windows-past-records");
  if (!own.Made()) return 1;
  const fs::path folder = own.path();
  kov::bench::UseDemoFolder(folder);
  if (!kov::bench::WritePastHistory(folder)) return 1;

  // As main() starts the program.
  kov::KOVF1THISWEEKN window;
  window.Form_Load();
  kov::FitToScreen(window);
  window.show();
  QApplication::processEvents();
  QLineEdit* text6 = window.findChild<QLineEdit*>(QStringLiteral("Text6"));
  const struct {
    const char* button;
    const char* window;
    const char* what;
  } buttons[] = {{"Command11", "KakoSeiseki", "past-record window (過去予想成績)"},
                 {"Command15", "TekichuList", "big-payout list (万馬券リスト)"}};
  for (const auto& b : buttons) {
    for (int round = 1; round <= 2; ++round) {
      TextCounter counter(*text6);
      const Clock::time_point start = Clock::now();
      const double cpu = kov::bench::CpuSeconds();
      window.findChild<QPushButton*>(QString::fromLatin1(b.button))->click();
      QApplication::processEvents();
      std::printf("%s, click to shown (round %d): %.3f s (cpu %.3f s); %d texts shown in Text6, the last \"%s\"\n",
                  b.what, round, Seconds(start), kov::bench::CpuSeconds() - cpu, counter.count,
                  text6->text().toStdString().c_str());
      CloseWindow(b.window);
    }
  }
  // The windows tell what they could not do in a message.
  if (kov::bench::MessagesShown() > 0) {
    std::printf("NOT A CLEAN RUN: %zu messages shown\n", kov::bench::MessagesShown());
    return 1;
  }
  return 0;
}
