// What the window tests do on an X display directly, with Xlib: wait for a window manager, and
// stand in for a desktop's clipboard manager. Kept apart from the toolkit's headers, which the
// X headers' macros would break.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace window_testing {

// Waits until a window manager manages the display (it has announced itself on the root
// window and published its list of windows): a window mapped while the manager is still
// starting may be left unframed and never activated. False after timeoutMs.
bool WaitForWindowManager(const std::string& display, int timeoutMs);

// Owns the CLIPBOARD_MANAGER selection and, when a program that ends asks it to save the
// clipboard (SAVE_TARGETS), fetches the clipboard's text.
class ClipboardKeeper {
 public:
  explicit ClipboardKeeper(const std::string& display);
  ~ClipboardKeeper();
  ClipboardKeeper(const ClipboardKeeper&) = delete;
  ClipboardKeeper& operator=(const ClipboardKeeper&) = delete;

  bool owning() const;
  // Answers requests until done() is true or timeoutMs has passed.
  void Serve(const std::function<bool()>& done, int timeoutMs);
  // The clipboard's text (UTF-8) as saved at a program's end; nothing when none asked.
  const std::optional<std::string>& saved() const { return saved_; }

 private:
  struct X;
  void Save(const void* request);

  std::unique_ptr<X> x_;
  std::optional<std::string> saved_;
};

}  // namespace window_testing
