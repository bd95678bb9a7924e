#include "presentation/ui/qt_user_notice.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

#include <cerrno>

#include "common/files/system_reason.h"

namespace kov {
namespace {

// Starts the process detached, with no input and its output thrown away.
bool StartQuietly(QProcess& process) {
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  return process.startDetached();
}

// A program the system can start: a binary of this platform or a script that
// names its interpreter. Anything else (a Windows program, a text file) would
// only fail with the system's own words.
bool LooksExecutable(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = file.read(4);
  return head.startsWith("\x7f" "ELF") || head.startsWith("#!");
}

}  // namespace

void QtMessageBoxes::Show(const std::string& text) { ShowWithDetails(text, std::string()); }

void QtMessageBoxes::ShowWithDetails(const std::string& text, const std::string& details) {
  // A box grows with its text: a long list keeps its first lines in view and
  // the whole of it in the details, so that the box stays on a small screen.
  constexpr int kShownLines = 14;
  QString shown = QString::fromStdString(text);
  QString more = QString::fromStdString(details);
  const QStringList lines = shown.split(QLatin1Char('\n'));
  if (lines.size() > kShownLines) {
    more = more.isEmpty() ? shown : shown + QStringLiteral("\n\n") + more;
    shown = lines.mid(0, kShownLines).join(QLatin1Char('\n')) + QString::fromUtf8("\n…（全文は詳細に）");
  }
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("KOVALTA"), shown, QMessageBox::Ok,
                  QApplication::activeWindow());
  box.setObjectName(QStringLiteral("KovaltaMessage"));
  box.setWindowModality(Qt::ApplicationModal);
  // The details area scrolls, so a list of hundreds of files keeps the box on the screen.
  if (!more.isEmpty()) box.setDetailedText(more);
  box.exec();
}

bool QtLauncher::StartProgram(const std::string& program, std::string& error) {
  QFileInfo file(QString::fromStdString(program));
  if (!file.exists()) {
    error = "ファイルがありません";
    return false;
  }
  if (!file.isFile() || !file.isExecutable()) {
    error = "実行できるファイルではありません";
    return false;
  }
  if (!LooksExecutable(file.absoluteFilePath())) {
    error = SystemReason(ENOEXEC);
    return false;
  }
  QProcess process;
  process.setProgram(file.absoluteFilePath());
  process.setWorkingDirectory(file.absolutePath());
  if (!StartQuietly(process)) {
    // The process's own error text is the system's English: say it in the operator's words.
    error = "起動に失敗しました（" + std::string(process.error() == QProcess::FailedToStart
                                                      ? "実行できないファイルか、実行に必要なものがありません"
                                                      : "システムが起動を断りました") +
            "）";
    return false;
  }
  return true;
}

bool QtLauncher::OpenUrl(const std::string& url) {
  const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
  if (!address.isValid()) return false;
  // The desktop's default handler, as its own detached process: what it and
  // the browser it starts print is theirs, not the terminal's that started
  // this program.
  QProcess process;
  process.setProgram(QStringLiteral("xdg-open"));
  process.setArguments({address.toString(QUrl::FullyEncoded)});
  return StartQuietly(process);
}

}  // namespace kov
