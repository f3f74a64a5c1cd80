#pragma once
// The messages of the learner screens and the lesson screen, in the interface language. The texts
// of the registration checks, the empty trajectory and the end of training are the system's own;
// the others are built-in texts for the faults the program guards against (no trajectory record, a
// unit without a column, a login or name the tables cannot hold, a name stored shortened). Lines
// are separated by a carriage return.
#include "content/language.h"
#include "learner/learner_register.h"

#include <string>
#include <string_view>

namespace learner {

// The message of a refused registration (`outcome.refusal` set).
std::string refusalMessage(content::Language language, const RegistrationOutcome& outcome);

// A new learner's name was too long for the register: how it was stored.
std::string shortenedNameMessage(content::Language language, std::string_view storedName);

// An existing learner had no trajectory record; a new one with every unit to study was made.
std::string newTrajectoryRecordMessage(content::Language language, std::string_view login);

// The learner has no record in the trajectory table: nothing was read or written.
std::string noTrajectoryRecordMessage(content::Language language, std::string_view login);

// A unit of the catalogue has no column in the trajectory table; nothing of the press was kept.
std::string missingUnitColumnMessage(content::Language language, std::string_view unitName,
                                     std::string_view key);

// OK of the manual editor with no unit on the trajectory.
std::string emptyTrajectoryMessage(content::Language language);

// A block, module or final test the learner was due to take was never finished (the program
// ended first): it is asked now, before the lesson.
std::string dueTestMessage(content::Language language);

// The lesson screen's progress line: `studied` lessons of `total` taken off the trajectory.
std::string lessonsStudiedText(content::Language language, int studied, int total);
// The records server `place` ("host/database") cannot be reached or went away; `detail` is what
// the client library said. Nothing of the step was written, and the learner may try again.
std::string serverUnreachableMessage(content::Language language, std::string_view place,
                                     std::string_view detail);

// A records server URI that carries a password: passwords are read from ~/.pgpass, PGPASSFILE or
// a service file, never from the command line or a setting others can read.
std::string passwordInUriMessage(content::Language language);

// The lesson screen found no unit left to study.
std::string trainingCompletedMessage(content::Language language);

} // namespace learner
