#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct GenerationContext;
class RepositoryRow;

// What the page unit and the page form of a desktop project are made of,
// taken once from the current page: its first block's table and key, the
// fields on the form (MARCADO1 "S") with their label and data-aware control,
// and the data set's persistent fields. The unit and the form are written
// from the same model, so every component the unit declares is in the form
// and of the same class.
struct DelphiPageModel
{
    struct Field
    {
        QString campo;
        QString titulo;
        bool label = false;  // a TLabel "Lb_" + CAMPO
        QString control;     // class of "Db_" + CAMPO; empty: none
        QStringList options; // value list of combo and radio controls
        QString valorChecado = QStringLiteral("S");
        QString valorNaoChecado = QStringLiteral("N");
        QString lookupTable; // TABELAORIGEM
        QString lookupKey;   // CAMPOCHAVE, "ID" when empty
        QString lookupShown; // MOSTRARCAMPO, "NOME" when empty
        int height = 17;     // of the control on the form
    };
    struct Persistent
    {
        QString campo;
        QString className;
        int size = 0;  // TIBStringField: characters; TIBBCDField: decimals
    };

    int indice = 0;        // I of PaginaI / TFormI
    QString tabela;        // TABELAS.NOME of the first block
    QString chave;         // key column K
    QList<Field> fields;   // on the form, in field order
    QStringList columns;   // the data set's columns: the form's fields and the key
    QList<Persistent> persistent;

    // Reads the model; on a refusal (no block, names that cannot be written
    // into SQL or Pascal) shows the message and answers false.
    static bool read(GenerationContext &context, DelphiPageModel &model);

    // The control class of a field row (TIPOCAMPO, VALORPOPUP, CHECKBOX,
    // TABELAORIGEM); empty when the field gets none.
    static QString controlClass(const RepositoryRow &field);
    // Whether the field gets a label (not a radio group, not a check box).
    static bool hasLabel(const RepositoryRow &field);
    // The persistent field class of a field type code; empty when the code
    // has none.
    static QString persistentClass(int typeCode);
};
