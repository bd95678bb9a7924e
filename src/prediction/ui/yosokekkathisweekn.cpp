#include "prediction/ui/yosokekkathisweekn.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "common/main_status_board.h"
#include "common/user_notice.h"
#include "prediction/race_stages.h"

namespace kov {

YOSOKEKKATHISWEEKN::YOSOKEKKATHISWEEKN(QWidget* parent)
    : QWidget(parent), state_(std::make_unique<PredictionState>()) {
  setObjectName(QStringLiteral("YOSOKEKKATHISWEEKN"));
  setWindowTitle(QString::fromUtf8("今週の予想・結果"));
  List1 = new QListWidget;
  List1->setObjectName(QStringLiteral("List1"));
  List1->setMinimumWidth(380);
  QFont fixed = List1->font();
  fixed.setStyleHint(QFont::Monospace);
  fixed.setFamily(QStringLiteral("monospace"));
  List1->setFont(fixed);
  Text1 = new QPlainTextEdit;
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setReadOnly(true);
  Text1->setMaximumHeight(90);
  // The race display's grids take the space to the right of the list.
  auto* race = new QVBoxLayout;
  race->addWidget(Text1);
  race->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(List1);
  layout->addLayout(race, 1);
  resize(1280, 860);
}

YOSOKEKKATHISWEEKN::~YOSOKEKKATHISWEEKN() = default;

void YOSOKEKKATHISWEEKN::Form_Load() {
  run_ = std::make_unique<PredictionRun>(*state_, MainStatusBoard());
  InstallRaceStages(*run_);
  run_->Run();
  for (const std::string& item : run_->ListItems()) List1->addItem(QString::fromStdString(item));
  if (!run_->Failures().empty()) Messages().Show(run_->FailureSummary());
}

const std::vector<PredictionFailure>& YOSOKEKKATHISWEEKN::Failures() const {
  static const std::vector<PredictionFailure> none;
  return run_ ? run_->Failures() : none;
}

std::string YOSOKEKKATHISWEEKN::EndText() const { return run_ ? run_->EndText() : kPredictionEndText; }

}  // namespace kov
