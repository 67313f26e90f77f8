#pragma once

#include <QString>
#include <QVariant>

#include <optional>

class TDados;

// "Criar" on the "Copiar Página de" tab: a copy of a page of any project
// into the current project and system, with its table blocks and their
// field rows. Every row is written through the repository row sets (their
// rules give the copies fresh keys and stamps) and every link is remade
// through the new keys, so nothing of the copy points back to the source.
//
// The copy stops at the first row that cannot be written, with
// "Erro na copia da Página", "Erro na copia da Tabela" or
// "Erro na copia de Campos"; rows already written stay.
class PageCopy
{
  public:
    static const QString pageError;  // "Erro na copia da Página"
    static const QString blockError; // "Erro na copia da Tabela"
    static const QString fieldError; // "Erro na copia de Campos"

    struct Form
    {
        QVariant sourcePage;                                // the chosen page
        QString arquivo = QStringLiteral("pagina1");        // w_Arquivo1
        QString descricao = QStringLiteral("Minha Página"); // w_Descricao1
        QVariant sistema;                                   // the current SISTEMA.INDICE
    };

    explicit PageCopy(TDados &dados) : m_dados(dados) {}

    // The new page's key; nothing when the copy stopped (told).
    std::optional<QVariant> copy(const Form &form);

  private:
    std::optional<QVariant> copyPage(const Form &form, QString &travado);
    bool copyBlocks(const QVariant &sourcePage, const QVariant &page);
    bool copyFields(const QVariant &sourceBlock, const QVariant &page, const QVariant &block);
    void lockLikeSource(const QVariant &page, const QString &travado);
    bool fail(const QString &message);

    TDados &m_dados;
};
