#pragma once

#include <QString>

class QAbstractItemModel;

// Writes the rows a grid shows to a CSV file (UTF-8 with a byte-order mark,
// so spreadsheets take the accents; ";" between fields, as spreadsheets of
// this locale expect; quotes doubled inside quoted fields). A model that
// fetches lazily is read to its end first.
namespace ResultExport {

// Throws std::runtime_error with a Portuguese text when the file cannot be written.
void toCsv(QAbstractItemModel &model, const QString &path);

// One field as written.
QString csvField(const QString &value);

} // namespace ResultExport
