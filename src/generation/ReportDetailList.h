#pragma once

#include <QString>
#include <QStringList>

struct PageBlock;
class GeneratedSqlNames;

// The read-only list of a detail block under a master record (master-detail
// report, record sheet): its columns and lookup joins as on the record form,
// restricted to the rows whose link column equals the master's value, which
// is bound as a parameter.
namespace ReportDetailList {

// The PHP statements that read the rows into $tab_<NOME>; masterValue is a
// PHP expression. Throws FormRefusal for a lookup without its source.
QStringList query(const PageBlock &detail, const QString &masterValue, GeneratedSqlNames &names);

// `$titulo`, `$tipos`, `$campos` and `$resumo` of the list.
QStringList arrays(const PageBlock &detail);

// The master's column a detail's link field holds (LIGACAO), else the
// block's CAMPOLIGACAO, else ID.
QString masterColumn(const PageBlock &detail);

} // namespace ReportDetailList
