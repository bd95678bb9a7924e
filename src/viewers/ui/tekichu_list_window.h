#pragma once
// The big-payout hit list TekichuList: every past hit over 10,000 yen in one
// grid, newest day first; every hit goes into TEKICHU/ATARILIST.txt. Its load
// step searches the past days' result files, writing its progress into the
// main window's Text6. Shown as a shared window by the main window's
// Command15; reopening it after a close picks up new days.
#include <QWidget>

#include <chrono>
#include <functional>

#include "presentation/step_notes.h"

class QLabel;

namespace kov {

class FlexGrid;

class TekichuList : public QWidget {
  Q_OBJECT

 public:
  explicit TekichuList(QWidget* parent = nullptr);

  // Fills tekichuFG and writes ATARILIST.txt; a file that could not be
  // written and names passed over are told.
  void Form_Load();

  // What the last load step had to tell (see KakoSeiseki::Notes).
  const StepNotes& Notes() const { return notes_; }

  // Today's date, whose year is the newest searched; tests pin it.
  static std::function<std::chrono::year_month_day()> Today;

  QLabel* Label1;
  FlexGrid* tekichuFG;

 private:
  StepNotes notes_;
};

}  // namespace kov
