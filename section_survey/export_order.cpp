#include "export_order.h"

#include <algorithm>

namespace section_survey {

void SortExportLines(std::vector<std::string_view>& lines) {
  // char_traits<char> compares as unsigned char, so this is the byte order whatever the
  // signedness of char.
  std::sort(lines.begin(), lines.end());
}

}  // namespace section_survey
