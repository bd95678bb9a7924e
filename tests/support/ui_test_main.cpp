// Window tests run real Qt windows; CTest sets QT_QPA_PLATFORM=offscreen.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/ui/window_parts.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  kov::InstallWindowParts();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
