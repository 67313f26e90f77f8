#pragma once

#include <QString>

// The fixed texts of the shared site files (the ADO constants, the classic
// style sheets and template engine, the classic common routines, the landing
// page), compiled into the program from src/generation/templates/.
namespace SiteTemplates {

// The text of one template file; throws std::runtime_error for a name that
// is not there (a build mistake, not a user's).
QString text(const QString &name);

} // namespace SiteTemplates
