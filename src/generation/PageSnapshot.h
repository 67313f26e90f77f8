#pragma once

#include "generation/RepositoryRow.h"

#include <QList>
#include <QString>

class TDados;

// A table block of the page with its field rows.
struct PageBlock
{
    RepositoryRow row;
    QList<RepositoryRow> fields;

    bool isMaster() const { return !row.is(QStringLiteral("TIPO"), QStringLiteral("D")); }
    bool isActive() const { return row.is(QStringLiteral("ATIVO"), QStringLiteral("S")); }
    // EDITAVEL not "N".
    bool isEditable() const { return !row.is(QStringLiteral("EDITAVEL"), QStringLiteral("N")); }
    QString name() const { return row.trimmed(QStringLiteral("NOME")); }
    // The CAMPO of the block's last field marked as primary key; empty when none is.
    QString primaryKey() const;
    // The primary key, or ID when the block marks none.
    QString keyOrId() const;
    // The columns of the record key: every field marked CHAVEPRIMARIA, in
    // field order, when there are two or more (a composite key); otherwise
    // just keyOrId().
    QStringList keyColumns() const;
    // A detail block's link column: the CAMPO of its field with a LIGACAO;
    // empty when it has none.
    QString linkColumn() const;
};

// What the page generators read of the repository for the current page:
// the project, the page, its table blocks in the workspace's order (masters
// first) with each block's fields, the page's buttons and its attached
// JavaScript library functions. Taken through the data module's row sets, so
// that field changes held by the workspace's cache show too.
class PageSnapshot
{
  public:
    // Fields come in the standard order (tab, group, line, number,
    // position). The field row set gets its filter line and parameter back
    // afterwards, its order line set to the standard order, and the block and
    // field cursors return to the rows they were on.
    static PageSnapshot read(TDados &dados);

    RepositoryRow project;
    RepositoryRow page;
    RepositoryRow system; // the current SISTEMA row (menus of ASP pages)
    QList<PageBlock> blocks;

    // The first active master block, or null when the page has none.
    const PageBlock *firstActiveMaster() const;
    QList<RepositoryRow> buttons;     // BOTAO rows of the page
    QList<RepositoryRow> javaScripts; // JAVASCRIPT rows joined to their library function

    // The first block of the page (the one a listing or form is built from);
    // nullptr when the page has none.
    const PageBlock *firstBlock() const { return blocks.isEmpty() ? nullptr : &blocks.first(); }
    // The active detail blocks in block order; the first is detail number 2.
    QList<const PageBlock *> activeDetails() const;

    QString charset() const { return project.trimmed(QStringLiteral("TIPOCHARSET")); }
    QString fileName() const { return page.trimmed(QStringLiteral("NOMEARQUIVO")); }
    // The page folder below the project folder (C/D, or D when C is blank).
    QString pageFolder() const;
};
