#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <optional>

// What the demo project holds: one page per table of the clinic's database,
// as share/demo/README.md lists them, with the shaping a designer gives the
// field rows the field builder made (lookups, listed columns, date filters,
// groups and tabs, a detail block, an on-line page) and the menu items.
//
// A shape names a field (CAMPOS.CAMPO, "*" for every field) and the columns
// to set on its row; several shapes may name the same field and apply in order.
struct DemoFieldShape
{
    QString campo;
    QList<QPair<QString, QVariant>> values;
};

// How the record form of a page is arranged after shaping.
enum class DemoLayout {
    AsBuilt, // the builder's groups (ID and NOME in "1 - Dados Gerais")
    Lines,   // no groups: one card, fields in lines
    Groups,  // every form field in a group (GRUPO given by the shapes)
    Tabs,    // every form field on a tab (TABULACAO given by the shapes)
    Shaped,  // no groups, the lines (LINHA) as the shapes give them
};

// A detail block of a page (TABELAS.TIPO "D").
struct DemoBlock
{
    QString table;
    QString description;
    QString query;   // TABELAS.STRINGSQL
    QString linkKey; // TABELAS.CAMPOLIGACAO: the master's key column
    QList<DemoFieldShape> fields;
};

// Where a page appears in the project's menu (MENU rows of the system).
enum class DemoMenuPlace {
    None,       // reached through the fixed items of "Utilitários"
    Cadastro,   // HORIZONTAL 0
    Auxiliares, // the "Tabelas Auxiliares" sub-menu of "Cadastro"
    Utilitarios, // HORIZONTAL 4
    Relatorios   // the "Relatórios" sub-menu of "Cadastro" (printable pages)
};

struct DemoPage
{
    QString table; // PAGINAS.TABELAPADRAO
    QString file;  // PAGINAS.NOMEARQUIVO
    QString title; // PAGINAS.TITULO and CONTROLEACESSO (the site's routine)
    DemoLayout layout = DemoLayout::AsBuilt;
    bool online = false;
    DemoMenuPlace menu = DemoMenuPlace::Cadastro;
    QString icon; // Bootstrap Icons class of the menu item
    QList<DemoFieldShape> fields;
    std::optional<DemoBlock> detail;
    // Printable pages: the kind (PAGINAS.TIPO), further columns of the page
    // and of its master block, and field rows added to the master block for
    // the columns of the page's own query.
    QString kind = QStringLiteral("Banco de Dados");
    QList<QPair<QString, QVariant>> pageValues;
    QList<QPair<QString, QVariant>> blockValues;
    QList<DemoFieldShape> addedFields;
};

// A function of the designer's library of standard JavaScript functions
// (FUNCOESPADROES) that the demo's field events call.
struct DemoFunction
{
    QString name;    // NOME
    QString file;    // ARQUIVO, below the site's javascript folder
    QString call;    // CHAMADA: the event text that calls it
    QString code;    // FUNCAO
    QString comment; // DESCRICAO
};

namespace DemoCatalogue {

// PROJETO.NOME (and TITULO) of the demo project.
QString projectName();
QString systemName();
// The caption of the sub-menu that holds the auxiliary tables.
QString auxiliaryMenuName();
// The site's folder for the demo pages (PAGINAS.CAMINHO).
QString pageFolder();

QList<DemoPage> pages();
// The printable pages over the clinic: a report, a chart report, a
// master-detail report, a record sheet and a wristband label.
QList<DemoPage> reportPages();
// The menu address of a page: the filter page of a report that has one, the
// label folder for labels, else the page itself.
QString menuLink(const DemoPage &page);
// getCEP(this): the call the field builder puts on every CEP field.
QList<DemoFunction> functions();

} // namespace DemoCatalogue
