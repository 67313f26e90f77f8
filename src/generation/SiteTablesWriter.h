#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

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
    // every field of the block marked as primary key, in the fields' order and
    // joined by "," (a composite key names a record only with all of them),
    // else "ID". Names that are not plain identifiers are left out.
    QList<Entry> entries() const;
    static QString text(const QList<Entry> &entries);
    // False when the file could not be written (already reported).
    bool write();

  private:
    QStringList keyColumns(const QVariant &block) const;

    GenerationContext &m_context;
};
