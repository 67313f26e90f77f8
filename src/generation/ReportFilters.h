#pragma once

#include "generation/PageSnapshot.h"

#include <QList>
#include <QString>
#include <QStringList>

class GeneratedSqlNames;

// The language of a printable page: the PHP pages name a posted value $F, the
// ASP twins xF (dates: $data1 and data1).
enum class ReportLanguage { Php, Asp };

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
// and the code that reads what the filter page posted.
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
    // The same in VBScript, with one Dim of every variable first.
    static QStringList postedValuesASP(const QList<ReportFilter> &filters);

    // A posted value's variable: "$" + name in PHP, "x" + name in ASP.
    static QString variable(ReportLanguage language, const QString &name)
    {
        return (language == ReportLanguage::Php ? QStringLiteral("$") : QStringLiteral("x")) + name;
    }
    // The bounds of the date interval ($data1, $data2; data1, data2).
    static QString dateVariable(ReportLanguage language, int bound)
    {
        return (language == ReportLanguage::Php ? QStringLiteral("$data") : QStringLiteral("data")) + QString::number(bound);
    }
    // The variable of a "U" filter, of each bound of an "I" filter and of a
    // "T"/"O" filter.
    static QString uniqueVariable(const ReportFilter &filter, ReportLanguage language = ReportLanguage::Php)
    {
        return variable(language, filter.name());
    }
    static QString textVariable(const ReportFilter &filter, ReportLanguage language = ReportLanguage::Php)
    {
        return variable(language, filter.campo());
    }
    static QString intervalVariable(const ReportFilter &filter, int bound, ReportLanguage language = ReportLanguage::Php)
    {
        return variable(language, filter.intervalName() + QString::number(bound));
    }
    // The keys chosen in a multiple selection ("M") or select picker ("S").
    static QString keysVariable(const ReportFilter &filter, ReportLanguage language = ReportLanguage::Php)
    {
        return variable(language, filter.name() + QStringLiteral("Selecionado"));
    }

  private:
    // Each filter's reading as (variable, reader function, posted name, with
    // the title): the readers have the same names in both libraries
    // (kit_filtro_data / KitFiltroData, ...).
    struct Reading
    {
        QString variable;
        QString reader; // "data", "onoff", "texto", "numero", "chave", "selecionados", "lista_chaves"
        QString posted;
        QString title; // empty: the reader takes no title
    };
    static QList<Reading> readings(const QList<ReportFilter> &filters, ReportLanguage language);
};
