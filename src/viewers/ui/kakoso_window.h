#pragma once
// The past-runs window Kakoso: all extended records of the horse whose
// race-detail cell was clicked, one column per run, latest first. It is made
// with the clicked cell's text; its load step reads the horse's extended file
// named in it and fills the grid; the window then only
// lets the operator look and close it. It writes no file. Shown as a shared
// window (see kakoso_opener.h): to see another horse the operator closes it
// first, as the button's caption says.
#include <QWidget>

#include <string>

class QPushButton;

namespace kov {

class FlexGrid;

class Kakoso : public QWidget {
  Q_OBJECT

 public:
  explicit Kakoso(std::string selected_cell_text, QWidget* parent = nullptr);

  // Fills EXFG1 for the clicked cell's text; what could not be read is told in one message.
  void Form_Load();

  // The race-detail cell text the window was opened with.
  const std::string& SelectedCellText() const { return selected_cell_text_; }

  QPushButton* Command1;  // closes the window
  FlexGrid* EXFG1;

 private:
  void Command1_Click();

  std::string selected_cell_text_;
};

}  // namespace kov
