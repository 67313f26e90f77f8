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
//
// A password that matched but may not open the designer as it is gives
// NewPasswordRequired: a blank one (nothing stored, or the one-way form of
// an empty text), or one the user must change (SOLICITASENHA "S", as a
// generated administrator password is stored). The login then asks for a
// new one and stores it with setNewPassword() before letting the user in.
class UserAuthentication
{
  public:
    enum class Result { Accepted, UnknownUser, WrongPassword, NewPasswordRequired };

    // Reads and writes through its own transaction on the repository connection.
    explicit UserAuthentication(FirebirdConnection &repository);

    // Throws FirebirdError when the repository cannot be read.
    Result check(int userId, const QString &password);
    // Stores the one-way form of the new password and clears SOLICITASENHA.
    // The password must not be blank.
    void setNewPassword(int userId, const QString &password);

  private:
    void upgradePlainText(int userId, const QVariant &plainText, const QString &password);

    FirebirdConnection &m_repository;
};
