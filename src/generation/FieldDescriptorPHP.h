#pragma once

#include <QString>
#include <QStringList>

class RepositoryRow;
struct PageBlock;

// The field descriptors of the PHP record form: one PHP array entry per
// field, with the keys 'TAB', 'GRUPO', 'LINHA', 'COLUNA', 'CAMPO', 'TIPO',
// 'CAPTION', 'TAMANHO', 'OBRIGATORIO', 'TABELAORIGEM', 'CHAVE', 'LISTAR',
// 'LEITURA', 'PESQUISA', 'EVENTO', 'VALORPADRAO', 'PROPRIEDADE', 'SEXO' in
// this order, which the site library's campopuro draws at request time.
class FieldDescriptorPHP
{
  public:
    // A field of the master form. Throws FormRefusal for a LISTA or
    // SELECTPICKER without its source table, key or shown column.
    static QString form(const PageBlock &block, const RepositoryRow &campo);
    // A field of detail dialog n: no 'TAB', the name suffixed with n.
    static QString dialog(const PageBlock &block, const RepositoryRow &campo, int n);
    // The detail's link field in dialog n: hidden, holding the master's
    // value (a PHP expression).
    static QString dialogLink(const RepositoryRow &campo, int n, const QString &masterValue);

    // "$variable = [", one descriptor per line, "];", the last comma dropped.
    static QStringList array(const QString &variable, const QStringList &descriptors);
};
