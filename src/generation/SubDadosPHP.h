#pragma once

#include "generation/DadosPHP.h"

#include <QString>

#include <functional>

struct GenerationContext;
struct PageBlock;
class PageSnapshot;

// `GeraSubDadosPHP`: <NOME>_sub_dados.php for every active detail block, the
// save endpoint of the block's dialog on the record form. The child row is
// inserted under the posted MASTER (OPCAO<n> "0" or empty) or compared and
// updated, and the form of the master reopens.
class SubDadosPHP
{
  public:
    static const QString failureMessage;

    // n is the detail number (2 for the first active detail block).
    static QString text(const PageSnapshot &page, const PageBlock &detail, int n,
                        const DadosPHP::Settings &settings, QString *refusal);

    // Writes <NOME>_sub_dados.<extension> for every active detail block of
    // the current page, detail number 2 first, with the given text builder.
    using Text = std::function<QString(const PageSnapshot &, const PageBlock &, int,
                                       const DadosPHP::Settings &, QString *)>;
    static void writeEach(GenerationContext &context, const QString &extension, const Text &text,
                          const QString &failureMessage);
};

void GeraSubDadosPHP(GenerationContext &context);
