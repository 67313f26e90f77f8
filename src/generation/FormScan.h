#pragma once

#include <QHash>
#include <QString>

#include <stdexcept>

class PageSnapshot;
struct PageBlock;

// A record form that cannot be generated from the page as designed: the
// message to show; nothing is written.
class FormRefusal : public std::runtime_error
{
  public:
    explicit FormRefusal(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString message() const { return m_message; }

  private:
    QString m_message;
};

// The page-wide facts the record form is built from, found by walking every
// active block's fields before anything is written (the pre-scan).
struct FormScan
{
    // A detail block's field that links it to the master record.
    struct Link
    {
        QString campo;       // the detail's column
        QString ligacao;     // the master's column it holds (LIGACAO)
        bool hidden = false; // kind OCULTO: the master row's value is carried in $xl_<campo>
    };

    bool insertFilter = false;            // some form field has INCLUIR = "N"
    bool tabs = false;                    // some form field has a TABULACAO
    bool aiQuestions = false;             // some form field has PERGUNTAIA = "S"
    bool selectStyling = false;           // SELECTPICKER or sex kinds on the form
    bool calendar = false;                // CALENDARIO on the form
    bool sexRule = false;                 // some form field applies to one sex only
    bool groups = false;                  // some form field of the master has a GRUPO
    bool dateFilter = false;              // a master block has a field named CURRENT_DATE
    QString primaryKey;                   // the master's key column
    QHash<const PageBlock *, Link> links; // detail blocks that have a link field

    // Walks the page; throws FormRefusal for a link field of kind LISTA or
    // one placed on the form.
    static FormScan of(const PageSnapshot &page);

    const Link *linkOf(const PageBlock *block) const;
    // The table and column names the form's statements are built from must
    // be plain identifiers; throws FormRefusal naming those that are not.
    void requireSqlNames(const PageSnapshot &page) const;
    // A block's key column: its first field marked CHAVEPRIMARIA, else ID.
    static QString keyOf(const PageBlock &block);
};
