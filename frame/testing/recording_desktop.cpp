#include "recording_desktop.h"

#include "record_notice.h"

namespace frame::testing {

// Filters the recorded boxes to those titled with the notice title, keeping their order.
std::vector<RecordedBox> RecordingDesktop::Notices() const {
  std::vector<RecordedBox> notices;
  for (const RecordedBox& box : boxes) {
    if (box.title == kNoticeTitle) notices.push_back(box);
  }
  return notices;
}

}  // namespace frame::testing
