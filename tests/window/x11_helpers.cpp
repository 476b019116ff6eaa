/*
 * Drives an X display through Xlib for the window tests. WaitForWindowManager polls the root
 * window until both window-manager properties are present or the timeout passes, then closes its
 * own connection. ClipboardKeeper opens a connection of its own, creates an unmapped 1x1 window
 * and takes the CLIPBOARD_MANAGER selection with it. Serve then drains that connection's events
 * and hands each SelectionRequest to Save, which copies the clipboard's text into saved_ before
 * answering, so Serve must run while the program under test ends.
 */
#include "x11_helpers.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <chrono>

namespace window_testing {

// When the display cannot be opened, display stays null and the window and atoms keep their zeros.
struct ClipboardKeeper::X {
  Display* display = nullptr;
  Window window = 0;
  Atom manager = 0, clipboard = 0, saveTargets = 0, utf8 = 0, property = 0;
};

namespace {

using Clock = std::chrono::steady_clock;

int ElapsedMs(Clock::time_point since) {
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

bool HasRootProperty(Display* display, const char* name) {
  // True asks only for an existing atom: one nobody has created cannot be on the root window, so
  // None means absent without reading the property.
  const Atom atom = XInternAtom(display, name, True);
  if (atom == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  // At most one item is read; only whether a type came back matters, not the value.
  const bool found =
      XGetWindowProperty(display, DefaultRootWindow(display), atom, 0, 1, False, AnyPropertyType,
                         &type, &format, &items, &after, &data) == Success &&
      type != None;
  if (data != nullptr) XFree(data);
  return found;
}

}  // namespace

bool WaitForWindowManager(const std::string& displayName, int timeoutMs) {
  Display* display = XOpenDisplay(displayName.c_str());
  if (display == nullptr) return false;
  const Clock::time_point start = Clock::now();
  bool ready = false;
  // Polls every 10 ms; a timeoutMs of zero or less gives false without a single check.
  while (!ready && ElapsedMs(start) < timeoutMs) {
    ready = HasRootProperty(display, "_NET_SUPPORTING_WM_CHECK") &&
            HasRootProperty(display, "_NET_CLIENT_LIST_STACKING");
    if (!ready) usleep(10000);
  }
  XCloseDisplay(display);
  return ready;
}

ClipboardKeeper::ClipboardKeeper(const std::string& display) : x_(std::make_unique<X>()) {
  x_->display = XOpenDisplay(display.c_str());
  // An unopened display leaves the keeper inert: owning() is false and Serve only waits out its
  // time.
  if (x_->display == nullptr) return;
  Display* d = x_->display;
  x_->window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  x_->manager = XInternAtom(d, "CLIPBOARD_MANAGER", False);
  x_->clipboard = XInternAtom(d, "CLIPBOARD", False);
  x_->saveTargets = XInternAtom(d, "SAVE_TARGETS", False);
  x_->utf8 = XInternAtom(d, "UTF8_STRING", False);
  x_->property = XInternAtom(d, "KEEPER_TEXT", False);
  XSetSelectionOwner(d, x_->manager, x_->window, CurrentTime);
  // The sync settles the ownership on the server before owning() can ask for it.
  XSync(d, False);
}

ClipboardKeeper::~ClipboardKeeper() {
  if (x_->display != nullptr) XCloseDisplay(x_->display);
}

bool ClipboardKeeper::owning() const {
  return x_->display != nullptr && XGetSelectionOwner(x_->display, x_->manager) == x_->window;
}

void ClipboardKeeper::Serve(const std::function<bool()>& done, int timeoutMs) {
  const Clock::time_point start = Clock::now();
  while (!done() && ElapsedMs(start) < timeoutMs) {
    while (x_->display != nullptr && XPending(x_->display) > 0) {
      XEvent event;
      XNextEvent(x_->display, &event);
      // Every other event is read and dropped.
      if (event.type == SelectionRequest) Save(&event.xselectionrequest);
    }
    usleep(10000);
  }
}

void ClipboardKeeper::Save(const void* requestEvent) {
  const auto& request = *static_cast<const XSelectionRequestEvent*>(requestEvent);
  Display* d = x_->display;
  XSelectionEvent answer{};
  answer.type = SelectionNotify;
  answer.requestor = request.requestor;
  answer.selection = request.selection;
  answer.target = request.target;
  answer.time = request.time;
  answer.property = None;
  // Any other request gets property None, which refuses it.
  if (request.selection == x_->manager && request.target == x_->saveTargets) {
    // The program that ends still owns the clipboard and answers while it waits for us.
    XConvertSelection(d, x_->clipboard, x_->utf8, x_->property, x_->window, CurrentTime);
    XFlush(d);
    const Clock::time_point asked = Clock::now();
    XEvent reply;
    bool replied = false;
    // Waits up to 5 s for the SelectionNotify on our window; other events stay queued for Serve.
    while (!replied && ElapsedMs(asked) < 5000) {
      replied = XCheckTypedWindowEvent(d, x_->window, SelectionNotify, &reply);
      if (!replied) usleep(5000);
    }
    if (replied && reply.xselection.property != None) {
      Atom type = None;
      int format = 0;
      unsigned long items = 0, after = 0;
      unsigned char* data = nullptr;
      // The length is in 32-bit units, up to 16 MiB; True deletes the property once read. For
      // UTF-8 (format 8) items counts bytes.
      if (XGetWindowProperty(d, x_->window, x_->property, 0, 1 << 22, True, AnyPropertyType, &type,
                             &format, &items, &after, &data) == Success &&
          data != nullptr) {
        saved_ = std::string(reinterpret_cast<const char*>(data), items);
        XFree(data);
      }
    }
    // A request without a property gets the target in its place.
    answer.property = request.property != None ? request.property : x_->saveTargets;
  }
  XSendEvent(d, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&answer));
  XFlush(d);
}

}  // namespace window_testing
