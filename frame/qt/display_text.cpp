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
  const QString decoded = QString::fromUtf8(Utf8From1252(piece));
  QString shown;
  shown.reserve(decoded.size());
  for (const QChar c : decoded) {
    if (c == u'\n') {
      // The LF of a CR LF pair: the CR already made the break.
      if (!pendingCr_) shown.append(u'\n');
      pendingCr_ = false;
    } else if (c == u'\r') {
      shown.append(u'\n');
      pendingCr_ = true;
    } else {
      shown.append(c);
      pendingCr_ = false;
    }
  }
  return shown;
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
