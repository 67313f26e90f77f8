#pragma once

#include <QString>

class FirebirdConnection;
class UserInteraction;

// "Limpar a Tabela" of the source and destination tabs: after the user
// confirms, every row of the table goes and its generator GEN_<table> is
// set back to 0 (when there is one), each step committed.
namespace TableCleaner {

enum class Side { Source, Destination };

// "Deseja Realmente Limpar Conteudo da Tabela T?" + CR + "Alem de limpar ...".
QString question(const QString &table, Side side);

// True when the table was emptied; false when the user said no. Database
// errors of the delete are raised.
bool limpar(FirebirdConnection &connection, const QString &table, Side side, UserInteraction &interaction);

} // namespace TableCleaner
