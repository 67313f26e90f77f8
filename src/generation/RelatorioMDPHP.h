#pragma once

#include <QSet>
#include <QString>

struct GenerationContext;
class PageSnapshot;

// `GeraRelatorioMDPHP`: P/N.php of a "Relatório MD" page: each chosen master
// record as a read-only form, followed by the lists of its detail blocks,
// every record on a new printed sheet; the filter page comes with it when
// the page has a filter.
class RelatorioMDPHP
{
  public:
    // procedures: the page's detail blocks that are selectable procedures.
    static QString text(const PageSnapshot &page, bool debugSql, const QString &versionText, QString *refusal,
                        const QSet<QString> &procedures = {});
};

void GeraRelatorioMDPHP(GenerationContext &context);
