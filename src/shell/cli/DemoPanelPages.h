#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class TDados;

// The demo's dashboard and form sheet, added after the table pages: the
// attendance dashboard ("DashBoard": attendances per professional, per
// procedure and per city, receivables by status, each block with its own
// query over the period) and the patient's intake form ("Ficha Forms"), with
// their items in the "Utilitários" menu. Rows go in through the data
// module's row sets, as the designer writes them.
class DemoPanelPages
{
  public:
    // The dashboard and the form sheet.
    static constexpr int pageCount = 2;

    explicit DemoPanelPages(TDados &dados);

    // Answers the number of pages added. The menu row set is open on the system.
    int add(int project, int system, const QString &pageFolder);

    // The site addresses of the two pages.
    static QString dashboardAddress();
    static QString sheetAddress();

  private:
    using Values = QList<QPair<QString, QVariant>>;

    int addPage(const Values &values, const QString &what);
    int addBlock(int project, int page, const Values &values, const QString &what);
    void addField(int project, int page, int block, int number, const Values &values, const QString &what);
    void addDashboard(int project, int system, const QString &pageFolder);
    void addSheet(int project, int system, const QString &pageFolder);
    void addMenuItem(int project, int system, const QString &caption, int position, const QString &link,
                     int page, const QString &icon);

    TDados &m_dados;
};
