#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class OutputTree;
class PageSnapshot;
class TDados;

// The standard JavaScript functions (FUNCOESPADROES) that the events of the
// form's fields call: the page loads the file of every function an event
// names, and the generator writes those files into the site's "javascript"
// folder (with their complement file, when they have one).
class EventFunctions
{
  public:
    EventFunctions(TDados &dados, const PageSnapshot &page);

    // One script tag per function file an event calls (CHAMADA equal to the
    // event's text), in the project's charset.
    QStringList scriptTags(const QString &charset);
    // Writes the function files; the ONFOCUS text may be the start of the
    // call. An event without its function shows "Não encontrei função ..."
    // and generation goes on. False when a file could not be written.
    bool writeFiles(OutputTree &tree, const QString &failureMessage);

  private:
    struct Event
    {
        QString column; // ONFOCUS, ONBLUR, ...
        QString text;
        QString campo; // the first field that has it
    };
    struct Function
    {
        QString arquivo;
        QString complemento;
        QString funcao;
        QString lib;
    };

    std::optional<Function> find(const QString &text, bool prefix);

    TDados &m_dados;
    QList<Event> m_events;
};
