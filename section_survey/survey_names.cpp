#include "survey_names.h"

namespace section_survey {

std::string ArchiveLiteral(std::string_view schoolCode, std::string_view dateText,
                           std::string_view documentKind) {
  std::string literal = "\\Alunni-";
  literal.append(schoolCode).append("-").append(dateText).append("-").append(documentKind);
  literal.append(".txt");
  return literal;
}

}  // namespace section_survey
