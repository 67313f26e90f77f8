#pragma once

#include <QString>
#include <QVariant>

class RowSetVerdict;
class RuleContext;

// The page lock (PAGINAS.TRAVADO "S", or "T" which also keeps the page from
// being generated). While a page is locked its row, its table blocks and its
// field rows cannot be edited and no field row can be added, except during
// the build of the whole project; they can never be deleted. The unlock
// command gets past the edit check once, explicitly (UnlockScope).
class PageLock
{
  public:
    static const QString editRefused;   // "Página Travada. Impossivel alterar Página"
    static const QString insertRefused; // "Página Travada. Impossivel Incluir Campo"
    static const QString deleteRefused; // "Página Travada. Impossivel Excluir Página"

    // While one of these lives, editing a locked page is allowed.
    class UnlockScope
    {
      public:
        explicit UnlockScope(PageLock &lock) : m_lock(lock) { m_lock.m_unlocking = true; }
        ~UnlockScope() { m_lock.m_unlocking = false; }
        UnlockScope(const UnlockScope &) = delete;
        UnlockScope &operator=(const UnlockScope &) = delete;

      private:
        PageLock &m_lock;
    };

    explicit PageLock(RuleContext &context) : m_context(context) {}

    // "S" and "T" lock; anything else does not.
    static bool isLocked(const QVariant &travado);

    void install();

  private:
    RowSetVerdict checkEdit(const QVariant &travado, bool pageRow) const;
    RowSetVerdict checkDelete(const QVariant &travado) const;

    RuleContext &m_context;
    bool m_unlocking = false;
};
