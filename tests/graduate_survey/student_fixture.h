// Export lines of graduating students for the tests: a student whose every check passes, to
// be varied one field at a time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "export_reader.h"

namespace graduate_survey::fixture {

using Fields = std::vector<std::string>;

// 21 fields, all checks passing, surname and first name as given.
Fields GoodStudent(std::string_view surname = "BIANCHI", std::string_view firstName = "GIULIA");

// The fields with one replaced.
Fields With(Fields fields, std::size_t field, std::string_view value);

// The fields joined by TAB, as the export holds them (no line end).
std::string ExportLine(const Fields& fields);

// Lines joined into an export file, each ending in CR LF.
std::string ExportFile(const std::vector<std::string>& lines);

// The record the program reads from such a line.
frame::ExportRecord StudentRecord(const Fields& fields);

}  // namespace graduate_survey::fixture
