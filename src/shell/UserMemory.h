#pragma once

#include <QString>
#include <QVariant>

class RowSet;
class TDados;

// What the designer remembers of the signed-in user between runs, in the
// user's own row (`Usuarios`, whose current row is the signed-in user): the
// last project opened (ULTIMOPROJETO), the last system chosen
// (ULTIMOSISTEMA) and the page that was current when the main window closed
// (ULTIMAPAGINA).
class UserMemory
{
  public:
    static const QString closingError; // "erro aqui"

    explicit UserMemory(TDados &dados);

    // 0 or null: nothing remembered.
    QVariant lastProject();
    QVariant lastSystem();
    QVariant lastPage();

    // Stores the system when it differs from the one remembered. A refusal
    // or database error is shown; false then.
    bool rememberProject(const QVariant &project);
    bool rememberSystem(const QVariant &system);
    // Closing the main window: the current page goes into ULTIMAPAGINA.
    // When that fails the user is told "erro aqui" and the closing goes on.
    void rememberPage(const QVariant &page);

  private:
    // The signed-in user's row, current in `Usuarios`; null when there is none.
    RowSet *userRow();
    bool store(const QString &column, const QVariant &value);
    bool storeOrTell(const QString &column, const QVariant &value);

    TDados &m_dados;
};
