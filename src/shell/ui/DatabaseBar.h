#pragma once

#include "repository/Connections.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

// The database bar ("Painel de Escolha de Bancos"): the source
// ("Pasta de Banco de Dados (Origem)") and destination ("Arquivo de Banco de
// Dados Firebird  (Destino)") connection boxes, each with its open and close
// buttons.
class DatabaseBar : public QWidget
{
    Q_OBJECT

  public:
    explicit DatabaseBar(QWidget *parent = nullptr);

    Connections::DatabaseBar source() const;
    Connections::DatabaseBar destination() const;
    void setSource(const Connections::DatabaseBar &bar);
    void setDestination(const Connections::DatabaseBar &bar);

    QPushButton *openSourceButton() const { return m_openSource; }
    QPushButton *openDestinationButton() const { return m_openDestination; }
    QLineEdit *sourcePath() const { return m_path; }

  signals:
    void openSourceRequested();
    void closeSourceRequested();
    void openDestinationRequested();
    void closeDestinationRequested();

  private:
    QLineEdit *m_path;
    QLineEdit *m_sourceDialect;
    QLineEdit *m_sourceUser;
    QLineEdit *m_sourcePassword;
    QLineEdit *m_database;
    QLineEdit *m_destinationDialect;
    QLineEdit *m_destinationUser;
    QLineEdit *m_destinationPassword;
    QPushButton *m_openSource;
    QPushButton *m_openDestination;
};
