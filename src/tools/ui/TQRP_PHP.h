#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class TDados;
class UserInteraction;

// "Exportar DFM para PHP" (menu "Converter QRP para PHP"): a report layout
// saved as text is shown, and "Gerar" writes the PHP page skeleton of its
// bands into the second memo (not to disk).
class TQRP_PHP : public QDialog
{
    Q_OBJECT

  public:
    TQRP_PHP(TDados &dados, UserInteraction &interaction, QWidget *parent = nullptr);

    // "Gerar"; false, with the file system's reason shown and both memos as
    // they were, when the file cannot be read.
    bool gerar();

    QLineEdit *arquivo() const { return m_arquivo; }
    QPlainTextEdit *memoQrp() const { return m_qrp; }
    QPlainTextEdit *memoPhp() const { return m_php; }

  private:
    TDados &m_dados;
    UserInteraction &m_interaction;
    QLineEdit *m_arquivo;
    QPlainTextEdit *m_qrp;
    QPlainTextEdit *m_php;
};
