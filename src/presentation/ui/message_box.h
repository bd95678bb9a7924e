#pragma once
// The program's message box: a QMessageBox with the icon of its kind (warning
// for a failure, information for a notice) that lies within the screen with its
// buttons in view, however many and however long its lines are.
//
// Its details, when it has any, show unfolded in a scrolling area below the
// text. A text taller than the screen has room for keeps its first lines and
// counts the entries it leaves out as a listed message does ("…ほか n件");
// the whole text then opens the details area, above the details it came
// with. "（全文は下の欄に）" points there only while the area shows: the
// operator can fold it.
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include "presentation/user_notice.h"

namespace kov {

class KovaltaMessageBox : public QMessageBox {
  Q_OBJECT

 public:
  KovaltaMessageBox(const QString& text, const QString& details, MessageKind kind, QWidget* parent = nullptr);

  // The box's text and details as given (the box may show less of the text).
  const QString& FullText() const { return text_; }

 protected:
  // The box takes its size when it shows; it is fitted to the screen then.
  void showEvent(QShowEvent* event) override;

 private:
  void KeepWholeTextInDetails();
  void UnfoldDetails();
  void FitIntoScreen();
  bool DetailsShown() const;
  // The text as the box shows it now: whole, or cut as FitIntoScreen left it,
  // with the pointer to the details area while it shows.
  QString ShownText() const;
  // The first `lines` lines of the text (of its first line, the first `chars`
  // characters when `lines` is 0), then the count of the entries left out.
  QString CutText(int lines, int chars) const;

  QString text_;
  QString details_;
  QStringList lines_;  // the text's lines, each cut to what a screen can show
  bool line_cut_ = false;  // a line was longer than a screen shows
  int cut_lines_ = -1;     // the lines a text too tall keeps; -1: not cut by height
  int cut_chars_ = 0;      // of the first line, when not even it fits whole
  bool fitted_ = false;
};

}  // namespace kov
