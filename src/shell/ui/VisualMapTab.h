#pragma once

#include <QWidget>

class PageMapView;
class QPushButton;
class QScrollArea;
class RowSetGrid;
struct WorkspaceContext;

// The visual map tab ("Tela Visual"): the project's systems (a double click
// chooses one) and the map of the pages, with the "Exibir Somente Fichas"
// switch.
class VisualMapTab : public QWidget
{
    Q_OBJECT

  public:
    VisualMapTab(WorkspaceContext &context, QWidget *parent = nullptr);

    RowSetGrid *systems() const { return m_systems; }
    PageMapView *map() const { return m_map; }
    QPushButton *onlySheetsButton() const { return m_onlySheets; }
    bool onlySheets() const;

  signals:
    void systemChosen();
    void onlySheetsToggled();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    RowSetGrid *m_systems;
    PageMapView *m_map;
    QPushButton *m_onlySheets;
};
