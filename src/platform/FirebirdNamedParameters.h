#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Turns `:NAME` parameters into the positional `?` markers the server takes
// (layer-internal). Names are upper-cased; a name used twice gets one entry
// in names and two in markers. Literals, quoted identifiers and comments are
// copied unchanged.
//
// Statements that define PSQL code (CREATE/ALTER/RECREATE ... PROCEDURE,
// TRIGGER, FUNCTION, PACKAGE, and EXECUTE BLOCK) use `:variable` for their
// own local variables and are copied unchanged, without parameters.
struct FirebirdNamedParameters
{
    QString sql;
    QStringList names;  // distinct, in order of first appearance
    QList<int> markers; // for each ?, the index of its name

    static FirebirdNamedParameters translate(const QString &sql);
};
