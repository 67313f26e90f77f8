/*
 * Builds a DelphiPageModel from the current page's first block in one pass. It reads the block's
 * table and key, keeps only the rows marked MARCADO1 "S", and gives each one a title, a label
 * flag, a control class, a value list, check values, lookup settings and a height. Every table,
 * key and field name is checked through GeneratedSqlNames, and all refusals are reported together
 * once the loop ends. After the fields, the key joins the column list, and each column's type,
 * taken from ColunaOrigem, picks a persistent field class. controlClass, hasLabel and
 * persistentClass are pure helpers that read calls per row and per column.
 */
#include "desktop/DelphiPageModel.h"

#include "desktop/DelphiText.h"
#include "generation/GeneratedSqlNames.h"
#include "generation/GenerationContext.h"
#include "generation/Global.h"
#include "generation/PageSnapshot.h"
#include "platform/FieldTypeCode.h"
#include "platform/UserInteraction.h"
#include "repository/TDados.h"

QString DelphiPageModel::controlClass(const RepositoryRow &field)
{
    // The order of the tests decides the class: memo first, then radio, then any value list, then
    // image, check box and lookup, with TDBEdit as the fallback.
    const QString kind = field.trimmed(QStringLiteral("TIPOCAMPO"));
    const bool valueList = !DelphiText::lines(field.text(QStringLiteral("VALORPOPUP"))).isEmpty();
    if (kind == QLatin1String("M"))
        return QStringLiteral("TDBMemo");
    // A radio field without a value list gets no control at all rather than falling through to
    // TDBEdit.
    if (kind == QLatin1String("R"))
        return valueList ? QStringLiteral("TDBRadioGroup") : QString();
    // A value list on any kind other than "C" or "R" gives no control. For example, TIPOCAMPO "I"
    // with VALORPOPUP "A\nB" answers empty, not TDBImage.
    if (valueList)
        return kind == QLatin1String("C") ? QStringLiteral("TDBComboBox") : QString();
    if (kind == QLatin1String("I"))
        return QStringLiteral("TDBImage");
    // This is reached only when there is no value list and the kind is not M, R or I, so a check
    // box flag on those kinds is ignored.
    if (field.is(QStringLiteral("CHECKBOX"), QStringLiteral("S")))
        return QStringLiteral("TDBCheckBox");
    if (!field.trimmed(QStringLiteral("TABELAORIGEM")).isEmpty())
        return QStringLiteral("TDBLookupComboBox");
    return QStringLiteral("TDBEdit");
}

bool DelphiPageModel::hasLabel(const RepositoryRow &field)
{
    // This is decided apart from controlClass, so a radio field without options gets neither a
    // label nor a control, while an unmarked check box flag still gets a label.
    return !field.is(QStringLiteral("TIPOCAMPO"), QStringLiteral("R")) &&
           !field.is(QStringLiteral("CHECKBOX"), QStringLiteral("S"));
}

QString DelphiPageModel::persistentClass(int typeCode)
{
    using namespace FieldTypeCode;
    // Any code without a case answers empty, and read then drops every persistent field.
    switch (typeCode) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
        return QStringLiteral("TIBStringField");
    case ftSmallint:
        return QStringLiteral("TSmallintField");
    case ftInteger:
        return QStringLiteral("TIntegerField");
    case ftLargeint:
        return QStringLiteral("TLargeintField");
    case ftFloat:
        return QStringLiteral("TFloatField");
    case ftBCD:
        return QStringLiteral("TIBBCDField");
    case ftBoolean:
        return QStringLiteral("TBooleanField");
    case ftDate:
        return QStringLiteral("TDateField");
    case ftTime:
        return QStringLiteral("TTimeField");
    case ftDateTime:
    case ftTimeStamp:
        return QStringLiteral("TDateTimeField");
    case ftBlob:
        return QStringLiteral("TBlobField");
    case ftMemo:
    case 39: // text blob
        return QStringLiteral("TMemoField");
    default:
        return QString();
    }
}

bool DelphiPageModel::read(GenerationContext &context, DelphiPageModel &model)
{
    TDados &dados = context.dados;
    const PageSnapshot page = context.page();
    const PageBlock *block = page.firstBlock();
    // The model is reset first, so nothing from an earlier page remains. On the no-block refusal
    // only indice is set.
    model = DelphiPageModel();
    model.indice = page.page.integer(QStringLiteral("INDICE"));
    if (!block) {
        dados.interaction().showMessage(QStringLiteral("Impossivel gerar nenhum campo foi selecionado na coluna marcado"),
                                        UserInteraction::MessageKind::Error);
        return false;
    }
    model.tabela = block->name();
    model.chave = block->keyOrId();

    // Name checks accumulate here and are reported once at the end, so one run can list several
    // bad names.
    GeneratedSqlNames names;
    names.requireForCode(model.tabela, QStringLiteral("Tabela"));
    names.requireForCode(model.chave, QStringLiteral("Chave"));
    for (const RepositoryRow &row : block->fields) {
        const QString campo = row.trimmed(QStringLiteral("CAMPO"));
        const bool marked = row.is(QStringLiteral("MARCADO1"), QStringLiteral("S"));
        // Unmarked rows are skipped before their name is checked, so a bad name on a field that is
        // not on the form never refuses the page.
        if (!marked)
            continue;
        names.requireForCode(campo, QStringLiteral("Campo"));
        Field field;
        field.campo = campo;
        field.titulo = row.text(QStringLiteral("TITULO")).trimmed();
        // A blank TITULO falls back to the column name, so every label has text.
        if (field.titulo.isEmpty())
            field.titulo = campo;
        field.label = hasLabel(row);
        field.control = controlClass(row);
        field.options = DelphiText::lines(row.text(QStringLiteral("VALORPOPUP")));
        // The defaults "S" and "N" stay unless the row gives non-blank values.
        if (!row.trimmed(QStringLiteral("VALORCHECADO")).isEmpty())
            field.valorChecado = row.trimmed(QStringLiteral("VALORCHECADO"));
        if (!row.trimmed(QStringLiteral("VALORNAOCHECADO")).isEmpty())
            field.valorNaoChecado = row.trimmed(QStringLiteral("VALORNAOCHECADO"));
        if (field.control == QLatin1String("TDBLookupComboBox")) {
            field.lookupTable = row.trimmed(QStringLiteral("TABELAORIGEM"));
            field.lookupKey = row.trimmed(QStringLiteral("CAMPOCHAVE"));
            field.lookupShown = row.trimmed(QStringLiteral("MOSTRARCAMPO"));
            // The defaults are filled in before the require calls, so the name that gets checked
            // is the one the form will use.
            if (field.lookupKey.isEmpty())
                field.lookupKey = QStringLiteral("ID");
            if (field.lookupShown.isEmpty())
                field.lookupShown = QStringLiteral("NOME");
            names.require(field.lookupTable, QStringLiteral("Tabela de origem"));
            names.require(field.lookupKey, QStringLiteral("Chave da tabela de origem"));
            names.require(field.lookupShown, QStringLiteral("Campo mostrado"));
        }
        // Memo and image controls are 90 high. A radio group is 24 plus 20 per option, so 3
        // options give 84. Every other control keeps 17.
        if (field.control == QLatin1String("TDBMemo") || field.control == QLatin1String("TDBImage"))
            field.height = 90;
        else if (field.control == QLatin1String("TDBRadioGroup"))
            field.height = 24 + 20 * int(field.options.size());
        model.fields << field;
        model.columns << campo;
    }
    if (!names.valid()) {
        dados.interaction().showMessage(names.message(), UserInteraction::MessageKind::Error);
        return false;
    }
    // The same message as for a missing block: a block with no marked fields has nothing to
    // generate.
    if (model.fields.isEmpty()) {
        dados.interaction().showMessage(QStringLiteral("Impossivel gerar nenhum campo foi selecionado na coluna marcado"),
                                        UserInteraction::MessageKind::Error);
        return false;
    }
    // The key is read even when it is not on the form: the refresh, change
    // and delete statements name it.
    if (!model.columns.contains(model.chave))
        model.columns << model.chave;

    // Persistent fields of every column the data set reads, each of the
    // class the column arrives with. A column whose type has no class here
    // leaves the data set to make all its fields at run time, so that no
    // control is bound to a field the data set does not have.
    for (const QString &campo : model.columns) {
        // Each column's type, size and scale come from the page's table.
        const ColumnInfo column = ColunaOrigem(dados, campo, model.tabela);
        const QString className = persistentClass(column.typeCode);
        if (className.isEmpty()) {
            // This is all or nothing: one column without a class empties the list, even the fields
            // already added.
            model.persistent.clear();
            break;
        }
        // For TIBBCDField the size holds the negated scale, so a column scale of -2 is stored as 2
        // decimals. Other classes keep the column size.
        model.persistent << Persistent{campo, className,
                                       className == QLatin1String("TIBBCDField") ? -column.scale : column.size};
    }
    return true;
}
