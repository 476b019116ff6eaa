// What the window tests share: the application on the offscreen platform, descriptions of the
// sample converter with the geometry of each program, and a window run that cannot hang.
#pragma once

#include <QApplication>
#include <filesystem>
#include <string>

#include "program_description.h"
#include "window_run.h"

namespace window_testing {

// The application every window test works in (offscreen unless a platform is set).
QApplication& Application();

// The sample converter in a window of the given geometry.
frame::ProgramDescription SampleIn(int clientWidth, int messageWidth, int buttonLeft);

struct WindowGeometry {
  const char* program;
  int clientWidth;
  int messageWidth;
  int buttonLeft;
};
// The two window sizes of the converters: registry_export is narrower than the other three.
inline constexpr WindowGeometry kGeometries[] = {
    {"registry_export", 463, 449, 368},
    {"exam_results, section_survey, graduate_survey", 534, 521, 440},
};

// Runs the program in its window like RunProgramWindow; a run that has not ended after the
// deadline fails the test and has its windows closed.
int RunWindowOrFail(const frame::ProgramDescription& program,
                    const std::filesystem::path& directory,
                    const frame::qt::WindowRunOptions& options, int deadlineMs = 60000);

// Export lines of the sample converter: "PUPIL<n>\t<value>\tSEDE1", CR LF ends. Every
// noticeEvery-th pupil has no value and gets a notice (0: none).
std::string SampleExport(int records, int noticeEvery = 0);

}  // namespace window_testing
