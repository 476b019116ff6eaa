/*
 * Turns Windows-1252 bytes into a QString for the screen. DisplayText decodes a whole text with a
 * fresh decoder. DisplayTextDecoder keeps pendingCr_ between calls, so that a CR ending one piece
 * and an LF starting the next make one break. WithBreakOpportunities walks Qt's line-break
 * boundaries and cuts each unbreakable run longer than kLongestUnbrokenPiece with zero-width
 * spaces.
 */
#include "display_text.h"

#include <algorithm>

#include <QTextBoundaryFinder>

#include "text_1252.h"

namespace frame::qt {

QString DisplayText(std::string_view text1252) {
  DisplayTextDecoder decoder;
  return decoder.Decode(text1252);
}

QString DisplayTextDecoder::Decode(std::string_view piece) {
  QString shown;
  DecodeAppend(piece, shown);
  return shown;
}

void DisplayTextDecoder::DecodeAppend(std::string_view piece, QString& out) {
  // Each byte gives at most one character, and CR LF gives one.
  out.reserve(out.size() + static_cast<qsizetype>(piece.size()));
  for (const char byte : piece) {
    if (byte == '\n') {
      // The LF of a CR LF pair: the CR already made the break.
      if (!pendingCr_) out += u'\n';
      pendingCr_ = false;
    } else if (byte == '\r') {
      // The CR makes the break at once, so "a\rb" and "a\r\nb" both give "a\nb".
      out += u'\n';
      pendingCr_ = true;
    } else {
      out += QChar(CodePointOf1252(byte));
      pendingCr_ = false;
    }
  }
}

QString WithBreakOpportunities(const QString& text) {
  constexpr QChar kZeroWidthSpace(0x200B);
  QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
  QString shown;
  qsizetype pieceStart = 0;
  while (pieceStart < text.size()) {
    qsizetype pieceEnd = breaks.toNextBoundary();
    // A negative value means there is no further boundary; the rest of the text is then the last
    // piece.
    if (pieceEnd < 0) pieceEnd = text.size();
    // A 100-character piece becomes 40 characters, U+200B, 40 characters, U+200B, 20 characters.
    for (qsizetype at = pieceStart; at < pieceEnd; at += kLongestUnbrokenPiece) {
      if (at > pieceStart) shown.append(kZeroWidthSpace);
      shown.append(text.mid(at, std::min<qsizetype>(kLongestUnbrokenPiece, pieceEnd - at)));
    }
    pieceStart = pieceEnd;
  }
  return shown;
}

}  // namespace frame::qt
