// The window `Elaborazione` as the operator sees it before a run: the geometry of each
// program's window, the fixed frame, the caption, the icon and the place on the screen.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "converter_icon.h"
#include "elaborazione_window.h"
#include "window_test_support.h"

namespace frame::qt {
namespace {

TEST(WindowLayoutTest, EachProgramsGeometryFixedSizeAndNoMinimiseOrMaximise) {
  window_testing::Application();
  for (const window_testing::WindowGeometry& geometry : window_testing::kGeometries) {
    SCOPED_TRACE(geometry.program);
    ProgramDescription program =
        window_testing::SampleIn(geometry.clientWidth, geometry.messageWidth, geometry.buttonLeft);
    // The byte 0xF9 in the caption must show as ù, so the caption is decoded as Windows-1252.
    program.caption = "Creazione documento pi\xF9 completo - v. 120710";
    ElaborazioneWindow window(program);
    window.ShowCentred();

    EXPECT_EQ(window.objectName(), "Elaborazione");
    EXPECT_EQ(window.windowTitle(),
              QString::fromUtf8("Creazione documento pi\u00F9 completo - v. 120710"));
    EXPECT_EQ(window.size(), QSize(geometry.clientWidth, 400));
    // A minimum size equal to the maximum size fixes the window at 400 pixels high and at the
    // program's width.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());  // the operator cannot resize it
    EXPECT_EQ(window.messageArea().geometry(), QRect(8, 8, geometry.messageWidth, 353));
    EXPECT_EQ(window.continueButton().geometry(), QRect(geometry.buttonLeft, 368, 89, 25));
    EXPECT_EQ(window.continueButton().objectName(), "Avanti");
    EXPECT_EQ(window.continueButton().text(), "Continua");

    const Qt::WindowFlags flags = window.windowFlags();
    // The title bar keeps its caption and close button but offers neither minimise nor maximise.
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The centre of the frame, title bar included, may differ by at most one pixel in total from
    // the centre of the screen's available area.
    EXPECT_LE((window.frameGeometry().center() - screen.center()).manhattanLength(), 1);
    EXPECT_FALSE(window.windowIcon().isNull());
  }
}

TEST(WindowLayoutTest, EachProgramHasItsOwnLetterAndColourAtEverySize) {
  window_testing::Application();
  struct Case {
    std::string_view program;
    char letter;
    QRgb colour;
  };
  const Case cases[] = {
      {"registry_export", 'A', 0x1E5AA8},
      {"exam_results", 'E', 0x2E7D32},
      {"section_survey", 'S', 0xC75B12},
      {"graduate_survey", 'D', 0x6A1B9A},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program));
    const IconMark mark = IconMarkOf(c.program);
    EXPECT_EQ(mark.letter, QChar(c.letter));
    EXPECT_EQ(mark.colour, QColor(c.colour));
    for (const int size : {16, 32, 256}) {
      const QImage image = ConverterIconPixmap(c.program, size).toImage();
      ASSERT_EQ(image.size(), QSize(size, size));
      // The corner pixel is fully transparent because the tile's corners are rounded.
      EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << size;  // rounded corners
      // The tile's colour just inside its edge, the white letter across its middle.
      EXPECT_EQ(image.pixel(size / 2, size / 16 + 1) & 0xFFFFFF, c.colour) << size;
      bool white = false;
      // Any pixel in the middle row with a grey value above 230 counts as the white letter.
      for (int x = 0; x < size; ++x) white = white || qGray(image.pixel(x, size / 2)) > 230;
      EXPECT_TRUE(white) << size;
    }
  }
}

}  // namespace
}  // namespace frame::qt
