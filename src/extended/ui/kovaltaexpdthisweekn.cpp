#include "extended/ui/kovaltaexpdthisweekn.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "common/app_folder.h"

namespace kov {
namespace {

template <class W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QProgressBar* NewProgressBar(QWidget* parent, const char* name) {
  QProgressBar* bar = Named(new QProgressBar(parent), name);
  bar->setRange(0, 100);
  bar->setValue(0);
  return bar;
}

QLabel* NewLabel(QWidget* parent, const char* name, const char* text) {
  QLabel* label = Named(new QLabel(QString::fromUtf8(text), parent), name);
  label->setWordWrap(true);
  return label;
}

}  // namespace

const char* const KOVALTAEXPDTHISWEEKN::kIncompleteModelRefusal =
    "予想因子ウエイトのファイルが揃っていないため、⑤の計算は行いません。展開フォルダの OPTION1N を確かめて下さい。";

KOVALTAEXPDTHISWEEKN::KOVALTAEXPDTHISWEEKN(QWidget* parent)
    : QWidget(parent, Qt::Window), model_sets_(std::make_unique<WindowModelSets>()) {
  setObjectName(QStringLiteral("KOVALTAEXPDTHISWEEKN"));
  setWindowTitle(QString::fromUtf8("拡大構造体展開　Ver.2020.7.21"));

  Command3 = Named(new QPushButton(QString::fromUtf8("④　　　　　　　前日固定"), this), "Command3");
  Label2 = NewLabel(this, "Label2", "天候･馬場状態並びに馬体重が不明な場合、晴・良・前走馬体重、初440KGに設定");
  Text1 = Named(new QLineEdit(this), "Text1");
  ProgressBar1 = NewProgressBar(this, "ProgressBar1");

  Command1 = Named(new QPushButton(QString::fromUtf8("⑤　計算(約１0分）"), this), "Command1");
  Label4 = NewLabel(this, "Label4", "拡大構造体にレース・騎手・繁殖馬・過去走の上がり･ペース･走破速度を組み込む");
  Text3 = Named(new QLineEdit(this), "Text3");
  ProgressBar3 = NewProgressBar(this, "ProgressBar3");
  ProgressBar4 = NewProgressBar(this, "ProgressBar4");

  Command2 = Named(new QPushButton(QString::fromUtf8("拡大構造体処理終了"), this), "Command2");

  auto* grid = new QGridLayout(this);
  grid->addWidget(Command3, 0, 0);
  grid->addWidget(Label2, 0, 1);
  grid->addWidget(Text1, 1, 0, 1, 2);
  grid->addWidget(ProgressBar1, 2, 0, 1, 2);
  grid->setRowMinimumHeight(3, 16);
  grid->addWidget(Command1, 4, 0);
  grid->addWidget(Label4, 4, 1);
  grid->addWidget(Text3, 5, 0, 1, 2);
  grid->addWidget(ProgressBar3, 6, 0, 1, 2);
  grid->addWidget(ProgressBar4, 7, 0, 1, 2);
  grid->setRowMinimumHeight(8, 16);
  grid->addWidget(Command2, 9, 0, 1, 2);
  grid->setColumnStretch(1, 1);
  resize(640, 360);

  connect(Command1, &QPushButton::clicked, this, &KOVALTAEXPDTHISWEEKN::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &KOVALTAEXPDTHISWEEKN::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &KOVALTAEXPDTHISWEEKN::Command3_Click);
}

KOVALTAEXPDTHISWEEKN::~KOVALTAEXPDTHISWEEKN() = default;

void KOVALTAEXPDTHISWEEKN::Form_Load() {
  AppFolder = AppPath();
  model_status_ = LoadWindowModelSets(*model_sets_);
  ShowLoadProblems(model_status_, "予想因子ウエイトのファイルが揃っていません。このままでは⑤の計算はできません。");
}

// ⑤. An incomplete model would score every record with zeros in place of the
// missing weights, so the computation refuses it and names the faulty files.
void KOVALTAEXPDTHISWEEKN::Command1_Click() {
  if (!model_status_.complete()) {
    ShowLoadProblems(model_status_, kIncompleteModelRefusal);
    return;
  }
  // The computation itself comes with the extended-record build.
}

void KOVALTAEXPDTHISWEEKN::Command2_Click() { close(); }

// ④: the day-before fix comes with its own step.
void KOVALTAEXPDTHISWEEKN::Command3_Click() {}

}  // namespace kov
