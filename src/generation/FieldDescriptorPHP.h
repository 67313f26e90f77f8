#pragma once

#include <QString>
#include <QStringList>

class RepositoryRow;
struct PageBlock;

// The field descriptors of the PHP record form (FieldDescriptor) written as
// PHP array entries, one per line, which the site library's campopuro draws
// at request time: texts single-quoted, numbers bare, null, $xConvenio.
class FieldDescriptorPHP
{
  public:
    // See FieldDescriptor for what each writes and refuses.
    static QString form(const PageBlock &block, const RepositoryRow &campo);
    static QString dialog(const PageBlock &block, const RepositoryRow &campo, int n);
    // masterValue: a PHP expression.
    static QString dialogLink(const RepositoryRow &campo, int n, const QString &masterValue);

    // "$variable = [", one descriptor per line, "];", the last comma dropped.
    static QStringList array(const QString &variable, const QStringList &descriptors);
};
