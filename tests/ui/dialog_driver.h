#pragma once
// Drives modal dialogs from a test without blocking: an action runs once the
// named top-level widget is visible; a watchdog closes any modal dialog left
// open so that a faulty window fails the test instead of hanging it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace kov::testing {

inline QWidget* VisibleTopLevel(const QString& object_name) {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == object_name && widget->isVisible()) return widget;
  return nullptr;
}

// Runs `action` once the widget named `object_name` shows; the timer lives
// until the test's scope ends.
class WhenShown {
 public:
  WhenShown(const QString& object_name, std::function<void(QWidget*)> action) {
    clock_.start();
    QObject::connect(&timer_, &QTimer::timeout, [this, object_name, action] {
      if (QWidget* widget = VisibleTopLevel(object_name)) {
        timer_.stop();
        ran_ = true;
        action(widget);
      } else if (clock_.elapsed() > 10000) {
        timer_.stop();
        ADD_FAILURE() << object_name.toStdString() << " never showed";
      }
    });
    timer_.start(2);
  }
  bool ran() const { return ran_; }

 private:
  QTimer timer_;
  QElapsedTimer clock_;
  bool ran_ = false;
};

// Closes any modal dialog that stays open longer than `ms`, failing the test.
class ModalWatchdog {
 public:
  explicit ModalWatchdog(int ms = 5000) {
    QObject::connect(&timer_, &QTimer::timeout, [this, ms] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal != watched_) {
        watched_ = modal;
        since_.start();
        return;
      }
      if (modal && since_.elapsed() > ms) {
        ADD_FAILURE() << "modal dialog " << modal->objectName().toStdString() << " left open";
        modal->close();
        if (modal->isVisible()) modal->hide();
        watched_ = nullptr;
      }
    });
    timer_.start(50);
  }

 private:
  QTimer timer_;
  QElapsedTimer since_;
  QWidget* watched_ = nullptr;
};

}  // namespace kov::testing
