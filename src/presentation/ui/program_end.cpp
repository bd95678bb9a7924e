#include "presentation/ui/program_end.h"

#include <QCoreApplication>

namespace kov {
namespace {

std::function<void()>& Handler() {
  static std::function<void()> handler;
  return handler;
}

}  // namespace

void EndProgram() {
  if (Handler()) {
    Handler()();
    return;
  }
  QCoreApplication::exit(0);
}

void SetProgramEndHandler(std::function<void()> handler) { Handler() = std::move(handler); }

}  // namespace kov
