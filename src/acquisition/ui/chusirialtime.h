#pragma once
// CHUSIRIALTIME: the scratch-pass window (中止処理). Its load step runs the
// scratch pass (acquisition/scratch_pass.h), shows in Text1 its end text, or
// its failure text, and the pass's notes in one message. Opened as a fresh
// window by the main window's structure button right after the structure
// pass, when the operator chose the pass.
#include <QWidget>
#include <memory>

#include "acquisition/data_service.h"
#include "acquisition/scratch_pass.h"

class QPlainTextEdit;
class QPushButton;

namespace kov {

class CHUSIRIALTIME : public QWidget {
  Q_OBJECT

 public:
  // jv_link: the window's own data service; null = the replay service.
  explicit CHUSIRIALTIME(std::unique_ptr<DataService> jv_link = nullptr, QWidget* parent = nullptr);
  ~CHUSIRIALTIME() override;

  void Form_Load();

  DataService& JVLink1() { return *jv_link_; }

  const ScratchPassReport& Report() const { return report_; }

  QPlainTextEdit* Text1;
  QPushButton* Command1;  // 触れないで

 public slots:
  // Closes the window; the pass holds no file open once it has ended.
  void Command1_Click();

 private:
  std::unique_ptr<DataService> jv_link_;
  ScratchPassReport report_;
};

}  // namespace kov
