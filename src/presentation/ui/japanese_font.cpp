#include "presentation/ui/japanese_font.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

namespace kov {

void UseJapaneseFont(QApplication& app) {
  const QStringList families = QFontDatabase::families();
  for (const char* family : {"Noto Sans CJK JP", "Noto Sans JP", "IPAexGothic", "IPAGothic", "TakaoGothic"}) {
    if (families.contains(QString::fromUtf8(family))) {
      QFont font(QString::fromUtf8(family));
      font.setPointSize(10);
      app.setFont(font);
      return;
    }
  }
}

}  // namespace kov
