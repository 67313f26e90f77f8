#pragma once

#include <QList>
#include <QPair>
#include <QString>

class RepositoryRow;
struct PageBlock;

// The values of one field descriptor of the record form, whatever the
// flavour writes them in: the keys 'TAB', 'GRUPO', 'LINHA', 'COLUNA',
// 'CAMPO', 'TIPO', 'CAPTION', 'TAMANHO', 'OBRIGATORIO', 'TABELAORIGEM',
// 'CHAVE', 'LISTAR', 'LEITURA', 'PESQUISA', 'EVENTO', 'VALORPADRAO',
// 'PROPRIEDADE', 'SEXO' in this order, the kind-specific ones filled by the
// field's kind.
class FieldDescriptor
{
  public:
    struct Value
    {
        enum class Kind {
            Text,       // a text literal
            Number,     // a whole number
            Null,       // no value
            Convenio,   // the record's agreement (procedure lists' argument)
            Expression, // a code expression of the page, written as it is
        };
        Kind kind = Kind::Null;
        QString text;
    };
    using Entries = QList<QPair<QString, Value>>;

    // A field of the master form. Throws FormRefusal for a LISTA or
    // SELECTPICKER without its source table, key or shown column.
    static Entries form(const PageBlock &block, const RepositoryRow &campo);
    // A field of detail dialog n: no 'TAB', the name suffixed with n.
    static Entries dialog(const PageBlock &block, const RepositoryRow &campo, int n);
    // The detail's link field in dialog n: hidden, holding the master's value.
    static Entries dialogLink(const RepositoryRow &campo, int n, const QString &masterValue);
};
