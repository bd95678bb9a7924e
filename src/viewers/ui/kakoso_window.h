#pragma once
// The past-runs window Kakoso: all extended records of the horse whose
// race-detail cell was clicked, one column per run, latest first. Its load
// step reads SelectedCellText once and fills the grid; the window then only
// lets the operator look and close it. It writes no file. Shown as a shared
// window (see kakoso_opener.h): to see another horse the operator closes it
// first, as the button's caption says.
#include <QWidget>

class QPushButton;

namespace kov {

class FlexGrid;

class Kakoso : public QWidget {
  Q_OBJECT

 public:
  explicit Kakoso(QWidget* parent = nullptr);

  // Fills EXFG1 for SelectedCellText; what could not be read is told in one message.
  void Form_Load();

  QPushButton* Command1;  // closes the window
  FlexGrid* EXFG1;

 private:
  void Command1_Click();
};

}  // namespace kov
