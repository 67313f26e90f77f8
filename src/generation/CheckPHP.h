#pragma once

#include <QString>

struct GenerationContext;
class PageSnapshot;

// The change bell of an on-line listing (PAGINAS.ONLINE = "S"): the check
// endpoint <file>_check.php, which answers a digest of the page table's
// kept total and of the mark of the site's writes to it (neither reads the
// table: a count of a large table every 5 seconds per open listing would),
// and the polling script the listing carries.
class CheckPHP
{
  public:
    static const QString failureMessage;

    static QString text(const PageSnapshot &page);
};

// Writes <file>_check.<extension> into the page folder once the page table's
// name is usable; both flavours write their endpoint through it.
void writeCheckEndpoint(GenerationContext &context, const PageSnapshot &page, const QString &extension,
                        QString (*text)(const PageSnapshot &), const QString &failureMessage);

// `GeraCheckPHP`: writes <file>_check.php into the page folder.
void GeraCheckPHP(GenerationContext &context, const PageSnapshot &page);

// `ScriptSinoPHP`: the polling script of the listing, asking
// nomeArquivo + "_check.php" every 5 seconds.
QString ScriptSinoPHP(const QString &nomeArquivo);
