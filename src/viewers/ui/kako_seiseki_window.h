#pragma once
// The past-record window KakoSeiseki: the past meeting days that have a
// results-mode hit table, newest first, in List1; the day clicked is shown in
// the four pages of SSTab1. Its load step searches the days and rebuilds the
// external index in SOKUDO, writing its progress into the main window's Text6.
// Shown as a shared window by the main window's Command11: to see days added
// since, the operator closes it and opens it again.
#include <QWidget>

#include <array>
#include <chrono>
#include <functional>
#include <memory>

#include "presentation/step_notes.h"

class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace kov {

class FlexGrid;
class TabRows;
struct PastDayView;

class KakoSeiseki : public QWidget {
  Q_OBJECT

 public:
  explicit KakoSeiseki(QWidget* parent = nullptr);
  ~KakoSeiseki() override;

  // Lists the days and exports the external index; files that could not be
  // written and names passed over are told in one message.
  void Form_Load();

  // What the last load step had to tell: failures (files not written) and
  // notices (day files that are no regular file).
  const StepNotes& Notes() const { return notes_; }

  // Shows the selected day in the four pages (any change of the selection,
  // and a second click of the selected item, which reads the files again).
  void List1_Click();

  // Today's date, whose year is the newest searched; tests pin it.
  static std::function<std::chrono::year_month_day()> Today;

  QListWidget* List1;
  TabRows* SSTab1;
  FlexGrid* KakoSeiFG;    // 的中状況
  FlexGrid* TekiKaiFG;    // 的中率・回収率
  QPlainTextEdit* Text1;
  TabRows* SSTab2;        // レース詳細: 1　R .. 12　R
  std::array<QLineEdit*, 12> Text2{};
  std::array<FlexGrid*, 12> RACEFG{};
  std::array<FlexGrid*, 12> TKFG{};
  FlexGrid* TanFukuFG;    // 単複的中状況
  FlexGrid* TFTekiKaiFG;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowView();

  std::unique_ptr<PastDayView> view_;  // what the clicks have left in the pages
  int row_at_press_ = -1;              // the row selected when the list was last pressed
  StepNotes notes_;
};

}  // namespace kov
