// The extended-structure window as the operator meets it: opened fresh over a
// small model package, its controls, its three loaded models, and closing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

#include <string>

#include "common/files/app_folder.h"
#include "presentation/user_notice.h"
#include "presentation/ui/window_kinds.h"
#include "extended/ui/kovaltaexpdthisweekn.h"
#include "model_package_fixture.h"
#include "test_folder.h"

namespace kov {
namespace {

using testing::TempAppFolder;

class ExtendedWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallMessageBoxes(&boxes); }
  void TearDown() override { InstallMessageBoxes(nullptr); }
  RecordingMessageBoxes boxes;
};

template <class W>
QString TextOf(QWidget* window, const char* name) {
  W* w = window->findChild<W*>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << name;
  return w ? w->text() : QString();
}

TEST_F(ExtendedWindowTest, OpensWithItsDesignAndItsThreeModelsLoaded) {
  TempAppFolder app;
  testing::WriteSmallPackage(app);
  // Start-up set the application folder; the window reads it and never sets it.
  const std::string folder = AppFolder;
  QPointer<KOVALTAEXPDTHISWEEKN> window = ShowFreshWindow<KOVALTAEXPDTHISWEEKN>();
  ASSERT_TRUE(window);
  EXPECT_EQ(AppFolder, folder);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("拡大構造体展開　Ver.2020.7.21"));

  struct Caption { const char* name; const char* text; };
  for (Caption c : {Caption{"Command1", "⑤　計算(約１0分）"}, {"Command2", "拡大構造体処理終了"},
                    {"Command3", "④　　　　　　　前日固定"}})
    EXPECT_EQ(TextOf<QPushButton>(window, c.name), QString::fromUtf8(c.text)) << c.name;
  EXPECT_EQ(TextOf<QLabel>(window, "Label2"),
            QString::fromUtf8("天候･馬場状態並びに馬体重が不明な場合、晴・良・前走馬体重、初440KGに設定"));
  EXPECT_EQ(TextOf<QLabel>(window, "Label4"),
            QString::fromUtf8("拡大構造体にレース・騎手・繁殖馬・過去走の上がり･ペース･走破速度を組み込む"));
  for (const char* box : {"Text1", "Text3"}) EXPECT_EQ(TextOf<QLineEdit>(window, box), QString()) << box;
  for (const char* bar : {"ProgressBar1", "ProgressBar3", "ProgressBar4"}) {
    auto* p = window->findChild<QProgressBar*>(QString::fromLatin1(bar));
    ASSERT_NE(p, nullptr) << bar;
    EXPECT_EQ(p->value(), 0);
    EXPECT_EQ(p->maximum(), 100);
  }

  EXPECT_TRUE(window->ModelStatus().complete()) << window->ModelStatus().Text();
  EXPECT_TRUE(boxes.shown.empty());
  for (TrackSurface s : kTrackSurfaces) {
    const testing::FixtureModel model = testing::SmallModel(s);
    for (int k = 1; k <= kFactorCount; ++k)
      EXPECT_EQ(window->ModelSets()[s].TotalData[k], static_cast<int32_t>(model[k].size()));
    EXPECT_EQ(window->ModelSets()[s].Soha(1, 1), model[1][0].soha);
  }
  EXPECT_EQ(window->ModelSets().Shog.AgariWeight, window->ModelSets().Shog.SohaWeight);

  // Without a week ④ and ⑤ tell what is missing; the close button closes and releases the window.
  window->Command3->click();
  window->Command1->click();
  EXPECT_EQ(boxes.shown.size(), 2u);
  EXPECT_TRUE(window->isVisible());
  window->Command2->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
}

TEST_F(ExtendedWindowTest, EveryOpeningIsAFreshWindowAndAnIncompleteModelIsTold) {
  TempAppFolder app;
  testing::WriteSmallPackage(app);
  QPointer<KOVALTAEXPDTHISWEEKN> first = ShowFreshWindow<KOVALTAEXPDTHISWEEKN>();
  std::filesystem::remove(app / "OPTION1N/QA1ShogSohaWeightData201401N2018.dat");
  QPointer<KOVALTAEXPDTHISWEEKN> second = ShowFreshWindow<KOVALTAEXPDTHISWEEKN>();
  EXPECT_NE(first.data(), second.data());
  EXPECT_TRUE(first->ModelStatus().complete());
  EXPECT_FALSE(second->ModelStatus().complete());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_NE(boxes.shown[0].find("QA1ShogSohaWeightData201401N2018.dat"), std::string::npos);
  EXPECT_FALSE(app.Exists("OPTION1N/QA1ShogSohaWeightData201401N2018.dat"));
  EXPECT_TRUE(second->isVisible());  // the window opens, but ⑤ refuses and says why

  // The complete model goes on to the week's lists (missing here); the incomplete one is refused.
  first->Command1->click();
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[1].find(KOVALTAEXPDTHISWEEKN::kIncompleteModelRefusal), std::string::npos);
  EXPECT_NE(boxes.shown[1].find("HAHAHANNUMTHISWEEKN.dat"), std::string::npos) << boxes.shown[1];
  second->Command1->click();
  ASSERT_EQ(boxes.shown.size(), 3u);
  EXPECT_EQ(boxes.shown[2].rfind(KOVALTAEXPDTHISWEEKN::kIncompleteModelRefusal, 0), 0u) << boxes.shown[2];
  EXPECT_NE(boxes.shown[2].find("QA1ShogSohaWeightData201401N2018.dat"), std::string::npos);
  // Both status boxes tell that the step did not run, not an empty box.
  EXPECT_EQ(first->Text3->text(), QString::fromUtf8("計算を中止しました。"));
  EXPECT_EQ(second->Text3->text(), QString::fromUtf8(KOVALTAEXPDTHISWEEKN::kIncompleteModelRefusal));
  first->close();
  second->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull() && second.isNull());
}

}  // namespace
}  // namespace kov
