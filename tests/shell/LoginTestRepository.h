/*
 * Builds an embedded repository with a TDados data module over it, wired to a fixed Session and a
 * RecordingUserInteraction. Tests seed it with addUser and addProject, each inserting one row in
 * its own committed transaction, and writeUserIni drops a file beside the database. dados is
 * declared after db, session and ui, so those three are constructed first and can be handed to it.
 */
#pragma once

#include "repository/RepositoryTestDatabase.h"
#include "support/RecordingUserInteraction.h"

#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"
#include "platform/PasswordHash.h"
#include "repository/TDados.h"
#include "shell/Session.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <algorithm>

// A fresh embedded repository with the data module over it, for the login
// and the user editor. Users are added with addUser(); passwords are stored
// in their one-way form unless given as plainPassword.
class LoginTestRepository
{
  public:
    LoginTestRepository() : dados(db.parameters(), session, ui) {}

    // Unset fields give an active user ("S") with no extra permission columns whose password is
    // hashed before it is stored.
    struct User
    {
        int id = 0;
        QString nome;
        QString password; // hashed when stored
        const char *ativo = "S";
        QStringList granted{}; // permission columns holding "S"
        // plainPassword stores the text as given. nullPassword takes priority over both and stores
        // SQL NULL.
        bool plainPassword = false;
        bool nullPassword = false;
    };

    void addUser(const User &user)
    {
        // The eight base columns always go in. CPF, NASCIMENTO, CIDADE and BAIRRO get literal
        // values written into the SQL rather than parameters.
        QStringList columns{QStringLiteral("ID"),     QStringLiteral("NOME"),  QStringLiteral("SENHA"),
                            QStringLiteral("ATIVO"),  QStringLiteral("CPF"),   QStringLiteral("NASCIMENTO"),
                            QStringLiteral("CIDADE"), QStringLiteral("BAIRRO")};
        QStringList values{QStringLiteral(":ID"),           QStringLiteral(":NOME"),
                           QStringLiteral(":SENHA"),        QStringLiteral(":ATIVO"),
                           QStringLiteral("'12345678901'"), QStringLiteral("CURRENT_DATE"),
                           QStringLiteral("'Recife'"),      QStringLiteral("'Boa Vista'")};
        // Each granted name is appended as a column paired with a literal 'S'. Names go into the
        // SQL text as they are, so they must be real USUARIOS column names.
        for (const QString &column : user.granted) {
            columns << column;
            values << QStringLiteral("'S'");
        }
        FirebirdTransaction transaction(db.connection());
        FirebirdStatement insert(transaction, QStringLiteral("INSERT INTO USUARIOS (%1) VALUES (%2)")
                                                  .arg(columns.join(u','), values.join(u',')));
        insert.setParameter(QStringLiteral("ID"), user.id);
        insert.setParameter(QStringLiteral("NOME"), user.nome);
        // Priority order: NULL, then the plain text, then PasswordHash::hash of the text.
        insert.setParameter(QStringLiteral("SENHA"), user.nullPassword ? QVariant()
                                                     : user.plainPassword
                                                         ? QVariant(user.password)
                                                         : QVariant(PasswordHash::hash(user.password)));
        insert.setParameter(QStringLiteral("ATIVO"), QString::fromLatin1(user.ativo));
        insert.execute();
        transaction.commit();
        // As if the users had been made through the key generator.
        m_lastUserId = std::max(m_lastUserId, user.id);
        // Runs on the connection after the insert's transaction has been committed.
        db.connection().executeImmediate(QStringLiteral("SET GENERATOR GEN_USUARIO TO %1").arg(m_lastUserId));
    }

    void addProject(int projeto, const QString &nome)
    {
        FirebirdTransaction transaction(db.connection());
        FirebirdStatement insert(
            transaction, QStringLiteral("INSERT INTO PROJETO (PROJETO, NOME) VALUES (:PROJETO, :NOME)"));
        insert.setParameter(QStringLiteral("PROJETO"), projeto);
        insert.setParameter(QStringLiteral("NOME"), nome);
        insert.execute();
        transaction.commit();
    }

    // A user.ini in the database's temporary folder.
    QString writeUserIni(const QByteArray &content) const
    {
        // The name is fixed, so each call replaces the file written by the previous one.
        const QString path = db.folder() + QStringLiteral("/user.ini");
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(content);
        return path;
    }

    RepositoryTestDatabase db;
    Session session{QString(), QStringLiteral("10.0.0.7"), QStringLiteral("Palomir-teste")};
    RecordingUserInteraction ui;
    TDados dados;

  private:
    int m_lastUserId = 0;
};
