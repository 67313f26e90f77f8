#pragma once

#include <QVariant>

class RowSet;
class TDados;

// The wizards write through the workspace's row sets and leave their
// filters to the workspace: a row set the workspace has open is used as it
// is; a closed one is opened on the rows the wizard is writing.
namespace WizardRows {

// `Paginas`, opened on the current project's pages when closed.
RowSet &openPages(TDados &dados);
// `Tabelas`, opened on the blocks of this page when closed.
RowSet &openBlocks(TDados &dados, const QVariant &page);
// `Campos`, opened on the fields of this block when closed.
RowSet &openFields(TDados &dados, const QVariant &block);
// Moves to the row with this key when the row set lists it; false otherwise.
bool makeCurrent(RowSet &rows, const QVariant &key);

} // namespace WizardRows
