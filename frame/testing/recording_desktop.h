// A desktop for tests: keeps the message area, the button and the clipboard, records every
// box that a run shows, and closes every box at once (as an operator pressing OK).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "desktop.h"

namespace frame::testing {

struct RecordedBox {
  std::string text;
  std::string title;
};

class RecordingDesktop final : public Desktop {
 public:
  std::string MessageText() const override { return text; }
  void SetMessageText(std::string_view value) override {
    text.assign(value);
    ++setTextCalls;
  }
  void AppendMessageText(std::string_view value) override { text.append(value); }
  void MoveCaretToEnd() override { caretAtEnd = true; }
  bool ButtonEnabled() const override { return buttonEnabled; }
  void SetButtonEnabled(bool enabled) override { buttonEnabled = enabled; }
  void ShowMessageBox(std::string_view boxText, std::string_view title) override {
    caretAtEndAtBoxes.push_back(caretAtEnd);
    boxes.push_back({std::string(boxText), std::string(title)});
    if (onBox) onBox(boxes.back());
  }
  // Ticks the box of the notice numbered stopNoticesAt (from 1), as the operator would.
  bool ShowRecordNotice(std::string_view noticeText) override {
    ShowMessageBox(noticeText, kNoticeTitle);
    return ++noticesShown == stopNoticesAt;
  }
  void SetClipboardText(std::string_view value) override {
    clipboard.assign(value);
    clipboardSet = true;
  }
  void Close() override { ++closeCalls; }

  // The boxes titled "ATTENZIONE!": the record notices.
  std::vector<RecordedBox> Notices() const;

  std::string text;
  bool caretAtEnd = false;
  bool buttonEnabled = true;
  std::string clipboard;
  bool clipboardSet = false;
  int setTextCalls = 0;
  int closeCalls = 0;
  std::vector<RecordedBox> boxes;
  std::vector<bool> caretAtEndAtBoxes;
  int stopNoticesAt = 0;  // 0: the box is never ticked
  int noticesShown = 0;
  // Called while a box is open, for tests that act during a notice (a second activation).
  std::function<void(const RecordedBox&)> onBox;
};

}  // namespace frame::testing
