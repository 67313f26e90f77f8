/*
 * Moves whole blobs between memory and the database in 32 KiB segments, with a byte limit checked
 * before reading, during reading and before writing. OpenBlob wraps each open blob handle so that
 * an exception leaves no blob open: on unwind the handle is cancelled, and only an explicit close
 * after the last segment keeps the blob. read first asks the engine for the total length, so it
 * can refuse an oversized blob early and reserve memory once.
 */
#include "FirebirdBlob.h"

#include "FirebirdError.h"
#include "FirebirdStatus.h"

#include <ibase.h>

namespace {

// Also sets the size of the stack buffer in read and the chunk size in write.
constexpr unsigned segmentSize = 32 * 1024;

FirebirdError overLimit(qint64 size, qint64 limit)
{
    return FirebirdError(
        QStringLiteral("O blob tem %1 bytes, acima do limite de %2 bytes").arg(size).arg(limit));
}

// An open blob, cancelled (or its handle dropped) unless closed.
class OpenBlob
{
  public:
    explicit OpenBlob(Firebird::IBlob *blob) : m_blob(blob) {}
    // Still holds a handle only when close was never reached or threw. If cancel fails, the
    // interface is released so the handle is not leaked.
    ~OpenBlob()
    {
        if (!m_blob)
            return;
        FirebirdStatus status;
        m_blob->cancel(status.wrapper());
        if (status.failed())
            m_blob->release();
    }
    OpenBlob(const OpenBlob &) = delete;
    OpenBlob &operator=(const OpenBlob &) = delete;

    Firebird::IBlob *operator->() const { return m_blob; }
    Firebird::IBlob *get() const { return m_blob; }
    void close()
    {
        FirebirdStatus status;
        m_blob->close(status.wrapper());
        status.check();
        m_blob = nullptr;
    }

  private:
    Firebird::IBlob *m_blob;
};

qint64 totalLength(Firebird::IBlob *blob)
{
    // The answer is a tag byte, a two-byte little-endian length and then that many value bytes;
    // isc_portable_integer reads both numbers.
    const unsigned char items[] = {isc_info_blob_total_length};
    unsigned char answer[32] = {};
    FirebirdStatus status;
    blob->getInfo(status.wrapper(), sizeof items, items, sizeof answer, answer);
    status.check();
    // -1 means the length is unknown. read then skips the early check and the reservation, and
    // relies on the check made for each segment.
    if (answer[0] != isc_info_blob_total_length)
        return -1;
    const short length = static_cast<short>(isc_portable_integer(answer + 1, 2));
    // A value wider than 8 bytes cannot fit a qint64, so it is also treated as unknown.
    if (length <= 0 || length > 8)
        return -1;
    return isc_portable_integer(answer + 3, length);
}

} // namespace

QByteArray FirebirdBlob::read(Firebird::IAttachment *attachment, Firebird::ITransaction *transaction,
                              ISC_QUAD id, qint64 limit)
{
    FirebirdStatus status;
    OpenBlob blob(attachment->openBlob(status.wrapper(), transaction, &id, 0, nullptr));
    status.check();

    const qint64 length = totalLength(blob.get());
    if (length > limit)
        throw overLimit(length, limit);

    QByteArray data;
    if (length > 0)
        data.reserve(length);
    char buffer[segmentSize];
    for (;;) {
        unsigned got = 0;
        // Only RESULT_NO_DATA ends the loop. Any other result leaves the bytes read in got, and
        // they are appended below.
        const int result = blob->getSegment(status.wrapper(), segmentSize, buffer, &got);
        status.check();
        if (result == Firebird::IStatus::RESULT_NO_DATA)
            break;
        // The check comes before the append, so memory never holds more than limit bytes plus one
        // buffer. With a limit of 100 000 and an unknown length: 3 segments make 98 304 bytes, and
        // the fourth would make 131 072, so it throws.
        if (data.size() + got > limit)
            throw overLimit(data.size() + got, limit);
        data.append(buffer, got);
    }
    // Closing here is what keeps the blob. An exception before this line cancels it through
    // OpenBlob.
    blob.close();
    return data;
}

ISC_QUAD FirebirdBlob::write(Firebird::IAttachment *attachment, Firebird::ITransaction *transaction,
                             const QByteArray &data, qint64 limit, int subType, int charSet)
{
    if (data.size() > limit)
        throw overLimit(data.size(), limit);
    // The data arrive as the sub-type and character set of the target
    // column, so the engine stores text without reinterpreting it.
    // Sub-types may be negative (user-defined): two bytes, low byte first.
    const auto low = static_cast<unsigned char>(subType & 0xff);
    const auto high = static_cast<unsigned char>((subType >> 8) & 0xff);
    const auto interp = static_cast<unsigned char>(charSet);
    // Each clause is a tag, its byte count and its bytes. The character set is cut to one byte, so
    // only ids up to 255 pass unchanged.
    const unsigned char parameters[] = {isc_bpb_version1,
                                        isc_bpb_source_type,
                                        2,
                                        low,
                                        high,
                                        isc_bpb_source_interp,
                                        1,
                                        interp,
                                        isc_bpb_target_type,
                                        2,
                                        low,
                                        high,
                                        isc_bpb_target_interp,
                                        1,
                                        interp};
    ISC_QUAD id{};
    FirebirdStatus status;
    OpenBlob blob(attachment->createBlob(status.wrapper(), transaction, &id, sizeof parameters, parameters));
    status.check();
    // Writes 32 KiB pieces: 70 000 bytes go as 32 768, 32 768 and 4 464. Empty data writes no
    // segment and gives an empty blob.
    for (qsizetype offset = 0; offset < data.size(); offset += segmentSize) {
        const unsigned chunk = static_cast<unsigned>(qMin<qsizetype>(segmentSize, data.size() - offset));
        blob->putSegment(status.wrapper(), chunk, data.constData() + offset);
        status.check();
    }
    blob.close();
    return id;
}
