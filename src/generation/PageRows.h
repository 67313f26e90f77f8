#pragma once

#include <QString>
#include <QVariant>

class RowSet;
class TDados;

// The row movements of the generation commands over the data module: which
// page and project are current, the table blocks of the current page, and
// the filter and order lines of the field row set.
class PageRows
{
  public:
    // The standard order of the field rows, and the one of the record form.
    static QString standardFieldOrder();
    static QString formFieldOrder();

    explicit PageRows(TDados &dados);

    QString projectTarget() const; // PROJETO.TIPO
    QString pageLanguage() const;  // PAGINAS.LINGUAGEM
    QString pageKind() const;      // PAGINAS.TIPO
    QString pageFileName() const;  // PAGINAS.NOMEARQUIVO
    QString pageTitle() const;     // PAGINAS.TITULO
    QString blockEditable() const; // TABELAS.EDITAVEL of the current block
    // PAGINAS.TRAVADO is "T": no generation.
    bool pageLockedForGeneration() const;

    // Posts the page row when it is being edited.
    void postPageEdit();

    // Reopens the table blocks for the current project and page.
    void reopenBlocks();
    // Reopens them only when they are closed or show another page; true
    // when they were reopened.
    bool ensureBlocksOfCurrentPage();
    void firstBlock();
    // The field rows follow the current block (parameter TABELA).
    void fieldsFollowBlock();

    // Rewrites the fields' order line; reopens them only when it changed.
    void setFieldOrder(const QString &order);
    // Rewrites the order line and reopens the fields, changed or not.
    void reopenFields(const QString &order);
    // Rewrites the filter and order lines and reopens the fields.
    void selectFields(const QString &filter, const QString &order);

    // Keys of the current block and field, to come back to them.
    QVariant currentBlockKey() const;
    QVariant currentFieldKey() const;
    void returnToBlock(const QVariant &key);
    void returnToField(const QVariant &key);

  private:
    QString pageText(const char *column) const;
    void reopen(RowSet &rowSet);

    TDados &m_dados;
};
