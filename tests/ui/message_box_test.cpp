// The program's message boxes as the operator meets them (Messages() with the
// desktop's boxes): their icon tells a failure from a notice, they lie within
// the screen with their buttons in view whatever they hold, a long text scrolls
// in the details area, and the platform's own button texts are Japanese.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTextEdit>

#include <functional>
#include <string>

#include "dialog_driver.h"
#include "presentation/step_notes.h"
#include "presentation/ui/message_box.h"
#include "presentation/ui/qt_user_notice.h"
#include "presentation/user_notice.h"

namespace kov {
namespace {

// The buttons of the box: OK and the one that folds and unfolds the details.
QAbstractButton* DetailsButton(QMessageBox& box) {
  for (QAbstractButton* button : box.findChildren<QAbstractButton*>())
    if (button != box.button(QMessageBox::Ok) && box.buttonRole(button) == QMessageBox::ActionRole) return button;
  return nullptr;
}

QRect GlobalRect(const QWidget& widget) { return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size()); }

// Shows `show` through the desktop's boxes and hands the box to `check` while it is open.
void WithBox(const std::function<void(MessageBoxes&)>& show, const std::function<void(KovaltaMessageBox&)>& check) {
  QtMessageBoxes boxes;
  InstallMessageBoxes(&boxes);
  testing::ModalWatchdog watchdog;
  bool ran = false;
  testing::WhenShown watch(QStringLiteral("KovaltaMessage"), [&](QWidget* widget) {
    auto* box = qobject_cast<KovaltaMessageBox*>(widget);
    ASSERT_NE(box, nullptr);
    QApplication::processEvents();
    check(*box);
    ran = true;
    box->accept();
  });
  show(Messages());
  InstallMessageBoxes(nullptr);
  EXPECT_TRUE(ran);
}

// The box, its frame and its buttons lie within the screen.
void ExpectWithinScreen(KovaltaMessageBox& box, const std::string& what) {
  const QRect screen = box.screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(box.frameGeometry()))
      << what << ": box " << box.frameGeometry().width() << "x" << box.frameGeometry().height() << " at "
      << box.frameGeometry().y() << " on a screen of " << screen.width() << "x" << screen.height();
  QAbstractButton* ok = box.button(QMessageBox::Ok);
  ASSERT_NE(ok, nullptr) << what;
  EXPECT_TRUE(ok->isVisible()) << what;
  EXPECT_TRUE(screen.contains(GlobalRect(*ok))) << what << ": the OK button lies off the screen";
}

std::string Repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(MessageBox, AFailureShowsAWarningAndANoticeAnInformationIcon) {
  StepNotes failed;
  failed.Failure("UMAGOTOEXTHISWEEKN/2019100001EX.dat を書けません。");
  failed.Notice("最後の記録が一つ前の記録より古いため外した馬: 2019100002");
  StepNotes noticed;
  noticed.Notice("最後の記録が一つ前の記録より古いため外した馬: 2019100002");
  const struct {
    const char* what;
    std::function<void(MessageBoxes&)> show;
    QMessageBox::Icon icon;
  } cases[] = {
      {"a step with a failure", [&](MessageBoxes& m) { m.ShowNotes(failed); }, QMessageBox::Warning},
      {"a step with notices only", [&](MessageBoxes& m) { m.ShowNotes(noticed); }, QMessageBox::Information},
      {"a failure told alone", [](MessageBoxes& m) { m.Show("書けません。", MessageKind::kFailure); },
       QMessageBox::Warning},
      {"a notice told alone", [](MessageBoxes& m) { m.Show("お知らせ"); }, QMessageBox::Information},
  };
  for (const auto& c : cases)
    WithBox(c.show, [&](KovaltaMessageBox& box) {
      EXPECT_EQ(box.icon(), c.icon) << c.what;
      EXPECT_FALSE(box.iconPixmap().isNull()) << c.what;
    });

  RecordingMessageBoxes recorded;
  recorded.ShowNotes(StepNotes());  // nothing to tell: no box
  recorded.ShowNotes(failed, "④で次の処理ができませんでした。");
  ASSERT_EQ(recorded.kinds.size(), 1u);
  EXPECT_EQ(recorded.kinds[0], MessageKind::kFailure);
  EXPECT_EQ(recorded.shown[0], "④で次の処理ができませんでした。");
}

// Whatever a box holds, it lies on the screen with OK in view; what it cannot
// show is counted in its text and scrolls whole in the details area.
TEST(MessageBox, AnyTextLiesWithinTheScreenAndScrollsInTheDetails) {
  const std::string path_line = "UMAGOTOTHISWEEKN/2019100001.dat の長さ 100 バイトはレコード長 555 バイトの倍数ではなく、壊れています。" +
                                Repeated("前日固定せず、そのままにしました。", 4);
  std::string thirty_long;  // as ④ tells 30 cut per-horse files
  for (int i = 0; i < 30; ++i) thirty_long += (i ? "\n" : "") + path_line;
  std::string many_short;
  for (int i = 1; i <= 400; ++i) many_short += (i > 1 ? "\n" : "") + ("行 " + std::to_string(i));
  const std::string one_huge_line = Repeated("とても長い一行の理由", 3000);
  std::string long_details;
  for (int i = 1; i <= 500; ++i) long_details += "詳細 " + std::to_string(i) + "\n";

  const struct {
    const char* what;
    std::string text, details;
    std::string last_shown_whole;  // the last text kept in the details area
  } cases[] = {
      {"30 long lines", thirty_long, "", path_line},
      {"400 short lines", many_short, "", "行 400"},
      {"one line longer than the screen can hold", one_huge_line, "", "とても長い一行の理由"},
      {"a short text with 500 lines of details", "④で次の処理ができませんでした。", long_details, "詳細 500"},
  };
  for (const auto& c : cases)
    WithBox([&](MessageBoxes& m) { m.ShowWithDetails(c.text, c.details, MessageKind::kFailure); },
            [&](KovaltaMessageBox& box) {
              ExpectWithinScreen(box, c.what);
              auto* details = box.findChild<QTextEdit*>();
              ASSERT_NE(details, nullptr) << c.what;
              EXPECT_TRUE(details->isVisible()) << c.what << ": a long text shows its details unfolded";
              const std::string whole = details->toPlainText().toStdString();
              EXPECT_NE(whole.find(c.last_shown_whole), std::string::npos) << c.what;
              EXPECT_TRUE(c.details.empty() || whole.find(c.details.substr(0, c.details.size() - 1)) !=
                                                   std::string::npos)
                  << c.what << ": the details stay whole";
              const QString shown = box.text();
              if (shown.toStdString() != c.text) {
                // The first lines as they are, then the count of the rest.
                const QString first = QString::fromStdString(c.text).section(QLatin1Char('\n'), 0, 0);
                EXPECT_TRUE(first.startsWith(shown.section(QLatin1Char('\n'), 0, 0).chopped(1)) ||
                            shown.startsWith(first))
                    << c.what;
                EXPECT_TRUE(shown.contains(QString::fromUtf8("（全文は下の欄に）"))) << c.what;
              }
              // Folded and unfolded again, it still lies within the screen.
              QAbstractButton* toggle = DetailsButton(box);
              ASSERT_NE(toggle, nullptr) << c.what;
              toggle->click();
              QApplication::processEvents();
              ExpectWithinScreen(box, std::string(c.what) + ", folded");
              toggle->click();
              QApplication::processEvents();
              ExpectWithinScreen(box, std::string(c.what) + ", unfolded again");
            });

  // 400 lines: the text keeps its first lines and counts the rest.
  WithBox([&](MessageBoxes& m) { m.Show(many_short); },
          [&](KovaltaMessageBox& box) {
            const QStringList lines = box.text().split(QLatin1Char('\n'));
            ASSERT_GE(lines.size(), 3);
            EXPECT_EQ(lines[0], QString::fromUtf8("行 1"));
            const int kept = static_cast<int>(lines.size()) - 1;
            EXPECT_EQ(lines.back(), QString::fromUtf8("…ほか %1件（全文は下の欄に）").arg(400 - kept));
          });
}

// A step's box cut to the screen counts the entries it leaves out, as its
// lists do: the 30 files of ④'s box, not the lines its text takes. It points
// to the details area only while that shows.
TEST(MessageBox, ACutBoxCountsTheEntriesLeftOutAndPointsBelowOnlyWhileTheDetailsShow) {
  const std::string outcome = "前日固定は30頭について行えませんでした（前回のまま）。ほかの馬とレースは前日固定しました。";
  StepNotes notes;
  for (int i = 0; i < 30; ++i)
    notes.Failure("UMAGOTOTHISWEEKN/20191000" + std::to_string(10 + i) + ".dat の長さ 100 バイトは壊れています。" +
                  Repeated("前日固定せず、そのままにしました。", 6));
  const QString below = QString::fromUtf8("（全文は下の欄に）");
  WithBox([&](MessageBoxes& m) { m.ShowNotes(notes, notes.OutcomeMessage(outcome)); },
          [&](KovaltaMessageBox& box) {
            ExpectWithinScreen(box, "30 files");
            QStringList lines = box.text().split(QLatin1Char('\n'));
            ASSERT_GE(lines.size(), 2);
            EXPECT_EQ(lines.front().toStdString(), outcome);
            // The file lines kept, then the count of the files left out: those
            // of the 20 listed not shown and the 10 beyond them.
            const int files_shown = static_cast<int>(lines.size()) - 2;
            ASSERT_LT(files_shown, 20) << "the screen is too tall to cut this box";
            EXPECT_EQ(lines.back(), QString::fromUtf8("…ほか %1件").arg(30 - files_shown) + below);
            QAbstractButton* toggle = DetailsButton(box);
            ASSERT_NE(toggle, nullptr);
            toggle->click();  // folded: nothing below to point to
            QApplication::processEvents();
            EXPECT_FALSE(box.findChild<QTextEdit*>()->isVisible());
            lines = box.text().split(QLatin1Char('\n'));
            EXPECT_EQ(lines.back(), QString::fromUtf8("…ほか %1件").arg(30 - files_shown));
            toggle->click();
            QApplication::processEvents();
            EXPECT_TRUE(box.text().endsWith(below));
          });

  // A line longer than any screen, folded likewise.
  WithBox([](MessageBoxes& m) { m.Show(Repeated("とても長い一行の理由", 3000)); },
          [&](KovaltaMessageBox& box) {
            EXPECT_TRUE(box.text().contains(below));
            DetailsButton(box)->click();
            QApplication::processEvents();
            EXPECT_FALSE(box.text().contains(below)) << box.text().right(40).toStdString();
          });
}

// A short text shows whole, with no details area.
TEST(MessageBox, AShortTextShowsWholeWithoutDetails) {
  WithBox([](MessageBoxes& m) { m.Show("今週開催取得終了\n2行目"); },
          [](KovaltaMessageBox& box) {
            EXPECT_EQ(box.text(), QString::fromUtf8("今週開催取得終了\n2行目"));
            EXPECT_EQ(DetailsButton(box), nullptr);
            ExpectWithinScreen(box, "short");
          });
}

// The platform's own texts come from Qt's Japanese translations, as the program loads them.
TEST(MessageBox, ThePlatformsButtonTextsAreJapanese) {
  const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
  WithBox([](MessageBoxes& m) { m.ShowWithDetails("④で次の処理ができませんでした。", "全部の行", MessageKind::kFailure); },
          [&](KovaltaMessageBox& box) {
            QAbstractButton* toggle = DetailsButton(box);
            ASSERT_NE(toggle, nullptr);
            for (int fold = 0; fold < 2; ++fold) {
              const QString text = toggle->text();
              EXPECT_FALSE(text.contains(latin)) << text.toStdString();
              EXPECT_TRUE(text.contains(QString::fromUtf8("詳細"))) << text.toStdString();
              toggle->click();
              QApplication::processEvents();
            }
          });
  EXPECT_EQ(QMessageBox::tr("Show Details..."), QString::fromUtf8("詳細を表示..."));
}

}  // namespace
}  // namespace kov
