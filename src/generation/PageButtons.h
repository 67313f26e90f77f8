#pragma once

#include <QList>
#include <QString>

class RepositoryRow;

// The page's own buttons (BOTAO rows) on the record form's toolbar, as HTML
// around one value known only at request time: a message button per record
// row for "WHATSAPP" (the row's CELULAR), a map button per record row for
// "MAPA" (its address), and links carrying the record key for the rest
// (LINK + "?atitude=" + key, or LINK + key when LINK has a query already;
// "DOCUMENTOS" takes a LINK with a query as it is).
class PageButtons
{
  public:
    struct Button
    {
        enum class Value {
            None,     // the HTML is complete
            Key,      // the record key between before and after
            Celular,  // the record row's CELULAR, URL-encoded
            Endereco, // ENDERECO, NUMERO, BAIRRO and CIDADE, URL-encoded
        };
        QString before;
        Value value = Value::None;
        QString after;
        // Drawn once for each row of the record query.
        bool perRecordRow() const { return value == Value::Celular || value == Value::Endereco; }
    };

    static QList<Button> of(const QList<RepositoryRow> &botoes);
};
