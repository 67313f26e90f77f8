#pragma once

#include <QDialog>
#include <QHash>

class QLineEdit;
class RowSetTextBinding;
class TDados;
class UserInteraction;

// "Configuração do Sistema": the programs of the external browsers (the
// first CONFIGURACAO row), each typed or picked with a file dialog, and the
// model database of ready-made tables (tab "Modelos"). "Gravar as
// Configurações" stores them and tells the main window, which enables each
// preview button whose program is set.
class TCad_Configuracao : public QDialog
{
    Q_OBJECT

  public:
    TCad_Configuracao(TDados &dados, UserInteraction &interaction, QWidget *parent = nullptr);

    // The box of a CONFIGURACAO column (FIREFOX ..., MODELOS ...).
    QLineEdit *pathEdit(const QString &column) const;
    // What a file picker does once a file was chosen.
    void pathChosen(const QString &column, const QString &path);
    // "Gravar as Configurações".
    bool gravar();

  signals:
    void saved();

  private:
    TDados &m_dados;
    UserInteraction &m_interaction;
    QHash<QString, RowSetTextBinding *> m_bindings;
};
