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
  // Every 1252 byte is one UTF-16 unit, so the text is written in place: a run decodes tens of
  // thousands of entries, and the list it puts on the clipboard in one piece.
  const qsizetype start = out.size();
  out.resize(start + static_cast<qsizetype>(piece.size()));
  QChar* const begin = out.data() + start;
  QChar* shown = begin;
  for (const char c : piece) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte > '\r') {
      // ASCII is itself; the rest of the code page needs its table.
      *shown++ = byte < 0x80 ? QChar(byte) : QChar(CodePointOf1252(c));
      pendingCr_ = false;
    } else if (c == '\n') {
      // The LF of a CR LF pair: the CR already made the break.
      if (!pendingCr_) *shown++ = u'\n';
      pendingCr_ = false;
    } else if (c == '\r') {
      *shown++ = u'\n';
      pendingCr_ = true;
    } else {
      *shown++ = QChar(byte);
      pendingCr_ = false;
    }
  }
  out.resize(start + (shown - begin));
}

QString WithBreakOpportunities(const QString& text) {
  constexpr QChar kZeroWidthSpace(0x200B);
  QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
  QString shown;
  qsizetype pieceStart = 0;
  while (pieceStart < text.size()) {
    qsizetype pieceEnd = breaks.toNextBoundary();
    if (pieceEnd < 0) pieceEnd = text.size();
    for (qsizetype at = pieceStart; at < pieceEnd; at += kLongestUnbrokenPiece) {
      if (at > pieceStart) shown.append(kZeroWidthSpace);
      shown.append(text.mid(at, std::min<qsizetype>(kLongestUnbrokenPiece, pieceEnd - at)));
    }
    pieceStart = pieceEnd;
  }
  return shown;
}

}  // namespace frame::qt
