#include "display_text.h"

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

}  // namespace frame::qt
