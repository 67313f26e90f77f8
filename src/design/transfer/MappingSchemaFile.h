#pragma once

#include "design/transfer/TransferMapping.h"

#include <QString>

// The mapping schema files (".CXL"): one grid per file, one line per grid
// row — the title row first and an empty row last — each cell cut or
// blank-padded on the right to its column's width (Ordem 10, Campo 25,
// Tipo 20, Tamanho 10, then "Padrão p/ null" 20 and "Casas Decimais" 20 in
// the destination grid). Written and read as UTF-8.
namespace MappingSchemaFile {

// "Gravar Esquema da Planilha": the table name (without a file table's
// extension such as ".DBF") + ".CXL"; "Gravar Esquema do Banco": + "2.CXL".
QString sourceFileName(const QString &table);
QString destinationFileName(const QString &table);

// Throw std::runtime_error with the file's reason when it cannot be
// written or read.
void writeSource(const QString &path, const QList<TransferMapping::SourceRow> &rows);
void writeDestination(const QString &path, const QList<TransferMapping::DestinationRow> &rows);
// The rows between the title row and the last line.
QList<TransferMapping::SourceRow> readSource(const QString &path);
QList<TransferMapping::DestinationRow> readDestination(const QString &path);

} // namespace MappingSchemaFile
