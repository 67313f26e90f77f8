#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantHash>
#include <QVariantList>

class FirebirdTransaction;

// A select run once in the workspace's own transaction (the repository's, so
// that rows held by the "Cache" box are seen), with named parameters: for
// the look-ups that must not move the cursors of the data module's row sets.
namespace WorkspaceQuery {

QList<QVariantList> rows(FirebirdTransaction &transaction, const QString &sql, const QVariantHash &parameters = {});
// The first column of the first row; null when there is no row.
QVariant value(FirebirdTransaction &transaction, const QString &sql, const QVariantHash &parameters = {});

} // namespace WorkspaceQuery
