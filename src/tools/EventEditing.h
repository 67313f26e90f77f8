#pragma once

#include <QString>

#include <optional>

class TDados;

// The event editor's commands on one event column of the current field row.
namespace EventEditing {

// "Mudanca de Cor": "mudacor(this,'yellow')" for ONFOCUS,
// "mudacor(this,'white')" for ONBLUR, nothing for the other columns.
std::optional<QString> mudancaDeCor(const QString &column);

// "Adicionar": the column takes the CHAMADA of the current standard
// function and the field row is posted; the page then gets a FUNCOES row
// with the function (DESCRICAO = its NOME, FUNCAO, LIB, ARQUIVO) unless it
// has one of that description already. False when a rule refused a row.
bool adicionar(TDados &dados, const QString &column);

} // namespace EventEditing
