/*
 * Records everything an AssistantSink receives so tests can read it back afterwards. Pane text is
 * kept per pane, refusals and the last shown result are stored, and counters tell how often rows
 * were shown or the search-again question was asked. Tests set searchAgain beforehand to choose
 * the answer.
 */
#pragma once

#include "datatools/AssistantSink.h"

#include <QStringList>

// Keeps what the assistant shows: the three panes as text, the refusals, the
// rows, and answers "search again?" as the test says.
class RecordingSink : public AssistantSink
{
  public:
    void appendLine(Pane pane, const QString &line) override
    {
        // Panes are indexed by the enum's integer value, so every Pane value must fall within the
        // three slots.
        QString &text = panes[int(pane)];
        if (!text.isEmpty())
            text += u'\n';
        text += line;
    }
    void setText(Pane pane, const QString &text) override { panes[int(pane)] = text; }
    void refuse(const QString &text, const QString &title) override { refusals.append(title + u':' + text); }
    bool askSearchAgain() override
    {
        ++searchAgainAsked;
        return searchAgain;
    }
    void showRows(const QueryResult &result) override
    {
        rows = result;
        ++rowsShown;
    }
    void showGeneralAnswer() override { generalAnswer = true; }

    QString resposta() const { return panes[int(Pane::Resposta)]; }
    QString log() const { return panes[int(Pane::Log)]; }
    QString final() const { return panes[int(Pane::Final)]; }

    QString panes[3];
    QStringList refusals;
    bool searchAgain = true;
    int searchAgainAsked = 0;
    QueryResult rows;
    int rowsShown = 0;
    bool generalAnswer = false;
};
