#pragma once

#include <QString>

// How a run of a field builder ended.
struct FieldBuildResult
{
    enum class Status {
        Done,
        // A repository rule refused a value, a post or a deletion; its
        // message has been shown and the run stopped there.
        Refused,
        // The repository or the application database raised an error; it has
        // been shown with the database's message and the run stopped at that
        // column. Rows posted before it stay.
        Failed,
    };

    Status status = Status::Done;
    int added = 0;     // new field rows posted
    int completed = 0; // existing rows that only got their ORIGEM
    int deleted = 0;   // rows of columns the block's query no longer returns
    QString error;     // the database's message when Failed
};
