#pragma once

#include <QList>
#include <QStringList>

class RepositoryRow;

// The page's own buttons (PageButtons) as PHP statements of the record form.
class PageButtonsPHP
{
  public:
    // The statements, in PHP mode; $SQL holds the record query and
    // $atitude the record key.
    static QStringList statements(const QList<RepositoryRow> &botoes);
};
