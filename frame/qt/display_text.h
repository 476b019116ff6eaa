// The texts of a run are Windows-1252 bytes with CR LF line ends; the screen and the clipboard
// take Unicode with one line break per line end.
#pragma once

#include <QString>
#include <string_view>

namespace frame::qt {

// Decodes a whole text: CR LF, and a CR or an LF on its own, each become one '\n'.
QString DisplayText(std::string_view text1252);

// Decodes a text that arrives in pieces, as the message area receives it: a CR that ends one
// piece and the LF that starts the next still make a single line break.
class DisplayTextDecoder {
 public:
  QString Decode(std::string_view piece);
  // The same, added at the end of out.
  void DecodeAppend(std::string_view piece, QString& out);
  void Reset() { pendingCr_ = false; }

 private:
  bool pendingCr_ = false;
};

// The text with an invisible break opportunity (U+200B) inside every piece that could not
// otherwise be broken and is longer than kLongestUnbrokenPiece characters. A box sizes
// itself to its text but wraps only where a line may break: a 300-letter name would widen
// it to its limit and be cut off at the edge.
inline constexpr int kLongestUnbrokenPiece = 40;
QString WithBreakOpportunities(const QString& text);

}  // namespace frame::qt
