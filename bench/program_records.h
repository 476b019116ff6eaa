// One record of each program's export, field by field as the school's software writes it, and
// one problem of the kind each program's checks report, put into a faultless record.
#pragma once

#include <string>
#include <vector>

#include "random_pupil.h"

namespace bench {

using Fields = std::vector<std::string>;

// registry_export, "export2.tab": 30 fields.
Fields RegistryRecord(Draw& draw);
void AddRegistryProblem(Fields& fields, Draw& draw);

// exam_results, "exam_results.tab": 20 fields, every pupil of one school site.
Fields ExamRecord(Draw& draw);
void AddExamProblem(Fields& fields, Draw& draw);

// section_survey, "export1.tab": 25 fields, one school. The program sorts its lines and the
// first record it processes fixes the kind of its document; a kind-I document gives every
// change of section a new letter and runs out of letters on a large export. So `first` makes
// a pupil of class 1, section A, not in state I, and state-I pupils are only drawn in classes 2
// to 5: whatever sorts first is never in state I. `forProblem` draws no state-I pupil either,
// since the state-I defaults would fill the fields some problems empty.
Fields SurveyRecord(Draw& draw, bool first, bool forProblem);
void AddSurveyProblem(Fields& fields, Draw& draw);

// graduate_survey, "istat.tab": 21 fields.
Fields GraduateRecord(Draw& draw);
void AddGraduateProblem(Fields& fields, Draw& draw);

}  // namespace bench
