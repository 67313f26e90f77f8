#pragma once

#include "design/FieldRowsSnapshot.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>

class RowSet;
class TDados;

// Runs one bulk command of the field grid over the rows `Campos` shows, from
// a given row to the last. Each change is an ordinary edit and post of
// `Campos`, so the repository rules (change stamp, normalisation, page lock)
// see every row, with the values counted as filled in by the program, not
// typed. All the changes of a command are one transaction: a refusal or a
// database error anywhere leaves every row as it was, and the message is
// shown once. On pages of many rows the walk reports its progress.
//
// With the "Cache" box ticked the rows go to the held changes, as every edit
// of the grid does then; a command that stops half-way writes back what it
// had changed.
class FieldBulkRun
{
  public:
    enum class Status {
        Done,
        // The page is locked or a rule refused a value; its message has been shown.
        Refused,
        // The database refused; its message has been shown.
        Failed,
    };

    struct Result
    {
        Status status = Status::Done;
        int changed = 0;
        FieldRowsSnapshot snapshot; // the rows changed, empty unless Done
    };

    using Values = QList<QPair<QString, QVariant>>;
    // The values a row is to take; empty leaves the row alone.
    using Change = std::function<Values(const RowSet &rows, int row)>;

    // Walks of at least this many rows show their progress.
    static constexpr int progressFrom = 50;
    // %1: the command's caption.
    static const QString changedSince;

    FieldBulkRun(TDados &dados, const QString &command);

    // Narrows `Campos` to every field row of a page's block (whatever the
    // grid was narrowed to), in the grid's order, and reads them all.
    void selectBlock(const QVariant &page, const QVariant &block);
    // The same for the current page and block.
    void selectCurrentBlock();

    // True, with the lock's message shown, when the current page is locked:
    // commands that ask something first refuse before asking.
    bool refusedByLock();

    Result run(int firstRow, const Change &change);
    // Puts the rows of a command back as they were before it, in one
    // transaction, when none of them was changed again since (refused with
    // changedSince otherwise). Leaves `Campos` on the command's block.
    Result undo(const FieldRowsSnapshot &snapshot);

    // The wanted values when any of them differs from the row's, else none.
    static Values ifDifferent(const RowSet &rows, int row, const Values &wanted);
    // Null and empty text are one value; others compare as text.
    static bool sameValue(const QVariant &a, const QVariant &b);

  private:
    // The change that puts a command's rows back as they were.
    static Change restoring(const FieldRowsSnapshot &snapshot);
    void walk(RowSet &rows, int firstRow, const Change &change, Result &result);
    void finish(RowSet &rows, bool batched, Result &result);
    bool pageLocked(const QVariant &page);
    void fail(Result &result, const QString &message);

    TDados &m_dados;
    QString m_command;
};
