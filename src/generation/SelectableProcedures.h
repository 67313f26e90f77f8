#pragma once

#include <QSet>
#include <QString>

class PageSnapshot;
class TDados;

// The active detail blocks of a page whose NOME is a selectable procedure of
// the application database (BancoOrigem): their lists are read as
// "SELECT ... FROM NOME(?)". None when that database is not open.
QSet<QString> selectableProcedures(TDados &dados, const PageSnapshot &page);
