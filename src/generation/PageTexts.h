#pragma once

#include <QString>

class RowSet;
class TDados;

// Page-level texts of the classic (template-based) pages, read from the
// current `Paginas` row.

// "CheckSecurity(2)" when the page demands a signed-in user (SEGURANCA
// "S"), otherwise the empty text.
QString TextoSeguranca(const RowSet &paginas);

// The head of a classic page, from "<html>" to "</head>" (no line break after
// it): title with the {FormTitle} place-holder, the page's own style sheet,
// the shared style sheets and scripts, and one validation script per field
// of the current block marked AJAX. Leaves the `Campos` cursor on its last row.
QString CabecalhoFicha(TDados &dados);
