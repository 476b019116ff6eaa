// The operator's guide (docs/GUIDA.md, shipped as LEGGIMI.txt) must quote every text the
// programs can show, so it cannot drift from them. The texts are taken from the sources
// themselves: every string literal of the four program folders and of frame/ that reads as a
// sentence or a sentence fragment. Scanning whole folders keeps the check right while files are
// added, renamed or merged; a fragment of a composed message ("Lunghezza codice fiscale (")
// must stand in the guide as it is, around the example values the guide puts in its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "text_1252.h"

namespace {

namespace fs = std::filesystem;

struct Literal {
  std::string text;  // the bytes the literal stands for, escapes resolved
  int line = 0;      // where it begins
};

// Resolves the escapes of a literal's body: simple escapes, octal and hexadecimal bytes.
std::string Unescape(const std::string& body) {
  std::string text;
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (body[i] != '\\' || i + 1 == body.size()) {
      text += body[i];
      continue;
    }
    const char c = body[++i];
    switch (c) {
      case 'n':
        text += '\n';
        break;
      case 't':
        text += '\t';
        break;
      case 'r':
        text += '\r';
        break;
      case 'v':
        text += '\v';
        break;
      case 'x': {
        int value = 0;
        while (i + 1 < body.size() && std::isxdigit(static_cast<unsigned char>(body[i + 1]))) {
          const char d = static_cast<char>(std::tolower(static_cast<unsigned char>(body[++i])));
          value = value * 16 + (d <= '9' ? d - '0' : d - 'a' + 10);
        }
        text += static_cast<char>(value);
        break;
      }
      default:
        if (c >= '0' && c <= '7') {
          int value = c - '0';
          for (int n = 0; n < 2 && i + 1 < body.size() && body[i + 1] >= '0' && body[i + 1] <= '7';
               ++n) {
            value = value * 8 + (body[++i] - '0');
          }
          text += static_cast<char>(value);
        } else {
          text += c;  // \\ \" \' \?
        }
    }
  }
  return text;
}

// The string literals of C++ source text, adjacent literals joined as the compiler joins them.
// Comments, preprocessor lines (includes) and character literals are passed over; literals
// that stand in a static_assert are left out, they are messages for the developer.
std::vector<Literal> StringLiterals(const std::string& source) {
  std::vector<Literal> literals;
  int line = 1;
  bool lineStart = true;
  bool joinable = false;  // only blanks and comments since the last literal
  std::size_t i = 0;
  const auto skipTo = [&](std::size_t end) {
    line += static_cast<int>(std::count(source.begin() + static_cast<std::ptrdiff_t>(i),
                                        source.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
    i = end;
  };
  while (i < source.size()) {
    const char c = source[i];
    if (c == '\n') {
      ++line;
      ++i;
      lineStart = true;
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    if (source.compare(i, 2, "//") == 0) {
      skipTo(std::min(source.find('\n', i), source.size()));
      continue;
    }
    if (source.compare(i, 2, "/*") == 0) {
      const std::size_t end = source.find("*/", i + 2);
      skipTo(end == std::string::npos ? source.size() : end + 2);
      continue;
    }
    if (lineStart && c == '#') {
      std::size_t end = i;
      while (end < source.size() && source[end] != '\n') {
        if (source[end] == '\\' && end + 1 < source.size() && source[end + 1] == '\n') ++end;
        ++end;
      }
      skipTo(end);
      continue;
    }
    lineStart = false;
    if (c == '\'' && !(i > 0 && std::isalnum(static_cast<unsigned char>(source[i - 1])))) {
      // A character literal ('"' among them); after a digit it is a digit separator.
      std::size_t end = i + 1;
      while (end < source.size() && source[end] != '\'' && source[end] != '\n') {
        end += source[end] == '\\' ? 2 : 1;
      }
      skipTo(std::min(end + 1, source.size()));
      joinable = false;
      continue;
    }
    if (c == '"') {
      const int start = line;
      std::string text;
      if (i > 0 && source[i - 1] == 'R') {
        const std::size_t open = source.find('(', i);
        const std::string close = ")" + source.substr(i + 1, open - i - 1) + "\"";
        const std::size_t end = source.find(close, open);
        text = source.substr(open + 1, end - open - 1);
        skipTo(end + close.size());
      } else {
        std::size_t end = i + 1;
        while (end < source.size() && source[end] != '"') end += source[end] == '\\' ? 2 : 1;
        text = Unescape(source.substr(i + 1, end - i - 1));
        skipTo(end + 1);
      }
      const std::size_t lineBegin = source.rfind('\n', i);
      const std::string statement =
          source.substr(lineBegin == std::string::npos ? 0 : lineBegin, i - lineBegin);
      if (statement.find("static_assert") != std::string::npos) {
        joinable = false;
        continue;
      }
      if (joinable && !literals.empty()) {
        literals.back().text += text;
      } else {
        literals.push_back({text, start});
      }
      joinable = true;
      continue;
    }
    // An encoding prefix (L, u8, u, U, R) belongs to the literal that follows.
    if (std::isalnum(static_cast<unsigned char>(c)) &&
        (i + 1 < source.size() &&
         (source[i + 1] == '"' || source[i + 1] == 'R' || source[i + 1] == '8'))) {
      ++i;
      continue;
    }
    joinable = false;
    ++i;
  }
  return literals;
}

bool IsValidUtf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const int length = byte < 0x80         ? 1
                       : (byte >> 5) == 6  ? 2
                       : (byte >> 4) == 14 ? 3
                       : (byte >> 3) == 30 ? 4
                                           : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) return false;
    for (int k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) >> 6) != 2) {
        return false;
      }
    }
    i += static_cast<std::size_t>(length);
  }
  return true;
}

// The form in which a text is looked for: UTF-8 (the programs' texts are Windows-1252, a few
// terminal texts UTF-8 already), ASCII letters in lower case, every run of white space one
// blank, no blank at either end. Line breaks and the case of a sentence's first letter may
// differ between a message and the guide's sentence around it.
std::string Comparable(const std::string& raw) {
  const std::string text = IsValidUtf8(raw) ? raw : frame::Utf8From1252(raw);
  std::string result;
  bool blank = false;
  for (const char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v') {
      blank = true;
      continue;
    }
    // A menu item's "&" marks its access key and is not shown.
    if (c == '&') continue;
    if (blank && !result.empty()) result += ' ';
    blank = false;
    result += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return result;
}

// A literal is a text for the operator when it reads as words: three letters in a row, and
// either a blank between words or a sentence's end. Single identifiers ("EDIT", "Avanti"),
// file names, format strings and codes are not.
bool ReadsAsText(const std::string& comparable) {
  int letters = 0;
  bool word = false;
  for (const char c : comparable) {
    const auto byte = static_cast<unsigned char>(c);
    letters = std::isalpha(byte) || byte >= 0x80 ? letters + 1 : 0;
    if (letters >= 3) word = true;
  }
  if (!word) return false;
  if (comparable.find(' ') != std::string::npos) return true;
  const char last = comparable.back();
  return last == '.' || last == '!' || last == '?' || last == ':';
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct ShownText {
  std::string comparable;
  std::string utf8;   // as the operator reads it, for the report
  std::string where;  // file:line
};

// Literals that read as words but never reach the operator as text, in comparable form.
bool NeverShown(const std::string& comparable) {
  static const char* const kBeginnings[] = {
      "sans serif",  // the font family the window's icon letter is drawn with
      "caption=%s",  // the window's description printed for the Windows check
  };
  return std::any_of(std::begin(kBeginnings), std::end(kBeginnings),
                     [&](const char* beginning) { return comparable.starts_with(beginning); });
}

// Every operator text of the programs: the four program folders and frame/, but not the
// substitutes tests run against (frame/testing) nor check tools that never reach an office.
std::vector<ShownText> ProgramTexts() {
  const fs::path root(SOURCE_ROOT);
  std::vector<ShownText> texts;
  for (const char* folder :
       {"frame", "registry_export", "exam_results", "section_survey", "graduate_survey"}) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const fs::path& file = entry.path();
      const std::string name = file.filename().string();
      if (!entry.is_regular_file()) continue;
      if (file.extension() != ".cpp" && file.extension() != ".h") continue;
      if (file.lexically_relative(root).string().starts_with("frame/testing")) continue;
      if (name.ends_with("_check.cpp")) continue;
      files.push_back(file);
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      for (const Literal& literal : StringLiterals(ReadFile(file))) {
        const std::string comparable = Comparable(literal.text);
        if (!ReadsAsText(comparable) || NeverShown(comparable)) continue;
        const std::string utf8 =
            IsValidUtf8(literal.text) ? literal.text : frame::Utf8From1252(literal.text);
        texts.push_back(
            {comparable, utf8,
             file.lexically_relative(root).string() + ":" + std::to_string(literal.line)});
      }
    }
  }
  return texts;
}

TEST(OperatorGuide, QuotesEveryTextTheProgramsShow) {
  const std::string guide = Comparable(ReadFile(fs::path(SOURCE_ROOT) / "docs" / "GUIDA.md"));
  ASSERT_FALSE(guide.empty()) << "docs/GUIDA.md is missing or empty";

  const std::vector<ShownText> texts = ProgramTexts();
  // A scan that found nothing would pass; each program folder holds messages of its own.
  for (const char* folder :
       {"registry_export/", "exam_results/", "section_survey/", "graduate_survey/", "frame/"}) {
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [&](const ShownText& text) { return text.where.starts_with(folder); }))
        << "no operator text found under " << folder;
  }
  for (const ShownText& text : texts) {
    EXPECT_NE(guide.find(text.comparable), std::string::npos)
        << "docs/GUIDA.md does not quote the text of " << text.where << ":\n  \"" << text.utf8
        << "\"";
  }
}

// The scan itself: what the compiler would see as one literal, and nothing else.
TEST(OperatorGuide, ScanFindsLiteralsAsTheCompilerSeesThem) {
  const std::string source =
      "#include \"header.h\"\n"
      "// \"a comment\"\n"
      "/* \"another\n comment\" */\n"
      "char quote = '\"'; int big = 1'000'000;\n"
      "std::string a = \"Data di \" \"nascita\"  // joined\n"
      "    \" assente.\";\n"
      "std::string b = \"pi\\xF9 \\\"x\\\"\\n\" + name + \"fine\";\n"
      "static_assert(true, \"for the developer\");\n"
      "auto w = L\"largo\"; auto r = R\"x(a \"raw\" one)x\";\n";
  std::vector<std::string> texts;
  for (const Literal& literal : StringLiterals(source)) texts.push_back(literal.text);
  const std::vector<std::string> expected = {"Data di nascita assente.", "pi\xF9 \"x\"\n", "fine",
                                             "largo", "a \"raw\" one"};
  EXPECT_EQ(texts, expected);
  EXPECT_EQ(StringLiterals(source)[0].line, 6);

  EXPECT_EQ(Comparable("Premi  Invio\r\n per\xA0"), "premi invio per\xC2\xA0");
  EXPECT_EQ(Comparable("pi\xC3\xB9"), "pi\xC3\xB9");  // already UTF-8
  EXPECT_EQ(Comparable("pi\xF9"), "pi\xC3\xB9");      // Windows-1252
  EXPECT_TRUE(ReadsAsText("codice fiscale"));
  EXPECT_TRUE(ReadsAsText(") errata."));
  EXPECT_FALSE(ReadsAsText("continua"));
  EXPECT_FALSE(ReadsAsText("\\export2.tab"));
  EXPECT_FALSE(ReadsAsText("%s: %s"));
}

}  // namespace
