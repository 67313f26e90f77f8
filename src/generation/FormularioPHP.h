#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

struct FormScan;
struct GenerationContext;
class PageSnapshot;

// `GeraFormularioPHP`: the record form <file>_tela.php of a page. It shows
// one record of the page's first block for viewing, editing or inserting
// (atitude = key, 0 for a new record, ver=1 to view only) through field
// descriptors that the site library draws, laid out in tabs, groups or
// lines; below it the lists and dialogs of the detail blocks, and for
// "Linha do Tempo" pages the timeline. Also writes the detail endpoints
// <NOME>_tela_js.php, the page's JavaScript files, the standard functions
// its events call and, with question fields, the AI endpoint <file>_ia.php.
class FormularioPHP
{
  public:
    static const QString failureMessage;

    // What the generator asks of the application database and the
    // repository before building the text.
    struct Facts
    {
        bool viewerStamp = false; // the table has USERVISUALIZADOR
        QSet<QString> procedures; // detail blocks named after selectable procedures
        QStringList eventScripts; // script tags of the standard functions the events call
    };

    // The page text. Throws FormRefusal when the page cannot be built.
    static QString text(const PageSnapshot &page, const FormScan &scan, const Facts &facts,
                        const QString &versionText);
    static QString fileName(const PageSnapshot &page);
    static QString iaFileName(const PageSnapshot &page);
};

void GeraFormularioPHP(GenerationContext &context);
