#pragma once

#include "design/TableListRow.h"

#include <QList>

class FirebirdTransaction;

// Lists the user tables of an open application database for the table grids,
// in the catalogue's order. With countRecords each table costs two
// statements, "SELECT COUNT(*) AS NHX_CONTAGEM FROM <table>" and
// "SELECT GEN_ID( GEN_<table>, 0 ) FROM RDB$DATABASE"; without it, none.
//
// A failing count ends the listing with the database's error; a failing
// generator statement (the table has no GEN_ generator) leaves the cell empty
// and the listing goes on.
class TableList
{
  public:
    static constexpr const char *generatorMark = "***";

    static QList<TableListRow> read(FirebirdTransaction &transaction, bool countRecords);
};
