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

namespace {

// A byte that is its own character: ASCII above CR. Nearly every byte of a run's texts is one.
bool IsPlain(unsigned char byte) {
  return byte > '\r' && byte < 0x80;
}

}  // namespace

void DisplayTextDecoder::DecodeAppend(std::string_view piece, QString& out) {
  // Every 1252 byte is one UTF-16 unit, so the text is written in place: a run decodes tens of
  // thousands of entries, and the list it puts on the clipboard in one piece.
  const qsizetype start = out.size();
  out.resize(start + static_cast<qsizetype>(piece.size()));
  QChar* const begin = out.data() + start;
  QChar* shown = begin;
  const auto* next = reinterpret_cast<const unsigned char*>(piece.data());
  const auto* const end = next + piece.size();
  while (next != end) {
    // A stretch of plain bytes is widened in one simple loop, which the compiler does many
    // bytes at a time; only the bytes between stretches are looked at one by one.
    const unsigned char* plainEnd = next;
    while (plainEnd != end && IsPlain(*plainEnd)) ++plainEnd;
    if (plainEnd != next) {
      for (const unsigned char* byte = next; byte != plainEnd; ++byte) *shown++ = QChar(*byte);
      pendingCr_ = false;
      next = plainEnd;
      if (next == end) break;
    }
    const unsigned char byte = *next++;
    if (byte == '\n') {
      // The LF of a CR LF pair: the CR already made the break.
      if (!pendingCr_) *shown++ = u'\n';
      pendingCr_ = false;
    } else if (byte == '\r') {
      *shown++ = u'\n';
      pendingCr_ = true;
    } else {
      // The rest of the code page needs its table; the other control bytes are themselves.
      *shown++ = byte < 0x80 ? QChar(byte) : QChar(CodePointOf1252(static_cast<char>(byte)));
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
