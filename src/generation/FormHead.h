#pragma once

#include <QString>
#include <QStringList>

struct FormScan;
class PageSnapshot;

// The head of the record form, the same in both flavours: the style sheets
// and scripts the page's fields need (tabs, select styling, calendar), the
// project's initial script, the rich-text editor and the script the detail
// lists call.
class FormHead
{
  public:
    // extension: "php" or "asp", the flavour of the support pages linked.
    static QStringList lines(const PageSnapshot &page, const FormScan &scan, const QString &extension);
    // The select-picker script, at the end of the body (the site's copy).
    static QStringList selectPickerScript();
};
