/*
 * Tests CheckStudentRecord, which returns one student's messages joined by CR LF in field order,
 * and StudentLabel and NoticeHeading, which name the student. Cases start from GoodStudent, which
 * passes every check, and change one field at a time with With. A record with fewer than 21 fields
 * gets only the count message, whose number is the field count minus one, whatever its fields
 * hold.
 */
#include "graduate_checks.h"

#include <gtest/gtest.h>

#include "graduate_fixture.h"
#include "graduate_record.h"

namespace graduate_survey {
namespace {

using testing::Fields;
using testing::GoodStudent;
using testing::StudentRecord;
using testing::With;

// The first count fields of GoodStudent; resize drops the fields beyond count.
Fields FirstFields(std::size_t count) {
  Fields fields = GoodStudent();
  fields.resize(count);
  return fields;
}

struct CheckCase {
  std::string_view name;
  Fields fields;
  std::string_view messages;
};

TEST(GraduateSurveyChecks, MessagesOfOneStudentInLineOrder) {
  // Values made only of blanks or line breaks count as empty. Field 20, when present, is quoted
  // upper-cased. Fields 0 and 18 carry no check. With every field empty, field 20 gives no message
  // because it is empty too.
  const CheckCase cases[] = {
      {"all in order", GoodStudent(), ""},
      {"address", With(GoodStudent(), 4, ""), "Indirizzo e numero civico obbligatorio"},
      {"municipality", With(GoodStudent(), 5, "  "), "Comune residenza obbligatorio"},
      {"province", With(GoodStudent(), 6, ""), "Sigla provincia di residenza obbligatoria"},
      {"surname", With(GoodStudent(), 12, ""), "Cognome dello studente obbligatorio"},
      {"first name", With(GoodStudent(), 13, ""), "Nome dello studente obbligatorio"},
      {"sex", With(GoodStudent(), 14, "\r\n"), "Sesso dello studente obbligatorio"},
      {"middle school grade", With(GoodStudent(), 17, ""),
       "Voto licenza media inferiore non inserito sebbene non obbligatorio"},
      {"entry errors", With(GoodStudent(), 20, "data di nascita"),
       "Errori di introduzione nei dati studente: 'DATA DI NASCITA'"},
      {"unnamed fields are not checked", With(With(GoodStudent(), 0, ""), 18, ""), ""},
      {"province, grade and entry errors",
       With(With(With(GoodStudent(), 6, ""), 19, "0"), 20, "CAP"),
       "Sigla provincia di residenza obbligatoria\r\nVoto esame obbligatorio\r\n"
       "Errori di introduzione nei dati studente: 'CAP'"},
      {"every field empty", Fields(21, ""),
       "Indirizzo e numero civico obbligatorio\r\nComune residenza obbligatorio\r\n"
       "Sigla provincia di residenza obbligatoria\r\nCognome dello studente obbligatorio\r\n"
       "Nome dello studente obbligatorio\r\nSesso dello studente obbligatorio\r\n"
       "Voto licenza media inferiore non inserito sebbene non obbligatorio\r\n"
       "Voto esame obbligatorio"},
      {"extra fields are ignored",
       [] {
         // Fields beyond the 21st are neither checked nor counted against the record.
         Fields fields = GoodStudent();
         fields.push_back("");
         fields.push_back("ANYTHING");
         return fields;
       }(),
       ""},
      {"20 fields", FirstFields(20), "Dati alunno non correttamente compilati.19"},
      {"20 fields with empty ones too", With(FirstFields(20), 6, ""),
       "Dati alunno non correttamente compilati.19"},
      {"one blank field", Fields{"   "}, "Dati alunno non correttamente compilati.0"},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CheckStudentRecord(StudentRecord(c.fields)).messages, c.messages);
  }
}

TEST(GraduateSurveyChecks, ExamGradeMustReadAsANumberOtherThanZero) {
  // Zero in any spelling, an empty value and a text that does not start with a nonzero number
  // count as missing: "0,5" reads as zero, since the comma ends the number. A leading nonzero
  // number counts as present even with text after it, as in "60/100", or with blanks inside, as in
  // " 6 0".
  for (std::string_view missing : {"0", "00", "0.0", "", "A5", "-0", "0,5", ".", "&H0"}) {
    SCOPED_TRACE(missing);
    EXPECT_EQ(CheckStudentRecord(StudentRecord(With(GoodStudent(), 19, missing))).messages,
              "Voto esame obbligatorio");
  }
  for (std::string_view present : {"100", "95", "7", "1000", "60/100", "0.5", " 6 0", "-1"}) {
    SCOPED_TRACE(present);
    EXPECT_EQ(CheckStudentRecord(StudentRecord(With(GoodStudent(), 19, present))).messages, "");
  }
}

TEST(GraduateSurveyChecks, StudentIsNamedBySurnameAndFirstNameWhole) {
  // The label is the surname and first name upper-cased, joined by one blank and never cut, even
  // past the 40 columns the document gives the surname. A field beyond the line's end reads as
  // empty, so one field gives " ".
  const std::string longSurname(45, 'S');
  const struct {
    Fields fields;
    std::string label;
  } cases[] = {
      {GoodStudent("rossi", "anna"), "ROSSI ANNA"},
      {GoodStudent("", "ANNA"), " ANNA"},
      {GoodStudent(longSurname, "ANNA"), longSurname + " ANNA"},
      {FirstFields(13), "BIANCHI "},  // the first name is beyond the line's end
      {FirstFields(1), " "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string label = StudentLabel(StudentRecord(c.fields));
    EXPECT_EQ(label, c.label);
    // The notice heading is the label after "Studente ".
    EXPECT_EQ(NoticeHeading(label), "Studente " + c.label);
  }
}

}  // namespace
}  // namespace graduate_survey
