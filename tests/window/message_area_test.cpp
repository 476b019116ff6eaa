// The message area through the desktop seam, on a shown window: the run reads back exactly the
// bytes it wrote, the screen shows them decoded, and the newest entry is in view.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include "elaborazione_window.h"
#include "italian_texts.h"
#include "qt_desktop.h"
#include "window_test_support.h"

namespace frame::qt {
namespace {

class MessageAreaTest : public ::testing::Test {
 protected:
  // The application object is made before any widget, as Qt requires, and the desktop is built on
  // the window, so the window must exist first; showing it gives the area a real size for the
  // scroll-bar, mouse and grab checks below.
  MessageAreaTest() : program_(window_testing::SampleIn(534, 521, 440)) {
    window_testing::Application();
    window_ = std::make_unique<ElaborazioneWindow>(program_);
    desktop_ = std::make_unique<QtDesktop>(*window_);
    window_->show();
  }

  // Every test goes through this accessor to the same area that the desktop writes into.
  MessageArea& area() { return window_->messageArea(); }

  // Entries "Alunno 0" to "Alunno <count - 1>", shown in one batch.
  void AppendNumberedEntries(int count) {
    for (int i = 0; i < count; ++i) {
      desktop_->AppendMessageText("Alunno " + std::to_string(i) + "\r\n");
    }
    area().ShowPending();
  }

  // What a copy of the current selection puts on the clipboard, as UTF-8.
  std::string Copied() {
    QGuiApplication::clipboard()->clear();
    area().copy();
    return QGuiApplication::clipboard()->text().toStdString();
  }

  // A mouse event on the message area, at the middle of the given line (counted from 0).
  void Mouse(QEvent::Type type, int line, Qt::MouseButtons held = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTextCursor at(area().document());
    at.setPosition(area().toPlainText().indexOf(QStringLiteral("Alunno %1\n").arg(line)));
    // cursorRect gives the left edge of the line's first character; ten pixels to the right puts
    // the point on the text itself.
    const QPoint point = area().cursorRect(at).center() + QPoint(10, 0);
    // A move carries no button of its own, while presses, releases and double clicks name the left
    // button; held is what stays down after the event, so releases pass Qt::NoButton.
    QMouseEvent event(type, QPointF(point), area().viewport()->mapToGlobal(QPointF(point)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, modifiers);
    // The event is sent straight to the viewport, which is where a QPlainTextEdit takes its mouse
    // input, so it is handled before the call returns.
    QCoreApplication::sendEvent(area().viewport(), &event);
  }

  ProgramDescription program_;
  std::unique_ptr<ElaborazioneWindow> window_;
  std::unique_ptr<QtDesktop> desktop_;
};

TEST_F(MessageAreaTest, GivesBackExactlyTheBytesAppendedAndShowsThemDecoded) {
  // Setting and then clearing shows that SetMessageText replaces the whole text, so the expected
  // bytes start from empty.
  desktop_->SetMessageText("old text that the run replaces");
  desktop_->SetMessageText("");
  // The pieces test the seam: a CR that ends one piece and an LF that starts the next, a lone LF,
  // an empty piece, and the non-ASCII bytes 0xD2 and 0x80.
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
  // The run gets the raw bytes back, with CR LF and Windows-1252 bytes unchanged, not the decoded
  // screen text.
  EXPECT_EQ(desktop_->MessageText(), expected);
  QCoreApplication::processEvents();  // the screen catches up when the event loop runs
  EXPECT_EQ(area().toPlainText(), DisplayText(expected));
  // "Alunno B\r" followed by "\nValore" counts as one break, so the pieces give seven lines, not
  // eight.
  EXPECT_EQ(area().document()->lineCount(), 8);  // seven lines and the empty one after them
}

TEST_F(MessageAreaTest, ReadOnlyButSelectableAndCopyable) {
  EXPECT_EQ(area().objectName(), "Messaggio");
  EXPECT_TRUE(area().isReadOnly());
  EXPECT_TRUE(area().textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
  EXPECT_TRUE(area().textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));
  EXPECT_FALSE(area().textInteractionFlags().testFlag(Qt::TextEditable));
  // The vertical bar is always shown, and wrapping at the widget width leaves nothing to scroll
  // sideways.
  EXPECT_EQ(area().verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(area().horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(area().lineWrapMode(), QPlainTextEdit::WidgetWidth);

  // The byte 0xC8 is decoded as È.
  desktop_->AppendMessageText("Alunno \xC8LIA\r\n");
  area().ShowPending();
  area().selectAll();
  area().copy();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("Alunno \u00C8LIA\n"));
}

TEST_F(MessageAreaTest, CopyGivesOneLineBreakPerLineWhereverTheSelectionRuns) {
  // Several batches, each longer than the toolkit is given in one piece.
  AppendNumberedEntries(150);
  desktop_->AppendMessageText("Alunno \xC8LIA\r\nValore assente.\r\n");
  area().ShowPending();
  AppendNumberedEntries(1);
  const QString all = DisplayText(desktop_->MessageText());
  // This is an assertion so that the selection positions below index the same text that is on
  // screen.
  ASSERT_EQ(area().toPlainText(), all);
  area().selectAll();
  EXPECT_EQ(Copied(), all.toStdString());

  // From inside one line to inside another far below, and a single line with its break.
  const struct {
    qsizetype from;
    qsizetype to;
  } selections[] = {{9, 140}, {all.indexOf(u"\u00C8"), all.size() - 3}, {20, 29}};
  for (const auto& selected : selections) {
    QTextCursor cursor(area().document());
    cursor.setPosition(static_cast<int>(selected.from));
    cursor.setPosition(static_cast<int>(selected.to), QTextCursor::KeepAnchor);
    area().setTextCursor(cursor);
    // The expected copy is the same slice of the decoded text, so each selected line end must come
    // out as exactly one "\n".
    EXPECT_EQ(Copied(), all.mid(selected.from, selected.to - selected.from).toStdString());
  }
}

TEST_F(MessageAreaTest, TripleClickSelectsALineAndDraggingExtendsItByLines) {
  AppendNumberedEntries(80);
  // Scrolling to the top keeps the first lines inside the viewport, so the mouse points land on
  // them.
  area().verticalScrollBar()->setValue(0);
  // A settle time of zero, followed by AcceptInput, makes the window take mouse input at once.
  window_->inputSettleMs = 0;
  window_->AcceptInput();
  const auto lines = [](int first, int last) {
    std::string text;
    for (int i = first; i <= last; ++i) text += "Alunno " + std::to_string(i) + "\n";
    return text;
  };
  for (const int line : {3, 0, 20}) {
    Mouse(QEvent::MouseButtonPress, line);
    Mouse(QEvent::MouseButtonRelease, line, Qt::NoButton);
    Mouse(QEvent::MouseButtonPress, line);
    Mouse(QEvent::MouseButtonDblClick, line);
    Mouse(QEvent::MouseButtonRelease, line, Qt::NoButton);
    // This press follows a double click on the same spot, so the toolkit takes it as a triple
    // click, which selects the whole line.
    Mouse(QEvent::MouseButtonPress, line);
    EXPECT_EQ(Copied(), lines(line, line)) << line;
    // The button is still held, so moving the pointer extends the selection by whole lines.
    Mouse(QEvent::MouseMove, line + 15);
    EXPECT_EQ(Copied(), lines(line, line + 15)) << line;
    if (line > 0) {
      // Dragging above the starting line keeps that whole line selected and adds the line above.
      Mouse(QEvent::MouseMove, line - 1);
      EXPECT_EQ(Copied(), lines(line - 1, line)) << line;
    }
    Mouse(QEvent::MouseMove, line + 4);
    Mouse(QEvent::MouseButtonRelease, line + 4, Qt::NoButton);
    EXPECT_EQ(Copied(), lines(line, line + 4)) << line;
    // Shift and a click carry on line by line.
    Mouse(QEvent::MouseButtonPress, line + 9, Qt::LeftButton, Qt::ShiftModifier);
    Mouse(QEvent::MouseButtonRelease, line + 9, Qt::NoButton, Qt::ShiftModifier);
    EXPECT_EQ(Copied(), lines(line, line + 9)) << line;
    // A plain click ends it.
    Mouse(QEvent::MouseButtonPress, line + 30);
    Mouse(QEvent::MouseButtonRelease, line + 30, Qt::NoButton);
    EXPECT_FALSE(area().textCursor().hasSelection()) << line;
  }
}

TEST_F(MessageAreaTest, SelectedLineEndsShowAsSelectedParagraphEndsDo) {
  AppendNumberedEntries(40);
  area().verticalScrollBar()->setValue(0);
  area().selectAll();
  const QImage shown = area().viewport()->grab().toImage();
  // The expected colour comes from the palette group the area is painted with: Active when it has
  // focus, Inactive otherwise.
  const QColor highlight = area().palette().color(
      area().hasFocus() ? QPalette::Active : QPalette::Inactive, QPalette::Highlight);
  for (const int line : {0, 3, 12}) {
    QTextCursor lineEnd(area().document());
    lineEnd.setPosition(area().toPlainText().indexOf(QStringLiteral("Alunno %1\n").arg(line)));
    lineEnd.movePosition(QTextCursor::EndOfLine);
    const QRect caret = area().cursorRect(lineEnd);
    // Two pixels right of the caret at a line's end lies past the last glyph, and there the
    // selection colour must still show.
    EXPECT_EQ(shown.pixelColor(caret.right() + 2, caret.center().y()).name(), highlight.name())
        << line;
  }
}

TEST_F(MessageAreaTest, ScrollBarSpansEveryLine) {
  AppendNumberedEntries(1000);
  QCoreApplication::processEvents();
  // The vertical bar of a QPlainTextEdit counts lines, not pixels, so the maximum plus one page
  // covers 1000 entries and the empty last line.
  const QScrollBar& bar = *area().verticalScrollBar();
  // The range counts lines: every entry and the empty line after the last.
  EXPECT_EQ(bar.maximum() + bar.pageStep(), 1001);
}

TEST_F(MessageAreaTest, NewestEntryInViewAfterEveryAppend) {
  // Long labels wrap, so the end lies further down than the number of entries says.
  const std::string longLabel(300, 'X');
  // Every fiftieth entry carries 300 X's, which wrap over several screen lines.
  for (int i = 0; i < 2000; ++i) {
    desktop_->AppendMessageText("Alunno " + std::to_string(i) + " " +
                                (i % 50 == 0 ? longLabel : std::string()) + "\r\n");
    desktop_->MoveCaretToEnd();
    if (i == 20 || i == 1999) {
      QCoreApplication::processEvents();
      const QScrollBar& bar = *area().verticalScrollBar();
      // A maximum above zero proves that the text overflows the view, so value equal to maximum
      // really means it was scrolled to the end.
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
  // The tags stay literal text, showing the clipboard gets plain text and not rich text; 0xE0
  // becomes à and CR LF becomes LF.
  desktop_->SetClipboardText("Alunno <b>ROSSI</b> \xE0\r\nAlunno B\r\n");
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            QString::fromUtf8("Alunno <b>ROSSI</b> \u00E0\nAlunno B\n"));
}

TEST_F(MessageAreaTest, ContextMenuSpeaksItalianWhateverTheMachinesLanguage) {
  ASSERT_TRUE(InstallItalianTexts()) << "the toolkit's Italian translations are not installed";
  const std::unique_ptr<QMenu> menu(area().createStandardContextMenu());
  QStringList texts;
  for (const QAction* action : menu->actions()) {
    // Mnemonic ampersands and the shortcut after a tab are dropped, so "&Copia\tCtrl+C" compares
    // as "Copia".
    if (!action->isSeparator()) texts << action->text().remove(u'&').section(u'\t', 0, 0);
  }
  EXPECT_TRUE(texts.contains("Copia")) << texts.join(", ").toStdString();
  EXPECT_TRUE(texts.contains("Seleziona tutto")) << texts.join(", ").toStdString();
}

}  // namespace
}  // namespace frame::qt
