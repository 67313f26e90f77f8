#pragma once

#include <QList>
#include <QString>

#include <functional>

class FirebirdConnection;
class UserInteraction;

// Generator synchronisation between the source (`BancoOrigem`) and the
// destination (`BancoFirebird`) of a data transfer: after rows were copied
// with their keys, the destination's generators must reach the source's
// values or new rows would collide with copied keys.
//
// Only user generators take part (system ones carry a "$" in their name); a
// generator found only in the destination is never touched.
class GeneratorSync
{
  public:
    struct Generator
    {
        QString name; // as the catalogue has it, blank-padded
        int id = 0;
        int systemFlag = 0;
        qint64 valor = 0; // current value, read with GEN_ID(name, 0)

        QString trimmedName() const { return name.trimmed(); }
    };

    GeneratorSync(FirebirdConnection &source, FirebirdConnection &destination, UserInteraction &interaction)
        : m_source(source), m_destination(destination), m_interaction(interaction)
    {
    }

    // The user generators of a database in name order, with their values.
    static QList<Generator> list(FirebirdConnection &connection);

    // "Atualizar Generator": the destination generator takes the source's
    // value. A failing statement is shown ("Erro ao executar:" and the
    // statement); false then.
    bool atualizarGenerator(const Generator &source);
    // "Atualizar Todos os Generator": every source generator in turn; a
    // failure is shown and the next one goes on. Returns how many were set.
    int atualizarTodos();
    // "Sincronizar Estrutura do Destino": creates in the destination every
    // source generator it lacks (value 0). Returns how many were created.
    int sincronizarEstrutura();
    // "Exportar Generator": every destination generator that the source also
    // has is set to 0, then to the source's value when that is above 0. The
    // first failing statement ends the command with the database's error
    // (FirebirdError); those already set stay set. caption is told each
    // generator's name as it goes.
    void exportarGenerator(const std::function<void(const QString &)> &caption = {});

  private:
    bool execute(const QString &statement);

    FirebirdConnection &m_source;
    FirebirdConnection &m_destination;
    UserInteraction &m_interaction;
};
