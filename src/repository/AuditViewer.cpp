/*
 * Builds the audit viewer's text from a row's eight stamp values. stampsOf reads them from the
 * current row as text; for dates it takes the first date column the row set has and formats it in
 * the system locale. message then returns noStamps, noAuthorship or lines for the insertion and
 * change stamps, looking up user keys through the given function.
 */
#include "repository/AuditViewer.h"

#include "repository/RowSet.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>

const QString AuditViewer::noStamps = QStringLiteral("Sem dados da auditoria do Registro!");
const QString AuditViewer::noAuthorship =
    QStringLiteral("Nenhuma Informação Disponível sobre autoria da informação");

namespace {

// Blank or whitespace-only text counts as absent.
bool present(const QString &value)
{
    return !value.trimmed().isEmpty();
}

QString columnText(const RowSet &row, std::initializer_list<const char *> candidates)
{
    // The first candidate the row set has wins, even if its value is empty: a row with an empty
    // DATAUSER1 never falls back to DATA1. When no candidate exists the result is empty text.
    for (const char *column : candidates) {
        const QString name = QString::fromLatin1(column);
        if (row.columnIndex(name) < 0)
            continue;
        const QVariant value = row.value(name);
        if (value.typeId() == QMetaType::QDateTime)
            return QLocale::system().toString(value.toDateTime(), QLocale::ShortFormat);
        return value.toString();
    }
    return {};
}

} // namespace

QString AuditViewer::message(const Stamps &s, const NameLookup &nameOf)
{
    if (!present(s.user1) && !present(s.user2))
        return noStamps;
    // Names are looked up only for keys that are present. A key with no user gives nullopt, and
    // then the text after " - " is left empty.
    const std::optional<QString> name1 = present(s.user1) ? nameOf(s.user1) : std::nullopt;
    const std::optional<QString> name2 = present(s.user2) ? nameOf(s.user2) : std::nullopt;

    QStringList lines;
    if (present(s.user2)) {
        // With a change stamp, the insertion heading and date appear only when user1's name was
        // found; its address and version lines still appear when present.
        if (name1) {
            lines << QStringLiteral("Responsável pela inclusão/Geração: ") + s.user1 + QStringLiteral(" - ") +
                         *name1
                  << QStringLiteral("Data da inclusão: ") + s.dataUser1;
        }
        if (present(s.ip1))
            lines << QStringLiteral("Ip da máquina de inclusao:") + s.ip1;
        if (present(s.versao1))
            lines << QStringLiteral("Versão na inclusao:") + s.versao1;
        lines << QString()
              << QStringLiteral("Responsável pela ultima alteração: ") + s.user2 + QStringLiteral(" - ") +
                     name2.value_or(QString())
              << QStringLiteral("Data da alteração: ") + s.dataUser2;
        if (present(s.ip2))
            lines << QStringLiteral("Ip da máquina da alteração:") + s.ip2;
        if (present(s.versao2))
            lines << QStringLiteral("Versão na alteração:") + s.versao2;
    } else if (s.user1.trimmed() != u"0") {
        lines << QStringLiteral("Responsável pela inclusão: ") + s.user1 + QStringLiteral(" - ") +
                     name1.value_or(QString())
              << QStringLiteral("Data da inclusão: ") + s.dataUser1;
        if (present(s.ip1))
            lines << QStringLiteral("Ip da máquina da inclusao:") + s.ip1;
        if (present(s.versao1))
            lines << QStringLiteral("Versão na inclusao:") + s.versao1;
    } else {
        return noAuthorship;
    }
    // Line breaks as in every other message of the repository rules.
    return lines.join(u'\r');
}

AuditViewer::Stamps AuditViewer::stampsOf(const RowSet &row)
{
    Stamps s;
    // A closed row set or no current row gives eight empty values, which message turns into
    // noStamps.
    if (!row.isOpen() || row.currentRow() < 0)
        return s;
    s.user1 = columnText(row, {"USER1"});
    s.dataUser1 = columnText(row, {"DATAUSER1", "DATA1"});
    s.versao1 = columnText(row, {"VERSAO1"});
    s.ip1 = columnText(row, {"IP1"});
    s.user2 = columnText(row, {"USER2"});
    s.dataUser2 = columnText(row, {"DATAUSER2", "DATA2"});
    s.versao2 = columnText(row, {"VERSAO2"});
    s.ip2 = columnText(row, {"IP2"});
    return s;
}
