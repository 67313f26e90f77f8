#pragma once

#include "repository/RowSet.h"

class PageLock;

// The lock commands of the page list, on the current `Paginas` row:
// "Bloquear" (TRAVADO "S") and "Bloquear Total, nem gera" ("T") go through a
// normal edit, so locking a page that is already locked is refused;
// "Desbloquear" ("N") gets past the lock for that one edit.
// Aborted when there is no current page or a rule refused (its message has
// been shown); a database error is thrown with the row left as it was typed.
class PageLockCommands
{
  public:
    PageLockCommands(RowSet &paginas, PageLock &lock) : m_paginas(paginas), m_lock(lock) {}

    RowSet::Outcome lock();
    RowSet::Outcome lockTotally();
    RowSet::Outcome unlock();

  private:
    RowSet::Outcome setTravado(const QString &value, bool pastTheLock);

    RowSet &m_paginas;
    PageLock &m_lock;
};
