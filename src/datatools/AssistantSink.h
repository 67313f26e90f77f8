#pragma once

#include "datatools/QueryResult.h"

#include <QString>

// Where a question's progress and outcome go: the console's panes and grid,
// or the terminal. The pipeline calls it from the thread it runs on; a
// window's sink passes the calls on to its own thread.
class AssistantSink
{
  public:
    // The three panes of the "I.A." tab: answer and progress, technical log,
    // the column choice of each table.
    enum class Pane { Resposta, Log, Final };

    virtual ~AssistantSink() = default;

    virtual void appendLine(Pane pane, const QString &line) = 0;
    virtual void setText(Pane pane, const QString &text) = 0;
    // The question was refused before anything ran (no connection, no text).
    virtual void refuse(const QString &text, const QString &title) = 0;
    // A stored answer exists: true to ask the model again, false to reuse it.
    virtual bool askSearchAgain() = 0;
    // The rows of the statement that ran.
    virtual void showRows(const QueryResult &result) = 0;
    // A general question was answered (its text is in the answer pane).
    virtual void showGeneralAnswer() = 0;
};
