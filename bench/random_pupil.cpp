/*
 * Draws fictional pupils from fixed tables of names, streets and places through a seeded Draw, so
 * a given seed reproduces the same pupils. DrawPupil picks the name and sex together and a birth
 * date that exists in its month. It then sets one birth code, either a municipality or a foreign
 * state, and builds the tax code from those fields before it draws the residence, class and
 * section. The tax code takes three letters from the surname, three from the first name, a
 * five-character date part, the birth code and a final character computed from the others.
 * DayMonthYear and ImpossibleDate give the date texts that the record builders write.
 */
#include "random_pupil.h"

#include <array>
#include <cstdio>

namespace bench {
namespace {

// Surnames and first names as a school office types them; the accented letters are
// Windows-1252 bytes, so the upper-casing of the export reader has real work to do.
constexpr std::array<std::string_view, 40> kSurnames = {
    "Rossi",    "Bianchi",  "Esposito", "Romano",    "Colombo",  "Ricci",    "Marino",
    "Greco",    "Bruno",    "Gallo",    "Conti",     "De Luca",  "Mancini",  "Costa",
    "Giordano", "Rizzo",    "Lombardi", "Moretti",   "D'Angelo", "Barbieri", "Fontana",
    "Santoro",  "Marini",   "Rinaldi",  "Caruso",    "Ferrari",  "Galli",    "Martini",
    "Leone",    "Longo",    "Gentile",  "Vitale",    "Serra",    "Coppola",  "De Santis",
    "D'Amico",  "Cant\xF9", "Ferr\xE8", "Nicol\xF2", "Sant'Elia"};

// Sex travels with the name, so the tax code's day offset for a female pupil always goes with a
// female name.
struct FirstName {
  std::string_view name;
  std::string_view sex;
};

constexpr std::array<FirstName, 30> kFirstNames = {{
    {"Mario", "M"},      {"Anna", "F"},        {"Giulia", "F"},     {"Luca", "M"},
    {"Marco", "M"},      {"Francesca", "F"},   {"Niccol\xF2", "M"}, {"Elisa", "F"},
    {"Alessandro", "M"}, {"Sofia", "F"},       {"Lorenzo", "M"},    {"Chiara", "F"},
    {"Matteo", "M"},     {"Martina", "F"},     {"Andrea", "M"},     {"Sara", "F"},
    {"No\xE8", "M"},     {"Aurora", "F"},      {"Gabriele", "M"},   {"Beatrice", "F"},
    {"Tommaso", "M"},    {"Alice", "F"},       {"Davide", "M"},     {"Emma", "F"},
    {"Riccardo", "M"},   {"Giorgia", "F"},     {"Federico", "M"},   {"Ilaria", "F"},
    {"Pietro", "M"},     {"Maria Luisa", "F"},
}};

constexpr std::array<std::string_view, 12> kStreets = {
    "Via Garibaldi",     "Corso Re Umberto", "Via dei Mille",      "Viale Europa",
    "Via Sant'Agostino", "Piazza Cavour",    "Via Roma",           "Corso della Repubblica",
    "Via dei Pini",      "Via Cant\xF9",     "Strada del Pascolo", "Via Nizza"};

struct Place {
  std::string_view code;
  std::string_view province;
  std::string_view postcode;
};

// DrawPupil uses this table twice with separate draws, once for the birth code and once for the
// residence; the code, province and postcode of one entry always go together.
constexpr std::array<Place, 8> kPlaces = {{{"L219", "TO", "10122"},
                                           {"H501", "RM", "00144"},
                                           {"F205", "MI", "20121"},
                                           {"D704", "FC", "47121"},
                                           {"A944", "BO", "40125"},
                                           {"G273", "PA", "90133"},
                                           {"D969", "GE", "16121"},
                                           {"F839", "NA", "80133"}}};

constexpr std::array<std::string_view, 6> kForeignStates = {"Z404", "Z129", "Z100",
                                                            "Z209", "Z330", "Z603"};

// Indexed by month minus one to give the tax code's month letter.
constexpr std::string_view kMonthLetters = "ABCDEHLMPRST";

// Gregorian rule: 1996 and 2000 are leap years, 1900 is not.
bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// month must be 1 to 12; February of a leap year gives 29.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

char UpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}
bool IsVowel(char c) {
  return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U';
}

// The consonants of a name, then its vowels, in capitals; accented letters, blanks and
// apostrophes are left out as the tax code leaves them out.
void SplitLetters(std::string_view name, std::string& consonants, std::string& vowels) {
  for (char c : name) {
    const char upper = UpperAscii(c);
    // Bytes outside A to Z after upper-casing are skipped, such as the accented bytes, blanks and
    // apostrophes, so "Cant\xF9" gives consonants CNT and vowel A.
    if (upper < 'A' || upper > 'Z') continue;
    (IsVowel(upper) ? vowels : consonants) += upper;
  }
}

// Pads with X and cuts to three: "NO", from "No\xE8", becomes "NOX".
std::string ThreeLetters(std::string letters) {
  letters += "XXX";
  return letters.substr(0, 3);
}

std::string SurnameLetters(std::string_view surname) {
  std::string consonants;
  std::string vowels;
  SplitLetters(surname, consonants, vowels);
  // Consonants first, then vowels: "Leone" gives LN plus EOE, so LNE.
  return ThreeLetters(consonants + vowels);
}

std::string FirstNameLetters(std::string_view firstName) {
  std::string consonants;
  std::string vowels;
  SplitLetters(firstName, consonants, vowels);
  // With more than three consonants the second one is skipped: "Alessandro" has LSSNDR and gives
  // L, S, N.
  if (consonants.size() > 3) return {consonants[0], consonants[2], consonants[3]};
  return ThreeLetters(consonants + vowels);
}

std::string TaxCode(const Pupil& pupil) {
  char dates[32];
  // Two-digit year, month letter, and the day plus 40 for a female pupil: a girl born on 5 March
  // 1996 gives 96C45.
  std::snprintf(dates, sizeof dates, "%02d%c%02d", pupil.birth.year % 100,
                kMonthLetters[pupil.birth.month - 1],
                pupil.birth.day + (pupil.sex == "F" ? 40 : 0));
  std::string code = SurnameLetters(pupil.surname) + FirstNameLetters(pupil.firstName) + dates +
                     (pupil.birthState.empty() ? pupil.birthMunicipality : pupil.birthState);
  unsigned sum = 0;
  // The check character is the byte sum modulo 26, mapped onto A to Z; with 3+3+5+4 characters
  // before it, the code has 16.
  for (char c : code) sum += static_cast<unsigned char>(c);
  code += static_cast<char>('A' + sum % 26);
  return code;
}

std::string Address(Draw& draw) {
  std::string address(draw.Pick(kStreets));
  // A few addresses carry what the office adds by hand: a comma before the house number, a
  // second blank, a staircase.
  address += draw.OneIn(8) ? ", " : (draw.OneIn(10) ? "  " : " ");
  address += std::to_string(draw.Between(1, 180));
  if (draw.OneIn(12)) address += ", scala B";
  return address;
}

}  // namespace

std::string Draw::Digits(std::size_t count) {
  std::string digits;
  // Each character is '0' plus a draw below 10.
  for (std::size_t i = 0; i < count; ++i) digits += static_cast<char>('0' + Below(10));
  return digits;
}

Pupil DrawPupil(Draw& draw, int firstBirthYear, int lastBirthYear) {
  Pupil pupil;
  pupil.surname = draw.Pick(kSurnames);
  // Picked by index rather than by Pick, because Pick takes plain strings and this table holds
  // FirstName records.
  const FirstName& first = kFirstNames[draw.Below(kFirstNames.size())];
  pupil.firstName = first.name;
  pupil.sex = first.sex;
  pupil.birth.year = draw.Between(firstBirthYear, lastBirthYear);
  pupil.birth.month = draw.Between(1, 12);
  // Drawn after the year and month so the day never exceeds the month's length, for example 1 to
  // 29 for February 1996.
  pupil.birth.day = draw.Between(1, DaysInMonth(pupil.birth.year, pupil.birth.month));
  // Drawn before the one-in-12 choice of a foreign birth; its code is used only for a pupil born
  // in Italy.
  const Place& birthPlace = kPlaces[draw.Below(kPlaces.size())];
  if (draw.OneIn(12)) {
    pupil.birthState = draw.Pick(kForeignStates);
  } else {
    pupil.birthMunicipality = birthPlace.code;
  }
  // Computed once the names, sex, date and birth code are final; it uses none of the residence
  // fields drawn after it.
  pupil.taxCode = TaxCode(pupil);
  const Place& home = kPlaces[draw.Below(kPlaces.size())];
  pupil.address = Address(draw);
  pupil.residenceMunicipality = home.code;
  pupil.province = home.province;
  pupil.postcode = home.postcode;
  pupil.classYear = draw.Between(1, 5);
  // Sections A to F.
  pupil.section = std::string(1, static_cast<char>('A' + draw.Below(6)));
  return pupil;
}

std::string DayMonthYear(const BirthDate& date, bool padded) {
  char text[48];
  // The buffer has room for any three int values in either format.
  std::snprintf(text, sizeof text, padded ? "%02d/%02d/%04d" : "%d/%d/%04d", date.day, date.month,
                date.year);
  return text;
}

std::string ImpossibleDate(Draw& draw) {
  // Each text has a day its month lacks or a thirteenth month; one of the four is picked.
  constexpr std::array<std::string_view, 4> kImpossible = {"31/02/1996", "30/02/1997", "12/13/1995",
                                                           "31/04/1996"};
  return std::string(draw.Pick(kImpossible));
}

}  // namespace bench
