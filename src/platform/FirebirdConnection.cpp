/*
 * Opens, creates and closes one Firebird attachment, and runs small self-contained queries on it.
 * attachOrCreate builds the database parameter block from ConnectionParameters through the
 * client's builder, and handle() hands the attachment to transactions and statements. Registered
 * transactions are told before the attachment detaches and when the connection object is
 * destroyed. tableNames, generatorValue and executeImmediate each open their own transaction, run
 * one statement and commit only when it did not throw.
 */
#include "FirebirdConnection.h"

#include "FirebirdEngine.h"
#include "FirebirdError.h"
#include "FirebirdStatement.h"
#include "FirebirdStatus.h"
#include "FirebirdTransaction.h"

#include <QRegularExpression>

#include <firebird/Interface.h>
#include <ibase.h>

namespace {

// Used as the connection character set and, when creating, as the database's default character set
// too.
const char connectionCharacterSet[] = "UTF8";

// A parameter block built through the client's own builder.
class ParameterBlock
{
  public:
    explicit ParameterBlock(unsigned kind)
    {
        FirebirdStatus status;
        m_builder = FirebirdEngine::instance().util()->getXpbBuilder(status.wrapper(), kind, nullptr, 0);
        status.check();
    }
    // dispose frees the builder, and buffer() points into it, so the block must outlive the attach
    // or create call that reads it.
    ~ParameterBlock() { m_builder->dispose(); }
    ParameterBlock(const ParameterBlock &) = delete;
    ParameterBlock &operator=(const ParameterBlock &) = delete;

    void add(unsigned char tag, const QString &text)
    {
        FirebirdStatus status;
        // Every string is handed to the builder as UTF-8.
        m_builder->insertString(status.wrapper(), tag, text.toUtf8().constData());
        status.check();
    }
    void add(unsigned char tag, int value)
    {
        FirebirdStatus status;
        m_builder->insertInt(status.wrapper(), tag, value);
        status.check();
    }
    void add(unsigned char tag)
    {
        FirebirdStatus status;
        m_builder->insertTag(status.wrapper(), tag);
        status.check();
    }
    unsigned length()
    {
        FirebirdStatus status;
        const unsigned result = m_builder->getBufferLength(status.wrapper());
        status.check();
        return result;
    }
    const unsigned char *buffer()
    {
        FirebirdStatus status;
        const unsigned char *result = m_builder->getBuffer(status.wrapper());
        status.check();
        return result;
    }

  private:
    Firebird::IXpbBuilder *m_builder;
};

// A plain identifier goes as it is (the server upper-cases it); anything
// else is quoted so it can never become part of the statement.
QString identifier(const QString &name)
{
    // A letter followed by letters, digits, "_" or "$" passes: "GEN_CLIENTES" stays as it is, "my
    // gen" becomes "my gen" in double quotes, and any quote inside is doubled.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (plain.match(name).hasMatch())
        return name;
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace

FirebirdConnection::FirebirdConnection() = default;

FirebirdConnection::FirebirdConnection(const ConnectionParameters &parameters) : m_parameters(parameters) {}

FirebirdConnection::~FirebirdConnection()
{
    // close already tells each transaction that the connection is closing. Afterwards each one is
    // also told that the connection object itself is going away.
    close();
    for (FirebirdTransaction *transaction : std::as_const(m_transactions))
        transaction->connectionDestroyed();
}

void FirebirdConnection::setParameters(const ConnectionParameters &parameters)
{
    m_parameters = parameters;
}

void FirebirdConnection::open()
{
    // Page size 0 has no effect here, because only the create path adds it to the block.
    attachOrCreate(false, 0);
}

void FirebirdConnection::create(int pageSize)
{
    attachOrCreate(true, pageSize);
}

void FirebirdConnection::attachOrCreate(bool create, int pageSize)
{
    // Any earlier attachment is detached first, so calling open twice reconnects instead of
    // holding two handles.
    close();
    if (m_parameters.databaseName().trimmed().isEmpty())
        throw FirebirdError(QStringLiteral("Nome do banco de dados não informado"));

    ParameterBlock dpb(Firebird::IXpbBuilder::DPB);
    // Declares the file name as UTF-8, which matches the toUtf8 of the name passed below.
    dpb.add(isc_dpb_utf8_filename);
    dpb.add(isc_dpb_user_name, m_parameters.userName());
    dpb.add(isc_dpb_password, m_parameters.password());
    dpb.add(isc_dpb_lc_ctype, QString::fromLatin1(connectionCharacterSet));
    dpb.add(isc_dpb_sql_dialect, m_parameters.dialect());
    // The timeout is sent only for server texts, and only when it is above 0.
    if (m_parameters.isRemote() && m_parameters.connectTimeout() > 0)
        dpb.add(isc_dpb_connect_timeout, m_parameters.connectTimeout());
    if (create) {
        dpb.add(isc_dpb_page_size, pageSize);
        dpb.add(isc_dpb_set_db_charset, QString::fromLatin1(connectionCharacterSet));
    }

    // A relative local path is resolved against this process's current folder before the engine
    // sees it.
    const QByteArray name = m_parameters.attachmentName().toUtf8();
    Firebird::IProvider *provider = FirebirdEngine::instance().provider();
    FirebirdStatus status;
    Firebird::IAttachment *attachment =
        create ? provider->createDatabase(status.wrapper(), name.constData(), dpb.length(), dpb.buffer())
               : provider->attachDatabase(status.wrapper(), name.constData(), dpb.length(), dpb.buffer());
    // status holds the failure of whichever call ran. The handle is stored only after the check
    // passes, so a failed open leaves the connection closed.
    try {
        status.check();
    } catch (const FirebirdError &error) {
        // The engine's text alone ("I/O error during open...") does not say
        // which of the designer's databases failed, nor what to look at.
        const QString database = m_parameters.databaseName().trimmed();
        throw error.introducedBy(
            create
                ? QStringLiteral(
                      "Não foi possível criar o banco de dados \"%1\". Confira se a pasta existe e "
                      "pode ser gravada, e o usuário e a senha do Firebird.")
                      .arg(database)
                : QStringLiteral("Não foi possível abrir o banco de dados \"%1\". Confira o caminho do "
                                 "arquivo (e o servidor e a porta, quando houver), o usuário e a senha, e se "
                                 "o servidor Firebird está em execução.")
                      .arg(database));
    }
    m_attachment = attachment;
}

void FirebirdConnection::close()
{
    if (!m_attachment)
        return;
    // Each registered transaction hears of the close while the attachment is still valid, before
    // detach.
    for (FirebirdTransaction *transaction : std::as_const(m_transactions))
        transaction->connectionClosing();
    FirebirdStatus status;
    m_attachment->detach(status.wrapper());
    if (status.failed()) {
        // The server is gone (or refused): the handle is dropped all the same.
        m_attachment->release();
    }
    // Cleared whether detach succeeded or not, so a second close returns at once.
    m_attachment = nullptr;
}

bool FirebirdConnection::cancelOperation() noexcept
{
    // Reads the pointer once so the test and the call use the same handle. fb_cancel_raise asks
    // the engine to fail the call running on this attachment; the result says only whether the
    // request was accepted.
    Firebird::IAttachment *attachment = m_attachment;
    if (!attachment)
        return false;
    FirebirdStatus status;
    attachment->cancelOperation(status.wrapper(), fb_cancel_raise);
    return !status.failed();
}

// Throws instead of returning null, so a closed connection is never passed on as a handle.
Firebird::IAttachment *FirebirdConnection::handle() const
{
    if (!m_attachment)
        throw FirebirdError(QStringLiteral("A conexão com o banco de dados não está aberta"));
    return m_attachment;
}

QStringList FirebirdConnection::tableNames()
{
    FirebirdTransaction transaction(*this);
    // Lists only tables: views have RDB$VIEW_BLR set, and system tables have a nonzero
    // RDB$SYSTEM_FLAG.
    FirebirdStatement statement(transaction,
                                QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS"
                                               " WHERE RDB$VIEW_BLR IS NULL"
                                               " AND (RDB$SYSTEM_FLAG IS NULL OR RDB$SYSTEM_FLAG = 0)"
                                               " ORDER BY RDB$RELATION_NAME"));
    statement.execute();
    QStringList names;
    while (statement.next()) {
        QString name = statement.value(0).toString();
        // The name column is blank-padded CHAR, so only trailing spaces are removed: "CLIENTES   "
        // becomes "CLIENTES".
        while (name.endsWith(u' '))
            name.chop(1);
        names.append(name);
    }
    transaction.commit();
    return names;
}

qint64 FirebirdConnection::generatorValue(const QString &generator, qint64 increment)
{
    FirebirdTransaction transaction(*this);
    // The generator name goes through identifier and the increment is an integer, so nothing else
    // enters the SQL text. GEN_ID with 0 reads the current value; with 1 it advances the generator
    // and returns the new value.
    FirebirdStatement statement(
        transaction,
        QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(identifier(generator)).arg(increment));
    statement.execute();
    // RDB$DATABASE holds a single row, so the result of next() is not checked.
    statement.next();
    const qint64 value = statement.value(0).toLongLong();
    transaction.commit();
    return value;
}

qint64 FirebirdConnection::executeImmediate(const QString &sql)
{
    FirebirdTransaction transaction(*this);
    // The SQL text runs as given, without parameters, in its own transaction.
    FirebirdStatement statement(transaction, sql);
    statement.execute();
    // The count is taken before the commit, and the commit is reached only when execute did not
    // throw.
    const qint64 rows = statement.rowsAffected();
    transaction.commit();
    return rows;
}
