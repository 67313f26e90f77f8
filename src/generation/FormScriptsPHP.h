#pragma once

#include <QString>
#include <QStringList>

class PageSnapshot;
class RepositoryRow;

// The scripts at the end of the record form: the page script (side menu,
// nested drop-downs, the detail lists' DataTables, the AI answer buttons and
// the dictation buttons) and the upper-casing of fields marked CHARCASE 1.
class FormScriptsPHP
{
  public:
    // A form field as the browser sees it: its column name (what the AI
    // endpoint receives, lower-cased) and the id of its element (the name,
    // followed by the detail number in a detail dialog).
    struct Element
    {
        QString campo;
        QString id;
        QString titulo;
    };

    // The form fields of the active blocks whose column is "S" (PERGUNTAIA,
    // RESPOSTAIA, MICROFONE) or, for CHARCASE, 1.
    static QList<Element> elements(const PageSnapshot &page, const char *column);

    static QStringList pageScript(const PageSnapshot &page);
    // Empty when no field is upper-cased.
    static QStringList upperCaseScript(const PageSnapshot &page);
};
