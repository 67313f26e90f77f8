#pragma once

#include <QString>
#include <QStringList>

struct FormScan;
class PageSnapshot;
struct PageBlock;

// The insert and edit dialog of an editable detail block on the record form:
// a modal with a sub-form posting to <NOME>_sub_dados.php, its descriptors,
// the script that fills it from <NOME>_tela_js.php (or clears it for a new
// row), and the script the detail lists need in the page head.
class DetailDialogPHP
{
  public:
    // The head script of the first editable detail block: createRequestObject,
    // exclusao, whatsapp, auditoria, escolhedata, escolhedata2 and the
    // helpers the dialog scripts share. extension: "php" or "asp", the
    // flavour of the pages they go to.
    static QStringList headScript(const PageSnapshot &page, const PageBlock &block, const QString &extension);
    // The modal of detail n (HTML with PHP blocks). Throws FormRefusal for an
    // incomplete lookup.
    static QStringList dialog(const FormScan &scan, const PageBlock &block, int n);
    // The script that fills or clears dialog n when one of its buttons is clicked.
    static QStringList script(const PageBlock &block, int n);
    // DataTables 1.13.4 with its Bootstrap 5 integration, loaded once.
    static QStringList dataTablesScripts(const QString &charset);
};
