#include "presentation/ui/qt_user_notice.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <cerrno>

#include "common/files/system_reason.h"
#include "presentation/ui/message_box.h"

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

void QtMessageBoxes::ShowBox(const std::string& text, const std::string& details, MessageKind kind) {
  KovaltaMessageBox box(QString::fromStdString(text), QString::fromStdString(details), kind,
                        QApplication::activeWindow());
  box.setWindowModality(Qt::ApplicationModal);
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
