/*
 * Reads a page into the plan for its master-detail report. It refuses the page when there is no
 * active master, when a marked form field or a detail query throws FormRefusal, or when
 * GeneratedSqlNames rejects a name written into the SQL.
 */
#include "generation/MasterDetailPlan.h"

#include "generation/FieldDescriptor.h"
#include "generation/FormScan.h"
#include "generation/GeneratedSqlNames.h"
#include "generation/PageSnapshot.h"
#include "generation/ReportDetailList.h"
#include "generation/ReportQuery.h"

bool MasterDetailPlan::read(const PageSnapshot &page, const QSet<QString> &selectableProcedures, QString *refusal)
{
    // Every refusal goes through here; the message is stored only when the caller passed a place
    // for it.
    auto refuse = [refusal](const QString &message) {
        if (refusal)
            *refusal = message;
        return false;
    };
    master = page.firstActiveMaster();
    if (!master)
        return refuse(QStringLiteral("A página não tem tabela mestre ativa para o relatório."));
    filters = ReportFilters::of(page);
    for (const ReportFilter &filter : filters)
        if (filter.block == master)
            masterFilters << filter;
    GeneratedSqlNames names;
    // The report query is built only so that its names are checked.
    ReportQuery(page, *master, masterFilters, ReportQuery::Placeholders::Report).check(names);
    details = page.activeDetails();
    for (const PageBlock *detail : details)
        if (selectableProcedures.contains(detail->name()))
            procedures.insert(detail->name());
    try {
        for (const RepositoryRow &field : master->fields) {
            // Only fields whose MARCADO is set and is not N go on the form.
            if (field.is(QStringLiteral("MARCADO"), QStringLiteral("N")) || field.trimmed(QStringLiteral("MARCADO")).isEmpty())
                continue;
            static_cast<void>(FieldDescriptor::form(*master, field)); // a lookup without its source is refused here
            formFields << field;
            groups = groups || !field.trimmed(QStringLiteral("GRUPO")).isEmpty();
        }
        for (const PageBlock *detail : details) {
            names.require(ReportDetailList::masterColumn(*detail), QStringLiteral("campo de ligação"));
            // The detail query text is discarded; building it reports its names and may throw
            // FormRefusal.
            ReportDetailList::query(*detail, QString(), names, ReportLanguage::Php, procedures.contains(detail->name()));
        }
    } catch (const FormRefusal &refusalError) {
        return refuse(refusalError.message() + QStringLiteral("\rImpossivel Prosseguir"));
    }
    names.require(master->name(), QStringLiteral("tabela"));
    if (!names.valid())
        return refuse(names.message());

    const QString blockSql = master->row.trimmed(QStringLiteral("STRINGSQL"));
    const bool ownSql = master->row.is(QStringLiteral("NAOMUDARSTRINGSQL"), QStringLiteral("S")) && !blockSql.isEmpty();
    // The default statement selects every column of the master and always ends in a WHERE clause,
    // as base promises.
    base = QStringLiteral("SELECT * FROM ") + master->name() + QStringLiteral(" A WHERE (1=1) ");
    const int order = blockSql.indexOf(QStringLiteral("ORDER "), 0, Qt::CaseInsensitive);
    if (ownSql) {
        // With its own SQL, the block's statement is kept up to ORDER, and WHERE (1=1) is added
        // when no WHERE appears.
        base = order >= 0 ? blockSql.left(order) : blockSql;
        if (!base.contains(QStringLiteral("WHERE"), Qt::CaseInsensitive))
            base += QStringLiteral(" WHERE (1=1) ");
    }
    // The ORDER tail is taken from STRINGSQL even when the default statement is used.
    if (order >= 0)
        tail = u' ' + blockSql.mid(order);
    return true;
}
