// What makes each of the four programs itself: its name, its window, its export and its
// conversion routine. The frame runs any program from its description.
#pragma once

#include <string_view>

#include "export_reader.h"
#include "run_context.h"

namespace frame {

struct ProgramDescription {
  std::string_view name;           // the deliverable's name; title of its error boxes
  std::string_view caption;        // the window caption, Windows-1252
  std::string_view exportLiteral;  // the export file, "\\export2.tab"
  int clientWidth = 534;           // window client area, pixels at 96 dpi
  int messageWidth = 521;          // message area width
  int buttonLeft = 440;            // left edge of "Continua"
  FieldProfile profile;
  ExportShape shape;
  // The conversion routine: reads the export, writes the documents, fills the message area.
  // Throws RunFailure (or anything else) when the run cannot go on.
  RunOutcome (*generateDocument)(RunContext& run) = nullptr;
};

// Sizes common to the four windows.
inline constexpr int kClientHeight = 400;
inline constexpr int kMessageLeft = 8;
inline constexpr int kMessageTop = 8;
inline constexpr int kMessageHeight = 353;
inline constexpr int kButtonTop = 368;
inline constexpr int kButtonWidth = 89;
inline constexpr int kButtonHeight = 25;

}  // namespace frame
