#pragma once

#include <QList>
#include <QStringList>

class RepositoryRow;

// The page's own buttons (BOTAO rows) on the record form's toolbar, as PHP
// statements: a message button per record row for "WHATSAPP", a map button
// per record row for "MAPA", and links carrying the record key for the rest.
class PageButtonsPHP
{
  public:
    // The statements, in PHP mode; $SQL holds the record query and
    // $atitude the record key.
    static QStringList statements(const QList<RepositoryRow> &botoes);
};
