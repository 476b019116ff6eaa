// The window `Elaborazione` as a native Windows window: a fixed frame without minimise and
// maximise boxes, the message area `Messaggio` (read-only, wrapping, with a vertical scroll
// bar) and the button `Avanti` "Continua", sized and placed from the program's description.
// It reports the three events a converter reacts to and nothing else.
#pragma once

#include <windows.h>

#include <functional>

#include "program_description.h"
#include "run_list.h"

namespace frame::win32 {

class ElaborazioneWindow {
 public:
  // Creates the window hidden; created() tells whether the system gave one.
  explicit ElaborazioneWindow(const ProgramDescription& program);
  ~ElaborazioneWindow();
  ElaborazioneWindow(const ElaborazioneWindow&) = delete;
  ElaborazioneWindow& operator=(const ElaborazioneWindow&) = delete;

  bool created() const { return window_ != nullptr; }
  HWND window() const { return window_; }
  HWND messageArea() const { return messageArea_; }
  HWND button() const { return button_; }
  bool shown() const { return window_ != nullptr && ::IsWindowVisible(window_); }

  // Shows the window in the centre of the screen's working area and brings it to the front.
  void ShowCentred();
  // While the run works the window takes no input: the close box is greyed and refused.
  // Leaving that state drops everything the operator did meanwhile (keys, clicks, close
  // requests still queued), so none of it presses "Continua" the moment it can be pressed.
  void SetWorking(bool working);
  // Gives the keyboard to the button once it can be pressed (Enter or Space then continue),
  // with its focus mark shown.
  void FocusButton();
  // Whether the main loop should carry out a message: not a key or click that comes in the
  // first moments after the run (a press meant for the last notice), nor the repeat of a key
  // held down since before.
  bool TakesInput(const MSG& message) const;
  // Asks the window to close; it closes unless mayClose refuses.
  void RequestClose();

  // Each activation; called once the activation itself is over, so a run started from it
  // finds the window painted and its own modal boxes free to take the activation.
  std::function<void()> onActivated;
  // "Continua" pressed (click, or Enter while the button can be pressed).
  std::function<void()> onContinue;
  // Whether the window may close now; unset, it always may.
  std::function<bool()> mayClose;
  // Whether the lists of the message area's menu can be saved now; unset, they cannot.
  std::function<bool()> listsReady;
  // One of the message area's save entries chosen.
  std::function<void(ListKind)> onSaveList;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void CreateControls(const ProgramDescription& program);

  HWND window_ = nullptr;
  HWND messageArea_ = nullptr;
  HWND button_ = nullptr;
  HFONT font_ = nullptr;
  int dpi_ = USER_DEFAULT_SCREEN_DPI;
  bool activationPending_ = false;
  ULONGLONG inputGuardEnd_ = 0;
};

}  // namespace frame::win32
