#pragma once

#include "platform/ColumnInfo.h"
#include "platform/FirebirdStatement.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

// How one row of the source cursor becomes the input message of the
// destination's insert, decided once per transfer: every destination column
// gets a converter chosen from the two columns' types. Columns of the same
// kind on both sides (whole and scaled numbers, doubles, dates, times,
// timestamps, UTF-8 text) go byte to byte, with the same checks as the value
// rule; a value those checks cannot settle at once (a text to be trimmed of
// more than blanks, a number that may not fit, a NULL with a default) takes
// the general rule of TransferValue through a QVariant, so the outcome and
// the messages are the same either way.
class TransferMessagePlan
{
  public:
    // One destination column the insert takes, in the order its checks run.
    struct Column
    {
        QString campo;         // the destination grid's Campo, for messages
        ColumnInfo destination; // the destination column as the table describes it
        QList<int> positions;      // its places in the insert's message
        // Fed from the source: the source column, its field type code and the
        // grid row's "Padrão p/ null" and "Casas Decimais".
        int source = -1;
        int sourceType = 0;
        QString sourceName;
        QString padrao;
        QString casas;
        QVariant constant;  // not fed from the source: this value (invalid: NULL)
        QVariant stamp;     // an audit stamp column: this value when still empty
        bool stampIsNow = false; // the stamp is the moment the row is written
        bool drawnKey = false;   // the key drawn from the generator, row by row
    };

    // Nothing when some column cannot be written this way (a blob, a boolean
    // column, a default the column's type cannot take...): the caller then
    // writes the rows through the general path.
    static std::optional<TransferMessagePlan> build(const FirebirdStatement &source, const FirebirdStatement &insert,
                                                    const QList<Column> &columns);

    unsigned messageLength() const { return m_length; }

    // Writes the current row of source into message. Returns the refusals
    // ("CAMPO: reason"), empty when the row can go; the value rule's
    // warnings go to *warnings. drawKey gives the next generator value.
    QStringList fill(const FirebirdStatement &source, unsigned char *message, QStringList *warnings,
                     const std::function<qint64()> &drawKey) const;

    // The kinds of message slot this plan writes.
    enum class Slot { Integer, Double, Float, Date, Time, Timestamp, Text };

  private:
    enum class Conversion {
        General,      // QVariant through TransferValue
        WholeNumber,  // SMALLINT/INTEGER/BIGINT/NUMERIC into SMALLINT/INTEGER/BIGINT/NUMERIC
        NumberToDouble,
        Double,       // FLOAT/DOUBLE PRECISION into FLOAT/DOUBLE PRECISION
        SameBytes,    // DATE, TIME, TIMESTAMP into the same type
        Text,         // UTF-8 CHAR/VARCHAR into UTF-8 VARCHAR
        Constant,
    };
    struct Step
    {
        Column column;
        Conversion conversion = Conversion::General;
        Slot slot = Slot::Integer;
        FirebirdStatement::InputSlot layout;               // the first of layouts
        std::vector<FirebirdStatement::InputSlot> layouts; // one per slot of the column
        int sourceSqlType = 0;
        size_t sourceLength = 0; // bytes
        int sourceScale = 0; // decimal places of the source column
        bool rounds = false; // "Casas Decimais" given as a whole number
        int places = 0;      // ... that number
        bool placesInvalid = false;
        std::vector<unsigned char> constantBytes; // the constant, encoded
        bool constantNull = true;
    };

    bool writeFast(const Step &step, const unsigned char *data, unsigned char *message) const;
    // The value written into every slot of the step; false when it cannot be.
    static bool encode(const Step &step, const QVariant &value, unsigned char *message);
    static bool encodeOne(Slot slot, const FirebirdStatement::InputSlot &layout, const QVariant &value,
                          unsigned char *message);
    static bool isEmpty(const Step &step, const unsigned char *message);

    std::vector<Step> m_steps;
    unsigned m_length = 0;
};
