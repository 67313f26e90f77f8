#pragma once

#include "repository/RowSetDefinition.h"

#include <QList>
#include <QString>

// The named row sets of the data module TDados: the repository's tables as
// the workspace, the wizards, the generators and the tools read and write
// them, plus the two row sets of the user editor ("UserEditorUsers" and
// "UserEditorProjectLinks") and `MenuOrigem`, the access menu of the
// application database.
namespace RowSetDefinitions {

// Every definition, each master before its details.
const QList<RowSetDefinition> &all();

// Throws std::out_of_range for a name that is not defined.
const RowSetDefinition &byName(const QString &name);

} // namespace RowSetDefinitions
