#pragma once

#include <QString>

#include <functional>
#include <optional>

class RowSet;

// The audit viewer ("Auditória - F12"): who created a repository row and who
// changed it last, from the row's insertion and change stamps.
class AuditViewer
{
  public:
    static const QString noStamps;     // "Sem dados da auditoria do Registro!"
    static const QString noAuthorship; // "Nenhuma Informação Disponível sobre autoria da informação"

    // The eight stamp values of one row, as text.
    struct Stamps
    {
        QString user1, dataUser1, versao1, ip1;
        QString user2, dataUser2, versao2, ip2;
    };

    // USUARIOS.NOME of a user key; nothing when there is no such user.
    using NameLookup = std::function<std::optional<QString>(const QString &user)>;

    // The message the viewer shows for these stamps.
    static QString message(const Stamps &stamps, const NameLookup &nameOf);

    // The stamps of the row set's current row, dates in the workstation's
    // date-and-time format. Older tables keep DATA1 and DATA2 instead of
    // DATAUSER1 and DATAUSER2; a column the row set lacks reads as empty.
    static Stamps stampsOf(const RowSet &row);
};
