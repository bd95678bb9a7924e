#pragma once
// StatusLineBox: a status box of one line that shows a text longer than its
// width wrapped over the lines it needs, up to kMostLines, growing in height
// for them; a text longer still shows whole in the box's tooltip, which the
// window sets. A box never widens for its text, so its window keeps its width.
// While it has the keyboard focus it is an ordinary line box again, whose
// text can be selected and scrolled through.
//
//   auto* box = new StatusLineBox(30);   // 30 pixels high for one line
//   box->setText("今週の結果は必ず前に今週の予想の3つの操作を行って下さい。");
#include <QLineEdit>

namespace kov {

class StatusLineBox : public QLineEdit {
  Q_OBJECT

 public:
  static constexpr int kMostLines = 3;

  explicit StatusLineBox(int one_line_height, QWidget* parent = nullptr);

  // Lines the current text takes at the box's width (1 to kMostLines).
  int LinesShown() const { return LinesAt(width()); }
  // Where the text is drawn, inside the frame and margins.
  QRect TextArea() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QRect TextAreaAt(const QRect& box) const;
  int LinesAt(int width) const;
  int HeightFor(int lines) const;

  int one_line_height_;
  int lines_ = 1;  // as last laid out
};

}  // namespace kov
