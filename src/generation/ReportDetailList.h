#pragma once

#include "generation/ReportFilters.h"

#include <QString>
#include <QStringList>

struct PageBlock;
class GeneratedSqlNames;

// The read-only list of a detail block under a master record (master-detail
// report, record sheet): its columns and lookup joins as on the record form,
// restricted to the rows whose link column equals the master's value, which
// is bound as a parameter.
namespace ReportDetailList {

// The statements that read the rows into $tab_<NOME> (tab_<NOME> in ASP);
// masterValue is an expression of the language. A detail block named after
// a selectable procedure is read as "SELECT ... FROM NOME(?) A", the
// procedure taking the master's value (and " GROUP BY 1, 2, ..." when its
// STRINGSQL groups). Throws FormRefusal for a lookup without its source.
QStringList query(const PageBlock &detail, const QString &masterValue, GeneratedSqlNames &names,
                  ReportLanguage language = ReportLanguage::Php, bool procedure = false);

// `$titulo`, `$tipos`, `$campos` and `$resumo` of the list (in ASP
// listaTitulo, listaTipos, listaCampos and listaResumo).
QStringList arrays(const PageBlock &detail, ReportLanguage language = ReportLanguage::Php);

// The master's column a detail's link field holds (LIGACAO), else the
// block's CAMPOLIGACAO, else ID.
QString masterColumn(const PageBlock &detail);

} // namespace ReportDetailList
