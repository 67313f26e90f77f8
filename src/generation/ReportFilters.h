#pragma once

#include "generation/PageSnapshot.h"

#include <QList>
#include <QString>
#include <QStringList>

class GeneratedSqlNames;

// One filter field of a report page (PESQUISA not blank): its kind, the names
// the filter page posts and the PHP variables the report reads them into.
struct ReportFilter
{
    QChar kind; // "T", "U", "S", "O", "I", "M" or "D"
    const PageBlock *block = nullptr;
    RepositoryRow field;

    QString campo() const { return field.trimmed(QStringLiteral("CAMPO")); }
    QString titulo() const { return field.trimmed(QStringLiteral("TITULO")); }
    QString tabelaOrigem() const { return field.trimmed(QStringLiteral("TABELAORIGEM")); }
    // The filter name F: TABELAORIGEM when set, else CAMPO.
    QString name() const;
    // The name of an interval's posted pair: F when TABELAORIGEM is set, else
    // CAMPO when it is "ID", else the block's NOME.
    QString intervalName() const;
    bool multiCompany() const;
};

// The filter fields of a page's active blocks, in block and field order,
// and the PHP that reads what the filter page posted.
class ReportFilters
{
  public:
    static QList<ReportFilter> of(const PageSnapshot &page);

    // Every name the filters put into PHP variables or SQL text.
    static void check(const QList<ReportFilter> &filters, GeneratedSqlNames &names);

    // The statements that read the posted values (validated by the site
    // library: dates, numbers and keys only as such; a hostile value ends the
    // request with "Filtro inválido").
    static QStringList postedValuesPHP(const QList<ReportFilter> &filters);

    // The variable of a "U" filter, of each bound of an "I" filter and of a
    // "T"/"O" filter.
    static QString uniqueVariable(const ReportFilter &filter) { return u'$' + filter.name(); }
    static QString textVariable(const ReportFilter &filter) { return u'$' + filter.campo(); }
    static QString intervalVariable(const ReportFilter &filter, int bound)
    {
        return u'$' + filter.intervalName() + QString::number(bound);
    }
    // The keys chosen in a multiple selection ("M") or select picker ("S").
    static QString keysVariable(const ReportFilter &filter) { return u'$' + filter.name() + QStringLiteral("Selecionado"); }
};
