/*
 * Builds the field domain dialog. It holds an editable grid over the Dominio row set and a search
 * box. Every change of the search text calls FieldDomains::locate with the whole text.
 */
#include "tools/ui/TCad_Dominio.h"

#include "repository/RowSet.h"
#include "repository/TDados.h"
#include "shell/ui/RowSetGrid.h"
#include "tools/FieldDomains.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QList<GridColumn> domainColumns()
{
    QList<GridColumn> columns;
    // Pairs of column name and caption; only TAMANHO and LISTAGEM get a caption that differs from
    // the column name.
    const QList<QPair<const char *, const char *>> shown{
        {"CAMPO", "CAMPO"},         {"TITULO", "TITULO"},         {"COMPRIMENTO", "COMPRIMENTO"},
        {"COMPRIMENTOEDIT", "COMPRIMENTOEDIT"}, {"QUANTDECIMAL", "QUANTDECIMAL"}, {"MASCARA", "MASCARA"},
        {"DISPLAYFORMAT", "DISPLAYFORMAT"}, {"TAMANHO", "Tamanho"},  {"LISTAGEM", "Listagem"},
        {"TIPO", "TIPO"},           {"TABELAORIGEM", "TABELAORIGEM"}, {"MOSTRARCAMPO", "MOSTRARCAMPO"},
        {"CAMPOCHAVE", "CAMPOCHAVE"}};
    for (const auto &[column, caption] : shown)
        columns.append({QLatin1String(column), QLatin1String(column), QString::fromUtf8(caption)});
    return columns;
}

} // namespace

TCad_Dominio::TCad_Dominio(TDados &dados, UserInteraction &interaction, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Cad_Dominio"));
    setWindowTitle(QStringLiteral("Cadastro de Dominios"));
    resize(1000, 520);
    RowSet &dominio = dados.rowSet(QStringLiteral("Dominio"));
    // A row set that is already open is used as it stands, not reopened.
    if (!dominio.isOpen())
        dominio.open();
    m_grid = new RowSetGrid(dominio, domainColumns(), interaction);
    m_grid->setObjectName(QStringLiteral("GridDominio"));
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("PesquisarDominio"));
    m_search->setPlaceholderText(QStringLiteral("Pesquisar Dominio"));
    // The lambda holds a reference to the row set kept by dados, so that row set must stay valid
    // while the dialog lives.
    connect(m_search, &QLineEdit::textChanged, this,
            [&dominio](const QString &text) { FieldDomains::locate(dominio, text); });
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Pesquisar Dominio")));
    top->addWidget(m_search, 1);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
}
