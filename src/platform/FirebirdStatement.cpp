/*
 * Prepares and runs one SQL statement inside a FirebirdTransaction and reads its rows out of
 * Firebird's message buffers. prepareText turns :NAME parameters into ? markers, has the
 * attachment prepare the text and records the output columns in a Prepared block that owns the
 * server handles. execute() builds an input message fitted to the bound values, then opens a
 * cursor for a SELECT or runs the statement at once, keeping any single output row for next().
 * Each statement registers with its transaction, which calls transactionDestroyed() as it goes.
 */
#include "FirebirdStatement.h"

#include "FieldTypeCode.h"
#include "FirebirdBlob.h"
#include "FirebirdConnection.h"
#include "FirebirdEngine.h"
#include "FirebirdError.h"
#include "FirebirdMessage.h"
#include "FirebirdNamedParameters.h"
#include "FirebirdStatus.h"
#include "FirebirdTransaction.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QStringDecoder>
#include <QTime>

#include <firebird/Interface.h>
#include <ibase.h>

#include <atomic>
#include <cstring>
#include <vector>

namespace {

// Firebird character-set ids: NONE, OCTETS and UTF8.
constexpr unsigned charsetNone = 0;
constexpr unsigned charsetOctets = 1;
constexpr unsigned charsetUtf8 = 4;
// The largest VARCHAR payload put into a message slot; longer text or bytes are refused in
// buildInput.
constexpr unsigned maxVaryingBytes = 32765;

// Divisors for scaled integers, indexed by minus the scale: scale -2 divides by 1e2, so 12345 read
// from NUMERIC(9,2) gives 123.45. Scales down to -18 are covered.
const double powersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                              1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};

using FirebirdMessage::encodeDate;
using FirebirdMessage::encodeTime;
using FirebirdMessage::load;
using FirebirdMessage::store;

// Releases a Firebird interface when the scope ends.
template <typename T> struct Released
{
    T *object;
    // The object is released when the scope ends, also when a status.check() in between throws.
    ~Released() { object->release(); }
};

// The most bytes one character takes, used to turn a byte length into characters: a UTF8
// VARCHAR(10) has 40 bytes and size 10.
unsigned bytesPerCharacter(unsigned charSet)
{
    switch (charSet) {
    case charsetUtf8:
        return 4;
    case 3:
        return 3; // UNICODE_FSS
    default:
        return 1;
    }
}

int displayWidthOf(const ColumnInfo &column)
{
    switch (column.sqlType) {
    case SQL_TEXT:
    case SQL_VARYING:
        return column.size;
    case SQL_SHORT:
        // A negative scale adds 2 to the digit count, e.g. a scaled INTEGER gives 9 + 2 = 11.
        return column.scale < 0 ? 4 + 2 : 6;
    case SQL_LONG:
        return column.scale < 0 ? 9 + 2 : 11;
    case SQL_INT64:
        return column.scale < 0 ? 18 + 2 : 20;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return column.scale < 0 ? 15 + 2 : 15;
    case SQL_TYPE_DATE:
        return 10;
    case SQL_TYPE_TIME:
        return 8;
    case SQL_TIMESTAMP:
        return 19;
    case SQL_BOOLEAN:
        return 5;
    default:
        return 10;
    }
}

QString trimmedName(const char *name)
{
    // Only trailing blanks are cut; leading ones stay.
    QString text = QString::fromUtf8(name);
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

// Text of a CHAR/VARCHAR column as its character set allows.
QVariant decodeText(const char *bytes, qsizetype length, unsigned charSet)
{
    // OCTETS data stays bytes and is never decoded as text.
    if (charSet == charsetOctets)
        return QByteArray(bytes, length);
    if (charSet == charsetNone) {
        // No declared encoding: UTF-8 when it is, byte by byte otherwise, so
        // nothing is lost and nothing fails.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // A stateless decoder over the whole buffer lets hasError say whether any sequence was
        // invalid; Latin-1 then maps each byte to one character.
        QString text = utf8.decode(QByteArrayView(bytes, length));
        if (utf8.hasError())
            return QString::fromLatin1(bytes, length);
        return text;
    }
    // Any other character set arrives as UTF-8, since the connection attaches with character set
    // UTF8.
    return QString::fromUtf8(bytes, length);
}

QTime timeOf(ISC_TIME value)
{
    // Dividing by ten goes from 100-microsecond units to milliseconds; the last digit is dropped.
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(value / 10));
}

QDate dateOf(ISC_DATE value)
{
    unsigned year = 0, month = 0, day = 0;
    FirebirdEngine::instance().util()->decodeDate(value, &year, &month, &day);
    return QDate(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
}


} // namespace

// Where a column sits in the output message and how to read it, copied from the metadata once at
// prepare time so that reading values needs no interface calls.
struct OutputColumn
{
    unsigned offset = 0;
    unsigned nullOffset = 0;
    unsigned type = 0;
    int subType = 0;
    int scale = 0;
    unsigned length = 0;
    unsigned charSet = 0;
};

// What the server gave for a prepared statement, and the cursor on it.
struct FirebirdStatement::Prepared
{
    Firebird::IStatement *statement = nullptr;
    Firebird::IMessageMetadata *input = nullptr;
    Firebird::IMessageMetadata *output = nullptr;
    Firebird::IResultSet *cursor = nullptr;
    Firebird::IMessageMetadata *declared = nullptr; // input with every parameter nullable
    // inputSlots, declaredLength and declared are filled together, lazily, by
    // describeDeclaredInput.
    std::vector<FirebirdStatement::InputSlot> inputSlots;
    unsigned declaredLength = 0;
    unsigned type = 0;
    unsigned inputCount = 0;
    std::vector<OutputColumn> outputs;
    // The output message buffer, sized by getMessageLength; each fetch overwrites it.
    std::vector<unsigned char> row;
    QList<ColumnInfo> columns;
    // Whether the required flags in columns have been looked up since this prepare.
    bool requiredKnown = false;
    // Set after a non-SELECT with output has run, so next() reports its one row once.
    bool singletonPending = false;
    FirebirdStatus status; // reused by the fetch loop

    Prepared() = default;
    Prepared(const Prepared &) = delete;
    Prepared &operator=(const Prepared &) = delete;
    ~Prepared()
    {
        // The cursor is closed before the statement is freed. free() and close() release their
        // interface on success; only when they fail is release() called to drop the reference.
        closeCursor();
        if (input)
            input->release();
        if (output)
            output->release();
        if (declared)
            declared->release();
        if (statement) {
            FirebirdStatus freeing;
            statement->free(freeing.wrapper());
            if (freeing.failed())
                statement->release();
        }
    }
    void closeCursor() noexcept
    {
        // Cleared so a pending single row is not reported once the cursor is closed.
        singletonPending = false;
        if (!cursor)
            return;
        FirebirdStatus closing;
        cursor->close(closing.wrapper());
        if (closing.failed())
            cursor->release();
        cursor = nullptr;
    }
    bool hasOutput() const { return !outputs.empty(); }
};

// The input message of one execution: metadata made to fit the bound values.
struct FirebirdStatement::Input
{
    Firebird::IMessageMetadata *metadata = nullptr;
    std::vector<unsigned char> buffer;

    Input() = default;
    // The move leaves the source without metadata, so the metadata is released exactly once.
    Input(Input &&other) noexcept : metadata(other.metadata), buffer(std::move(other.buffer))
    {
        other.metadata = nullptr;
    }
    Input(const Input &) = delete;
    Input &operator=(const Input &) = delete;
    ~Input()
    {
        if (metadata)
            metadata->release();
    }
};

FirebirdStatement::FirebirdStatement(FirebirdTransaction &transaction) : m_transaction(&transaction)
{
    // Registering lets the transaction drop this statement's handles through
    // transactionDestroyed() if it ends first.
    m_transaction->m_statements.append(this);
}

FirebirdStatement::FirebirdStatement(FirebirdTransaction &transaction, const QString &sql)
    : FirebirdStatement(transaction)
{
    prepare(sql);
}

FirebirdStatement::~FirebirdStatement()
{
    // The server handles are freed while the transaction still exists; the registration is removed
    // only if the transaction has not gone already.
    releaseHandles();
    if (m_transaction)
        m_transaction->m_statements.removeOne(this);
}

FirebirdConnection &FirebirdStatement::liveConnection() const
{
    // Throws instead of returning a dangling reference when the transaction is gone or reports no
    // connection.
    if (!m_transaction || !m_transaction->connection())
        throw FirebirdError(QStringLiteral("A transação do comando não existe mais"));
    return *m_transaction->connection();
}

bool FirebirdStatement::isPrepared() const
{
    return m_prepared != nullptr;
}

void FirebirdStatement::prepare(const QString &sql)
{
    prepareText(sql, false);
}

void FirebirdStatement::prepareText(const QString &sql, bool keepValues)
{
    // Old handles go first, so a failing prepare leaves the statement unprepared rather than on
    // its old text. The new Prepared is stored only at the end; a throw in between destroys it
    // with whatever handles it got.
    releaseHandles();
    const FirebirdNamedParameters translated = FirebirdNamedParameters::translate(sql);
    FirebirdConnection &connection = liveConnection();
    Firebird::IAttachment *attachment = connection.handle();
    Firebird::ITransaction *transaction = m_transaction->handle();

    auto prepared = std::make_unique<Prepared>();
    FirebirdStatus &status = prepared->status;
    const QByteArray text = translated.sql.toUtf8();
    // PREPARE_PREFETCH_METADATA asks the server to send the input and output descriptions along
    // with the prepare.
    prepared->statement = attachment->prepare(
        status.wrapper(), transaction, static_cast<unsigned>(text.size()), text.constData(),
        static_cast<unsigned>(connection.dialect()), Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    status.check();
    prepared->type = prepared->statement->getType(status.wrapper());
    status.check();
    prepared->input = prepared->statement->getInputMetadata(status.wrapper());
    status.check();
    prepared->inputCount = prepared->input->getCount(status.wrapper());
    status.check();
    // A ? written directly in the SQL yields more inputs than named markers: WHERE A = ? AND B =
    // :B prepares two inputs for one marker and is refused.
    if (prepared->inputCount != static_cast<unsigned>(translated.markers.size()))
        throw FirebirdError(QStringLiteral("Use parâmetros nomeados (:NOME) em vez de '?'"));

    prepared->output = prepared->statement->getOutputMetadata(status.wrapper());
    status.check();
    Firebird::IMessageMetadata *output = prepared->output;
    const unsigned count = output->getCount(status.wrapper());
    status.check();
    for (unsigned i = 0; i < count; ++i) {
        OutputColumn out;
        out.offset = output->getOffset(status.wrapper(), i);
        out.nullOffset = output->getNullOffset(status.wrapper(), i);
        // The low bit of a type only marks it nullable; it is cleared so the type compares equal
        // to the SQL_ constants.
        out.type = output->getType(status.wrapper(), i) & ~1u;
        out.subType = output->getSubType(status.wrapper(), i);
        out.scale = output->getScale(status.wrapper(), i);
        out.length = output->getLength(status.wrapper(), i);
        out.charSet = output->getCharSet(status.wrapper(), i);

        ColumnInfo column;
        column.name = QString::fromUtf8(output->getAlias(status.wrapper(), i));
        column.field = trimmedName(output->getField(status.wrapper(), i));
        column.relation = trimmedName(output->getRelation(status.wrapper(), i));
        column.nullable = output->isNullable(status.wrapper(), i);
        status.check();
        column.sqlType = static_cast<int>(out.type);
        column.subType = out.subType;
        column.scale = out.scale;
        column.byteLength = static_cast<int>(out.length);
        column.charSet = static_cast<int>(out.charSet);
        // size in characters is set only for text columns, from the byte length.
        if (out.type == SQL_TEXT || out.type == SQL_VARYING)
            column.size = static_cast<int>(out.length / bytesPerCharacter(out.charSet));
        column.displayWidth = displayWidthOf(column);
        column.typeCode = FieldTypeCode::fromFirebird(column.sqlType, column.subType, column.scale);
        prepared->outputs.push_back(out);
        prepared->columns.append(column);
    }
    if (count > 0) {
        // A statement with no output keeps an empty row buffer, and hasOutput() stays false.
        prepared->row.resize(output->getMessageLength(status.wrapper()));
        status.check();
    }

    const QVariantList previousValues = m_parameterValues;
    const QStringList previousNames = m_parameterNames;
    m_prepared = std::move(prepared);
    m_sql = sql;
    m_preparedSql = translated.sql;
    m_parameterNames = translated.names;
    m_parameterSlots = translated.markers;
    // Values survive a re-prepare (keepValues, from execute) only when the parameter names are the
    // same and in the same order; otherwise every parameter is reset to null.
    if (keepValues && previousNames == m_parameterNames)
        m_parameterValues = previousValues;
    else
        clearParameters();
}

bool FirebirdStatement::hasParameter(const QString &name) const
{
    QString key = name.startsWith(u':') ? name.mid(1) : name;
    // Names match with or without the leading colon and in any case, because translate upper-cases
    // them.
    return m_parameterNames.contains(key.toUpper());
}

void FirebirdStatement::setParameter(const QString &name, const QVariant &value)
{
    const QString key = (name.startsWith(u':') ? name.mid(1) : name).toUpper();
    const qsizetype index = m_parameterNames.indexOf(key);
    if (index < 0)
        throw FirebirdError(QStringLiteral("Parâmetro desconhecido: %1").arg(name));
    // A name used twice has one value slot, so this sets both of its markers.
    m_parameterValues[index] = value;
}

QVariant FirebirdStatement::parameter(const QString &name) const
{
    const QString key = (name.startsWith(u':') ? name.mid(1) : name).toUpper();
    const qsizetype index = m_parameterNames.indexOf(key);
    // An unknown name reads as a null QVariant, where setParameter throws.
    return index < 0 ? QVariant() : m_parameterValues.at(index);
}

void FirebirdStatement::setParameterAt(int index, const QVariant &value)
{
    // index counts distinct names in order of first appearance, not ? positions.
    if (index < 0 || index >= m_parameterValues.size())
        throw FirebirdError(QStringLiteral("Parâmetro fora do intervalo: %1").arg(index));
    m_parameterValues[index] = value;
}

void FirebirdStatement::clearParameters()
{
    // One null QVariant per distinct name, not per ? marker.
    m_parameterValues = QVariantList(m_parameterNames.size());
}

namespace {
// Counts executions across the process and its threads for executionCount(); relaxed order
// suffices because the counter orders no other data.
std::atomic<quint64> executedStatements{0};
}

// Builds a fresh message layout for each execution instead of filling the prepared input. Each
// slot gets the type that holds its bound value exactly, and the server converts it to the
// parameter's type. Blob values are written as new blobs in the given transaction while the buffer
// is filled.
FirebirdStatement::Input FirebirdStatement::buildInput(Firebird::IAttachment *attachment,
                                                       Firebird::ITransaction *transaction) const
{
    Input input;
    // Without parameters, the metadata stays null and the buffer empty, and both are passed on as
    // such.
    if (m_prepared->inputCount == 0)
        return input;
    FirebirdStatus status;
    Firebird::IMessageMetadata *declared = m_prepared->input;
    Firebird::IMetadataBuilder *builder = declared->getBuilder(status.wrapper());
    status.check();
    const Released<Firebird::IMetadataBuilder> builderOwner{builder};

    // Each value travels in the message type that holds it exactly; the
    // server converts it to the parameter's own type.
    enum class Form { Null, Text, Bytes, Integer, Double, Boolean, Date, Time, Timestamp, Blob };
    std::vector<Form> forms(m_prepared->inputCount);
    std::vector<QByteArray> bytes(m_prepared->inputCount);
    for (unsigned i = 0; i < m_prepared->inputCount; ++i) {
        // The marker list maps each ? to its value slot, so a name used twice supplies the same
        // value twice.
        const QVariant &value = m_parameterValues.at(m_parameterSlots.at(static_cast<int>(i)));
        const unsigned type = declared->getType(status.wrapper(), i) & ~1u;
        const unsigned charSet = declared->getCharSet(status.wrapper(), i);
        status.check();
        Form form;
        unsigned messageType = type;
        unsigned length = 0;
        int scale = 0;
        unsigned messageCharSet = charSet;
        const int valueType = value.typeId();
        // A null keeps the declared length and scale, so the slot still describes the parameter's
        // own type.
        if (value.isNull()) {
            form = Form::Null;
            length = declared->getLength(status.wrapper(), i);
            scale = declared->getScale(status.wrapper(), i);
        } else if (type == SQL_BLOB) {
            form = Form::Blob;
            // Blob contents are a QByteArray as it is, or any other value as UTF-8 text.
            bytes[i] = valueType == QMetaType::QByteArray ? value.toByteArray() : value.toString().toUtf8();
            length = sizeof(ISC_QUAD);
        } else if (type == SQL_BOOLEAN && (valueType == QMetaType::Bool || value.canConvert<int>()) &&
                   valueType != QMetaType::QString) {
            form = Form::Boolean;
            messageType = SQL_BOOLEAN;
            length = 1;
        } else if (valueType == QMetaType::Bool || valueType == QMetaType::Int ||
                   valueType == QMetaType::UInt || valueType == QMetaType::LongLong ||
                   valueType == QMetaType::Long || valueType == QMetaType::Short ||
                   valueType == QMetaType::UShort || valueType == QMetaType::Char ||
                   valueType == QMetaType::SChar || valueType == QMetaType::UChar) {
            // Every integer width goes as 64-bit with scale 0: an int 5 bound to a NUMERIC(9,2)
            // parameter is sent as 5, and the server stores 5.00.
            form = Form::Integer;
            messageType = SQL_INT64;
            length = sizeof(ISC_INT64);
        } else if (valueType == QMetaType::Double || valueType == QMetaType::Float) {
            form = Form::Double;
            messageType = SQL_DOUBLE;
            length = sizeof(double);
        } else if (valueType == QMetaType::QDate) {
            form = Form::Date;
            messageType = SQL_TYPE_DATE;
            length = sizeof(ISC_DATE);
        } else if (valueType == QMetaType::QTime) {
            form = Form::Time;
            messageType = SQL_TYPE_TIME;
            length = sizeof(ISC_TIME);
        } else if (valueType == QMetaType::QDateTime) {
            form = Form::Timestamp;
            messageType = SQL_TIMESTAMP;
            length = sizeof(ISC_TIMESTAMP);
        } else if (valueType == QMetaType::QByteArray) {
            form = Form::Bytes;
            bytes[i] = value.toByteArray();
            messageType = SQL_VARYING;
            const bool text = type == SQL_TEXT || type == SQL_VARYING;
            // Bytes bound to a text parameter keep its character set; for any other parameter type
            // they are declared OCTETS.
            messageCharSet = text ? charSet : charsetOctets;
            length = static_cast<unsigned>(bytes[i].size());
        } else {
            // QString, and anything else by its text (qulonglong, QUuid, ...).
            form = Form::Text;
            bytes[i] = value.toString().toUtf8();
            messageType = SQL_VARYING;
            const bool raw = (type == SQL_TEXT || type == SQL_VARYING) &&
                             (charSet == charsetNone || charSet == charsetOctets);
            // Text for a NONE or OCTETS text parameter is sent in that set so its bytes pass
            // unchanged; otherwise it is declared UTF8 and the server transliterates it.
            messageCharSet = raw ? charSet : charsetUtf8;
            length = static_cast<unsigned>(bytes[i].size());
        }
        // The limit counts bytes, not characters: 20000 characters that take two bytes each in
        // UTF-8 are 40000 bytes and are refused.
        if ((form == Form::Text || form == Form::Bytes) && length > maxVaryingBytes)
            throw FirebirdError(QStringLiteral("Valor do parâmetro %1 longo demais (%2 bytes)")
                                    .arg(m_parameterNames.at(m_parameterSlots.at(static_cast<int>(i))))
                                    .arg(length));
        forms[i] = form;
        // Every slot is declared nullable, so the null indicator written below is read.
        builder->setType(status.wrapper(), i, messageType | 1u);
        builder->setLength(status.wrapper(), i, length);
        // Values are sent unscaled, so only a null keeps the declared scale.
        builder->setScale(status.wrapper(), i, form == Form::Null ? scale : 0);
        // Nulls and blobs keep the declared sub-type, so a text blob stays sub-type 1.
        if (form != Form::Null && form != Form::Blob)
            builder->setSubType(status.wrapper(), i, 0);
        builder->setCharSet(status.wrapper(), i, messageCharSet);
        status.check();
    }
    input.metadata = builder->getMetadata(status.wrapper());
    status.check();
    // Zero-filled so that padding and unused bytes have defined contents.
    input.buffer.assign(input.metadata->getMessageLength(status.wrapper()), 0);
    status.check();

    for (unsigned i = 0; i < m_prepared->inputCount; ++i) {
        const QVariant &value = m_parameterValues.at(m_parameterSlots.at(static_cast<int>(i)));
        unsigned char *data = input.buffer.data() + input.metadata->getOffset(status.wrapper(), i);
        unsigned char *nullFlag = input.buffer.data() + input.metadata->getNullOffset(status.wrapper(), i);
        status.check();
        // -1 in the null indicator means NULL, 0 means a value follows.
        store<short>(nullFlag, forms[i] == Form::Null ? -1 : 0);
        switch (forms[i]) {
        case Form::Null:
            break;
        case Form::Text:
        case Form::Bytes:
            // VARCHAR layout: a 2-byte length (3 for "abc"), then the bytes.
            store<unsigned short>(data, static_cast<unsigned short>(bytes[i].size()));
            std::memcpy(data + sizeof(unsigned short), bytes[i].constData(),
                        static_cast<size_t>(bytes[i].size()));
            break;
        case Form::Integer:
            store<ISC_INT64>(data, value.toLongLong());
            break;
        case Form::Double:
            store<double>(data, value.toDouble());
            break;
        case Form::Boolean:
            *data = value.toBool() ? 1 : 0;
            break;
        case Form::Date:
            store<ISC_DATE>(data, encodeDate(value.toDate()));
            break;
        case Form::Time:
            store<ISC_TIME>(data, encodeTime(value.toTime()));
            break;
        case Form::Timestamp: {
            store<ISC_TIMESTAMP>(data, FirebirdMessage::encodeTimestamp(value.toDateTime()));
            break;
        }
        case Form::Blob: {
            const int subType = declared->getSubType(status.wrapper(), i);
            const unsigned charSet = declared->getCharSet(status.wrapper(), i);
            status.check();
            // The blob gets the parameter's declared sub-type and character set, with m_blobLimit
            // passed along; its id goes into the slot.
            store<ISC_QUAD>(data, FirebirdBlob::write(attachment, transaction, bytes[i], m_blobLimit, subType,
                                                      static_cast<int>(charSet)));
            break;
        }
        }
    }
    return input;
}

// Builds, once per prepare, a copy of the server's input description with every parameter
// nullable, for callers that lay out the message themselves (inputSlots, inputMessageLength,
// executeMessage). With no parameters nothing is built: declared stays null and executeMessage
// sends no message.
void FirebirdStatement::describeDeclaredInput() const
{
    if (!m_prepared || m_prepared->declared || m_prepared->inputCount == 0)
        return;
    FirebirdStatus status;
    Firebird::IMetadataBuilder *builder = m_prepared->input->getBuilder(status.wrapper());
    status.check();
    const Released<Firebird::IMetadataBuilder> builderOwner{builder};
    for (unsigned i = 0; i < m_prepared->inputCount; ++i) {
        builder->setType(status.wrapper(), i, m_prepared->input->getType(status.wrapper(), i) | 1u);
        status.check();
    }
    Firebird::IMessageMetadata *declared = builder->getMetadata(status.wrapper());
    status.check();
    std::vector<InputSlot> positions;
    for (unsigned i = 0; i < m_prepared->inputCount; ++i) {
        InputSlot slot;
        // Types, lengths and offsets are read from the rebuilt metadata, whose layout is the one
        // callers write into.
        slot.sqlType = static_cast<int>(declared->getType(status.wrapper(), i) & ~1u);
        slot.subType = declared->getSubType(status.wrapper(), i);
        slot.scale = declared->getScale(status.wrapper(), i);
        slot.length = declared->getLength(status.wrapper(), i);
        slot.charSet = static_cast<int>(declared->getCharSet(status.wrapper(), i));
        slot.offset = declared->getOffset(status.wrapper(), i);
        slot.nullOffset = declared->getNullOffset(status.wrapper(), i);
        positions.push_back(slot);
    }
    const unsigned length = declared->getMessageLength(status.wrapper());
    if (status.failed()) {
        declared->release();
        status.check();
    }
    m_prepared->declared = declared;
    m_prepared->inputSlots = std::move(positions);
    m_prepared->declaredLength = length;
}

std::vector<FirebirdStatement::InputSlot> FirebirdStatement::inputSlots() const
{
    describeDeclaredInput();
    // Empty when nothing is prepared or there are no parameters.
    return m_prepared ? m_prepared->inputSlots : std::vector<InputSlot>();
}

unsigned FirebirdStatement::inputMessageLength() const
{
    describeDeclaredInput();
    // 0 when nothing is prepared or there are no parameters.
    return m_prepared ? m_prepared->declaredLength : 0;
}

QList<int> FirebirdStatement::slotsOf(const QString &name) const
{
    const int index = static_cast<int>(
        m_parameterNames.indexOf((name.startsWith(u':') ? name.mid(1) : name).toUpper()));
    QList<int> positions;
    // Positions of every ? carrying the name: :A used first and third gives [0, 2]; an unknown
    // name gives an empty list.
    for (int i = 0; index >= 0 && i < m_parameterSlots.size(); ++i)
        if (m_parameterSlots.at(i) == index)
            positions << i;
    return positions;
}

void FirebirdStatement::executeMessage(const unsigned char *message)
{
    // Runs a prepared non-SELECT with a message laid out as inputSlots() describes,
    // inputMessageLength() bytes long. Values bound by name are not used, and no output buffer is
    // passed.
    if (!m_prepared || isSelect())
        throw FirebirdError(QStringLiteral("Nenhum comando preparado para executar"));
    describeDeclaredInput();
    executedStatements.fetch_add(1, std::memory_order_relaxed);
    FirebirdStatus &status = m_prepared->status;
    // The engine only reads the message; its interface takes it as void *.
    void *input = m_prepared->declared ? const_cast<unsigned char *>(message) : nullptr;
    m_prepared->statement->execute(status.wrapper(), m_transaction->handle(), m_prepared->declared, input, nullptr,
                                   nullptr);
    status.check();
}

const unsigned char *FirebirdStatement::columnData(int column) const
{
    // Null for a NULL value; otherwise the pointer stays valid only until the next fetch
    // overwrites the row.
    if (isNull(column))
        return nullptr;
    return m_prepared->row.data() + m_prepared->outputs[static_cast<size_t>(column)].offset;
}

quint64 FirebirdStatement::executionCount()
{
    return executedStatements.load(std::memory_order_relaxed);
}

void FirebirdStatement::execute()
{
    // Fails before counting or preparing when the transaction or its connection is gone.
    liveConnection();
    executedStatements.fetch_add(1, std::memory_order_relaxed);
    if (!m_prepared) {
        if (m_sql.isEmpty())
            throw FirebirdError(QStringLiteral("Nenhum comando SQL preparado"));
        // Handles dropped earlier, e.g. by a transaction ending, are rebuilt from m_sql with the
        // bound values kept.
        prepareText(m_sql, true);
    }
    closeCursor();
    m_rowsAffected = 0;

    // COMMIT and ROLLBACK text act on the owning transaction object rather than running on the
    // server.
    if (m_prepared->type == isc_info_sql_stmt_commit) {
        m_transaction->commit();
        return;
    }
    if (m_prepared->type == isc_info_sql_stmt_rollback) {
        m_transaction->rollback();
        return;
    }
    if (m_prepared->type == isc_info_sql_stmt_start_trans)
        throw FirebirdError(
            QStringLiteral("SET TRANSACTION não é aceito aqui: as transações são da conexão"));

    Firebird::IAttachment *attachment = liveConnection().handle();
    Firebird::ITransaction *transaction = m_transaction->handle();
    // Built only after the transaction-control cases, since it may write blobs.
    Input input = buildInput(attachment, transaction);
    FirebirdStatus &status = m_prepared->status;
    if (isSelect()) {
        // A SELECT only opens the cursor here; rows come one at a time through next().
        m_prepared->cursor = m_prepared->statement->openCursor(status.wrapper(), transaction, input.metadata,
                                                               input.buffer.data(), m_prepared->output, 0);
        status.check();
        return;
    }
    m_prepared->statement->execute(status.wrapper(), transaction, input.metadata, input.buffer.data(),
                                   m_prepared->hasOutput() ? m_prepared->output : nullptr,
                                   m_prepared->hasOutput() ? m_prepared->row.data() : nullptr);
    status.check();
    // The rows changed by this execution, e.g. 3 for an UPDATE that touched three rows.
    m_rowsAffected = static_cast<qint64>(m_prepared->statement->getAffectedRecords(status.wrapper()));
    status.check();
    // A non-SELECT with output returns at most one row, already in row; next() reports it once.
    m_prepared->singletonPending = m_prepared->hasOutput();
}

bool FirebirdStatement::next()
{
    // Cleared first, so that after a false return no value can be read.
    m_onRow = false;
    if (!m_prepared)
        return false;
    if (m_prepared->singletonPending) {
        m_prepared->singletonPending = false;
        m_onRow = true;
        return true;
    }
    if (!m_prepared->cursor)
        return false;
    FirebirdStatus &status = m_prepared->status;
    const int result = m_prepared->cursor->fetchNext(status.wrapper(), m_prepared->row.data());
    if (status.failed()) {
        // On a fetch error the cursor is closed before the error is thrown, so isActive() is false
        // afterwards.
        closeCursor();
        status.check();
    }
    if (result == Firebird::IStatus::RESULT_OK) {
        m_onRow = true;
        return true;
    }
    // End of data closes the cursor at once, freeing it on the server.
    closeCursor();
    return false;
}

bool FirebirdStatement::isActive() const
{
    // True only while a SELECT cursor is open; a pending single row does not count.
    return m_prepared && m_prepared->cursor;
}

void FirebirdStatement::close()
{
    closeCursor();
}

void FirebirdStatement::closeCursor() noexcept
{
    m_onRow = false;
    if (m_prepared)
        m_prepared->closeCursor();
}

void FirebirdStatement::releaseHandles() noexcept
{
    m_onRow = false;
    // Resetting Prepared frees the cursor, the metadata and the statement through its destructor.
    m_prepared.reset();
}

void FirebirdStatement::transactionDestroyed() noexcept
{
    // Handles are freed while the transaction still exists; the null pointer then makes
    // liveConnection() throw on any later use.
    releaseHandles();
    m_transaction = nullptr;
}

FirebirdStatement::Kind FirebirdStatement::kind() const
{
    if (!m_prepared)
        return Kind::None;
    // Any type not listed, such as commit or rollback, gives Other.
    switch (m_prepared->type) {
    case isc_info_sql_stmt_select:
        return Kind::Select;
    case isc_info_sql_stmt_select_for_upd:
        return Kind::SelectForUpdate;
    case isc_info_sql_stmt_insert:
        return Kind::Insert;
    case isc_info_sql_stmt_update:
        return Kind::Update;
    case isc_info_sql_stmt_delete:
        return Kind::Delete;
    case isc_info_sql_stmt_ddl:
        return Kind::Ddl;
    case isc_info_sql_stmt_exec_procedure:
        return Kind::ExecuteProcedure;
    default:
        return Kind::Other;
    }
}

bool FirebirdStatement::isSelect() const
{
    // SELECT ... FOR UPDATE counts too; both open a cursor in execute().
    return m_prepared && (m_prepared->type == isc_info_sql_stmt_select ||
                          m_prepared->type == isc_info_sql_stmt_select_for_upd);
}

bool FirebirdStatement::isDdl() const
{
    return m_prepared && m_prepared->type == isc_info_sql_stmt_ddl;
}

const QList<ColumnInfo> &FirebirdStatement::columns() const
{
    static const QList<ColumnInfo> none;
    if (!m_prepared)
        return none;
    // The NOT NULL lookup runs on the first call after each prepare and can run catalogue queries
    // in the statement's transaction.
    if (!m_prepared->requiredKnown)
        findRequiredColumns();
    return m_prepared->columns;
}

// NOT NULL is a property of the base column (or its domain), which the
// result description does not carry: ask the catalogue, once per table.
void FirebirdStatement::findRequiredColumns() const
{
    // Set first, so a lookup that throws is not attempted again on the next call.
    m_prepared->requiredKnown = true;
    QSet<QString> relations;
    // Each table named by a column with a non-empty origin() is collected once.
    for (const ColumnInfo &column : std::as_const(m_prepared->columns)) {
        if (!column.origin().isEmpty())
            relations.insert(column.relation);
    }
    if (relations.isEmpty() || !m_transaction)
        return;
    // A second statement on the same transaction; it is destroyed when this method ends, which
    // unregisters it.
    FirebirdStatement lookup(*m_transaction,
                             QStringLiteral("SELECT RF.RDB$FIELD_NAME,"
                                            " COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0)"
                                            " FROM RDB$RELATION_FIELDS RF"
                                            " JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE"
                                            " WHERE RF.RDB$RELATION_NAME = :RELACAO"));
    for (const QString &relation : std::as_const(relations)) {
        lookup.setParameter(QStringLiteral("RELACAO"), relation);
        lookup.execute();
        QSet<QString> required;
        while (lookup.next()) {
            // COALESCE lets the column's own RDB$NULL_FLAG override its domain's; 1 marks NOT
            // NULL.
            if (lookup.value(1).toInt() == 1)
                required.insert(lookup.value(0).toString().trimmed());
        }
        for (ColumnInfo &column : m_prepared->columns) {
            if (column.relation == relation && required.contains(column.field))
                column.required = true;
        }
    }
}

int FirebirdStatement::columnCount() const
{
    return m_prepared ? static_cast<int>(m_prepared->outputs.size()) : 0;
}

int FirebirdStatement::columnIndex(const QString &name) const
{
    if (!m_prepared)
        return -1;
    const QString wanted = name.trimmed();
    for (int i = 0; i < m_prepared->columns.size(); ++i) {
        // Aliases match case-insensitively, ignoring blanks around them; of two equal aliases, the
        // first wins.
        if (m_prepared->columns.at(i).name.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void FirebirdStatement::checkRow(int column) const
{
    // Reading is allowed only after next() returned true; a column out of range throws instead of
    // reading past the row.
    if (!m_onRow || !m_prepared)
        throw FirebirdError(QStringLiteral("Nenhuma linha corrente"));
    if (column < 0 || column >= static_cast<int>(m_prepared->outputs.size()))
        throw FirebirdError(QStringLiteral("Coluna inexistente: %1").arg(column));
}

bool FirebirdStatement::isNull(int column) const
{
    checkRow(column);
    const OutputColumn &out = m_prepared->outputs[static_cast<size_t>(column)];
    // A non-zero null indicator means NULL.
    return load<short>(m_prepared->row.data() + out.nullOffset) != 0;
}

QVariant FirebirdStatement::value(const QString &name) const
{
    const int index = columnIndex(name);
    if (index < 0)
        throw FirebirdError(QStringLiteral("Coluna inexistente: %1").arg(name));
    return value(index);
}

QVariant FirebirdStatement::value(int column) const
{
    if (isNull(column))
        return QVariant();
    const OutputColumn &out = m_prepared->outputs[static_cast<size_t>(column)];
    const unsigned char *data = m_prepared->row.data() + out.offset;
    // The number of decimal digits, 0 for an unscaled column; scaled integers come back as double,
    // e.g. 12345 in NUMERIC(18,4) reads 1.2345.
    const int scale = out.scale < 0 ? -out.scale : 0;
    switch (out.type) {
    case SQL_TEXT: {
        qsizetype length = out.length;
        const char *text = reinterpret_cast<const char *>(data);
        // CHAR values are padded with blanks to their length; the padding is cut except for
        // OCTETS, where blanks are data.
        if (out.charSet != charsetOctets) {
            while (length > 0 && text[length - 1] == ' ')
                --length;
        }
        return decodeText(text, length, out.charSet);
    }
    case SQL_VARYING:
        // VARCHAR: a 2-byte length, then the bytes.
        return decodeText(reinterpret_cast<const char *>(data + sizeof(unsigned short)),
                          load<unsigned short>(data), out.charSet);
    case SQL_SHORT:
        if (scale)
            return load<short>(data) / powersOfTen[scale];
        return static_cast<int>(load<short>(data));
    case SQL_LONG:
        if (scale)
            return load<ISC_LONG>(data) / powersOfTen[scale];
        return static_cast<int>(load<ISC_LONG>(data));
    case SQL_INT64:
        if (scale)
            return static_cast<double>(load<ISC_INT64>(data)) / powersOfTen[scale];
        return static_cast<qlonglong>(load<ISC_INT64>(data));
    case SQL_FLOAT:
        return static_cast<double>(load<float>(data));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return load<double>(data);
    case SQL_TYPE_DATE:
        return dateOf(load<ISC_DATE>(data));
    case SQL_TYPE_TIME:
        return timeOf(load<ISC_TIME>(data));
    case SQL_TIMESTAMP: {
        const ISC_TIMESTAMP stamp = load<ISC_TIMESTAMP>(data);
        // Built with the UTC spec, so the stored date and time are taken as they are, with no
        // local-time shift.
        return QDateTime(dateOf(stamp.timestamp_date), timeOf(stamp.timestamp_time), Qt::UTC);
    }
    case SQL_BOOLEAN:
        return *data != 0;
    case SQL_BLOB: {
        FirebirdConnection &connection = liveConnection();
        // The column holds only the blob id; the contents are read in the statement's transaction,
        // with m_blobLimit passed along.
        const QByteArray contents = FirebirdBlob::read(connection.handle(), m_transaction->handle(),
                                                       load<ISC_QUAD>(data), m_blobLimit);
        // Sub-type 1 is text and is decoded by the column's character set; any other sub-type
        // comes back as bytes.
        if (out.subType == 1)
            return decodeText(contents.constData(), contents.size(), out.charSet);
        return contents;
    }
    default:
        // A type with no case here reads as an invalid QVariant instead of raising an error.
        return QVariant();
    }
}
