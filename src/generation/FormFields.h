#pragma once

#include "generation/RepositoryRow.h"

#include <QString>
#include <QStringList>

class PageSnapshot;
struct PageBlock;

// The questions the record form generators ask of field, block and page rows.
namespace FormFields {

// Short readers for the many column look-ups of the form generators.
QString text(const RepositoryRow &row, const char *column);
QString trimmed(const RepositoryRow &row, const char *column);
bool is(const RepositoryRow &row, const char *column, const char *flag);
bool blank(const RepositoryRow &row, const char *column);
int integer(const RepositoryRow &row, const char *column, int fallback = 0);

// Takes part in the page at all: LINHA below 999 and not the hash column.
bool usable(const RepositoryRow &campo);
// On the record form: usable and MARCADO1 = "S".
bool onForm(const RepositoryRow &campo);
QString name(const RepositoryRow &campo);
QString kind(const RepositoryRow &campo);
// Kinds whose value comes from another table, joined in the detail lists.
bool isLookup(const QString &kind);
// Kinds whose CAMPOCHAVE holds the maximum value.
bool isNumeric(const QString &kind);
// Kinds whose column holds a picture or a file rather than text.
bool isBinary(const QString &kind);
// A lookup's source table, key and shown column must all be there; the
// refusal text when one is missing, empty when the field is complete.
QString lookupProblem(const RepositoryRow &campo);
// The five event attributes the form writes, " onfocus=..." and so on.
QString eventText(const RepositoryRow &campo);

// Some field of the block (on the form only, when asked) is of the kind.
bool hasKind(const PageBlock &block, const char *kind, bool onFormOnly);
// Detail rows can be inserted and edited (EDITAVEL not "N").
bool isEditable(const PageBlock &block);
// A page of kind "Linha do Tempo" shows the timeline beside the form.
bool isTimeline(const PageSnapshot &page);
// A code fragment of the repository, line by line, as it was typed.
QStringList codeLines(const QString &code);

} // namespace FormFields
