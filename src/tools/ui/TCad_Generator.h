#pragma once

#include "tools/GeneratorSync.h"

#include <QDialog>

class QTableWidget;
class QPushButton;
class TDados;
class UserInteraction;

// "Sincronização de Generators": the generators of the source
// (`BancoOrigem`) and of the destination (`BancoFirebird`) side by side with
// their current values, and the commands that copy values or create the
// generators the destination lacks. Moving through the source list selects
// the destination generator of the same name.
class TCad_Generator : public QDialog
{
    Q_OBJECT

  public:
    TCad_Generator(TDados &dados, UserInteraction &interaction, QWidget *parent = nullptr);

    // Both lists read again (what showing the window does).
    void reload();
    void atualizarGenerator();
    void atualizarTodos();
    void sincronizarEstrutura();

    QTableWidget *sourceList() const { return m_source; }
    QTableWidget *destinationList() const { return m_destination; }

  private:
    void reloadDestination();
    void fill(QTableWidget *list, const QList<GeneratorSync::Generator> &generators);
    void followSource();

    TDados &m_dados;
    UserInteraction &m_interaction;
    GeneratorSync m_sync;
    QList<GeneratorSync::Generator> m_sourceRows;
    QTableWidget *m_source;
    QTableWidget *m_destination;
};
