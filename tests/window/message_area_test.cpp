// The message area through the desktop seam, on a shown window: the run reads back exactly the
// bytes it wrote, the screen shows them decoded, and the newest entry is in view.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>

#include "elaborazione_window.h"
#include "italian_texts.h"
#include "qt_desktop.h"
#include "window_test_support.h"

namespace frame::qt {
namespace {

class MessageAreaTest : public ::testing::Test {
 protected:
  MessageAreaTest() : program_(window_testing::SampleIn(534, 521, 440)) {
    window_testing::Application();
    window_ = std::make_unique<ElaborazioneWindow>(program_);
    desktop_ = std::make_unique<QtDesktop>(*window_);
    window_->show();
  }

  MessageArea& area() { return window_->messageArea(); }

  ProgramDescription program_;
  std::unique_ptr<ElaborazioneWindow> window_;
  std::unique_ptr<QtDesktop> desktop_;
};

TEST_F(MessageAreaTest, GivesBackExactlyTheBytesAppendedAndShowsThemDecoded) {
  desktop_->SetMessageText("old text that the run replaces");
  desktop_->SetMessageText("");
  const std::string_view pieces[] = {"Alunno NICCOL\xD2 ROSSI\r\n",
                                     "Alunno B\r",
                                     "\nValore assente.\r\nData \x80\r\n",
                                     "lone\nLF\r\n",
                                     "",
                                     "Generazione documento completata.\r\n"};
  std::string expected;
  for (const std::string_view piece : pieces) {
    desktop_->AppendMessageText(piece);
    expected.append(piece);
  }
  EXPECT_EQ(desktop_->MessageText(), expected);
  QCoreApplication::processEvents();  // the screen catches up when the event loop runs
  EXPECT_EQ(area().toPlainText(), DisplayText(expected));
  EXPECT_EQ(area().document()->blockCount(), 8);  // seven lines and the empty one after them
}

TEST_F(MessageAreaTest, ReadOnlyButSelectableAndCopyable) {
  EXPECT_EQ(area().objectName(), "Messaggio");
  EXPECT_TRUE(area().isReadOnly());
  EXPECT_TRUE(area().textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
  EXPECT_TRUE(area().textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));
  EXPECT_FALSE(area().textInteractionFlags().testFlag(Qt::TextEditable));
  EXPECT_EQ(area().verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(area().horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(area().lineWrapMode(), QPlainTextEdit::WidgetWidth);

  desktop_->AppendMessageText("Alunno \xC8LIA\r\n");
  area().ShowPending();
  area().selectAll();
  area().copy();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("Alunno \u00C8LIA\n"));
}

TEST_F(MessageAreaTest, NewestEntryInViewAfterEveryAppend) {
  // Long labels wrap, so the end lies further down than the number of entries says.
  const std::string longLabel(300, 'X');
  for (int i = 0; i < 2000; ++i) {
    desktop_->AppendMessageText("Alunno " + std::to_string(i) + " " +
                                (i % 50 == 0 ? longLabel : std::string()) + "\r\n");
    desktop_->MoveCaretToEnd();
    if (i == 20 || i == 1999) {
      QCoreApplication::processEvents();
      const QScrollBar& bar = *area().verticalScrollBar();
      EXPECT_GT(bar.maximum(), 0) << i;
      EXPECT_EQ(bar.value(), bar.maximum()) << i;
      EXPECT_TRUE(area().viewport()->rect().contains(area().cursorRect())) << i;
      EXPECT_FALSE(area().textCursor().hasSelection());
      EXPECT_TRUE(area().textCursor().atEnd());
    }
  }
  EXPECT_EQ(area().horizontalScrollBar()->maximum(), 0);  // wrapped, nothing to the side
}

TEST_F(MessageAreaTest, ClipboardTakesPlainDecodedText) {
  desktop_->SetClipboardText("Alunno <b>ROSSI</b> \xE0\r\nAlunno B\r\n");
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            QString::fromUtf8("Alunno <b>ROSSI</b> \u00E0\nAlunno B\n"));
}

TEST_F(MessageAreaTest, ContextMenuSpeaksItalianWhateverTheMachinesLanguage) {
  ASSERT_TRUE(InstallItalianTexts()) << "the toolkit's Italian translations are not installed";
  const std::unique_ptr<QMenu> menu(area().createStandardContextMenu());
  QStringList texts;
  for (const QAction* action : menu->actions()) {
    if (!action->isSeparator()) texts << action->text().remove(u'&').section(u'\t', 0, 0);
  }
  EXPECT_TRUE(texts.contains("Copia")) << texts.join(", ").toStdString();
  EXPECT_TRUE(texts.contains("Seleziona tutto")) << texts.join(", ").toStdString();
}

}  // namespace
}  // namespace frame::qt
