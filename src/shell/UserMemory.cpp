/*
 * Reads and writes the signed-in user's remembered project, system and page in the Usuarios row
 * set. userRow finds that row by the session's codusuario, opening Usuarios if needed. store skips
 * the write when the value is unchanged and otherwise edits, sets and posts. storeOrTell and
 * rememberPage differ in how failure is reported: the first shows the database message, the second
 * the fixed closingError text.
 */
#include "shell/UserMemory.h"

#include "platform/FirebirdError.h"
#include "platform/UserInteraction.h"
#include "repository/TDados.h"

const QString UserMemory::closingError = QStringLiteral("erro aqui");

UserMemory::UserMemory(TDados &dados) : m_dados(dados)
{
}

// An empty codusuario means nobody has signed in, so there is no row and every read gives a null
// QVariant.
RowSet *UserMemory::userRow()
{
    const QString user = m_dados.session().codusuario;
    if (user.isEmpty())
        return nullptr;
    RowSet &usuarios = m_dados.Usuarios();
    if (!usuarios.isOpen())
        usuarios.open();
    // The current row is kept when its ID already matches. Otherwise locate moves Usuarios, and a
    // user who is not found gives null.
    if (usuarios.value(QStringLiteral("ID")).toString() != user &&
        !usuarios.locate(QStringLiteral("ID"), user.toLongLong()))
        return nullptr;
    return &usuarios;
}

QVariant UserMemory::lastProject()
{
    RowSet *row = userRow();
    return row ? row->value(QStringLiteral("ULTIMOPROJETO")) : QVariant();
}

QVariant UserMemory::lastSystem()
{
    RowSet *row = userRow();
    return row ? row->value(QStringLiteral("ULTIMOSISTEMA")) : QVariant();
}

QVariant UserMemory::lastPage()
{
    RowSet *row = userRow();
    return row ? row->value(QStringLiteral("ULTIMAPAGINA")) : QVariant();
}

bool UserMemory::store(const QString &column, const QVariant &value)
{
    RowSet *row = userRow();
    if (!row)
        return false;
    // An unchanged value counts as stored without entering edit state, so calling again with the
    // same value writes nothing.
    if (row->value(column) == value)
        return true;
    if (row->edit() != RowSet::Outcome::Done)
        return false;
    if (row->setValue(column, value) != RowSet::Outcome::Done) {
        row->cancel();
        return false;
    }
    return row->post() == RowSet::Outcome::Done;
}

bool UserMemory::storeOrTell(const QString &column, const QVariant &value)
{
    RowSet &usuarios = m_dados.Usuarios();
    try {
        return store(column, value);
    } catch (const FirebirdError &error) {
        m_dados.interaction().showMessage(error.message(), UserInteraction::MessageKind::Error);
        // After a thrown database error the row may still be in insert or edit state, so it is put
        // back to browse before returning false.
        if (usuarios.isOpen() && usuarios.state() != RowSet::State::Browse)
            usuarios.cancel();
        return false;
    }
}

bool UserMemory::rememberProject(const QVariant &project)
{
    return storeOrTell(QStringLiteral("ULTIMOPROJETO"), project);
}

bool UserMemory::rememberSystem(const QVariant &system)
{
    return storeOrTell(QStringLiteral("ULTIMOSISTEMA"), system);
}

void UserMemory::rememberPage(const QVariant &page)
{
    bool stored = false;
    // Database errors are caught here so the caller's closing is not interrupted.
    try {
        stored = store(QStringLiteral("ULTIMAPAGINA"), page);
    } catch (const FirebirdError &) {
        stored = false;
    }
    if (stored)
        return;
    try {
        // A failed store may have left the row out of browse state, so it is cancelled before the
        // message.
        if (RowSet *row = userRow(); row && row->state() != RowSet::State::Browse)
            row->cancel();
    } catch (const FirebirdError &) {
        // The repository is gone: there is nothing left to put back.
    }
    m_dados.interaction().showMessage(closingError, UserInteraction::MessageKind::Error);
}
