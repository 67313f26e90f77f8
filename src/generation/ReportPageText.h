#pragma once

#include "generation/ReportFilters.h"

#include <QString>
#include <QStringList>

class GeneratedSqlNames;

// Pieces of the printable pages (reports, charts, master-detail reports,
// record sheets, labels, filter pages): the frame, the access check, the
// filter summary and the column arrays of the list functions.
namespace ReportPageText {

// Session guard, then the connection, the site library and the access
// check of the page's routine (CONTROLEACESSO) before anything is sent, so
// that a refusal can answer with its own status. siteRoot is "../../" for
// pages in a page folder, "../" for labels.
QStringList prologue(const PageSnapshot &page, const QString &siteRoot, const QStringList &includes);
// The ASP twin: session guard, conexao.asp, funcoes.asp and the includes
// (siteRoot "/": virtual paths), the access check; ends inside "<%".
QStringList prologueASP(const PageSnapshot &page, const QString &siteRoot, const QStringList &includes);

// "<!DOCTYPE html>" to the page's style sheets and SCRIPTINICIAL, without
// "</head>". styleSheets and scripts are site paths; charset empty: UTF-8.
QStringList head(const PageSnapshot &page, const QString &title, const QStringList &styleSheets,
                 const QStringList &scripts = {}, const QString &charset = {});

// `include_once __DIR__ . "<siteRoot><file>";`
QString include(const QString &siteRoot, const QString &file);

// A repository text as HTML.
QString html(const QString &text);

// The rows printed under the title of a report: the chosen filters.
QStringList summaryRows(const PageSnapshot &page, const QList<ReportFilter> &filters,
                        ReportLanguage language = ReportLanguage::Php);

// The report is grouped: some listed field has a GRUPO. *refusal is set
// when a GRUPO does not start with a digit.
bool grouped(const QList<RepositoryRow> &listedFields, QString *refusal);

// $titulo, $tipos, $campos, $Grupo and $resumo of the listed fields.
QStringList columnArrays(const QList<RepositoryRow> &listedFields, ReportLanguage language = ReportLanguage::Php);

// The buttons above a printed page (not printed themselves).
QStringList printBar(const QString &backLink);

} // namespace ReportPageText
