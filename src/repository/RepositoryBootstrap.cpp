/*
 * Makes the configured repository usable: a local repository file that is absent is created with
 * its schema and an administrator row, and any other repository, whether local or on a server, is
 * opened and brought up to the latest schema. prepare() picks the path through
 * repositoryMissing(). create() makes the folder and the file, asks RepositorySchema to build the
 * database and then calls addAdministrator(). If any step of creation throws, the connection is
 * closed and the file is deleted before the exception goes on, so the next start finds the file
 * absent and creates it again.
 */
#include "repository/RepositoryBootstrap.h"

#include "platform/FirebirdConnection.h"
#include "platform/FirebirdError.h"
#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"
#include "platform/PasswordHash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace {

// The key the administrator must get: user 1 alone may rename pages' files.
constexpr int administratorId = 1;

} // namespace

RepositoryBootstrap::RepositoryBootstrap(const ConnectionParameters &repository, RepositorySchema schema)
    : m_parameters(repository), m_schema(std::move(schema))
{
}

bool RepositoryBootstrap::repositoryMissing() const
{
    // A remote repository never counts as missing, so prepare() only ever upgrades it.
    return !m_parameters.isRemote() && !QFileInfo::exists(localPath());
}

QString RepositoryBootstrap::localPath() const
{
    // QFileInfo resolves a relative attachment name against the process's current directory.
    return QFileInfo(m_parameters.attachmentName()).absoluteFilePath();
}

RepositoryBootstrap::Outcome RepositoryBootstrap::prepare(const QString &administratorPassword,
                                                          const Stamp &stamp)
{
    if (repositoryMissing())
        return create(administratorPassword, stamp);
    // stepsApplied is 0 when the repository was already at the latest version, and created stays
    // false.
    FirebirdConnection connection(m_parameters);
    connection.open();
    Outcome outcome;
    outcome.stepsApplied = m_schema.upgrade(connection);
    return outcome;
}

RepositoryBootstrap::Outcome RepositoryBootstrap::create(const QString &administratorPassword,
                                                         const Stamp &stamp)
{
    const QString path = localPath();
    const QFileInfo file(path);
    // mkpath also makes any absent parent folders. Only the last folder gets owner-only
    // permissions, and a folder that already exists keeps its own.
    if (!file.dir().exists()) {
        if (!QDir().mkpath(file.absolutePath()))
            throw std::runtime_error(
                QStringLiteral("Não foi possível criar a pasta %1").arg(file.absolutePath()).toStdString());
        QFile::setPermissions(file.absolutePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    Outcome outcome;
    outcome.created = true;
    // The generated password is copied into the Outcome only in this case, so the caller can show
    // it.
    const bool generate = administratorPassword.isEmpty();
    const QString password = generate ? PasswordHash::generate() : administratorPassword;
    if (generate)
        outcome.generatedPassword = password;

    FirebirdConnection connection(m_parameters);
    try {
        m_schema.create(connection);
        // The file exists only after m_schema.create(), so its permissions can only be narrowed
        // here.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        addAdministrator(connection, password, generate, stamp);
        connection.close();
    } catch (...) {
        // The connection is closed before the file is removed, and removing the file makes
        // repositoryMissing() true again on the next start.
        connection.close();
        QFile::remove(path);
        throw;
    }
    return outcome;
}

void RepositoryBootstrap::addAdministrator(FirebirdConnection &connection, const QString &password,
                                           bool generated, const Stamp &stamp)
{
    // CPF, NASCIMENTO, CIDADE and BAIRRO are required columns the person will
    // fill in later through the user editor; blanks and today's date stand in.
    FirebirdTransaction transaction(connection);
    FirebirdStatement insert(
        transaction,
        QStringLiteral(
            "INSERT INTO USUARIOS (ID, NOME, SENHA, ATIVO, CPF, NASCIMENTO, CIDADE, BAIRRO, SOLICITASENHA, "
            "CRIARPAGINA, LINGUAGENS, MENUJAVASCRIPT, CONFIGURACAO, DOMINIO, USUARIOS, "
            "ULTIMOPROJETO, ULTIMOSISTEMA, ULTIMAPAGINA, USER1, DATAUSER1, IP1, VERSAO1) "
            "VALUES (NULL, 'Administrador', :SENHA, 'S', '', CURRENT_DATE, '', '', :SOLICITASENHA, "
            "'S', 'S', 'S', 'S', 'S', 'S', 0, 0, 0, :USER1, CURRENT_TIMESTAMP, :IP1, :VERSAO1) "
            "RETURNING ID"));
    // Only the one-way hash goes into SENHA. The plain password is never written to the database.
    insert.setParameter(QStringLiteral("SENHA"), PasswordHash::hash(password));
    // A generated password is meant to be replaced by one the person chooses.
    insert.setParameter(QStringLiteral("SOLICITASENHA"),
                        generated ? QStringLiteral("S") : QStringLiteral("N"));
    insert.setParameter(QStringLiteral("USER1"), administratorId);
    // Both stamp texts are cut to their first 20 characters, so a 25-character address keeps 20.
    insert.setParameter(QStringLiteral("IP1"), stamp.workstationAddress.left(20));
    insert.setParameter(QStringLiteral("VERSAO1"), stamp.versionText.left(20));
    insert.execute();
    // The ID is inserted as NULL, so the row's key is whatever the database assigns, read back
    // through RETURNING. If no row comes back, the ID counts as 0.
    const int id = insert.next() ? insert.value(0).toInt() : 0;
    // Throwing here leaves the transaction uncommitted, and create() then deletes the whole file.
    if (id != administratorId)
        throw FirebirdError(
            QStringLiteral("O administrador do repositório recebeu o código %1 em vez de 1.").arg(id));
    transaction.commit();
}
