#pragma once

#include <QString>

class FieldRow;

// The defaults a field builder derives from a column's name and type code.
// Each rule writes into the row being built, after whatever earlier steps
// wrote, and may overwrite them: the order of the calls is part of the rule.
// Names are compared case-sensitively (application column names are upper
// case); "begins with" looks at the first letters of CAMPO.
namespace FieldRules {

// The stamp columns of application tables that the main builder never
// designs: USER1, USER2, USERVISUALIZADOR, DATAUSER1, DATAUSER2,
// DATAVISUALIZADOR, IP1, IP2, IP3, VERSAO1, VERSAO2, VERSAO3, DATASINC, VERSAO
// and IP, trimmed, in any case.
bool isAuditColumn(const QString &name);
// The thirteen stamp names (exact) that the other builders record as hidden
// rows (MARCADO, INCLUIR, MARCADO1 "N", LINHA 999).
bool isRecordedAuditColumn(const QString &campo);
// EMPRESACNPJ, which no builder turns into a field (trimmed, exact).
bool isCompanyColumn(const QString &name);

// The caption of a column: "Descrição" for DESCRICAO and A_NOME, "Sequência"
// for SEQUENCIA, "Versão" for VERSAO; otherwise the first character as it is
// and the rest in lower case (NOME_MAE gives Nome_mae), at most 150
// characters.
QString title(const QString &reportedName);

// Width in grid columns of a text field by its size in characters.
int textWidth(int size);

// The foreign-key defaults: a list of the referenced table's rows, shown by
// NOME and keyed by the referenced column, hidden in the listing. withWidth:
// also COMPRIMENTO 4 (main builder; later steps overwrite it).
void applyForeignKey(FieldRow &row, const QString &table, const QString &keyColumn, bool withWidth);

// A picture (CAMPO beginning with FOTO or FIGURA) or, otherwise, a memo.
// withWidth: the picture also gets COMPRIMENTO 2 (main builder).
void applyImageOrMemo(FieldRow &row, bool withWidth);

// Main builder (MontaCampos): by type code, then by name.
void applyTypeRules(FieldRow &row, int typeCode, int size);
void applyNameRules(FieldRow &row);

// Older builder (MontaCampos2): its reduced type rules.
void applyOlderTypeRules(FieldRow &row, int typeCode);

// "Gravar String da Consulta": its name rules (first match only).
void applyQueryNameRules(FieldRow &row);

} // namespace FieldRules
