#pragma once
// KOVP2RIALTIME: the real-time menu (速報) of race days. Command1 fetches the
// real-time odds of the week's races into "O2RIALTIME.dat" .. "O6RIALTIME.dat",
// Command2 opens the results window KOVHRRIALTIME, Command3 the data service's
// set-up dialog; Text1 tells how the last step went. Shown as a shared window
// by the main window's Command12; it has no load step of its own.
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "acquisition/data_service.h"

class QLineEdit;
class QPushButton;

namespace kov {

class KOVP2RIALTIME : public QWidget {
  Q_OBJECT

 public:
  // jv_link: the window's own data service; null = the replay service.
  explicit KOVP2RIALTIME(std::unique_ptr<DataService> jv_link = nullptr, QWidget* parent = nullptr);
  ~KOVP2RIALTIME() override;

  void Form_Load() {}

  DataService& JVLink1() { return *jv_link_; }
  // The data service of the results window this menu opens; empty = the replay service.
  std::function<std::unique_ptr<DataService>()> ResultsWindowService;

  QLineEdit* Text1;
  QPushButton* Command1;
  QPushButton* Command2;
  QPushButton* Command3;

 public slots:
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();

 private:
  void SetButtonsEnabled(bool enabled);
  void SetText1(const std::string& text);

  std::unique_ptr<DataService> jv_link_;
};

}  // namespace kov
