#include "display_text.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace frame::qt {
namespace {

TEST(DisplayTextTest, DecodesWindows1252AndMakesOneBreakPerLineEnd) {
  struct Case {
    std::string_view bytes;
    QString shown;
  };
  const Case cases[] = {
      {"Alunno ROSSI\r\nValore assente.\r\n", "Alunno ROSSI\nValore assente.\n"},
      {"a\nb", "a\nb"},
      {"a\rb", "a\nb"},
      {"a\r\n\r\nb", "a\n\nb"},
      {"a\n\rb", "a\n\nb"},
      {"NICCOL\xD2 pi\xF9 \x80 \x9C", QString::fromUtf8("NICCOL\u00D2 pi\u00F9 \u20AC \u0153")},
      {"", ""},
      // Control bytes other than the line ends stay themselves, also beside plain stretches.
      {"\tA\x0B\x0C\x01z", QString::fromUtf8("\tA\u000B\u000C\u0001z")},
      {"Alunno SANT'ELIA NICCOLO' DE' MEDICI\xC8\r",
       QString::fromUtf8("Alunno SANT'ELIA NICCOLO' DE' MEDICI\u00C8\n")},
  };
  for (const Case& c : cases) EXPECT_EQ(DisplayText(c.bytes), c.shown) << c.bytes;
}

TEST(DisplayTextTest, LineEndSplitAcrossPiecesMakesOneBreak) {
  DisplayTextDecoder decoder;
  EXPECT_EQ(decoder.Decode("Alunno A\r"), "Alunno A\n");
  EXPECT_EQ(decoder.Decode("\nAlunno B\r\n"), "Alunno B\n");
  EXPECT_EQ(decoder.Decode("\n"), "\n");  // a second LF is a line end of its own
  decoder.Decode("x\r");
  decoder.Reset();
  EXPECT_EQ(decoder.Decode("\ny"), "\ny");
}

TEST(DisplayTextTest, OnlyPiecesTooLongToWrapGetInvisibleBreaks) {
  const QString longName(300, u'A');
  const QString broken = WithBreakOpportunities("Alunno " + longName + "\n\nValore assente.");
  EXPECT_EQ(QString(broken).remove(QChar(0x200B)), "Alunno " + longName + "\n\nValore assente.");
  for (const QString& piece : broken.split(QRegularExpression("[\\s\u200B]"))) {
    EXPECT_LE(piece.size(), kLongestUnbrokenPiece);
  }
  // Words, file names with their separators and a name just at the limit stay as they are.
  const QString untouched[] = {
      "Alunno NICCOL\u00D2 ROSSI\n\nData di nascita non valida.",
      "Impossibile copiare /home/segreteria/documenti/anagrafe/ARSIS-2011-03-09-08-05-07.txt",
      QString(kLongestUnbrokenPiece, u'B'),
  };
  for (const QString& text : untouched) EXPECT_EQ(WithBreakOpportunities(text), text);
}

}  // namespace
}  // namespace frame::qt
