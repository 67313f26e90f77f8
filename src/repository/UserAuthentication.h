#pragma once

#include <QString>
#include <QVariant>

class FirebirdConnection;

// The password check of the login: a user code and the typed password
// against the active users of the repository (USUARIOS with ATIVO "S").
//
// The comparison is exact (letter case and blanks count) whether SENHA holds
// the one-way form or, in a repository written by an older program, the
// password itself; a plain-text SENHA that matched is replaced by its
// one-way form at once. Attempt counting and the messages belong to the
// login window.
class UserAuthentication
{
  public:
    enum class Result { Accepted, UnknownUser, WrongPassword };

    // Reads and writes through its own transaction on the repository connection.
    explicit UserAuthentication(FirebirdConnection &repository);

    // Throws FirebirdError when the repository cannot be read.
    Result check(int userId, const QString &password);

  private:
    void upgradePlainText(int userId, const QVariant &plainText, const QString &password);

    FirebirdConnection &m_repository;
};
