#pragma once
// The two ways the program opens its windows.
//
// Shared window: one instance per window class for the program's life, created
// and loaded on first use. Showing it while it is open only brings it to the
// front; its load step does not run again and its state stays. Once it has
// been closed, the next showing creates it anew, so it loads again with fresh
// state.
//
// Fresh window: created and loaded anew at every opening; it lives until the
// operator closes it.
//
// In both kinds the window's load step `Form_Load()` runs to its end before
// the opener goes on, and only then is the window shown, modeless. A window
// class takes part by deriving from QWidget and providing `void Form_Load()`:
//
//   kov::ShowSharedWindow<FactorTURF>();          // viewer buttons
//   kov::ShowFreshWindow<KOUZOUTAI>(main_window); // constructor arguments pass through
//
// Before it is shown, a window is fitted to the screen it opens on
// (FitToScreen below). An exception escaping a load step is shown to the
// operator and the window is discarded (the show functions then return nullptr). Showing a shared
// window again while its load step is still running (a second click while the
// load step lets events through) does nothing and returns nullptr.
#include <QPointer>
#include <QWidget>

#include <concepts>
#include <functional>
#include <utility>

namespace kov {

// Fits a top-level window, before it is shown, into the available area of the
// screen it opens on (the screen less panels and task bars, less room for the
// frame the window manager adds). A window keeps its design size where the
// screen allows and is sized down where it does not, and is made wide enough
// for its title bar to show its title whole; when its layout cannot
// shrink that far, its content is put into a scroll area first. Nothing of
// this is kept between runs. With Scrolling::kAlways the content is put into
// a scroll area whatever its size, for a window whose content may grow later.
enum class Scrolling { kWhenLarger, kAlways };
void FitToScreen(QWidget& window, Scrolling scrolling = Scrolling::kWhenLarger);

template <class W>
concept LoadableWindow = std::derived_from<W, QWidget> && requires(W& window) { window.Form_Load(); };

namespace window_kinds_detail {

// Runs `load`; on an exception shows a message naming the window and returns false.
bool RunLoadStep(QWidget& window, const std::function<void()>& load);
// Brings an open window to the front (restoring it when minimised).
void BringToFront(QWidget& window);
// Marks the window to be deleted when closed, loads it and shows it; deletes it
// and returns false when the load step fails.
bool LoadAndShow(QWidget* window, const std::function<void()>& load);
// Runs the load step of an open window again and brings it to the front;
// deletes it and returns false when the load step fails.
bool Reload(QWidget* window, const std::function<void()>& load);
// True while the window's load step runs.
bool IsLoading(const QWidget& window);

template <class W>
QPointer<W>& SharedSlot() {
  static QPointer<W> slot;
  return slot;
}

}  // namespace window_kinds_detail

// The open instance of the shared window W, or nullptr when it is not open.
template <LoadableWindow W>
W* SharedWindow() {
  W* window = window_kinds_detail::SharedSlot<W>().data();
  return window && window->isVisible() ? window : nullptr;
}

// Shows the shared window W (see above). The arguments are used only when a
// new instance has to be created.
template <LoadableWindow W, class... Args>
W* ShowSharedWindow(Args&&... args) {
  QPointer<W>& slot = window_kinds_detail::SharedSlot<W>();
  if (slot && window_kinds_detail::IsLoading(*slot)) return nullptr;
  if (W* open = SharedWindow<W>()) {
    window_kinds_detail::BringToFront(*open);
    return open;
  }
  delete slot.data();  // a closed instance whose deletion is still pending: its state must not come back
  W* window = new W(std::forward<Args>(args)...);
  slot = window;
  if (!window_kinds_detail::LoadAndShow(window, [window] { window->Form_Load(); })) return nullptr;
  return window;
}

// As ShowSharedWindow, but an open instance runs its load step again: for a
// window whose content the opening button decides (the odds tables are built
// from the source the button chose), so that an open window never stands for
// work that was not done.
template <LoadableWindow W, class... Args>
W* ShowSharedWindowLoadedAgain(Args&&... args) {
  QPointer<W>& slot = window_kinds_detail::SharedSlot<W>();
  if (slot && window_kinds_detail::IsLoading(*slot)) return nullptr;
  if (W* open = SharedWindow<W>())
    return window_kinds_detail::Reload(open, [open] { open->Form_Load(); }) ? open : nullptr;
  return ShowSharedWindow<W>(std::forward<Args>(args)...);
}

// Creates, loads and shows a new instance of W. It deletes itself when closed;
// the returned pointer is valid until then.
template <LoadableWindow W, class... Args>
W* ShowFreshWindow(Args&&... args) {
  W* window = new W(std::forward<Args>(args)...);
  if (!window_kinds_detail::LoadAndShow(window, [window] { window->Form_Load(); })) return nullptr;
  return window;
}

}  // namespace kov
