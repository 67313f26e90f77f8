#pragma once

#include <QVariant>

class RowSet;
struct Session;

// The audit stamp groups written into repository rows: who (a USUARIOS.ID),
// when, from which workstation address and with which version of the
// designer.
//
//   Insertion  USER1, DATAUSER1, IP1, VERSAO1
//   Change     USER2, DATAUSER2, IP2, VERSAO2
//   Viewing    USERVISUALIZADOR, DATAVISUALIZADOR, IP3, VERSAO3
namespace AuditStamp {

enum class Group { Insertion, Change, Viewing };

// Writes the group's four columns into the row being inserted or edited.
void apply(RowSet &row, Group group, const QVariant &user, const Session &session);

} // namespace AuditStamp
