#pragma once

#include <QList>
#include <QString>

struct GenerationContext;

// tabelas_site.php at the root of a PHP site: the tables the site was
// generated for, with each one's key column and access routine. The site
// kit's exclusion, audit and picture pages accept no other table.
class SiteTablesWriter
{
  public:
    struct Entry
    {
        QString tabela;
        QString chave;
        QString rotina;
    };

    explicit SiteTablesWriter(GenerationContext &context);

    // The active table blocks of the current project's pages: a table
    // listed by several pages takes a master block's page first. The key is
    // the block's first field marked as primary key, else "ID". Names that
    // are not plain identifiers are left out.
    QList<Entry> entries() const;
    static QString text(const QList<Entry> &entries);
    // False when the file could not be written (already reported).
    bool write();

  private:
    GenerationContext &m_context;
};
