/*
 * Turns any item model into semicolon-separated text in memory, formatting each cell by its type
 * before quoting it. The text is then written in one step through QSaveFile, after a byte-order
 * mark.
 */
#include "datatools/ResultExport.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QDateTime>
#include <QSaveFile>
#include <QStringList>

#include <stdexcept>

namespace ResultExport {

namespace {

QString text(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', 15).replace(u'.', u',');
    default:
        return value.toString();
    }
}

} // namespace

QString csvField(const QString &value)
{
    // Only fields holding a separator, a quote or a line break are quoted, so a;b becomes "a;b"; a
    // quote inside such a field is doubled.
    if (!value.contains(u';') && !value.contains(u'"') && !value.contains(u'\n') && !value.contains(u'\r'))
        return value;
    QString quoted = value;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

void toCsv(QAbstractItemModel &model, const QString &path)
{
    // Lazy models are drained first, so rowCount covers every row and not only those fetched so
    // far.
    while (model.canFetchMore({}))
        model.fetchMore({});
    QString csv;
    QStringList fields;
    for (int c = 0; c < model.columnCount(); ++c)
        fields.append(csvField(model.headerData(c, Qt::Horizontal).toString()));
    csv += fields.join(u';') + QStringLiteral("\r\n");
    for (int r = 0; r < model.rowCount(); ++r) {
        fields.clear();
        for (int c = 0; c < model.columnCount(); ++c)
            fields.append(csvField(text(model.data(model.index(r, c), Qt::EditRole))));
        csv += fields.join(u';') + QStringLiteral("\r\n");
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier file untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1").arg(path).toStdString());
    file.write("\xEF\xBB\xBF");
    file.write(csv.toUtf8());
    if (!file.commit())
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1").arg(path).toStdString());
}

} // namespace ResultExport
