#include "common/ui/qt_user_notice.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

namespace kov {

void QtMessageBoxes::Show(const std::string& text) { ShowWithDetails(text, std::string()); }

void QtMessageBoxes::ShowWithDetails(const std::string& text, const std::string& details) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("KOVALTA"), QString::fromStdString(text), QMessageBox::Ok,
                  QApplication::activeWindow());
  box.setObjectName(QStringLiteral("KovaltaMessage"));
  box.setWindowModality(Qt::ApplicationModal);
  // The details area scrolls, so a list of hundreds of files keeps the box on the screen.
  if (!details.empty()) box.setDetailedText(QString::fromStdString(details));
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
  QProcess process;
  process.setProgram(file.absoluteFilePath());
  process.setWorkingDirectory(file.absolutePath());
  if (!process.startDetached()) {
    error = "起動に失敗しました: " + process.errorString().toStdString();
    return false;
  }
  return true;
}

bool QtLauncher::OpenUrl(const std::string& url) {
  return QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::StrictMode));
}

}  // namespace kov
