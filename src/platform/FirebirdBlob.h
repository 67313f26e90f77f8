#pragma once

#include <QByteArray>

#include <firebird/Interface.h>

// Reads and writes whole blobs in segments (layer-internal). A blob larger
// than the limit raises FirebirdError before more than the limit is held in
// memory.
class FirebirdBlob
{
  public:
    static QByteArray read(Firebird::IAttachment *attachment, Firebird::ITransaction *transaction,
                           ISC_QUAD id, qint64 limit);
    // Creates a blob of the given sub-type (and, for text, character set)
    // holding data and returns its id for a parameter.
    static ISC_QUAD write(Firebird::IAttachment *attachment, Firebird::ITransaction *transaction,
                          const QByteArray &data, qint64 limit, int subType, int charSet);
};
